/*
 * Draws and measures text on an off-screen bitmap and checks the result by counting pixels,
 * comparing extents and asking which face was really used. CTextCanvas supplies a white memory
 * surface: a test selects a font and colours into its device context, draws, and then counts
 * pixels of a colour or pixels that are no longer white. Because the counts are taken against that
 * white ground, a check for blank areas holds only if nothing else was drawn there earlier. Tests
 * that concern only fonts or scaling need no canvas.
 */
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/testing/qt_probe.h"
#include "tests/support/surface_dump.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

struct CTextCanvas {
    // The order matters: the bitmap is made for the device context, and the fill reaches it only
    // once it is selected.
    CTextCanvas(int width, int height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, kWhite);
    }
    // Members are destroyed in reverse order, the bitmap before the device context. Selecting the
    // old bitmap back first means that ours is no longer in use when it goes.
    ~CTextCanvas() { dc.SelectObject(old); }
    // Pixels of that colour inside a rectangle.
    int Count(const CRect& r, COLORREF color) const {
        int n = 0;
        // The right and bottom edges are excluded, so neighbouring rectangles such as 0 to 60 and
        // 60 to 120 share no pixel.
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                n += bitmap.GetPixel(x, y) == color ? 1 : 0;
        }
        return n;
    }
    // Pixels of a rectangle that text touched (anything but the white ground: glyph edges are smoothed).
    int CountInk(const CRect& r) const { return r.Width() * r.Height() - Count(r, kWhite); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST(TextTest, PointSizesAtTheFixedLogicalResolution) {
    // Points become pixels as points * dpi / 72, rounded: 10 * 96 / 72 = 13.3 gives 13, 8 points
    // give 10.7 and so 11, and 10 points at 120 dpi give 16.7 and so 17. The minus sign asks for a
    // character height, not a cell height.
    EXPECT_EQ(PointsToLogicalHeight(10), -13);
    EXPECT_EQ(PointsToLogicalHeight(8), -11);
    EXPECT_EQ(PointsToLogicalHeight(10, 120), -17);
    CFont font;
    // CreatePointFont takes tenths of a point, so 80 is 8 points and must give the same -11 as
    // above.
    ASSERT_TRUE(font.CreatePointFont(80, "Tahoma"));
    LOGFONT lf;
    ASSERT_GT(font.GetLogFont(&lf), 0);
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");
}

TEST(TextTest, TextDrawsPixelsInTheTextColourOnlyWhereItIsClipped) {
    CTextCanvas canvas(120, 40);
    CFont font;
    ASSERT_TRUE(
        font.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif"));
    canvas.dc.SelectObject(&font);
    canvas.dc.SetTextColor(kRed);
    canvas.dc.SetBkMode(TRANSPARENT);
    // The right half is cut out of the clip region before drawing; the string is long enough to
    // run into it.
    canvas.dc.ExcludeClipRect(60, 0, 120, 40);
    canvas.dc.TextOut(2, 2, CString("HHHHHHHHHHHHHHHHHHHH"));
    EXPECT_GT(canvas.Count(CRect(0, 0, 60, 40), kRed), 20);
    EXPECT_EQ(canvas.Count(CRect(60, 0, 120, 40), kRed), 0);
    const CSize extent = canvas.dc.GetTextExtent(CString("HH"));
    EXPECT_GT(extent.cx, 0);
    EXPECT_GE(extent.cy, 12);
    // Holds only if widths add up exactly, with no kerning or rounding between the letters.
    EXPECT_EQ(canvas.dc.GetTextExtent(CString("HHHH")).cx, 2 * extent.cx);
    DumpBitmap(canvas.bitmap, "text_clip");
}

TEST(TextTest, OpaqueModeFillsTheTextCellWithTheBackgroundColour) {
    CTextCanvas canvas(60, 20);
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.TextOut(0, 0, CString("ab"));
    const CSize extent = canvas.dc.GetTextExtent(CString("ab"));
    // Glyphs cover part of the cell, so the test asks for some blue, not for a full count. Two
    // pixels past the extent the ground must still be white.
    EXPECT_GT(canvas.Count(CRect(0, 0, extent.cx, extent.cy), RGB(0, 0, 255)), 0);
    EXPECT_EQ(canvas.bitmap.GetPixel(extent.cx + 2, 1), kWhite);
}

TEST(TextTest, DrawTextCentresAndMeasures) {
    CTextCanvas canvas(100, 30);
    CDC& dc = canvas.dc;
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CRect measure(0, 0, 0, 0);
    // DT_CALCRECT only measures and grows the empty rectangle. Nothing is drawn, so the canvas is
    // still white for the ink counts below.
    const int height = dc.DrawText(CString("&Wide"), &measure, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, measure.Height());
    EXPECT_EQ(measure.Width(), dc.GetTextExtent(CString("Wide")).cx); // the prefix '&' takes no room
    CRect box(0, 0, 100, 30);
    dc.DrawText(CString("Wide"), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const int left = (100 - measure.Width()) / 2;
    // One pixel is left out on each side, since smoothed edges and the rounding of the centre may
    // spill over the measured width.
    EXPECT_EQ(canvas.CountInk(CRect(0, 0, left - 1, 30)), 0);
    EXPECT_EQ(canvas.CountInk(CRect(left + measure.Width() + 1, 0, 100, 30)), 0);
    EXPECT_GT(canvas.CountInk(CRect(left, 0, left + measure.Width(), 30)), 10);
    CRect wrap(0, 0, 40, 0);
    // DrawText returns a height in pixels, not a number of lines. At least twice the single-line
    // height means that the text broke within the 40 pixels.
    const int lines = dc.DrawText(CString("one two three four"), &wrap, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(lines, 2 * height);
}

TEST(TextTest, TahomaDrawsCondensedAndOtherDialogFacesRegular) {
    CTextCanvas canvas(10, 10);
    CFont tahoma;
    CFont dialog;
    // The face is written in lower case here and must still be recognised.
    ASSERT_TRUE(tahoma.CreatePointFont(80, "tahoma"));
    ASSERT_TRUE(dialog.CreatePointFont(80, "MS Shell Dlg"));
    // Both fonts are 8 points and measure the same string, so a difference in width comes from the
    // face alone.
    const CString text("Volume Cutoff Resonance");
    canvas.dc.SelectObject(&tahoma);
    const int narrow = canvas.dc.GetTextExtent(text).cx;
    canvas.dc.SelectObject(&dialog);
    const int regular = canvas.dc.GetTextExtent(text).cx;
    EXPECT_LT(narrow, regular);
    TEXTMETRIC tm;
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 11);
}

// The narrow face must be the real condensed DejaVu (fonts-dejavu-extra), not a stretched regular one:
// the labels' widths differ between the two by several pixels.
TEST(TextTest, TheNarrowFaceIsDejaVuSansCondensed) {
    CFont tahoma;
    ASSERT_TRUE(tahoma.CreatePointFont(80, "Tahoma"));
    EXPECT_EQ(GetDrawnFace(tahoma), CString("DejaVu Sans/Condensed"))
        << "install fonts-dejavu-extra, whose condensed face stands in for Tahoma";
    CFont dialog;
    ASSERT_TRUE(dialog.CreatePointFont(80, "MS Shell Dlg"));
    EXPECT_EQ(GetDrawnFace(dialog), CString("DejaVu Sans/Book"));
}

TEST(TextTest, TheScreenScaleFactorIsRoundedToWholePixels) {
    // With a fractional scale a logical pixel would not cover whole device pixels, and lines and
    // text would blur or vary in thickness.
    EXPECT_TRUE(IsScaleFactorRoundedToIntegers());
}

} // namespace
