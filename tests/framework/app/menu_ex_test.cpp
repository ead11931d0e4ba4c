// Owner-drawn menus: measuring, the drawn pixels (backgrounds, checks, bullets, images, disabled
// grey) and the exact item geometry inside the Qt pop-up.

#include "framework/app/menu_ex.h"
#include "framework/app/menu_ex_parts.h"
#include "platform/ui/dc.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/testing/menu_probe.h"
#include "platform/ui/testing/qt_probe.h"
#include "tests/support/surface_dump.h"
#include "tests/support/ui_test_fixture.h"

#include <gtest/gtest.h>

namespace {

// Checks CMenuEx on two levels. The fixture builds one pop-up of seven items, makes it owner-drawn
// and registers an image strip; most tests then pass hand-filled measure and draw structures
// straight to CMenuEx and compare sizes or count pixels in a memory bitmap. The last test opens
// the same pop-up through an owner window that forwards the menu messages, and compares the open
// menu with the directly measured sizes. CMenuEx holds its switches, images and last selection
// flags across calls, so the fixture or the test sets them back.
constexpr COLORREF kRed = RGB(255, 0, 0);
// The next two ids are taken as well: kWithImage + 1 is the radio item and kWithImage + 2 the
// greyed item with an image.
constexpr UINT kWithImage = 40101;

// Routes the menu messages to CMenuEx, as the frame and dialog bases do.
class CMenuOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_INITMENUPOPUP:
            CMenuEx::OnInitMenuPopup(CMenu::FromHandle(static_cast<HMENU>(wParam)));
            return 0;
        case WM_MENUSELECT:
            // The high word carries the MF_ flags, whose MF_MOUSESELECT bit tells a mouse
            // selection from a keyboard one; the item in the low word is not passed on.
            CMenuEx::OnMenuSelect(HIWORD(wParam));
            return 0;
        case WM_MEASUREITEM:
            return CMenuEx::OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        case WM_DRAWITEM:
            return CMenuEx::OnDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

// Tests address the items by position: 0 plain, 1 checked with an accelerator, 2 separator, 3
// disabled, 4 image, 5 radio with an image, 6 greyed with an image. Inserting an item shifts these
// numbers in all the tests.
class MenuExTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        // Must be on before MakeOwnerDraw below, which makes the items plain when extended menus
        // are off.
        CMenuEx::SetExtendedMenus(true);
        CMenuEx::SetMenuSymbols(true);
        m_popup.CreatePopupMenu();
        m_popup.AppendMenu(MF_STRING, 100, "&Plain");
        m_popup.AppendMenu(MF_STRING | MF_CHECKED, 101, "&Checked\tCtrl+K");
        m_popup.AppendMenu(MF_SEPARATOR);
        m_popup.AppendMenu(MF_STRING | MF_GRAYED, 102, "&Disabled");
        m_popup.AppendMenu(MF_STRING, kWithImage, "&Image");
        m_popup.AppendMenu(MF_STRING | MF_CHECKED | MFT_RADIOCHECK, kWithImage + 1, "&Radio");
        m_popup.AppendMenu(MF_STRING | MF_GRAYED, kWithImage + 2, "Grey &image");
        CMenuEx::MakeOwnerDraw(&m_popup);
        // Two 16 x 15 cells: red with a transparent border, for kWithImage and the radio item.
        CBitmap strip;
        ASSERT_TRUE(strip.CreateBitmap(48, 15, 1, 32, nullptr));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&strip);
        dc.FillSolidRect(0, 0, 48, 15, RGB(0xC0, 0xC0, 0xC0));
        // Each cell holds a 12 x 11 red block two pixels in from its edges (2 + 12 + 2 = 16, 2 +
        // 11 + 2 = 15), so a fully drawn image gives exactly 132 red pixels.
        for (int cell = 0; cell < 3; ++cell)
            dc.FillSolidRect(cell * 16 + 2, 2, 12, 11, kRed);
        // The strip leaves the DC before CMenuEx gets it, because GDI does not let a bitmap be
        // selected into two contexts at once.
        dc.SelectObject(old);
        // The ids follow the cells from left to right, one id for each 16-pixel cell.
        const UINT ids[] = {kWithImage, kWithImage + 1, kWithImage + 2};
        ASSERT_TRUE(CMenuEx::AddImages(strip, 16, ids));
    }
    void TearDown() override {
        // The images belong to CMenuEx and not to the pop-up, so they would otherwise stay
        // registered for the next test.
        CMenuEx::RemoveImages();
        CMenuEx::SetMenuSymbols(true);
        m_popup.DestroyMenu();
        CUiTest::TearDown();
    }

    MEASUREITEMSTRUCT Measure(UINT pos) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_MENU;
        measure.itemID = m_popup.GetMenuItemID(static_cast<int>(pos));
        // itemData carries the position in both Measure and Draw; the separator was appended
        // without an id and can only be told by it.
        measure.itemData = pos;
        measure.hMenu = m_popup.m_hMenu;
        EXPECT_TRUE(CMenuEx::OnMeasureItem(&measure));
        return measure;
    }
    // Draws item pos into a fresh 140 x 24 picture.
    void Draw(UINT pos, UINT itemState, CBitmap& picture) {
        // Frees the bitmap of an earlier call, so one CBitmap can serve several draws in a test.
        picture.DeleteObject();
        ASSERT_TRUE(picture.CreateBitmap(140, 24, 1, 32, nullptr));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&picture);
        // Whatever the drawing leaves untouched stays black, so an unpainted background fails the
        // colour checks.
        dc.FillSolidRect(0, 0, 140, 24, RGB(0, 0, 0));
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemID = m_popup.GetMenuItemID(static_cast<int>(pos));
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = itemState;
        draw.hMenu = m_popup.m_hMenu;
        draw.pDC = &dc;
        draw.rcItem = CRect(0, 0, 140, 24);
        draw.itemData = pos;
        EXPECT_TRUE(CMenuEx::OnDrawItem(&draw));
        dc.SelectObject(old);
    }
    // Right and bottom are exclusive, as usual for a CRect, and each match adds one.
    static int Count(const CBitmap& picture, const CRect& area, COLORREF colour) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                n += picture.GetPixel(x, y) == colour;
        }
        return n;
    }
    // Asks for the width at each call, since the column gets narrower when the menu symbols are
    // off.
    static CRect Column() { return CRect(0, 0, CMenuEx::IconColumnWidth(), 24); }

    CMenu m_popup;
};

