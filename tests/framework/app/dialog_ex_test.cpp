// The dialog base and its helper: fonts, static images, idle children, the wait cursor, and a dialog
// with a bitmap background whose labels, check boxes and group box stand on the picture.
#include "framework/app/application.h"
#include "framework/app/dialog_ex.h"
#include "framework/app/framework_messages.h"
#include "framework/app/splash_wnd.h"
#include "framework/graphics/font_ex.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/button.h"
#include "platform/ui/cursor.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/resources.h"
#include "platform/ui/static_wnd.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/testing/simulation.h"
#include "resources/bitmaps.h"
#include "tests/framework/support/test_bitmaps.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/ui_test_fixture.h"

#include <string>
#include <vector>

namespace {

// The main program's deliverable, where the test bitmaps are registered too.
constexpr const char* kTestDeliverable = kDeliverableMain;
constexpr UINT kSampleDialog = 200;
constexpr UINT kFontDialog = 201;
constexpr UINT kImageDialog = 202;
constexpr UINT kEmblem = 9001;      // 24 x 24: light grey corners around a red square
constexpr UINT kSmallEmblem = 9002; // 8 x 8, narrower than the static that centres it
// The emblem's surround. The tests expect the helper to leave this colour out when it draws the
// picture, so that whatever lies behind shows through.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kEmblemRed = RGB(220, 20, 20);
constexpr COLORREF kGroupCaptionBack = RGB(236, 244, 252);

// WS_VISIBLE is left out on purpose of the tests below: a dialog made with Create stays hidden
// until ShowWindow, and the wait cursor paths depend on that difference.
constexpr DWORD kPopup = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A workstation-like dialog: a group of options, a label with its field, a picture and the buttons.
constexpr tagDialogItemTemplate kSampleItems[] = {
    {"Static", "9001", IDC_STATIC, SS_BITMAP | WS_VISIBLE, 0, {7, 7, 20, 20}},
    {"Static",
     "Transport settings of the current song",
     IDC_STATIC,
     SS_LEFT | WS_VISIBLE,
     0,
     {34, 11, 150, 8}},
    {"Button", "Playback", IDC_STATIC, BS_GROUPBOX | WS_VISIBLE, 0, {7, 30, 180, 58}},
    {"Button",
     "&Loop the song",
     1001,
     BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     0,
     {14, 43, 160, 10}},
    {"Button", "Send MIDI &clock", 1002, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, {14, 56, 160, 10}},
    {"Button", "Count &in one bar", 1003, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, {14, 69, 160, 10}},
    {"Static", "&Tempo:", IDC_STATIC, SS_LEFT | WS_VISIBLE | WS_GROUP, 0, {7, 97, 30, 8}},
    {"Edit", "120", 1004, ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, {40, 95, 40, 12}},
    {"Static", "beats per minute", IDC_STATIC, SS_LEFT | WS_VISIBLE, 0, {84, 97, 100, 8}},
    {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, {83, 116, 50, 14}},
    {"Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, {137, 116, 50, 14}},
};
constexpr tagDialogTemplate kSample = {kPopup,   0, {0, 0, 194, 137}, "Song Options",
                                       "Tahoma", 8, kSampleItems};
// An object at namespace scope, so the template is registered at program start, before a test asks
// for it by its id.
const CDialogTemplateRegistration g_sample(kTestDeliverable, kSampleDialog, kSample);

// Template controls keep the template font until the helper unifies them.
constexpr tagDialogItemTemplate kFontItems[] = {
    {"Button", "Group", 10, BS_GROUPBOX | WS_VISIBLE, 0, {5, 5, 100, 40}},
    {"Static", "Label", 11, SS_LEFT | WS_VISIBLE, 0, {10, 15, 60, 8}},
    {"Static", "Title", 12, SS_LEFT | WS_VISIBLE, 0, {10, 28, 60, 8}},
    {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, {5, 50, 50, 14}},
};
constexpr tagDialogTemplate kFonts = {kPopup, 0, {0, 0, 110, 70}, "Fonts", "MS Shell Dlg", 8, kFontItems};
const CDialogTemplateRegistration g_fonts(kTestDeliverable, kFontDialog, kFonts);

// Static pictures: converted, hidden, and one the helper's image list cannot take.
constexpr tagDialogItemTemplate kImageItems[] = {
    {"Static", "9001", 20, SS_BITMAP | WS_VISIBLE, 0, {5, 5, 20, 20}},
    {"Static", "9001", 21, SS_BITMAP, 0, {40, 5, 20, 20}},
    {"Static", "9002", 22, SS_BITMAP | SS_CENTERIMAGE | WS_VISIBLE, 0, {75, 5, 20, 20}},
};
constexpr tagDialogTemplate kImages = {kPopup, 0, {0, 0, 110, 40}, "Images", "Tahoma", 8, kImageItems};
const CDialogTemplateRegistration g_images(kTestDeliverable, kImageDialog, kImages);

void RegisterEmblems() {
    // Red covers pixels 6 to 17 in both directions, a 12 x 12 square inside a grey border 6 pixels
    // wide. The tests therefore probe (12, 12) for red and (1, 1) or (2, 2) for the border.
    RegisterTestBitmap(kEmblem, 24, 24, [](int x, int y) {
        return (x >= 6 && x < 18 && y >= 6 && y < 18) ? kEmblemRed : kGrey;
    });
    RegisterSolidBitmap(kSmallEmblem, 8, 8, kEmblemRed);
}

// A dialog of the test deliverable's templates.
class CTestDialog : public CDialogEx {
public:
    // The deliverable is set in the constructor because Create and DoModal look the template up
    // there, and the tests may call either straight away.
    explicit CTestDialog(UINT nID) : CDialogEx(nID) { SetTemplateDeliverable(kTestDeliverable); }
    // Optional: with no log the idle call records nothing. A log that is set must outlive the
    // dialog.
    std::vector<std::string>* m_pLog = nullptr;
    void OnHelperIdle() override {
        if (m_pLog)
            m_pLog->push_back("helper");
    }
};

// The picture dialog of the workstation, in short: bitmap 4500 stretched over the client area, labels
// and check boxes on it, group-box captions on a light label.
class CPictureDialog : public CTestDialog {
public:
    CPictureDialog() : CTestDialog(kSampleDialog) {}
    // The art already scaled to the client area. It is filled once in OnInitDialog, copied at each
    // erase, and read by the test as the source of expected colours.
    CBitmap m_background;

    BOOL OnInitDialog() override {
        CDialogEx::OnInitDialog();
        CRect client;
        GetClientRect(&client);
        CClientDC screen(this);
        // Made from the window's DC, not from a memory DC: a new memory DC holds a monochrome
        // bitmap, and a bitmap compatible with it would lose the colours.
        m_background.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
        CBitmap art;
        art.LoadBitmap(kDeliverableMain, IDB_DIALOG_BACK);
        CDC to;
        CDC from;
        to.CreateCompatibleDC(&screen);
        from.CreateCompatibleDC(&screen);
        CBitmap* oldTo = to.SelectObject(&m_background);
        CBitmap* oldFrom = from.SelectObject(&art);
        const CSize size = art.GetSize();
        to.StretchBlt(0, 0, client.Width(), client.Height(), &from, 0, 0, size.cx, size.cy, SRCCOPY);
        // A bitmap can be selected into only one DC at a time, so both are released here;
        // otherwise OnEraseBkgnd could not select the background. It also frees them before the
        // DCs are destroyed.
        to.SelectObject(oldTo);
        from.SelectObject(oldFrom);
        return TRUE;
    }

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override {
        CDC memory;
        memory.CreateCompatibleDC(pDC);
        CBitmap* old = memory.SelectObject(&m_background);
        const CSize size = m_background.GetSize();
        // A plain copy without scaling, because the bitmap was made in the client area's size.
        pDC->BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
        // Reports the background as erased, so no default brush is painted over the picture.
        return TRUE;
    }
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override {
        // The base goes first, so its brush and colours hold for every control that is not treated
        // specially below.
        CBrush* brush = CDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
        if (!pWnd)
            return brush;
        const CString kind = pWnd->GetClassName();
        // The low four bits of a button's style hold its type. For a static the value is not used,
        // as its class name alone decides.
        const DWORD type = pWnd->GetStyle() & 0x0F;
        if (kind.CompareNoCase("static") == 0 ||
            (kind.CompareNoCase("button") == 0 && (IsCheckBoxType(type) || IsRadioButtonType(type)))) {
            // Both steps are needed: the transparent mode keeps the text from painting boxes
            // behind its characters, and the null brush keeps the control from filling its area
            // over the picture.
            pDC->SetBkMode(TRANSPARENT);
            return static_cast<CBrush*>(GetStockGdiObject(NULL_BRUSH));
        }
        // A group box keeps the base's brush; only the colour behind its caption text changes.
        if (kind.CompareNoCase("button") == 0 && type == BS_GROUPBOX)
            pDC->SetBkColor(kGroupCaptionBack);
        return brush;
    }
};

class DialogExTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        RegisterEmblems();
    }
    // The colour the dialog shows at a client point, controls included.
    static COLORREF Shown(CWnd& dialog, CPoint point) {
        // Pending paint messages are handled first, so the copied surface is up to date.
        PumpWaitingMessages();
        CBitmap copy;
        // A failed copy gives CLR_INVALID, which equals no RGB colour, so a comparison for
        // equality fails instead of matching by chance.
        return CopyWindowSurface(&dialog, copy) ? copy.GetPixel(point.x, point.y) : CLR_INVALID;
    }
    // A point inside a control, in the dialog's client coordinates.
    static CPoint InDialog(CDialog& dialog, int nID, CPoint offset) {
        CRect rect;
        // The control must still exist. A static that the helper has turned into an image is gone,
        // so such places are found with AtUnits.
        dialog.GetDlgItem(nID)->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        return CPoint(rect.left + offset.x, rect.top + offset.y);
    }
    // A point given in dialog units, moved by a few pixels.
    static CPoint AtUnits(CDialog& dialog, int x, int y, int dx = 0, int dy = 0) {
        // An empty rectangle is enough to convert one point. Dialog units scale with the dialog's
        // font, a quarter of its average character width across and an eighth of its height down,
        // while dx and dy stay in pixels.
        CRect rect(x, y, x, y);
        dialog.MapDialogRect(&rect);
        return CPoint(rect.left + dx, rect.top + dy);
    }
};

