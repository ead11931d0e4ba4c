// Modal and modeless dialogs: the modal loop's rules, the owner, the focus, OK and Cancel.
#include "platform/ui/app.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/qt_dialog_probe.h"
#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/ui_test_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs dialogs through their whole life and checks results, window states and message boxes.
// DoModal blocks, so a test hands CAskDialog a function that the modal loop's first WM_KICKIDLE
// runs from inside; it inspects the dialog and then ends it. What it sees is stored in locals
// captured by reference and checked once DoModal has returned. The fixture answers message boxes
// with OK and keeps their requests, except where a test removes that answerer to open a real box
// from an application's idle time.
constexpr const char* kTestDeliverable = "qv7test";
constexpr UINT kAskDialog = 300;

constexpr tagDialogItemTemplate kAskItems[] = {
    {"Static", "&Value:", IDC_STATIC, SS_LEFT | WS_VISIBLE, 0, {7, 9, 30, 8}},
    {"Edit", "5", 1001, ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, {40, 7, 50, 12}},
    {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, {7, 26, 40, 14}},
    {"Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, {50, 26, 40, 14}},
};
// Has no WS_VISIBLE, so it is the modal loop that shows the dialog. That is what lets a dialog
// that ends during initialisation never appear.
constexpr tagDialogTemplate kAsk = {DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    0,
                                    {0, 0, 97, 47},
                                    "Ask",
                                    "Tahoma",
                                    8,
                                    kAskItems};
const CDialogTemplateRegistration g_ask(kTestDeliverable, kAskDialog, kAsk);

// A dialog that writes down its life and does what a test asks at its first idle time.
class CAskDialog : public CDialog {
public:
    explicit CAskDialog(CWnd* pParent = nullptr) : CDialog(kAskDialog, pParent) {
        SetTemplateDeliverable(kTestDeliverable);
    }
    // Holds "init", the show and hide messages with the visibility at that moment, and the idle
    // kicks, in order of arrival.
    std::vector<std::string> m_log;
    std::function<void(CAskDialog&)> m_onInit;
    std::function<void(CAskDialog&)> m_onFirstIdle;
    int m_value = 5;
    // Upper limit for the field. A test lowers it below the starting value of 5 to have OK
    // refused.
    int m_max = 100;

    // The test's function runs after the base class, so it meets a dialog whose own initialisation
    // is done; the log entry comes before both.
    BOOL OnInitDialog() override {
        m_log.push_back("init");
        const BOOL result = CDialog::OnInitDialog();
        if (m_onInit)
            m_onInit(*this);
        return result;
    }
    // Serves both directions: it fills the edit from m_value at the start and reads it back on OK.
    // The range check has to follow the transfer of the field it belongs to.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 1001, m_value);
        DDV_MinMaxInt(pDX, m_value, 0, m_max);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SHOWWINDOW)
            m_log.push_back(std::string(wParam ? "show" : "hide") +
                            (IsWindowVisible() ? " visible" : " hidden"));
        if (message == WM_KICKIDLE) {
            m_log.push_back("kickidle");
            // Takes the function out of the member before calling it, so it runs once even if the
            // action itself leads to another idle kick. Later kicks are just logged.
            if (auto action = std::exchange(m_onFirstIdle, nullptr))
                action(*this);
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class DialogTest : public CUiTest {
protected:
    // The answerer captures the fixture, so TearDown has to remove it before the fixture goes
    // away. Boxes are answered at once with IDOK and no window opens.
    void SetUp() override {
        CUiTest::SetUp();
        SetMessageBoxAnswerer([this](const tagMessageBoxRequest& request) {
            m_boxes.push_back(request);
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxAnswerer(nullptr);
        CUiTest::TearDown();
    }
    std::vector<tagMessageBoxRequest> m_boxes;
};

// The log must hold nothing but "init": no show message and no idle kick. The result passed to
// EndDialog still comes back, and the owner is left enabled.
TEST_F(DialogTest, EndDialogDuringInitialisationReturnsItsResultWithoutShowingTheDialog) {
    CAskDialog dialog(m_pTop.get());
    dialog.m_onInit = [](CAskDialog& d) { d.EndDialog(42); };
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"init"}));
    EXPECT_EQ(dialog.m_hWnd, kNoWindow);
    EXPECT_TRUE(m_pTop->IsWindowEnabled());
}

TEST_F(DialogTest, TheModalLoopShowsTheDialogThenKicksIdle) {
    CAskDialog dialog(m_pTop.get());
    dialog.m_onFirstIdle = [](CAskDialog& d) { d.EndDialog(7); };
    EXPECT_EQ(dialog.DoModal(), 7);
    // At least three, since more messages may be logged while the dialog ends; just the first
    // three are fixed.
    ASSERT_GE(dialog.m_log.size(), 3u);
    EXPECT_EQ(dialog.m_log[0], "init");
    EXPECT_EQ(dialog.m_log[1], "show visible");
    EXPECT_EQ(dialog.m_log[2], "kickidle");
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileModalAndGetsItsFocusBack) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), m_pTop.get(), 5));
    edit.SetFocus();
    // The parent given is a child control. The window that gets disabled and becomes the transient
    // parent is the top-level window around it, and the edit gets the focus back at the end.
    CAskDialog dialog(&edit);
    bool ownerEnabled = true;
    CWnd* transientParent = nullptr;
    bool focusInside = false;
    // These states exist only while the loop runs, so they are captured here. The locals start
    // with the opposite of what is expected, so an action that never ran would fail the test.
    dialog.m_onFirstIdle = [&](CAskDialog& d) {
        ownerEnabled = m_pTop->IsWindowEnabled() != FALSE;
        transientParent = GetTransientParentOf(&d);
        focusInside = CWnd::GetFocus() == d.GetDlgItem(1001);
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(transientParent, m_pTop.get());
    EXPECT_TRUE(focusInside);
    EXPECT_TRUE(m_pTop->IsWindowEnabled());
    EXPECT_EQ(CWnd::GetFocus(), &edit);
}