TEST_F(MenuExTest, ColoursComeFromTheFaceColour) {
    const int c = GetRValue(GetSysColor(COLOR_3DFACE));
    // A quarter of the way from the face colour to white, in whole numbers: for c = 192, d = 63 /
    // 4 = 15, giving light 207, dark 177 and pale 240.
    const int d = (255 - c) / 4;
    EXPECT_EQ(GetRValue(CMenuEx::LightColor()), c + d);
    EXPECT_EQ(GetRValue(CMenuEx::DarkColor()), c - d);
    EXPECT_EQ(GetRValue(CMenuEx::PaleColor()), 255 - d);
}

TEST_F(MenuExTest, MeasuredWidthAddsTheAcceleratorGapOnlyWithATab) {
    auto textWidth = [](const char* text, bool bold) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&GetMenuFont(bold));
        CRect rect(0, 0, 0, 0);
        // DT_CALCRECT only grows the rectangle and draws nothing; the ampersand counts as a
        // mnemonic prefix and adds no width.
        dc.DrawText(CString(text), &rect, DT_SINGLELINE | DT_CALCRECT);
        return rect.Width();
    };
    for (bool symbols : {true, false}) {
        CMenuEx::SetMenuSymbols(symbols);
        const int extra = symbols ? 47 : 43;
        EXPECT_EQ(Measure(0).itemWidth, static_cast<UINT>(textWidth("&Plain", true) + extra));
        // The label is measured bold and the accelerator in the normal font. With symbols on, a
        // label of 50 and an accelerator of 40 make 50 + 40 + 47 + 6 = 143.
        EXPECT_EQ(Measure(1).itemWidth,
                  static_cast<UINT>(textWidth("&Checked", true) + textWidth("Ctrl+K", false) + extra + 6));
    }
    EXPECT_EQ(Measure(2).itemHeight, 5u);
    EXPECT_GT(Measure(0).itemHeight, 10u);
}