TEST_F(DialogExTest, APictureDialogShowsItsBackgroundBehindLabelsCheckBoxesAndGroupBoxes) {
    CPictureDialog dialog;
    ASSERT_TRUE(dialog.Create(kSampleDialog));
    dialog.ShowWindow(SW_SHOW);
    PumpWaitingMessages();
    // Expected colours come from the dialog's own scaled bitmap, so the test does not depend on
    // what the art looks like.
    auto background = [&](CPoint p) { return dialog.m_background.GetPixel(p.x, p.y); };
    // A check box, right of its text, and the inside of the group box show the picture.
    const CPoint besideCheck = InDialog(dialog, 1002, CPoint(180, 5));
    EXPECT_EQ(Shown(dialog, besideCheck), background(besideCheck));
    const CPoint insideGroup = InDialog(dialog, 1003, CPoint(100, 14));
    EXPECT_EQ(Shown(dialog, insideGroup), background(insideGroup));
    // The picture static became an image of the helper: its grey corners show the picture too.
    EXPECT_EQ(dialog.GetHelper().GetImageCount(), 1);
    // The static stood at (7, 7) in dialog units. One pixel in from there lies in the emblem's
    // grey border, and twelve pixels in lies in its red square.
    EXPECT_EQ(Shown(dialog, AtUnits(dialog, 7, 7, 1, 1)), background(AtUnits(dialog, 7, 7, 1, 1)));
    EXPECT_EQ(Shown(dialog, AtUnits(dialog, 7, 7, 12, 12)), kEmblemRed);
    // The group box's caption stands on its light label.
    EXPECT_EQ(Shown(dialog, AtUnits(dialog, 7, 30, 7, 1)), kGroupCaptionBack);
    bool written = false;
    EXPECT_TRUE(DumpDialog(dialog, "dialog_picture_background", nullptr, &written));
}

