// The page as it is painted: the page picture with the shared controls at their places, the voice
// indicator's LEDs, the drum pads' labels. QV7_DUMP_DIR gets the pictures.
#include "tests/ui/pages/base/page_fixture.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/simulation.h"
#include "resources/bitmaps.h"
#include "tests/support/surface_dump.h"
#include "tools/make_bitmaps/artwork_table.h"
#include "ui/pages/base/page_layout.h"

#include <gtest/gtest.h>

namespace {

// The picture of a bitmap resource.
struct CResource : CBitmap {
    explicit CResource(int nId) { LoadBitmap(kDeliverableMain, nId); }
};

// Whether any pixel of the area is as bright as the pads' label colour (antialiased text included).
bool HasLabelPixels(const CBitmap& picture, const CRect& area) {
    // Right and bottom are exclusive. Only red is compared, so a pixel counts from 0xC1 upwards
    // and the scan ends at the first hit.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (GetRValue(picture.GetPixel(x, y)) > 0xC0)
                return true;
    return false;
}

// True when the picture shows the bitmap's area (sx, sy, w, h) at (x, y).
bool ShowsPart(const CBitmap& picture, int x, int y, const CBitmap& bitmap, const CRect& source) {
    // The source rectangle sets the size compared, and one differing pixel is enough to fail. An
    // empty source has nothing to compare and counts as shown.
    for (int dy = 0; dy < source.Height(); ++dy)
        for (int dx = 0; dx < source.Width(); ++dx)
            if (picture.GetPixel(x + dx, y + dy) != bitmap.GetPixel(source.left + dx, source.top + dy))
                return false;
    return true;
}

bool Shows(const CBitmap& picture, int x, int y, const CBitmap& bitmap) {
    const CSize size = bitmap.GetSize();
    return ShowsPart(picture, x, y, bitmap, CRect(0, 0, size.cx, size.cy));
}

// The labels are in the drumkit before the page is created, so its first painting already has
// them.
class PagePaintTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        CDrumkit& drumkit = Project().GetDrumkit();
        const char* const labels[] = {"Kick",    "Snare",    "Closed Hat", "Open Hat", "Low Tom",
                                      "Mid Tom", "High Tom", "Crash",      "Ride",     "Clap"};
        // Indices 0 to 9 are the upper labels of the ten pads, and 10 + n is the lower label of
        // pad n. So 10 goes under Kick and 13 under Open Hat; the other lower labels are not set
        // here.
        for (int i = 0; i < 10; ++i)
            drumkit.SetPadLabel(i, labels[i]);
        drumkit.SetPadLabel(10, "Rimshot");
        drumkit.SetPadLabel(13, "A label far too long for its pad");
        m_pPage = CreatePage();
        ASSERT_NE(m_pPage, nullptr);
    }
};

