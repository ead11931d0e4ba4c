// The picture dialog: the background picture scaled to every dialog size, labels on the picture, check
// boxes filled with the colour beside them (also at the client area's edge) and group-box captions on
// their light label.
#include "ui/dialogs/cool_dialog.h"

#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/button.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/simulation.h"
#include "resources/bitmaps.h"
#include "tests/support/ui_test_fixture.h"

#include <cstdlib>

namespace {

constexpr UINT kSmallDialog = 9100;
constexpr UINT kLargeDialog = 9101;
constexpr int kCheck = 1001;
constexpr int kEdgeCheck = 1002;
constexpr int kLabel = 1003;
constexpr int kGroup = 1004;

constexpr DWORD kPopup = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A label, a group box with a check box, and a check box that reaches the lower right corner.
constexpr tagDialogItemTemplate kItems[] = {
    {"Static", "Picture", kLabel, SS_LEFT | WS_VISIBLE, 0, {7, 7, 100, 8}},
    {"Button", " Options ", kGroup, BS_GROUPBOX | WS_VISIBLE, 0, {7, 20, 120, 30}},
    {"Button", "&Loop", kCheck, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, {14, 33, 60, 10}},
    {"Button", "&Edge", kEdgeCheck, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, {100, 60, 40, 10}},
};
constexpr tagDialogTemplate kSmall = {kPopup, 0, {0, 0, 140, 70}, "Small", "Tahoma", 8, kItems};
constexpr tagDialogTemplate kLarge = {kPopup, 0, {0, 0, 300, 200}, "Large", "Tahoma", 8, kItems};
const CDialogTemplateRegistration g_small(kDeliverableMain, kSmallDialog, kSmall);
const CDialogTemplateRegistration g_large(kDeliverableMain, kLargeDialog, kLarge);

class CoolDialogTest : public CUiTest {
protected:
    static COLORREF Shown(CWnd& dialog, CPoint point) {
        PumpWaitingMessages();
        CBitmap copy;
        return CopyWindowSurface(&dialog, copy) ? copy.GetPixel(point.x, point.y) : CLR_INVALID;
    }
    static CRect ItemRect(CDialog& dialog, int nID) {
        CRect rect;
        dialog.GetDlgItem(nID)->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        return rect;
    }
    static bool Near(COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 2;
    }
    void Show(CCoolDialog& dialog, UINT nID) {
        ASSERT_TRUE(dialog.Create(nID, m_pTop.get()));
        dialog.ShowWindow(SW_SHOW);
        Pump();
    }
};

TEST_F(CoolDialogTest, DialogsOfEverySizeShowTheWholePictureScaledToTheirClientArea) {
    CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap(kDeliverableMain, IDB_DIALOG_BACK));
    const CSize art = picture.GetSize();
    for (UINT id : {kSmallDialog, kLargeDialog}) {
        SCOPED_TRACE(id);
        CCoolDialog dialog(id);
        Show(dialog, id);
        CRect client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(dialog.GetBackgroundWidth(), client.Width());
        EXPECT_EQ(dialog.GetBackgroundHeight(), client.Height());
        EXPECT_TRUE(Near(Shown(dialog, CPoint(0, 0)), picture.GetPixel(0, 0)));
        EXPECT_TRUE(Near(Shown(dialog, CPoint(client.right - 1, client.bottom - 1)),
                         picture.GetPixel(art.cx - 1, art.cy - 1)));
        EXPECT_TRUE(Near(Shown(dialog, client.CenterPoint()), picture.GetPixel(art.cx / 2, art.cy / 2)));
    }
}

