#include "platform/base/post_queue.h"
#include "platform/base/window_table.h"
#include "platform/ui/app.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

#include <thread>

namespace {

constexpr UINT kPing = WM_APP + 1;

class MessagesTest : public CUiTest {
protected:
    std::unique_ptr<CLoggingWnd> MakeChild(const char* name, CRect rect = CRect(0, 0, 50, 50)) {
        auto wnd = std::make_unique<CLoggingWnd>(m_log, name);
        EXPECT_TRUE(wnd->Create(nullptr, name, WS_VISIBLE, rect, m_pTop.get(), 100));
        return wnd;
    }
    std::vector<CLoggedMessage> m_log;
};

TEST_F(MessagesTest, SendMessageRunsTheHandlerAtOnceAndReturnsItsResult) {
    auto wnd = MakeChild("a");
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
    const HWND handle = wnd->m_hWnd;
    wnd->DestroyWindow();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(wnd->SendMessage(kPing), 0);
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST_F(MessagesTest, PostedMessagesArriveInOrderWhenTheQueueIsDrained) {
    auto wnd = MakeChild("a");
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
    const HWND keptHandle = kept->m_hWnd;
    const HWND goneHandle = gone->m_hWnd;
    constexpr int kCount = 200;
    std::thread poster([&] {
        for (int i = 0; i < kCount; ++i) {
            ::PostMessage(keptHandle, kPing, static_cast<WPARAM>(i), 0);
            ::PostMessage(goneHandle, kPing, static_cast<WPARAM>(i), 0);
        }
    });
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
    wnd->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
        if (message == kPing)
            wnd->EndModalLoop(static_cast<int>(wParam));
        return false;
    };
    const HWND handle = wnd->m_hWnd;
    std::thread poster([handle] { ::PostMessage(handle, kPing, 7, 0); });
    // Blocks in the Qt loop until the eventfd wakes it.
    const int result = wnd->RunModalLoop(MLF_NOKICKIDLE);
    poster.join();
    EXPECT_EQ(result, 7);
}

TEST_F(MessagesTest, DefaultHandlingPassesAnUnhandledWheelToTheParent) {
    std::vector<CLoggedMessage> log;
    CLoggingWnd parent(log, "parent");
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_VISIBLE, CRect(0, 0, 100, 100), m_pTop.get(), 1));
    CLoggingWnd child(log, "child");
    ASSERT_TRUE(child.Create(nullptr, "c", WS_VISIBLE, CRect(10, 10, 50, 50), &parent, 2));
    log.clear();
    child.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(Describe(log, {WM_MOUSEWHEEL}), (std::vector<std::string>{"child:wheel", "parent:wheel"}));
}

} // namespace
