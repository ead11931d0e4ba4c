/*
 * Tests the queue that carries posted messages to the thread that drains it. Each message names a
 * window handle, and the drain hands the message to a handler together with the target pointer
 * registered for that window. The queue is shared by the whole process, so the fixture empties it
 * before and after each test. A file descriptor and an optional hook announce waiting messages;
 * the later tests cover drains that overlap with new posts, nested drains and several posting
 * threads.
 */
#include "platform/base/post_queue.h"
#include "platform/base/window_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

constexpr int kGenerousMs = 5000;

// The two vectors run in parallel: targets[i] belongs to messages[i].
struct CReceived {
    std::vector<tagPostedMessage> messages;
    std::vector<void*> targets;
};

void Record(void* context, void* target, const tagPostedMessage& message) {
    auto* received = static_cast<CReceived*>(context);
    // Stores a copy, because the test looks at the message after the drain has returned.
    received->messages.push_back(message);
    received->targets.push_back(target);
}

void Ignore(void*, void*, const tagPostedMessage&) {}

bool WakeFdReadable(int timeoutMs) {
    // poll does not read from the descriptor, so checking it leaves the wake-up pending. A timeout
    // gives 0 and an error -1, and both count as not readable.
    pollfd fd{GetPostedMessageWakeFd(), POLLIN, 0};
    return poll(&fd, 1, timeoutMs) == 1;
}

class PostQueue : public ::testing::Test {
protected:
    void SetUp() override {
        // A message left over from elsewhere would upset the counts and the wake-up checks.
        DrainPostedMessages(Ignore, nullptr);
        m_hWnd = RegisterWindow(&m_window);
        ASSERT_NE(m_hWnd, kNoWindow);
    }
    void TearDown() override {
        UnregisterWindow(m_hWnd);
        DrainPostedMessages(Ignore, nullptr);
    }

    // Only its address matters: it is the target that deliveries must hand back.
    int m_window = 0;
    HWND m_hWnd = kNoWindow;
};

} // namespace

TEST_F(PostQueue, DeliversInOrderWithTheWindowsTarget) {
    ASSERT_TRUE(PostMessage(m_hWnd, WM_APP + 1, 10, -1));
    ASSERT_TRUE(PostMessage(m_hWnd, WM_APP + 2, 20, -2));
    EXPECT_TRUE(HasPostedMessages());
    CReceived received;
    EXPECT_EQ(DrainPostedMessages(Record, &received), 2);
    ASSERT_EQ(received.messages.size(), 2u);
    EXPECT_EQ(received.messages[0].message, WM_APP + 1);
    EXPECT_EQ(received.messages[0].wParam, 10u);
    EXPECT_EQ(received.messages[0].lParam, -1);
    EXPECT_EQ(received.messages[1].message, WM_APP + 2);
    EXPECT_EQ(received.messages[1].hWnd, m_hWnd);
    EXPECT_EQ(received.targets[1], &m_window);
    EXPECT_FALSE(HasPostedMessages());
}

TEST_F(PostQueue, PostToADestroyedWindowIsDropped) {
    const HWND doomed = RegisterWindow(nullptr);
    ASSERT_TRUE(PostMessage(doomed, WM_APP, 1, 0));
    ASSERT_TRUE(PostMessage(m_hWnd, WM_APP, 2, 0));
    UnregisterWindow(doomed);
    EXPECT_FALSE(PostMessage(doomed, WM_APP, 3, 0));
    EXPECT_FALSE(PostMessage(kNoWindow, WM_APP, 4, 0));
    CReceived received;
    // Two messages were queued, but the one whose window has gone is discarded without a call to
    // the handler and is not counted.
    EXPECT_EQ(DrainPostedMessages(Record, &received), 1);
    ASSERT_EQ(received.messages.size(), 1u);
    EXPECT_EQ(received.messages[0].wParam, 2u);
}

TEST_F(PostQueue, AFullQueueDropsThePostAndSaysSo) {
    for (unsigned i = 0; i < kPostQueueCapacity; ++i)
        ASSERT_TRUE(PostMessage(m_hWnd, WM_APP, i, 0)) << i;
    EXPECT_FALSE(PostMessage(m_hWnd, WM_APP, kPostQueueCapacity, 0));
    CReceived received;
    EXPECT_EQ(DrainPostedMessages(Record, &received), static_cast<int>(kPostQueueCapacity));
    // The refused post disturbed nothing: the accepted messages are all there in order, and the
    // drain has made room again.
    for (unsigned i = 0; i < kPostQueueCapacity; ++i)
        ASSERT_EQ(received.messages[i].wParam, i);
    EXPECT_TRUE(PostMessage(m_hWnd, WM_APP, 0, 0));
}

