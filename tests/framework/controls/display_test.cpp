// The character display: layout from the glyph bitmap, text cells and the glyph each byte shows.
#include "framework/controls/display_ctrl.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/testing/simulation.h"
#include "tests/framework/controls/control_fixture.h"

namespace {

constexpr UINT kGlyphs = 9501; // 192 x 56: glyphs of 6 x 8
// 16 pixels spread over 32 glyph columns leave no whole pixel for a glyph.
constexpr UINT kTinyGlyphs = 9502;

// Every glyph is filled with a colour that names its cell.
COLORREF GlyphColour(int x, int y) {
    // Integer division drops the position inside a glyph, so all its pixels share one colour. The
    // last cell, 31 across and 6 down, gives 248 and 180, so no channel overflows a byte and no
    // two cells look alike.
    return RGB(x / 6 * 8, y / 8 * 30, 99);
}

class DisplayTest : public ControlTest {
protected:
    static void SetUpTestSuite() {
        RegisterTestBitmap(kGlyphs, 192, 56, GlyphColour);
        RegisterSolidBitmap(kTinyGlyphs, 16, 56, 0);
    }
    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(m_display.Create(&m_parent, 30, 20, 4000));
        ASSERT_TRUE(m_display.SetLayout(kGlyphs, 2, 24, true));
    }
    CString Row(int nRow) const {
        CString text;
        for (int i = 0; i < m_display.GetColumns(); ++i) {
            text += static_cast<char>(m_display.GetCell(nRow, i));
        }
        return text;
    }
    CDisplayCtrl m_display;
};

TEST_F(DisplayTest, LayoutSizesTheWindowFromTheGlyphs) {
    CRect rect;
    m_display.GetWindowRect(&rect);
    m_parent.ScreenToClient(&rect);
    // 24 columns of 6 pixels make 144 and 2 rows of 8 make 16, so the window ends at (174, 36).
    EXPECT_EQ(rect, CRect(30, 20, 174, 36));
    EXPECT_EQ(m_display.GetGlyphWidth(), 6);
    EXPECT_EQ(m_display.GetGlyphHeight(), 8);
    EXPECT_EQ(m_display.GetCell(0, 0), 0) << "a new layout starts empty";
}

TEST_F(DisplayTest, TextIsCutAndPaddedToTheLine) {
    EXPECT_TRUE(m_display.SetText(0, "Oscillator A and more than fits"));
    EXPECT_EQ(Row(0), CString("Oscillator A and more th"));
    EXPECT_TRUE(m_display.SetText(1, "Semitone"));
    EXPECT_EQ(Row(1), CString("Semitone                "));
    EXPECT_TRUE(m_display.SetText(1, ""));
    // An empty text still writes the line, as 24 blanks, where a new layout holds zeros.
    EXPECT_EQ(Row(1), CString(' ', 24));
    EXPECT_FALSE(m_display.SetText(2, "x"));
    EXPECT_FALSE(m_display.SetText(-1, "x"));
}

TEST_F(DisplayTest, EachByteShowsItsOwnGlyph) {
    // Glyphs start at byte 32 and run 32 to a row: 196 - 32 = 164, which is 5 rows and 4 columns.
    EXPECT_EQ(CDisplayCtrl::GlyphCell(0xC4), CPoint(4, 5));
    EXPECT_EQ(CDisplayCtrl::GlyphCell('A'), CPoint(1, 1));
    EXPECT_EQ(CDisplayCtrl::GlyphCell(7), CPoint(0, 0)) << "control codes show the blank";
    m_display.SetText(0, "A\xC3\x84"); // "A" and U+00C4, byte 0xC4 in Windows-1252
    EXPECT_EQ(m_display.GetCell(0, 1), 0xC4);
    CBitmap surface;
    ASSERT_TRUE(CopyWindowSurface(&m_display, surface));
    // GlyphColour takes pixels, so the cell is multiplied back by 6 and 8. The points lie 2 pixels
    // inside their glyphs: text column 2, for one, begins at x = 12.
    EXPECT_EQ(surface.GetPixel(2, 2), GlyphColour(6 * 1, 8 * 1)) << "'A'";
    EXPECT_EQ(surface.GetPixel(8, 2), GlyphColour(6 * 4, 8 * 5)) << "0xC4";
    EXPECT_EQ(surface.GetPixel(14, 2), GlyphColour(0, 0)) << "padding blank";
    EXPECT_EQ(surface.GetPixel(2, 10), GlyphColour(0, 0)) << "an unwritten cell";
}

TEST_F(DisplayTest, GlyphsTooSmallForTheirGridAreRefused) {
    EXPECT_FALSE(m_display.SetLayout(kTinyGlyphs, 2, 24, true));
    // Bitmap id 0 is accepted and takes the layout away: with no rows left, even row 0 refuses
    // text.
    EXPECT_TRUE(m_display.SetLayout(0, 2, 24, true));
    EXPECT_EQ(m_display.GetRows(), 0);
    EXPECT_FALSE(m_display.SetText(0, "x"));
}

} // namespace