TEST_F(DialogTest, ADialogRunsBeforeTheMainLoopAndEnterPressesTheDefaultButton) {
    // Makes sure that no application object exists, since running without one is the point of the
    // test.
    ASSERT_EQ(AfxGetApp(), nullptr);
    CAskDialog dialog;
    bool editFocused = false;
    DWORD selectionEnd = 0;
    dialog.m_onFirstIdle = [&](CAskDialog& d) {
        CWnd* edit = d.GetDlgItem(1001);
        editFocused = CWnd::GetFocus() == edit;
        // The null wParam means that only the end of the selection is asked for; it is 1, the
        // length of "5".
        edit->SendMessage(EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selectionEnd));
        SimulateKeyStroke(&d, VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The first tab stop got the focus with its text selected, and OK read it back.
    EXPECT_TRUE(editFocused);
    EXPECT_EQ(selectionEnd, 1u);
    EXPECT_EQ(dialog.m_value, 5);
}

// With a limit of 3 the initial 5 is refused on the first OK, which opens a box and leaves the
// dialog visible. After the text becomes "2" the second OK is accepted and ends the loop. The
// single recorded box also shows that filling the field with 5 at the start brings up no
// complaint.
TEST_F(DialogTest, OkWithARefusedFieldKeepsTheDialogOpenAndSaysWhy) {
    CAskDialog dialog(m_pTop.get());
    dialog.m_max = 3;
    int tries = 0;
    dialog.m_onFirstIdle = [&](CAskDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // SendMessage returns after the command has been handled, so the refusal can be seen here,
        // before the second try.
        tries = d.m_hWnd != kNoWindow && d.IsWindowVisible() ? 1 : 0;
        d.SetDlgItemText(1001, "2");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(tries, 1);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, "Please enter a whole number from 0 to 3.");
    EXPECT_EQ(dialog.m_value, 2);
}

TEST_F(DialogTest, ClosingTheWindowIsCancel) {
    CAskDialog dialog(m_pTop.get());
    dialog.m_onFirstIdle = [](CAskDialog& d) { d.SendMessage(WM_CLOSE); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, AModelessDialogShowsWithItsTemplateAndHidesOnOk) {
    // The same controls with WS_VISIBLE added, because a modeless dialog has no modal loop to show
    // it.
    static constexpr tagDialogTemplate kVisible = {
        WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, {0, 0, 97, 47}, "Modeless", "Tahoma", 8, kAskItems};
    CAskDialog dialog(m_pTop.get());
    ASSERT_TRUE(dialog.CreateIndirect(kVisible, m_pTop.get()));
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(m_pTop->IsWindowEnabled());
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(dialog.IsWindowVisible());
    // OK on a modeless dialog hides the window but does not destroy it.
    EXPECT_NE(dialog.m_hWnd, kNoWindow);
}

// An application whose idle processing opens a real message box (no answerer), answered from the
// box's own loop.
class CBoxOnIdleApp : public CWinApp {
public:
    int m_depth = 0;
    int m_maxDepth = 0;
    int m_answer = 0;
    bool m_opened = false;
    bool m_ownerDisabled = false;
    CWnd* m_pOwner = nullptr;
    // Counts how deeply idle calls nest. If the message box's own loop ran idle processing, a
    // second call would start inside the first and m_maxDepth would reach 2.
    BOOL OnIdle(LONG) override {
        ++m_depth;
        m_maxDepth = std::max(m_maxDepth, m_depth);
        if (!m_opened) {
            m_opened = true;
            // Has to be posted before MessageBox, which blocks until it is answered; the timer
            // then fires inside the box's loop. The text is compared first, so that no other
            // dialog gets the click.
            PostZeroTimeQtTimer([this] {
                m_ownerDisabled = !m_pOwner->IsWindowEnabled();
                tagOpenQtDialog open;
                if (GetOpenQtDialog(open) && open.strText == "Replace the song?")
                    ClickOpenQtMessageBoxButton("Yes");
            });
            m_answer = MessageBox(m_pOwner, "Replace the song?", nullptr, MB_YESNO | MB_ICONQUESTION);
            // Ends Run once the answer is in; without it the application's loop would go on.
            PostQuitMessage(0);
        }
        --m_depth;
        return FALSE;
    }
};

TEST_F(DialogTest, AMessageBoxOpenedFromIdleTimeRunsWithoutIdleAndTakesTheAnswer) {
    // SetUp installed an answerer that would reply without opening a window, and this test needs
    // the real box.
    SetMessageBoxAnswerer(nullptr);
    CBoxOnIdleApp app;
    app.m_strAppName = "QV-7";
    app.m_pOwner = m_pTop.get();
    app.Run();
    EXPECT_EQ(app.m_answer, IDYES);
    EXPECT_EQ(app.m_maxDepth, 1);
    EXPECT_TRUE(app.m_ownerDisabled);
    EXPECT_TRUE(m_pTop->IsWindowEnabled());
}

TEST_F(DialogTest, MessageBoxesAreTitledWithTheApplicationAndRunTheHandlerFirst) {
    CWinApp app("QV-7");
    int handled = 0;
    // The handler captures a local by reference, so it is removed again before the test ends.
    SetBeforeMessageBoxHandler([&] { ++handled; });
    EXPECT_EQ(AfxMessageBox("The audio hardware could not be initialized.", MB_OK | MB_ICONSTOP), IDOK);
    SetBeforeMessageBoxHandler(nullptr);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strCaption, "QV-7");
    EXPECT_EQ(m_boxes[0].nType, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(handled, 1);
}

} // namespace