TEST_F(DialogExTest, TheHelperGivesTemplateFontedControlsTheDialogFontsAndKeepsOthers) {
    // Declared before the dialog so that it outlives the control using it.
    CFontEx title("Tahoma", 12, true, false, false, 0);
    // A bold title set before the helper attaches keeps its font.
    struct CTitled : CTestDialog {
        CFont* m_pTitle = nullptr;
        using CTestDialog::CTestDialog;
        BOOL OnInitDialog() override {
            // Must come before the base call, which attaches the helper: by then the control no
            // longer has the template's font, and the helper leaves it alone.
            GetDlgItem(12)->SetFont(m_pTitle);
            return CTestDialog::OnInitDialog();
        }
    } titled(kFontDialog);
    titled.m_pTitle = &title;
    ASSERT_TRUE(titled.Create(kFontDialog));
    // The fonts are compared by address, so the controls must share the framework's font objects
    // and not merely look alike. The group box gets the bold one.
    EXPECT_EQ(titled.GetDlgItem(10)->GetFont(), &GetBoldDialogFont());
    EXPECT_EQ(titled.GetDlgItem(11)->GetFont(), &GetDialogFont());
    EXPECT_EQ(titled.GetDlgItem(12)->GetFont(), &title);
    EXPECT_EQ(titled.GetDlgItem(IDOK)->GetFont(), &GetDialogFont());
    EXPECT_EQ(titled.GetFont(), &GetDialogFont());
}