TEST_F(MenuExTest, DrawnItemsShowBackgroundsChecksImagesAndGrey) {
    const COLORREF light = CMenuEx::LightColor();
    const COLORREF pale = CMenuEx::PaleColor();
    const COLORREF dark = CMenuEx::DarkColor();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Starts behind the icon column, so that marks and images are never counted as text.
    const CRect textArea(CMenuEx::LabelStart(), 0, 110, 24);
    CBitmap picture;

    Draw(0, 0, picture); // plain
    DumpBitmap(picture, "menu_ex_plain");
    EXPECT_EQ(picture.GetPixel(1, 1), light);
    EXPECT_EQ(picture.GetPixel(120, 1), pale);
    EXPECT_GT(Count(picture, textArea, RGB(0, 0, 0)), 10); // the label in the DC's text colour

    Draw(1, ODS_CHECKED, picture); // check mark in the highlight colour
    DumpBitmap(picture, "menu_ex_checked");
    EXPECT_GT(Count(picture, Column(), highlight), 8);

    Draw(3, ODS_GRAYED, picture); // disabled text in dark, nothing black
    DumpBitmap(picture, "menu_ex_disabled");
    EXPECT_GT(Count(picture, textArea, dark), 10);
    EXPECT_EQ(Count(picture, textArea, RGB(0, 0, 0)), 0);

    Draw(4, 0, picture); // image shown
    EXPECT_EQ(Count(picture, Column(), kRed), 12 * 11);
    Draw(6, ODS_GRAYED, picture); // image blended towards grey
    DumpBitmap(picture, "menu_ex_disabled_image");
    EXPECT_EQ(Count(picture, Column(), kRed), 0);
    // Three parts image and one part 0xC0 grey: red becomes (765 + 192) / 4 = 239, green and blue
    // 192 / 4 = 48, on all 132 pixels of the block.
    EXPECT_EQ(Count(picture, Column(), RGB((3 * 255 + 0xC0) / 4, 0xC0 / 4, 0xC0 / 4)), 12 * 11);

    Draw(5, ODS_CHECKED, picture); // a checked radio item with an image shows the bullet
    DumpBitmap(picture, "menu_ex_radio");
    EXPECT_EQ(Count(picture, Column(), kRed), 0);
    EXPECT_GT(Count(picture, Column(), highlight), 8);

    Draw(2, 0, picture); // separator line at the middle from x = 27
    EXPECT_EQ(picture.GetPixel(27, 12), light);
    EXPECT_EQ(picture.GetPixel(26, 12), pale);
    EXPECT_EQ(picture.GetPixel(5, 12), light); // the icon column
    EXPECT_EQ(picture.GetPixel(30, 11), pale);

    CMenuEx::SetMenuSymbols(false);
    Draw(4, 0, picture); // no icon without menu symbols
    // A fixed 30 pixels instead of Column(), which has shrunk by now, so an icon drawn at the
    // wider place would be found too.
    EXPECT_EQ(Count(picture, CRect(0, 0, 30, 24), kRed), 0);
    EXPECT_EQ(picture.GetPixel(20, 1), pale); // the column is 4 pixels narrower
}

