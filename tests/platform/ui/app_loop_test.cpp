/*
 * Drives the main loop and the modal loop with posted messages and checks the order of idle calls,
 * messages and exit codes. Callbacks on the window and on CTestApp append to m_events as the loops
 * reach them, and one of them must end the loop, since the test is blocked inside it until then.
 * What ends a loop is therefore posted before the loop is entered or from a callback within it.
 */
#include "platform/ui/app.h"
#include "platform/ui/testing/qt_probe.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

#include <functional>

namespace {

constexpr UINT kStep = WM_APP + 7;
constexpr UINT kEnd = WM_APP + 8;

class CTestApp : public CWinApp {
public:
    std::function<BOOL(LONG)> m_onIdle;
    int m_depth = 0;
    int m_maxDepth = 0;
    // The depth goes up before the callback runs, so an idle call nested in another would raise
    // m_maxDepth to 2.
    BOOL OnIdle(LONG lCount) override {
        ++m_depth;
        m_maxDepth = std::max(m_maxDepth, m_depth);
        const BOOL more = m_onIdle ? m_onIdle(lCount) : FALSE;
        --m_depth;
        return more;
    }
};

class AppLoopTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        m_wnd = std::make_unique<CLoggingWnd>(m_trace, "w");
        ASSERT_TRUE(m_wnd->Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 10, 10), m_pTop.get(), 1));
        m_wnd->m_filter = {kStep, kEnd, WM_KICKIDLE};
        Pump();
        // Drops whatever creating the window has logged, so a test sees only its own messages.
        m_trace.clear();
    }
    void TearDown() override {
        m_wnd.reset();
        CUiTest::TearDown();
    }
    std::vector<CLoggedMessage> m_trace;
    std::vector<std::string> m_events;
    std::unique_ptr<CLoggingWnd> m_wnd;
};

TEST_F(AppLoopTest, IdleRunsWhenTheQueueIsEmptyAndAgainAfterEachMessage) {
    CTestApp app;
    int steps = 0;
    app.m_onIdle = [&](LONG count) {
        m_events.push_back("idle" + std::to_string(count));
        // Posting on the second idle call, whose result is FALSE, means the message arrives just
        // as this idle round is over.
        if (count == 1)
            m_wnd->PostMessage(kStep, static_cast<WPARAM>(steps++));
        return count < 1;
    };
    m_wnd->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
        if (message == kStep) {
            m_events.push_back("step" + std::to_string(wParam));
            if (wParam == 2)
                PostQuitMessage(3);
        }
        return false;
    };
    EXPECT_EQ(app.Run(), 3);
    // Counts restart at 0 after each message. The third step posts the quit, so no idle call
    // follows step2.
    EXPECT_EQ(m_events, (std::vector<std::string>{"idle0", "idle1", "step0", "idle0", "idle1", "step1",
                                                  "idle0", "idle1", "step2"}));
    EXPECT_EQ(app.m_maxDepth, 1);
}

TEST_F(AppLoopTest, AModalLoopKicksIdleWhileTheWindowAsksAndEndsWithItsResult) {
    m_wnd->m_onMessage = [&](UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_KICKIDLE) {
            m_events.push_back("kick" + std::to_string(lParam));
            // The reply tells the loop whether to go on kicking: TRUE for counts 0 and 1, FALSE
            // for 2, where the end message is posted as well.
            m_wnd->m_result = lParam < 2;
            if (lParam == 2)
                m_wnd->PostMessage(kEnd);
            // Marks the message as handled, so that m_result is used as the reply.
            return true;
        }
        if (message == kEnd)
            m_wnd->EndModalLoop(5);
        return false;
    };
    EXPECT_EQ(m_wnd->RunModalLoop(), 5);
    EXPECT_EQ(m_events, (std::vector<std::string>{"kick0", "kick1", "kick2"}));
}

TEST_F(AppLoopTest, AModalLoopInsideIdleProcessingDoesNotRunIdleAgain) {
    CTestApp app;
    bool ran = false;
    app.m_onIdle = [&](LONG count) {
        // The flag limits the modal loop to the first idle call; count 0 can come again in a later
        // round.
        if (count == 0 && !ran) {
            ran = true;
            // Already queued when the modal loop starts, which would otherwise have nothing to end
            // it.
            m_wnd->PostMessage(kEnd);
            m_wnd->m_onMessage = [&](UINT message, WPARAM, LPARAM) {
                if (message == kEnd)
                    m_wnd->EndModalLoop(1);
                return false;
            };
            EXPECT_EQ(m_wnd->RunModalLoop(), 1);
        }
        return count < 1;
    };
    EXPECT_TRUE(RunIdleProcessing());
    EXPECT_TRUE(ran);
    EXPECT_EQ(app.m_maxDepth, 1);
    // The default flags permit idle kicks, as the previous test shows, yet none is sent while idle
    // processing is under way.
    EXPECT_TRUE(Describe(m_trace, {WM_KICKIDLE}).empty());
}

TEST_F(AppLoopTest, QuitEndsAModalLoopAndThenTheMainLoop) {
    CTestApp app;
    m_wnd->m_onMessage = [&](UINT message, WPARAM, LPARAM) {
        if (message == kStep) {
            m_events.push_back("modal");
            PostQuitMessage(9);
            m_wnd->m_onMessage = nullptr;
            // The quit is already pending here, so the modal loop gives up with -1. It must leave
            // the quit for the outer loop, whose Run then returns 9.
            EXPECT_EQ(m_wnd->RunModalLoop(MLF_NOKICKIDLE), -1);
        }
        return false;
    };
    m_wnd->PostMessage(kStep);
    EXPECT_EQ(app.Run(), 9);
    EXPECT_EQ(m_events, std::vector<std::string>{"modal"});
}

// A window that posts to itself on every message must not starve Qt's events: a zero-time Qt timer
// still runs, in the main loop and in a modal loop alike, and can end the loop.
TEST_F(AppLoopTest, APostFloodLeavesRoomForQtEventsInBothLoops) {
    for (const bool modal : {false, true}) {
        int posts = 0;
        m_wnd->m_onMessage = [&](UINT message, WPARAM, LPARAM) {
            if (message == kStep) {
                ++posts;
                m_wnd->PostMessage(kStep);
            }
            return false;
        };
        m_wnd->PostMessage(kStep);
        if (modal) {
            // Must be set before the loop starts. If the flood kept Qt's events out, the callback
            // would never run and the test would hang.
            PostZeroTimeQtTimer([this] { m_wnd->EndModalLoop(6); });
            EXPECT_EQ(m_wnd->RunModalLoop(MLF_NOKICKIDLE), 6);
        } else {
            CTestApp app;
            PostZeroTimeQtTimer([] { PostQuitMessage(4); });
            EXPECT_EQ(app.Run(), 4);
        }
        EXPECT_GT(posts, 0) << (modal ? "modal" : "main");
        m_wnd->m_onMessage = nullptr; // the flood ends with the post still queued
        // Removes that last post, which is no longer renewed, so the next round starts with an
        // empty queue.
        Pump();
    }
}

} // namespace