TEST_F(CoolDialogTest, LabelsShowThePictureAndGroupCaptionsStandOnTheirLabel) {
    CCoolDialog dialog(kLargeDialog);
    Show(dialog, kLargeDialog);
    // Right of the label's text, inside its rectangle.
    const CRect label = ItemRect(dialog, kLabel);
    const CPoint besideText(label.right - 2, label.CenterPoint().y);
    EXPECT_EQ(Shown(dialog, besideText), dialog.GetBackgroundColor(besideText.x, besideText.y));
    // The caption's blanks and the gaps between its smoothed glyphs show its label; the picture alone
    // never has that colour along the row.
    const CRect group = ItemRect(dialog, kGroup);
    CBitmap copy;
    PumpWaitingMessages();
    ASSERT_TRUE(CopyWindowSurface(&dialog, copy));
    int nLabelPixels = 0;
    for (int x = group.left; x < group.left + 40; ++x)
        nLabelPixels += copy.GetPixel(x, group.top + 2) == CCoolDialog::kGroupCaptionColor ? 1 : 0;
    EXPECT_GE(nLabelPixels, 2);
}

// A picture dialog whose picture has a dark spot (a few pixels square) at a client point.
class CSpottedDialog : public CCoolDialog {
public:
    CSpottedDialog(UINT nID, CPoint spot) : CCoolDialog(nID), m_spot(spot) {}
    BOOL OnInitDialog() override {
        CCoolDialog::OnInitDialog();
        CClientDC screen(this);
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        CBitmap* pOld = memory.SelectObject(&m_bmBackground);
        memory.FillSolidRect(m_spot.x - 3, m_spot.y - 3, 6, 6, kDark);
        memory.SelectObject(pOld);
        return TRUE;
    }
    static constexpr COLORREF kDark = RGB(40, 30, 20);

private:
    CPoint m_spot;
};

TEST_F(CoolDialogTest, ACheckBoxIsFilledWithThePictureBesideItsLowerRightCornerWhereverItStands) {
    // Where the check box of the template has its lower right corner.
    CCoolDialog plain(kLargeDialog);
    Show(plain, kLargeDialog);
    CRect check = ItemRect(plain, kCheck);
    plain.DestroyWindow();

    CSpottedDialog dialog(kLargeDialog, check.BottomRight());
    Show(dialog, kLargeDialog);
    // The whole box is dark, though the picture is light behind its upper left.
    const CPoint upperLeft(check.left + 1, check.top);
    EXPECT_NE(dialog.GetBackgroundColor(upperLeft.x, upperLeft.y), CSpottedDialog::kDark);
    EXPECT_EQ(Shown(dialog, upperLeft), CSpottedDialog::kDark);
    EXPECT_EQ(Shown(dialog, CPoint(check.right - 2, check.top + 1)), CSpottedDialog::kDark);
    // Moved away from the spot, it takes the colour of its new place.
    dialog.GetDlgItem(kCheck)->MoveWindow(check.left, check.top + 40, check.Width(), check.Height());
    dialog.Invalidate();
    check = ItemRect(dialog, kCheck);
    const COLORREF moved = dialog.GetBackgroundColor(check.right, check.bottom);
    EXPECT_NE(moved, CSpottedDialog::kDark);
    EXPECT_EQ(Shown(dialog, CPoint(check.left + 1, check.top)), moved);
}

TEST_F(CoolDialogTest, ACheckBoxAtTheClientAreasEdgeSamplesThePicturesLastPixel) {
    CCoolDialog dialog(kSmallDialog);
    Show(dialog, kSmallDialog);
    const CRect edge = ItemRect(dialog, kEdgeCheck);
    const int w = dialog.GetBackgroundWidth();
    const int h = dialog.GetBackgroundHeight();
    ASSERT_GE(edge.right, w);
    ASSERT_GE(edge.bottom, h);
    const COLORREF corner = dialog.GetBackgroundColor(w - 1, h - 1);
    EXPECT_NE(corner, CLR_INVALID);
    EXPECT_EQ(dialog.GetBackgroundColor(edge.right, edge.bottom), corner);
    EXPECT_EQ(dialog.GetBackgroundColor(-5, -5), dialog.GetBackgroundColor(0, 0));
    EXPECT_EQ(Shown(dialog, CPoint(edge.right - 2, edge.top + 1)), corner);
}

TEST_F(CoolDialogTest, BeforeInitialisationNoColourIsRead) {
    CCoolDialog dialog(kSmallDialog);
    EXPECT_EQ(dialog.GetBackgroundColor(0, 0), CLR_INVALID);
}

} // namespace