TEST_F(MenuExTest, HighlightDependsOnHowADisabledItemWasReached) {
    const COLORREF info = GetSysColor(COLOR_INFOBK);
    CBitmap picture;
    Draw(0, ODS_SELECTED, picture);
    DumpBitmap(picture, "menu_ex_selected");
    EXPECT_EQ(picture.GetPixel(0, 0), CMenuEx::DarkColor());
    EXPECT_EQ(picture.GetPixel(2, 2), info);

    // The flags of the last selection decide how a disabled item is highlighted, so they are set
    // before each Draw.
    CMenuEx::OnMenuSelect(0); // keyboard
    Draw(3, ODS_SELECTED | ODS_GRAYED, picture);
    // Each channel keeps a third of its distance to white: 225 becomes 255 - 30 / 3 = 245.
    const COLORREF paler = RGB(255 - (255 - GetRValue(info)) / 3, 255 - (255 - GetGValue(info)) / 3,
                               255 - (255 - GetBValue(info)) / 3);
    EXPECT_EQ(picture.GetPixel(2, 2), paler);

    CMenuEx::OnMenuSelect(MF_MOUSESELECT); // mouse: the normal background
    Draw(3, ODS_SELECTED | ODS_GRAYED, picture);
    EXPECT_EQ(picture.GetPixel(2, 2), CMenuEx::LightColor());
    CMenuEx::OnMenuSelect(0);
}

TEST_F(MenuExTest, TurningExtendedMenusOffMakesItemsPlainAgain) {
    CMenuEx::SetExtendedMenus(false);
    CMenuEx::MakeOwnerDraw(&m_popup);
    for (int pos = 0; pos < m_popup.GetMenuItemCount(); ++pos)
        EXPECT_EQ(m_popup.GetMenuState(static_cast<UINT>(pos), MF_BYPOSITION) & MF_OWNERDRAW, 0u) << pos;
    // TearDown restores only the menu symbols, so this switch is put back here.
    CMenuEx::SetExtendedMenus(true);
}

TEST_F(MenuExTest, QtMenuGivesEveryItemExactlyTheMeasuredHeightAndTheWidestWidth) {
    CMenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, kNoWindow, 0));
    std::vector<MEASUREITEMSTRUCT> measured;
    UINT widest = 0;
    for (UINT pos = 0; pos < static_cast<UINT>(m_popup.GetMenuItemCount()); ++pos) {
        measured.push_back(Measure(pos));
        widest = std::max(widest, measured.back().itemWidth);
    }
    std::vector<CRect> rects;
    CBitmap shot;
    bool copied = false;
    // Posted before the menu opens, because TrackPopupMenu returns only when the menu has closed;
    // its loop runs the lambda meanwhile, while the captured locals are still alive.
    PostZeroTimeQtTimer([&] {
        for (int pos = 0; pos < m_popup.GetMenuItemCount(); ++pos)
            rects.push_back(GetOpenMenuItemRect(pos));
        // Selects the first item before the copy is taken, for the frame and fill checks below.
        HighlightOpenMenuItem(0);
        copied = CopyOpenPopupMenu(shot);
        // Ends the menu's loop; without it TrackPopupMenu would wait for input that never comes.
        EndMenu();
    });
    m_popup.TrackPopupMenu(TPM_RETURNCMD, 20, 20, &owner);
    // Guards the front() and the indexing below, should the lambda have found no items.
    ASSERT_EQ(rects.size(), measured.size());
    ASSERT_TRUE(copied);
    DumpBitmap(shot, "menu_ex_popup");
    int top = rects.front().top;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i].Height(), static_cast<int>(measured[i].itemHeight));
        EXPECT_EQ(rects[i].Width(), static_cast<int>(widest));
        EXPECT_EQ(rects[i].top, top); // one under the other, no gaps
        top = rects[i].bottom;
    }
    EXPECT_EQ(rects.front().left, 3); // inside the 3-pixel frame
    // What Qt shows is what the owner drew: the highlighted first item's frame, the check of the second.
    EXPECT_EQ(shot.GetPixel(rects[0].left, rects[0].top), CMenuEx::DarkColor());
    EXPECT_EQ(shot.GetPixel(rects[0].left + 2, rects[0].top + 2), GetSysColor(COLOR_INFOBK));
    EXPECT_GT(Count(shot, CRect(rects[1].left, rects[1].top, rects[1].left + 23, rects[1].bottom),
                    GetSysColor(COLOR_HIGHLIGHT)),
              8);
    EXPECT_EQ(Count(shot, CRect(rects[4].left, rects[4].top, rects[4].left + 23, rects[4].bottom), kRed),
              12 * 11);
    owner.DestroyWindow();
}

} // namespace