TEST_F(PagePaintTest, SharedControlsSitAtTheirPlacesOnThePagePicture) {
    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(m_pTop.get(), picture));
    DumpBitmap(picture, "page_base");
    ASSERT_EQ(picture.GetSize(), CSize(kPageWidth, kPageHeight));

    // The page picture where no child window lies.
    const CResource page(IDB_PAGE_SYNTHESIZER);
    // Source and target use the same coordinates here because the page picture starts at the
    // window's origin.
    EXPECT_TRUE(ShowsPart(picture, 10, 70, page, CRect(10, 70, 306, 184))) << "oscillator A's empty place";
    // The panels' backgrounds with their controls: the command panel's captions, the status panel's
    // signs, the wheels' frames at rest.
    const CResource command(IDB_PANEL_COMMAND);
    EXPECT_TRUE(ShowsPart(picture, 485, 15, command, CRect(0, 0, 54, 11))) << "the Performance caption";
    const CResource previous(IDB_PREVIOUS);
    // Panel origin plus the button's offset in the panel: (485 + 2, 15 + 12) is (487, 27) on the
    // page.
    EXPECT_TRUE(Shows(picture, 485 + 2, 15 + 12, previous));
    const CResource status(IDB_PANEL_STATUS);
    EXPECT_TRUE(ShowsPart(picture, 924, 15, status, CRect(0, 0, 42, 12)));
    const CResource lamp(IDB_LAMP_PLAY);
    EXPECT_TRUE(ShowsPart(picture, 924 + 5, 15 + 13, lamp, CRect(0, 0, 8, 8))) << "the play lamp, off";
    const CResource wheel(IDB_WHEEL_STRIP);
    // The strip holds frames 12 pixels wide and 62 high side by side. Frame 50 covers x from 600
    // up to 612; the modulation wheel at 0 shows frame 0 of the same strip.
    EXPECT_TRUE(ShowsPart(picture, 183 + 1, 602 + 1, wheel, CRect(50 * 12, 0, 51 * 12, 62)))
        << "the pitch wheel in its centre frame";
    EXPECT_TRUE(ShowsPart(picture, 183 + 31, 602 + 1, wheel, CRect(0, 0, 12, 62)))
        << "the modulation wheel at 0";
    // The keyboard's first key and the display's first glyph cell.
    const CResource skin(IDB_KEYBOARD_SKIN);
    // The compared part begins 80 rows down in the skin, so the same 80 is added to the keyboard's
    // top at 579.
    EXPECT_TRUE(ShowsPart(picture, 252, 579 + 80, skin, CRect(0, 80, 12, 112))) << "the lowest C, released";
    const CResource glyphs(IDB_DISPLAY_GLYPHS);
    // The glyph sheet starts at the space character, code 32, with 32 cells of 6 x 8 to a row. 'V'
    // is 86, so its cell is 54: column 22, row 1, which gives the rectangle from (132, 8) to (138,
    // 16).
    EXPECT_TRUE(ShowsPart(
        picture, 330, 20, glyphs,
        CRect(('V' - 32) % 32 * 6, ('V' - 32) / 32 * 8, ('V' - 32) % 32 * 6 + 6, ('V' - 32) / 32 * 8 + 8)))
        << "the greeting's first letter";
    // The voice indicator, every LED off.
    const CResource led(IDB_VOICE_LED);
    EXPECT_TRUE(ShowsPart(picture, 836, 27, led, CRect(0, 0, 5, 5)));
    // The last LED of the second row: sixteen LEDs of 5 pixels make a row of 80, so the last
    // starts at 75, and the second row lies 5 lower.
    EXPECT_TRUE(ShowsPart(picture, 836 + 75, 27 + 5, led, CRect(0, 0, 5, 5)));
}

TEST_F(PagePaintTest, PadsCarryBothLabelsAndLongOnesAreCut) {
    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(m_pTop.get(), picture));
    // Ten pads of 72 pixels fill the 720 of the strip.
    const CRect pads(251, 534, 251 + 720, 534 + 32);
    const auto labelArea = [&](int nPad, bool bShift) {
        // The second label line sits 11 pixels below the first. For pad 3 the area runs from x 471
        // up to 537, with its top at 537, or at 548 for the lower label.
        const int top = pads.top + 3 + (bShift ? 11 : 0);
        return CRect(pads.left + nPad * 72 + 4, top, pads.left + nPad * 72 + 70, top + 10);
    };
    for (int nPad = 0; nPad < 10; ++nPad)
        EXPECT_TRUE(HasLabelPixels(picture, labelArea(nPad, false))) << nPad;
    EXPECT_TRUE(HasLabelPixels(picture, labelArea(0, true))) << "Rimshot under Kick";
    EXPECT_FALSE(HasLabelPixels(picture, labelArea(1, true))) << "an empty label draws nothing";
    EXPECT_TRUE(HasLabelPixels(picture, labelArea(3, true)));
    // The area is the last two columns of pad 3, x 537 and 538, over the strip's full height; text
    // running past its label area would show up there.
    EXPECT_FALSE(
        HasLabelPixels(picture, CRect(pads.left + 3 * 72 + 70, pads.top, pads.left + 4 * 72, pads.bottom)))
        << "the long label stops inside its pad";
    DumpBitmap(picture, "page_base_pads");
}