TEST_F(PostQueue, APostDuringTheDrainWaitsForTheNextOne) {
    struct CContext {
        HWND hWnd;
        std::vector<WPARAM> seen;
    } context{m_hWnd, {}};
    auto repost = [](void* ctx, void*, const tagPostedMessage& message) {
        auto* c = static_cast<CContext*>(ctx);
        c->seen.push_back(message.wParam);
        if (message.wParam == 1)
            PostMessage(c->hWnd, WM_APP, 3, 0);
    };
    PostMessage(m_hWnd, WM_APP, 1, 0);
    PostMessage(m_hWnd, WM_APP, 2, 0);
    // The drain delivers 1 and 2 but not the 3 posted while 1 was handled. Without this limit a
    // handler that keeps posting could keep the drain from ever returning.
    EXPECT_EQ(DrainPostedMessages(repost, &context), 2);
    EXPECT_TRUE(WakeFdReadable(0)); // the post from inside asked for another drain
    EXPECT_EQ(DrainPostedMessages(repost, &context), 1);
    EXPECT_EQ(context.seen, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(PostQueue, ADrainInsideADeliveryGoesOnWhereTheOuterOneWas) {
    std::vector<WPARAM> seen;
    // Static, so that both lambdas can use it without a capture and still convert to plain
    // function pointers.
    static std::vector<WPARAM>* s_seen = nullptr;
    s_seen = &seen;
    auto nested = [](void*, void*, const tagPostedMessage& message) {
        s_seen->push_back(message.wParam);
        // While 1 is being delivered, the inner drain takes 2 and 3. The outer one then finds
        // nothing left, so no message is repeated or lost.
        if (message.wParam == 1) // a modal loop would drain like this
            DrainPostedMessages([](void*, void*, const tagPostedMessage& m) { s_seen->push_back(m.wParam); },
                                nullptr);
    };
    for (WPARAM i = 1; i <= 3; ++i)
        PostMessage(m_hWnd, WM_APP, i, 0);
    DrainPostedMessages(nested, nullptr);
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(PostQueue, WakesOncePerDrainThroughTheFdAndTheHook) {
    static std::atomic<int> s_wakes{0};
    s_wakes = 0;
    SetPostWakeHook([] { ++s_wakes; });
    EXPECT_FALSE(WakeFdReadable(0));
    PostMessage(m_hWnd, WM_APP, 1, 0);
    PostMessage(m_hWnd, WM_APP, 2, 0);
    // The second post finds a wake-up already pending and adds none. The drain clears it, so the
    // third post signals again.
    EXPECT_EQ(s_wakes.load(), 1);
    EXPECT_TRUE(WakeFdReadable(0));
    DrainPostedMessages(Ignore, nullptr);
    EXPECT_FALSE(WakeFdReadable(0));
    PostMessage(m_hWnd, WM_APP, 3, 0);
    EXPECT_EQ(s_wakes.load(), 2);
    // The hook is not tied to this fixture, so it would go on counting in later tests if left in
    // place.
    SetPostWakeHook(nullptr);
}

TEST_F(PostQueue, PostsFromSeveralThreadsArriveCompleteAndInPerThreadOrder) {
    constexpr int kThreads = 4;
    constexpr int kPostsEach = 5000; // more than the queue holds: posters wait for room
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([this, t] {
            // wParam names the thread and lParam is its running number. A refused post is tried
            // again with the same number, so a full queue causes no gap.
            for (int i = 0; i < kPostsEach; ++i)
                while (!PostMessage(m_hWnd, WM_APP, static_cast<WPARAM>(t), i))
                    sched_yield();
        });
    std::vector<int> next(kThreads, 0);
    struct CCheck {
        std::vector<int>* next;
        int outOfOrder = 0;
        int total = 0;
    } check{&next};
    auto verify = [](void* ctx, void*, const tagPostedMessage& message) {
        auto* c = static_cast<CCheck*>(ctx);
        // The number due next from the thread that posted this message.
        int& expected = (*c->next)[message.wParam];
        if (message.lParam != expected)
            ++c->outOfOrder;
        // Continues from the number received, so one gap counts once: if 5 was due and 7 came, 8
        // is due next.
        expected = static_cast<int>(message.lParam) + 1;
        ++c->total;
    };
    // Drain only when woken, as the user-interface thread does: a lost wake-up hangs here.
    while (check.total < kThreads * kPostsEach && WakeFdReadable(kGenerousMs))
        DrainPostedMessages(verify, &check);
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_EQ(check.total, kThreads * kPostsEach);
    EXPECT_EQ(check.outOfOrder, 0);
}
