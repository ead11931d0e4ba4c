// Accelerators in the frame's pre-translation: what fires, what an edit field keeps, and that nothing
// fires inside a modal dialog.

#include "platform/ui/accelerator.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/edit.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kTable = 9128;
// The ids are WORDs because a command id travels in the low word of wParam, where Commands() reads
// it.
constexpr WORD kPanic = 40500;
constexpr WORD kInsertRest = 40511;
constexpr WORD kUndoStep = 40512;
constexpr WORD kCopy = 57634;
constexpr WORD kStop = 40502;
constexpr WORD kResetAll = 57633;
constexpr WORD kResetControls = 40510;

// Modifiers take part in the match: Esc and Shift+Esc are separate commands, and C has an entry
// only with Ctrl. Esc, Space, Backspace and Ctrl+C also have a use in an edit field, which is what
// the focus tests are about.
constexpr ACCEL kAccelerators[] = {
    {FVIRTKEY, VK_ESCAPE, kPanic},
    {FVIRTKEY | FSHIFT, VK_ESCAPE, kResetControls},
    {FVIRTKEY, VK_SPACE, kInsertRest},
    {FVIRTKEY, VK_BACK, kUndoStep},
    {FVIRTKEY | FCONTROL, 'C', kCopy},
    {FVIRTKEY, VK_F5, kStop},
    {FVIRTKEY | FCONTROL, VK_DELETE, kResetAll},
};

class CAcceleratorFrame : public CLoggingWnd {
public:
    using CLoggingWnd::CLoggingWnd;
    // Set after construction, because the table can be loaded only once its resource is
    // registered.
    HACCEL m_hAccel = nullptr;
    BOOL PreTranslateMessage(MSG* pMsg) override { return TranslateFrameMessage(this, m_hAccel, pMsg); }
};

class AcceleratorTest : public CUiTest {
protected:
    // The order matters: the table is registered before it is loaded, and the frame exists before
    // the edit that becomes its child.
    void SetUp() override {
        CUiTest::SetUp();
        ASSERT_TRUE(RegisterAcceleratorResource(kDeliverableMain, kTable, kAccelerators));
        m_frame = std::make_unique<CAcceleratorFrame>(m_log, "frame");
        m_frame->m_filter = {WM_COMMAND};
        m_frame->m_hAccel = LoadAccelerators(kTable);
        ASSERT_NE(m_frame->m_hAccel, nullptr);
        ASSERT_TRUE(
            m_frame->CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, kNoWindow, 0));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 34), m_frame.get(), 7));
        Pump();
    }
    // Undoes SetUp in reverse: the child edit goes before its parent frame, and the table is
    // unregistered once the frame that used it is gone.
    void TearDown() override {
        m_edit.DestroyWindow();
        m_frame.reset();
        UnregisterResource(kDeliverableMain, EResourceKind::Accelerators, kTable);
        CUiTest::TearDown();
    }
    // Returns the commands logged since the previous call and empties the log, so a test can check
    // one group of keys after another.
    std::vector<UINT> Commands() {
        std::vector<UINT> ids;
        for (const CLoggedMessage& entry : m_log) {
            // Control notifications, such as those an edit sends while text is typed, carry the
            // control's handle in lParam; an accelerator's command has zero there.
            if (entry.message == WM_COMMAND && entry.lParam == 0)
                ids.push_back(LOWORD(entry.wParam));
        }
        m_log.clear();
        return ids;
    }
    // Holds the modifier down around the stroke and releases it afterwards, as a modifier left
    // down would change how the next stroke matches. The final Pump lets the resulting messages
    // arrive before the caller looks at the log.
    void Stroke(UINT vk, const char* text = nullptr, UINT modifier = 0) {
        if (modifier)
            SimulateKey(m_frame.get(), modifier, true);
        SimulateKeyStroke(m_frame.get(), vk, text);
        if (modifier)
            SimulateKey(m_frame.get(), modifier, false);
        Pump();
    }
    CString EditText() {
        CString text;
        m_edit.GetWindowText(text);
        return text;
    }

    std::vector<CLoggedMessage> m_log;
    std::unique_ptr<CAcceleratorFrame> m_frame;
    CEdit m_edit;
};