TEST_F(DialogExTest, StaticPicturesBecomeImagesUnlessHiddenOrTooSmallForTheList) {
    CTestDialog dialog(kImageDialog);
    ASSERT_TRUE(dialog.Create(kImageDialog));
    dialog.ShowWindow(SW_SHOW);
    PumpWaitingMessages();
    // Of the three pictures only control 20 is converted, and its window is then gone.
    EXPECT_EQ(dialog.GetHelper().GetImageCount(), 1);
    EXPECT_EQ(dialog.GetDlgItem(20), nullptr);
    // A hidden picture stays hidden and is not drawn.
    ASSERT_NE(dialog.GetDlgItem(21), nullptr);
    const CPoint hidden = InDialog(dialog, 21, CPoint(12, 12));
    EXPECT_NE(Shown(dialog, hidden), kEmblemRed);
    // The centred 8 x 8 picture cannot fill a list of its static's size: the static keeps showing it.
    ASSERT_NE(dialog.GetDlgItem(22), nullptr);
    CRect small;
    dialog.GetDlgItem(22)->GetClientRect(&small);
    // The small picture is centred in its static, so the middle of the client area falls on red.
    EXPECT_EQ(Shown(dialog, InDialog(dialog, 22, small.CenterPoint())), kEmblemRed);
    // The converted picture is drawn again after every erase, its grey left out.
    const CPoint red = AtUnits(dialog, 5, 5, 12, 12);
    EXPECT_EQ(Shown(dialog, red), kEmblemRed);
    // Forces an erase and a new paint. The converted picture has no window of its own any more, so
    // it reappears only if the dialog draws it.
    dialog.Invalidate();
    EXPECT_EQ(Shown(dialog, red), kEmblemRed);
    EXPECT_EQ(Shown(dialog, AtUnits(dialog, 5, 5, 2, 2)), GetSysColor(COLOR_BTNFACE));
}

// The same class name appears in another test file; the unnamed namespace keeps the two apart when
// they are linked together.
class CNamedClient : public CIdleClient {
public:
    CNamedClient(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnIdle() override { m_log.push_back(m_name); }

private:
    // A reference, so the log has to outlive the client.
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST_F(DialogExTest, IdleChildrenRunInOrderAfterTheHelperAndAreListedOnce) {
    std::vector<std::string> log;
    CTestDialog dialog(kFontDialog);
    dialog.m_pLog = &log;
    ASSERT_TRUE(dialog.Create(kFontDialog));
    CNamedClient first(log, "first");
    CNamedClient second(log, "second");
    // The message carries the client's address in wParam, and a return of TRUE means that it was
    // added.
    auto add = [&](CIdleClient& client) {
        return dialog.SendMessage(UWM_ADD_IDLE_CHILD, reinterpret_cast<WPARAM>(&client));
    };
    EXPECT_EQ(add(first), TRUE);
    EXPECT_EQ(add(second), TRUE);
    // A client already listed is refused, so it cannot run twice in a round.
    EXPECT_EQ(add(first), FALSE);
    // One entry was there before the two clients were added, which makes three.
    EXPECT_EQ(dialog.GetHelper().GetChildCount(), 3);
    // The log is attached before the dialog is created, so entries from that time are dropped
    // before the round that is checked.
    log.clear();
    EXPECT_EQ(dialog.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"helper", "first", "second"}));
    CNamedClient stranger(log, "stranger");
    // Removing an unlisted client gives -1; a successful removal gives the number of entries left,
    // here 3 - 1 = 2.
    EXPECT_EQ(dialog.SendMessage(UWM_REMOVE_IDLE_CHILD, reinterpret_cast<WPARAM>(&stranger)), -1);
    EXPECT_EQ(dialog.SendMessage(UWM_REMOVE_IDLE_CHILD, reinterpret_cast<WPARAM>(&first)), 2);
}

// How a dialog's life ends, and whether the wait cursor is back to where it was at every step.
enum class EDialogPath { NeverCreated, CreatedHidden, ShownModeless, EndedDuringInit, ModalRun };

// The second base supplies GetParam, so the same test body runs once for each path.
class WaitCursorTest : public DialogExTest, public ::testing::WithParamInterface<EDialogPath> {};

