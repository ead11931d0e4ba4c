/*
 * Checks how top-level windows relate to their owner and how they change between normal, maximised
 * and minimised. Each test makes a logging frame of 200 by 100 at (20, 30), changes its state from
 * the program or from outside, and compares the window's own flags with the WM_SIZE messages in a
 * shared log. Changes from outside reach the window while messages are pumped, so those tests pump
 * before they look.
 */
#include "platform/ui/system_params.h"
#include "platform/ui/testing/qt_probe.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

namespace {

// Holds the log that the frames write to. A frame refers to this vector, so it must not outlive
// the fixture.
class TopLevelTest : public CUiTest {
protected:
    std::unique_ptr<CLoggingWnd> MakeFrame(DWORD style, HWND owner = kNoWindow) {
        auto wnd = std::make_unique<CLoggingWnd>(m_log, "frame");
        EXPECT_TRUE(wnd->CreateEx(0, nullptr, "frame", style, 20, 30, 200, 100, owner, 0));
        // Set after creation, so messages sent while the window was being made may already be in
        // the log. From here on it takes WM_SIZE alone, which lets a test read the last entry as a
        // size message.
        wnd->m_filter = {WM_SIZE};
        return wnd;
    }
    // The kind and size of the last WM_SIZE, as "kind:width x height".
    std::string LastSize() const {
        // Searches from the newest entry back and skips other messages, since creation may have
        // logged some. The low word of lParam is the width and the high word the height, so a
        // restored frame reads "0:200x100".
        for (auto it = m_log.rbegin(); it != m_log.rend(); ++it) {
            if (it->message == WM_SIZE)
                return std::to_string(it->wParam) + ":" +
                       std::to_string(LOWORD(static_cast<WPARAM>(it->lParam))) + "x" +
                       std::to_string(HIWORD(static_cast<WPARAM>(it->lParam)));
        }
        return "none";
    }
    // Builds the expected text in the same form as LastSize, so that the two can be compared as
    // strings.
    static std::string Size(UINT kind, int width, int height) {
        return std::to_string(kind) + ":" + std::to_string(width) + "x" + std::to_string(height);
    }
    // The size a maximised frame is expected to report as its client size.
    static CRect WorkArea() {
        CRect work;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        return work;
    }

    std::vector<CLoggedMessage> m_log;
};

TEST_F(TopLevelTest, AnOwnedWindowHasItsOwnerAsTransientParentAndAFixedSizeWithoutASizingFrame) {
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "c", WS_VISIBLE, CRect(0, 0, 10, 10), m_pTop.get(), 1));
    // Given a child window as parent, the owner is the child's top-level window.
    auto dialog = MakeFrame(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, child.m_hWnd);
    EXPECT_EQ(dialog->GetOwner(), m_pTop.get());
    EXPECT_EQ(GetTransientParentOf(dialog.get()), m_pTop.get());
    EXPECT_TRUE(HasFixedSize(dialog.get()));
    dialog->MoveWindow(20, 30, 250, 120);
    EXPECT_TRUE(HasFixedSize(dialog.get())); // the program may resize it; the user may not
    auto frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // A frame made without an owner has no transient parent, and its sizing frame leaves it
    // resizable.
    EXPECT_EQ(GetTransientParentOf(frame.get()), nullptr);
    EXPECT_FALSE(HasFixedSize(frame.get()));
}

TEST_F(TopLevelTest, ShowWindowMaximisesMinimisesAndRestoresWithTheirSizeKinds) {
    const CRect work = WorkArea();
    struct CStep {
        int command;
        bool zoomed;
        bool iconic;
        std::string size;
    };
    // The steps run on one frame, and each starts from the state the previous one left, so their
    // order matters.
    const CStep steps[] = {
        {SW_SHOWMAXIMIZED, true, false, Size(SIZE_MAXIMIZED, work.Width(), work.Height())},
        {SW_RESTORE, false, false, Size(SIZE_RESTORED, 200, 100)},
        {SW_MINIMIZE, false, true, Size(SIZE_MINIMIZED, 0, 0)},
        {SW_RESTORE, false, false, Size(SIZE_RESTORED, 200, 100)},
        {SW_MAXIMIZE, true, false, Size(SIZE_MAXIMIZED, work.Width(), work.Height())},
        {SW_SHOWMINIMIZED, false, true, Size(SIZE_MINIMIZED, 0, 0)},
        // Restored from the minimised state, a window that was maximised is maximised again.
        {SW_RESTORE, true, false, Size(SIZE_MAXIMIZED, work.Width(), work.Height())},
        {SW_SHOWNORMAL, false, false, Size(SIZE_RESTORED, 200, 100)},
    };
    auto frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    for (const CStep& step : steps) {
        // Cleared for each step, so a command that sends no WM_SIZE yields "none" and fails
        // instead of matching an older message.
        m_log.clear();
        frame->ShowWindow(step.command);
        EXPECT_EQ(frame->IsZoomed() != FALSE, step.zoomed) << "command " << step.command;
        EXPECT_EQ(frame->IsIconic() != FALSE, step.iconic) << "command " << step.command;
        EXPECT_EQ(LastSize(), step.size) << "command " << step.command;
    }
    CRect rect;
    frame->GetWindowRect(&rect);
    // After all the state changes the frame is back at its first place: 20 + 200 = 220 and 30 +
    // 100 = 130.
    EXPECT_EQ(rect, CRect(20, 30, 220, 130));
}

TEST_F(TopLevelTest, AWindowMadeMaximisedShowsMaximised) {
    auto frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | WS_VISIBLE);
    EXPECT_TRUE(frame->IsZoomed());
    EXPECT_EQ(LastSize(), Size(SIZE_MAXIMIZED, WorkArea().Width(), WorkArea().Height()));
    frame->ShowWindow(SW_RESTORE);
    // The size given at creation is kept as the restored size, although the window was never shown
    // with it.
    EXPECT_EQ(LastSize(), Size(SIZE_RESTORED, 200, 100));
}

TEST_F(TopLevelTest, AStateChangeOfTheWindowManagerIsReportedWithItsKind) {
    auto frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Delivers what creation left in the queue before the log is cleared, so that a late size
    // message is not taken for the outside change.
    Pump();
    m_log.clear();
    SetWindowStateFromOutside(frame.get(), EOutsideState::Maximized);
    Pump();
    EXPECT_TRUE(frame->IsZoomed());
    EXPECT_EQ(m_log.empty() ? 0u : static_cast<UINT>(m_log.back().wParam), SIZE_MAXIMIZED);
    SetWindowStateFromOutside(frame.get(), EOutsideState::Minimized);
    Pump();
    EXPECT_TRUE(frame->IsIconic());
    EXPECT_EQ(LastSize(), Size(SIZE_MINIMIZED, 0, 0));
    SetWindowStateFromOutside(frame.get(), EOutsideState::Normal);
    Pump();
    EXPECT_FALSE(frame->IsIconic());
    EXPECT_FALSE(frame->IsZoomed());
    // SIZE_RESTORED is 0, so an empty log must stand for some other number; 99 makes it fail. The
    // log is not cleared between the changes, so the last entry has to be a new one, not the
    // minimised one before it.
    EXPECT_EQ(m_log.empty() ? 99u : static_cast<UINT>(m_log.back().wParam), SIZE_RESTORED);
}

} // namespace