TEST_F(AcceleratorTest, KeysOutsideEditsFireTheirCommands) {
    m_frame->SetFocus();
    Stroke(VK_ESCAPE);
    Stroke(VK_ESCAPE, nullptr, VK_SHIFT);
    Stroke(VK_SPACE, " ");
    // The text is the control character that Ctrl+C produces, as a real keyboard would deliver it.
    Stroke('C', "\x03", VK_CONTROL);
    Stroke(VK_F5);
    Stroke('C', "c"); // no entry without Ctrl
    // Six strokes give five commands, since the plain c matches no entry.
    EXPECT_EQ(Commands(), (std::vector<UINT>{kPanic, kResetControls, kInsertRest, kCopy, kStop}));
}

TEST_F(AcceleratorTest, FocusedEditKeepsItsKeysAndEscNeverReachesPanic) {
    m_edit.SetFocus();
    Stroke('A', "a");
    Stroke(VK_SPACE, " ");
    Stroke('B', "b");
    Stroke(VK_BACK);
    Stroke(VK_ESCAPE);
    Stroke('C', "\x03", VK_CONTROL);
    EXPECT_TRUE(Commands().empty());
    // Typing a, space and b and then pressing Backspace leaves "a ", so Space and Backspace acted
    // in the edit instead of firing their commands.
    EXPECT_STREQ(EditText().GetString(), "a ");
    // Keys that are not the edit's still fire.
    Stroke(VK_F5);
    Stroke(VK_DELETE, nullptr, VK_CONTROL);
    EXPECT_EQ(Commands(), (std::vector<UINT>{kStop, kResetAll}));
}

TEST_F(AcceleratorTest, NothingFiresInsideAModalDialog) {
    std::vector<CLoggedMessage> dialogLog;
    CLoggingWnd dialog(dialogLog, "dialog");
    ASSERT_TRUE(
        dialog.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_VISIBLE, 40, 40, 150, 100, m_frame->m_hWnd, 0));
    // A modal dialog disables its owner while it runs; the test does this by hand.
    m_frame->EnableWindow(FALSE);
    dialog.SetFocus();
    // RunModalLoop blocks, so the keys are queued beforehand and sent from inside the loop. The
    // last step of the callback ends it.
    PostZeroTimeQtTimer([&] {
        SimulateKeyStroke(&dialog, VK_ESCAPE);
        SimulateKeyStroke(&dialog, VK_F5);
        // Keys that reach the disabled frame itself go nowhere either.
        SimulateKeyArrivingAt(m_frame.get(), VK_F5, true);
        SimulateKeyArrivingAt(m_frame.get(), VK_F5, false);
        dialog.EndModalLoop(1);
    });
    EXPECT_EQ(dialog.RunModalLoop(MLF_NOKICKIDLE), 1);
    // The owner is enabled before the dialog goes, so that activation can return to it.
    m_frame->EnableWindow(TRUE);
    dialog.DestroyWindow();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(AcceleratorTest, UpdateHandlerThatDisablesACommandStopsItsAccelerator) {
    // The frame's route: a disabling update handler for Stop.
    class CGuardedFrame : public CAcceleratorFrame {
    public:
        using CAcceleratorFrame::CAcceleratorFrame;
        int m_stops = 0;
        const CCmdMap* GetCmdMap() const override {
            static const CCmdEntry kEntries[] = {
                CmdEntry::Command(kStop, &CGuardedFrame::OnStop),
                CmdEntry::UpdateUI(kStop, &CGuardedFrame::OnUpdateStop),
            };
            // Chained to the base map, so commands without an entry here still find the inherited
            // handlers.
            static const CCmdMap kMap{CAcceleratorFrame::GetCmdMap(), kEntries};
            return &kMap;
        }
        bool m_enabled = false;

    private:
        void OnStop() { ++m_stops; }
        // Runs before the command is carried out; while m_enabled is false, OnStop is not reached.
        void OnUpdateStop(CCmdUI* pCmdUI) { pCmdUI->Enable(m_enabled ? TRUE : FALSE); }
    };
    std::vector<CLoggedMessage> log;
    CGuardedFrame frame(log, "guarded");
    frame.m_hAccel = LoadAccelerators(kTable);
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "guarded", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, kNoWindow, 0));
    frame.SetFocus();
    SimulateKeyStroke(&frame, VK_F5);
    Pump();
    EXPECT_EQ(frame.m_stops, 0);
    frame.m_enabled = true;
    SimulateKeyStroke(&frame, VK_F5);
    Pump();
    // A total of one also shows that the first, disabled stroke was dropped and not kept for
    // later.
    EXPECT_EQ(frame.m_stops, 1);
    frame.DestroyWindow();
}

} // namespace