class CEndingDialog : public CTestDialog {
public:
    using CTestDialog::CTestDialog;
    bool m_bEndAtInit = false;
    BOOL OnInitDialog() override {
        CTestDialog::OnInitDialog();
        if (m_bEndAtInit)
            EndDialog(IDCANCEL);
        return TRUE;
    }
    // The first idle kick ends the modal run, so DoModal returns without any user input.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KICKIDLE)
            EndDialog(IDOK);
        return CTestDialog::WindowProc(message, wParam, lParam);
    }
};

TEST_P(WaitCursorTest, TheWaitCursorIsBalancedOnEveryPath) {
    // The cursor count is shared by the process, so each step is checked against this starting
    // value.
    const int before = GetWaitCursorCount();
    {
        // The constructor alone raises the count by one. The inner block makes the destructor run
        // before the final check, which matters most for paths on which the dialog was never
        // shown.
        CEndingDialog dialog(kFontDialog);
        EXPECT_EQ(GetWaitCursorCount(), before + 1);
        switch (GetParam()) {
        case EDialogPath::NeverCreated:
            break;
        case EDialogPath::CreatedHidden:
            ASSERT_TRUE(dialog.Create(kFontDialog));
            // Creating the window does not lower the count; the first show does.
            EXPECT_EQ(GetWaitCursorCount(), before + 1);
            break;
        case EDialogPath::ShownModeless:
            ASSERT_TRUE(dialog.Create(kFontDialog));
            dialog.ShowWindow(SW_SHOW);
            EXPECT_EQ(GetWaitCursorCount(), before);
            // Hiding and showing once more must not lower the count a second time.
            dialog.ShowWindow(SW_HIDE);
            dialog.ShowWindow(SW_SHOW);
            EXPECT_EQ(GetWaitCursorCount(), before);
            break;
        case EDialogPath::EndedDuringInit:
            dialog.m_bEndAtInit = true;
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
            break;
        case EDialogPath::ModalRun:
            EXPECT_EQ(dialog.DoModal(), IDOK);
            EXPECT_EQ(GetWaitCursorCount(), before);
            break;
        }
    }
    EXPECT_EQ(GetWaitCursorCount(), before);
    // Says something only when the count began at 0: then the wait cursor must not be left
    // showing.
    EXPECT_FALSE(IsWaitCursorShown() && before == 0);
}

// A new enumerator has to be listed here as well as handled in the switch, or its path is not run.
INSTANTIATE_TEST_SUITE_P(Paths, WaitCursorTest,
                         ::testing::Values(EDialogPath::NeverCreated, EDialogPath::CreatedHidden,
                                           EDialogPath::ShownModeless, EDialogPath::EndedDuringInit,
                                           EDialogPath::ModalRun));

TEST_F(DialogExTest, GotoDlgItemMovesTheFocusAsTabDoes) {
    CTestDialog dialog(kSampleDialog);
    ASSERT_TRUE(dialog.Create(kSampleDialog));
    dialog.ShowWindow(SW_SHOW);
    PumpWaitingMessages();
    dialog.GotoDlgItem(1004);
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(1004));
    DWORD start = 0;
    DWORD end = 0;
    // EM_GETSEL writes the start and end of the selection through the two pointers.
    dialog.GetDlgItem(1004)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                         reinterpret_cast<LPARAM>(&end));
    // The field holds "120", so a selection from 0 to 3 is its whole text, as when Tab enters an
    // edit field.
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
}

TEST_F(DialogExTest, TheSplashClosesBeforeAMessageBoxOpens) {
    CApplication app("QV-7");
    // Set before InitInstance, after which the splash is expected to be open.
    app.SetSplash(IDB_SPLASH);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
    // Starts as true, so the test also fails if the answerer is never called.
    bool splashOpen = true;
    SetMessageBoxAnswerer([&](const tagMessageBoxRequest&) {
        // Runs in place of the box, so it records whether the splash was still there when the box
        // was due to open.
        splashOpen = CSplashWnd::GetSplash() != nullptr;
        return IDOK;
    });
    AfxMessageBox("The MIDI output could not be initialized.", MB_OK | MB_ICONSTOP);
    // The answerer refers to a local variable, so it must be removed before the function ends. The
    // other handler goes too, so that neither reaches a later test.
    SetMessageBoxAnswerer(nullptr);
    SetBeforeMessageBoxHandler(nullptr);
    EXPECT_FALSE(splashOpen);
}

} // namespace
