// Shared bitmaps and fonts, point-size fonts and the DIB bitmap's drawing.
#include "framework/graphics/bitmap_ex.h"
#include "framework/graphics/font_ex.h"
#include "framework/graphics/shared_bitmap.h"
#include "framework/graphics/shared_font.h"
#include "platform/base/exceptions.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "tests/framework/support/test_bitmaps.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kQuadrants = 9701; // 10 x 10: red, green / blue, white quadrants of 5 x 5
constexpr UINT kStrip = 9702;     // four frames of 4 x 6, frame i in grey 60 i
// No picture is registered under this id here, so loading it takes the path of a missing resource.
constexpr UINT kMissing = 9799;

COLORREF Quadrant(int x, int y) {
    if (y < 5) {
        return x < 5 ? RGB(255, 0, 0) : RGB(0, 255, 0);
    }
    return x < 5 ? RGB(0, 0, 255) : RGB(255, 255, 255);
}

class GraphicsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterTestBitmap(kQuadrants, 10, 10, Quadrant);
        // The integer division comes first, so columns 8 to 11 all give 2 * 60 = 120 and each
        // frame is one flat grey.
        RegisterTestBitmap(kStrip, 16, 6, [](int x, int) { return RGB(x / 4 * 60, x / 4 * 60, x / 4 * 60); });
    }
    // Each test starts on a fresh 40 x 30 target filled with kBlank, a colour neither test picture
    // contains, so a pixel that still reads kBlank was not drawn on.
    void SetUp() override {
        ASSERT_TRUE(m_target.CreateCompatibleBitmap(nullptr, 40, 30));
        m_dc.CreateCompatibleDC(nullptr);
        m_pOld = m_dc.SelectObject(&m_target);
        m_dc.FillSolidRect(0, 0, 40, 30, kBlank);
    }
    // Takes m_target out of the context before both are destroyed, since a bitmap should not be
    // deleted while it is selected.
    void TearDown() override { m_dc.SelectObject(m_pOld); }

    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }

    static constexpr COLORREF kBlank = RGB(1, 2, 3);
    CBitmap m_target;
    CDC m_dc;
    CBitmap* m_pOld = nullptr;
};

TEST_F(GraphicsTest, HandlesOfOneIdShareOneEntry) {
    {
        CSharedBitmap a;
        CSharedBitmap b;
        ASSERT_TRUE(a.Load(kQuadrants));
        ASSERT_TRUE(b.Load(kQuadrants));
        EXPECT_EQ(a.GetBitmap(), b.GetBitmap());
        EXPECT_EQ(CSharedBitmap::GetShareCount(kQuadrants), 2);
        EXPECT_TRUE(a.Load(kQuadrants)) << "reloading the same id keeps the count";
        EXPECT_EQ(CSharedBitmap::GetShareCount(kQuadrants), 2);
        // Only a lets go here; b still holds the entry, so the picture stays readable until the
        // scope ends.
        EXPECT_TRUE(a.Release());
        EXPECT_EQ(CSharedBitmap::GetShareCount(kQuadrants), 1);
        EXPECT_EQ(b.GetWidth(), 10);
    }
    EXPECT_EQ(CSharedBitmap::GetShareCount(kQuadrants), 0) << "the last release deletes the entry";
    CSharedBitmap detached;
    EXPECT_TRUE(detached.Release());
    EXPECT_FALSE(detached.IsAttached());
}

TEST_F(GraphicsTest, MissingResourceSharesAnEmptyPicture) {
    CSharedBitmap missing;
    // Load succeeds without a resource: the handle is attached to a picture of width 0, and it is
    // Draw that reports failure and leaves the target alone.
    EXPECT_TRUE(missing.Load(kMissing));
    EXPECT_TRUE(missing.IsAttached());
    EXPECT_EQ(missing.GetWidth(), 0);
    EXPECT_FALSE(missing.Draw(&m_dc, 0, 0));
    EXPECT_EQ(At(0, 0), kBlank);
}