TEST_F(PagePaintTest, IndicatorLightsTheFirstLedOfBothRows) {
    CIndicator& indicator = m_pPage->GetIndicator();
    // Bits 0 and 16 are set, the lowest of each half of the mask, and each half drives one row of
    // sixteen LEDs. The return value tells whether the mask changed.
    EXPECT_TRUE(indicator.SetState(0x00010001));
    EXPECT_FALSE(indicator.SetState(0x00010001)) << "the mask already shown";
    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(&indicator, picture));
    ASSERT_EQ(picture.GetSize(), CSize(80, 10));
    const CResource led(IDB_VOICE_LED);
    // The LED bitmap holds both states next to each other, off on the left and on at x 5.
    const CRect off(0, 0, 5, 5);
    const CRect on(5, 0, 10, 5);
    EXPECT_TRUE(ShowsPart(picture, 0, 0, led, on));
    EXPECT_TRUE(ShowsPart(picture, 0, 5, led, on));
    EXPECT_TRUE(ShowsPart(picture, 5, 0, led, off));
    EXPECT_TRUE(ShowsPart(picture, 75, 5, led, off));
    DumpBitmap(picture, "voice_indicator");
}

// Every control the artwork draws a panel around is one the panel made, at that place and size.
TEST_F(PagePaintTest, PanelControlsStandWhereTheirArtworkIsDrawn) {
    struct tagPanel {
        int nBitmap;
        CPanel* pPanel;
    };
    const tagPanel panels[] = {{IDB_PANEL_COMMAND, &m_pPage->GetCommandPanel()},
                               {IDB_PANEL_STATUS, &m_pPage->GetStatusPanel()},
                               {IDB_PANEL_WHEELS, &m_pPage->GetWheelsPanel()}};
    for (const tagPanel& panel : panels) {
        const art::ArtEntry* pArt = art::FindArtwork(panel.nBitmap);
        ASSERT_NE(pArt, nullptr);
        SCOPED_TRACE(pArt->name);
        // The lookups below start from the artwork, so they would miss a control that only the
        // panel has; comparing the counts catches that.
        EXPECT_EQ(static_cast<int>(pArt->controls.size()), panel.pPanel->GetControlCount());
        for (const art::ArtControl& control : pArt->controls) {
            const art::ArtRect place = art::ControlRect(control);
            const CRect expected(place.x, place.y, place.Right(), place.Bottom());
            // Looked up by its top left corner, in coordinates relative to the panel. The full
            // rectangle is compared afterwards, since the corner alone would also hit a control
            // that starts elsewhere or has another size.
            const CVirtualCtrl* pMade = panel.pPanel->ControlFromPoint(place.x, place.y);
            ASSERT_NE(pMade, nullptr) << place.x << ", " << place.y;
            EXPECT_EQ(pMade->GetRect(), expected);
        }
    }
}

// The places the page base uses are the places the artwork is drawn around.
TEST(PageLayoutTest, SharedPlacesMatchTheArtworkTable) {
    const art::ArtEntry* pPage = art::FindArtwork(IDB_PAGE_SYNTHESIZER);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->width, kPageWidth);
    EXPECT_EQ(pPage->height, kPageHeight);
    const auto placed = [&](int nBitmap) {
        for (const art::ArtPlacement& panel : pPage->panels)
            if (panel.bitmap == nBitmap)
                return CRect(panel.rect.x, panel.rect.y, panel.rect.Right(), panel.rect.Bottom());
        // A bitmap the page does not place gives an empty rectangle, so the comparison with the
        // layout constant fails instead of being skipped.
        return CRect();
    };
    EXPECT_EQ(placed(IDB_PANEL_COMMAND), kCommandPanelRect);
    EXPECT_EQ(placed(IDB_PANEL_STATUS), kStatusPanelRect);
    EXPECT_EQ(placed(IDB_PANEL_WHEELS), kWheelsPanelRect);
    // Without the flag the test would pass when the artwork has no drum pads entry, because the
    // comparison inside the loop would not run.
    bool bPads = false;
    for (const art::ArtControl& control : pPage->controls) {
        if (control.bitmap == IDB_DRUM_PADS) {
            bPads = true;
            EXPECT_EQ(CPoint(control.rect.x, control.rect.y), kDrumPadsPosition);
        }
    }
    EXPECT_TRUE(bPads);
    for (int nPanel : {IDB_PANEL_COMMAND, IDB_PANEL_STATUS, IDB_PANEL_WHEELS}) {
        const art::ArtEntry* pPanel = art::FindArtwork(nPanel);
        ASSERT_NE(pPanel, nullptr);
        // The panel's own picture must be exactly as large as the place the page gives it.
        EXPECT_EQ(CSize(pPanel->width, pPanel->height), placed(nPanel).Size()) << pPanel->name;
    }
}

} // namespace
