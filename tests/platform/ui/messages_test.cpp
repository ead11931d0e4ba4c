/*
 * Checks the ways a message reaches a window: sent straight to its handler, posted to a queue that
 * the loop drains, or passed on by the default handling. The windows write what they receive into
 * a log, and a test sets m_onMessage to answer a message itself or m_filter to narrow what is
 * logged. Tests that count entries clear the log once their windows exist, so that creation does
 * not count. Posts show up only after Pump or inside a modal loop, while a send has its result on
 * return, and only on the user-interface thread.
 */
#include "platform/base/post_queue.h"
#include "platform/base/window_table.h"
#include "platform/ui/app.h"
#include "platform/ui/ui_runtime.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

#include <cstdio>
#include <thread>

namespace {

// WM_APP opens the range kept for a program's own messages, so nothing from the system can be
// mistaken for this one.
constexpr UINT kPing = WM_APP + 1;

class MessagesTest : public CUiTest {
protected:
    // The caller owns the window. The check is EXPECT because ASSERT cannot be used in a function
    // that returns a value, so after a failed creation the test still goes on with the object.
    std::unique_ptr<CLoggingWnd> MakeChild(const char* name, CRect rect = CRect(0, 0, 50, 50)) {
        auto wnd = std::make_unique<CLoggingWnd>(m_log, name);
        EXPECT_TRUE(wnd->Create(nullptr, name, WS_VISIBLE, rect, m_pTop.get(), 100));
        return wnd;
    }
    // Outlives the windows, which are locals of the test bodies, so anything logged while they are
    // destroyed still has a place to go.
    std::vector<CLoggedMessage> m_log;
};

TEST_F(MessagesTest, SendMessageRunsTheHandlerAtOnceAndReturnsItsResult) {
    auto wnd = MakeChild("a");
    // Returning true ends the handling with m_result as the answer, here 40 + 2 = 42; returning
    // false leaves the message to the default handling.
    wnd->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != kPing)
            return false;
        wnd->m_result = static_cast<LRESULT>(wParam + static_cast<WPARAM>(lParam));
        return true;
    };
    m_log.clear();
    EXPECT_EQ(wnd->SendMessage(kPing, 40, 2), 42);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].message, kPing);
}

TEST_F(MessagesTest, SendMessageToAGoneWindowReturnsZero) {
    auto wnd = MakeChild("a");
    // Copied first, because m_hWnd no longer names the window once it is destroyed.
    const HWND handle = wnd->m_hWnd;
    wnd->DestroyWindow();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(wnd->SendMessage(kPing), 0);
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST_F(MessagesTest, PostedMessagesArriveInOrderWhenTheQueueIsDrained) {
    auto wnd = MakeChild("a");
    // The loop may deliver other messages too, such as paints; the filter keeps them out so that
    // the count is exactly the five posts.
    wnd->m_filter = {kPing};
    m_log.clear();
    for (WPARAM i = 0; i < 5; ++i)
        EXPECT_TRUE(wnd->PostMessage(kPing, i, 0));
    EXPECT_TRUE(m_log.empty()); // nothing before the loop runs
    Pump();
    ASSERT_EQ(m_log.size(), 5u);
    for (WPARAM i = 0; i < 5; ++i)
        EXPECT_EQ(m_log[i].wParam, i);
}

TEST_F(MessagesTest, PostsFromAnotherThreadArriveInOrderAndThoseForADestroyedWindowAreDropped) {
    auto kept = MakeChild("kept");
    auto gone = MakeChild("gone");
    kept->m_filter = {kPing};
    gone->m_filter = {kPing};
    m_log.clear();
    // The poster works with copies of the handles and never touches the window objects, which
    // belong to this thread.
    const HWND keptHandle = kept->m_hWnd;
    const HWND goneHandle = gone->m_hWnd;
    constexpr int kCount = 200;
    std::thread poster([&] {
        for (int i = 0; i < kCount; ++i) {
            ::PostMessage(keptHandle, kPing, static_cast<WPARAM>(i), 0);
            ::PostMessage(goneHandle, kPing, static_cast<WPARAM>(i), 0);
        }
    });
    // Joining first puts all 400 posts in the queue before one window goes. The 200 for the
    // destroyed window must then vanish without disturbing the order of the others.
    poster.join();
    gone->DestroyWindow(); // its posts are still queued
    Pump();
    ASSERT_EQ(m_log.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(m_log[static_cast<std::size_t>(i)].window, "kept");
        EXPECT_EQ(m_log[static_cast<std::size_t>(i)].wParam, static_cast<WPARAM>(i));
    }
}

TEST_F(MessagesTest, APostFromAnotherThreadWakesAModalLoop) {
    auto wnd = MakeChild("a");
    // The handler runs on the thread of the loop, so EndModalLoop is called from inside it and the
    // posted 7 becomes the loop's result.
    wnd->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
        if (message == kPing)
            wnd->EndModalLoop(static_cast<int>(wParam));
        return false;
    };
    const HWND handle = wnd->m_hWnd;
    // The post may come before the loop starts or while it is blocked; either way it has to end
    // the loop, or the test would hang here.
    std::thread poster([handle] { ::PostMessage(handle, kPing, 7, 0); });
    // Blocks in the Qt loop until the eventfd wakes it.
    const int result = wnd->RunModalLoop(MLF_NOKICKIDLE);
    poster.join();
    EXPECT_EQ(result, 7);
}