TEST_F(GraphicsTest, DrawingOperationsCopyTheRightPixels) {
    CSharedBitmap quadrants;
    CSharedBitmap strip;
    ASSERT_TRUE(quadrants.Load(kQuadrants));
    ASSERT_TRUE(strip.Load(kStrip));
    EXPECT_TRUE(quadrants.Draw(&m_dc, 1, 1));
    EXPECT_EQ(At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(At(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(At(11, 11), kBlank);

    // Frame 2 is source columns 8 to 11, grey 2 * 60 = 120. It lands on target columns 20 to 23,
    // so 24 stays blank.
    EXPECT_TRUE(strip.DrawFrame(&m_dc, 20, 0, 4, 2));
    EXPECT_EQ(At(20, 0), RGB(120, 120, 120));
    EXPECT_EQ(At(24, 0), kBlank);

    // The corners are given in reverse; put in order they select pixels 5 to 9 on both axes, the
    // white quadrant, which fills target columns 30 to 34.
    EXPECT_TRUE(quadrants.DrawPart(&m_dc, 30, 0, CRect(10, 10, 5, 5))); // normalised
    EXPECT_EQ(At(30, 0), RGB(255, 255, 255));
    EXPECT_EQ(At(35, 0), kBlank);
}

TEST_F(GraphicsTest, DrawRectCopiesTheCommonSizeUnlessTiling) {
    CSharedBitmap quadrants;
    ASSERT_TRUE(quadrants.Load(kQuadrants));
    EXPECT_TRUE(quadrants.DrawRect(&m_dc, CRect(0, 0, 30, 20), CRect(0, 0, 5, 5), false));
    EXPECT_EQ(At(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(At(5, 0), kBlank) << "only the source's size";
    EXPECT_TRUE(quadrants.DrawRect(&m_dc, CRect(0, 10, 12, 22), CRect(5, 0, 10, 5), true));
    EXPECT_EQ(At(0, 10), RGB(0, 255, 0));
    EXPECT_EQ(At(11, 21), RGB(0, 255, 0)) << "tiles repeat";
    EXPECT_EQ(At(12, 21), kBlank) << "and stop at the destination's edge";
    // (39, 24) lies 19 across and 24 down from the corner, which modulo 10 is picture pixel (9,
    // 4), green; (25, 15) comes to (5, 5), white.
    EXPECT_TRUE(quadrants.Tile(&m_dc, CRect(20, 0, 40, 25)));
    EXPECT_EQ(At(39, 24), RGB(0, 255, 0));
    EXPECT_EQ(At(25, 15), RGB(255, 255, 255));
}

TEST_F(GraphicsTest, FontsOfOneDescriptionShareOneFont) {
    // Other fonts may already be alive, so the count is compared with its value at the start.
    const int nBefore = CSharedFont::GetFontCount();
    CSharedFont a("Tahoma", 7, false, false, false, 0);
    CSharedFont b;
    ASSERT_TRUE(b.Create("tAHOMA", 7, false, false, false, 0));
    EXPECT_EQ(a.GetFont(), b.GetFont());
    EXPECT_EQ(a.GetShareCount(), 2);
    CSharedFont rotated("Tahoma", 7, false, false, false, 900);
    CSharedFont bold("Tahoma", 7, true, false, true, 0);
    EXPECT_NE(rotated.GetFont(), a.GetFont());
    // The style packs the three flags as bits; the first and third are set, which gives 1 + 4 = 5.
    EXPECT_EQ(bold.GetStyle(), 5);
    EXPECT_EQ(CSharedFont::GetFontCount(), nBefore + 3);
    EXPECT_TRUE(b.Release());
    EXPECT_TRUE(b.GetFace().IsEmpty());
    EXPECT_EQ(a.GetShareCount(), 1);
    EXPECT_THROW(CSharedFont(nullptr, 7, false, false, false, 0), CResourceException);
}

TEST(FontExTest, CreateMakesPointSizesAtTheScreenResolution) {
    CFontEx font;
    ASSERT_TRUE(font.Create("Tahoma", 10, true, false, false, 0));
    LOGFONT description;
    font.GetLogFont(&description);
    // 10 points at 96 dots per inch are 10 * 96 / 72 = 13.3 pixels, rounded to 13; the minus sign
    // asks for character height rather than cell height.
    EXPECT_EQ(description.lfHeight, -13);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_NE(GetDialogFont().GetSafeHandle(), nullptr);
    EXPECT_NE(GetBoldDialogFont().GetSafeHandle(), nullptr);
}

TEST_F(GraphicsTest, BitmapExDrawsWholeStretchedAndTiled) {
    CBitmapEx bitmap;
    // Unlike CSharedBitmap, this class reports a missing resource from Load itself.
    EXPECT_FALSE(bitmap.Load(nullptr, kMissing));
    ASSERT_TRUE(bitmap.Load(nullptr, kQuadrants));
    EXPECT_EQ(bitmap.GetDescription().bmWidth, 10);
    EXPECT_GT(bitmap.GetPalette().GetEntryCount(), 0) << "a true-colour bitmap gets a halftone palette";
    EXPECT_TRUE(bitmap.Draw(&m_dc, nullptr, nullptr, false, nullptr, false, false));
    EXPECT_EQ(At(9, 9), RGB(255, 255, 255)) << "both rectangles omitted: at the origin, own size";
    const CRect stretched(10, 0, 30, 20);
    // The 10 x 10 picture is doubled to 20 x 20, so (19, 9) still shows red pixel (4, 4) and (29,
    // 19) shows the last pixel (9, 9).
    EXPECT_TRUE(bitmap.Draw(&m_dc, &stretched, nullptr, true, nullptr, false, false));
    EXPECT_EQ(At(19, 9), RGB(255, 0, 0));
    EXPECT_EQ(At(29, 19), RGB(255, 255, 255));
    const CRect tiled(0, 20, 25, 30); // 2.5 bitmaps wide: three columns, the last cut by the context only
    EXPECT_TRUE(bitmap.Draw(&m_dc, &tiled, nullptr, false, nullptr, false, true));
    EXPECT_EQ(At(24, 20), RGB(255, 0, 0));
    EXPECT_EQ(At(29, 20), RGB(0, 255, 0)) << "the last tile is not cut at the destination";
}

} // namespace