TEST_F(MessagesTest, DefaultHandlingPassesAnUnhandledWheelToTheParent) {
    // Declared before both windows, and the parent before the child, so destruction runs child,
    // parent, log.
    std::vector<CLoggedMessage> log;
    CLoggingWnd parent(log, "parent");
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_VISIBLE, CRect(0, 0, 100, 100), m_pTop.get(), 1));
    CLoggingWnd child(log, "child");
    ASSERT_TRUE(child.Create(nullptr, "c", WS_VISIBLE, CRect(10, 10, 50, 50), &parent, 2));
    log.clear();
    // The high word carries the wheel distance and the low word the keys held, here none.
    child.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(Describe(log, {WM_MOUSEWHEEL}), (std::vector<std::string>{"child:wheel", "parent:wheel"}));
}

TEST_F(MessagesTest, OnlyAWindowWithAnObjectOfTheProgramHasAPermanentObject) {
    auto wnd = MakeChild("a");
    const HWND handle = wnd->m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), wnd.get());
    wnd->UnsubclassWindow(); // a generic stand-in handles the window now
    // FromHandle still finds an object for the live window, whereas FromHandlePermanent no longer
    // does.
    EXPECT_NE(CWnd::FromHandle(handle), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
    CWnd::FromHandle(handle)->DestroyWindow();
}

TEST_F(MessagesTest, WindowTextIsAskedOfTheWindowProcedure) {
    auto wnd = MakeChild("a");
    wnd->SetWindowText("stored");
    wnd->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        // A subclass that keeps its text elsewhere answers for it.
        const char* own = "answered";
        if (message == WM_GETTEXTLENGTH) {
            // The length leaves out the terminating null, while the buffer size in wParam for
            // WM_GETTEXT includes it.
            wnd->m_result = 8;
            return true;
        }
        if (message == WM_GETTEXT) {
            std::snprintf(reinterpret_cast<char*>(lParam), wParam, "%s", own);
            wnd->m_result = 8;
            return true;
        }
        return false;
    };
    CString text;
    wnd->GetWindowText(text);
    EXPECT_EQ(text, CString("answered"));
    EXPECT_EQ(wnd->GetWindowTextLength(), 8);
    // With the hook gone the stored text comes back, so the answers above never replaced it.
    wnd->m_onMessage = nullptr;
    wnd->GetWindowText(text);
    EXPECT_EQ(text, CString("stored"));
}

TEST_F(MessagesTest, AnotherThreadIsNotTheUserInterfaceThreadAndCannotSend) {
    auto wnd = MakeChild("a");
    wnd->m_onMessage = [](UINT message, WPARAM, LPARAM) { return message == kPing; };
    wnd->m_result = 5;
    wnd->m_filter = {kPing};
    m_log.clear();
    bool ui = true;
    // Starts at -1 and the handler would give 5, so a 0 can only come from the refused call.
    LRESULT sent = -1;
    std::thread other([&] {
        ui = IsUiThread();
        sent = wnd->SendMessage(kPing); // refused: handlers run on the user-interface thread only
    });
    other.join();
    EXPECT_FALSE(ui);
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(IsUiThread());
    EXPECT_EQ(wnd->SendMessage(kPing), 5);
}

} // namespace
