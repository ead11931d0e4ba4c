// Idle clients, the scratch string, the program folder and the splash window.
#include "framework/app/app_globals.h"
#include "framework/app/application.h"
#include "framework/app/idle_client.h"
#include "framework/app/splash_wnd.h"
#include "platform/ui/app.h"
#include "platform/ui/resources.h"
#include "platform/ui/window_timers.h"
#include "resources/bitmaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One log for both client classes, so a single vector shows the order of calls across them. It
// lives as long as the program, so the test empties it before each round it checks.
std::vector<std::string> g_calls;

class CNamedClient : public CIdleClient {
public:
    explicit CNamedClient(std::string name) : m_name(std::move(name)) {}
    void OnIdle() override { g_calls.push_back(m_name); }
    std::string m_name;
};

// Destroys another client while the idle round runs.
class CKillerClient : public CIdleClient {
public:
    // Points to the owner rather than to the client, so OnIdle can destroy the client by resetting
    // the unique_ptr. It has to be set before the first idle round, because OnIdle uses it
    // unchecked.
    std::unique_ptr<CNamedClient>* m_pVictim = nullptr;
    void OnIdle() override {
        g_calls.push_back("killer");
        m_pVictim->reset();
    }
};

TEST(IdleClientTest, ClientsAreCalledInOrderAndNeverAfterTheirDestruction) {
    g_calls.clear();
    // Later counts are taken relative to this one, so clients that already exist do not disturb
    // them.
    const int nBefore = GetIdleClientCount();
    auto first = std::make_unique<CNamedClient>("first");
    CKillerClient killer;
    // Constructing a client is enough to enlist it, and the order of construction is the order of
    // calls. The victim stands right after the killer, so it dies in the same round just before
    // its own turn.
    auto victim = std::make_unique<CNamedClient>("victim");
    CNamedClient last("last");
    killer.m_pVictim = &victim;
    EXPECT_EQ(GetIdleClientCount(), nBefore + 4);
    RunIdleClients();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "killer", "last"}));
    first.reset();
    g_calls.clear();
    RunIdleClients();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"killer", "last"}));
    // Of the four clients, the victim and the first are gone, which leaves the killer and the
    // last.
    EXPECT_EQ(GetIdleClientCount(), nBefore + 2);
}

TEST(ScratchStringTest, HelpersShareOneResult) {
    const CString& a = FormatNumberText(12, false);
    const CString& b = FormatNoteName(60);
    // The addresses are compared: both references name the same string, so the second call has
    // overwritten the "12" that a showed before. A caller who needs a result for longer has to
    // copy it.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a, CString("C3"));
    EXPECT_TRUE(FormatNumberText(0, true).IsEmpty());
    EXPECT_EQ(FormatScratch("%04d", 7), CString("0007"));
}

TEST(AboutDataTest, SettersReplaceTheDefaults) {
    EXPECT_EQ(GetAboutData().strVersion, CString("1.0"));
    SetAboutVersion("1.2");
    SetAboutText(nullptr);
    EXPECT_EQ(GetAboutData().strVersion, CString("1.2"));
    EXPECT_TRUE(GetAboutData().strText.IsEmpty());
    // The about data are shared by the whole program; this restores the version that the first
    // check expects.
    SetAboutVersion("1.0");
}

TEST(ApplicationTest, DirectoryIsThePathBeforeItsLastSeparator) {
    EXPECT_EQ(CApplication::DirectoryOf("/opt/qv7/bin/qv7"), CString("/opt/qv7/bin"));
    // The only separator is at the start, so nothing stands before it.
    EXPECT_EQ(CApplication::DirectoryOf("/qv7"), CString(""));
    EXPECT_EQ(CApplication::DirectoryOf("qv7"), CString(""));
    EXPECT_GT(GetOSVersion().nMajor, 0);
}

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override { m_timers.Install(); }
    void TearDown() override {
        CSplashWnd::Close();
        PumpWaitingMessages();
    }
    CManualWindowTimerService m_timers;
};

TEST_F(SplashTest, ShowsOnceAndClosesAtTheFirstTick) {
    ASSERT_TRUE(CSplashWnd::ShowSplash(IDB_SPLASH));
    CSplashWnd* pSplash = CSplashWnd::GetSplash();
    ASSERT_NE(pSplash, nullptr);
    EXPECT_TRUE(CSplashWnd::ShowSplash(IDB_SPLASH));
    EXPECT_EQ(CSplashWnd::GetSplash(), pSplash) << "a second splash is not made";
    CRect rect;
    pSplash->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 480);
    EXPECT_EQ(rect.Height(), 280);
    CSplashWnd::StartTimer();
    // One unit short of the delay the splash must still be there; the next single unit completes
    // it.
    m_timers.Advance(CSplashWnd::kCloseDelay - 1);
    EXPECT_NE(CSplashWnd::GetSplash(), nullptr);
    m_timers.Advance(1);
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    EXPECT_TRUE(CSplashWnd::ShowSplash(IDB_SPLASH)) << "after it is gone a new one can be shown";
}

TEST_F(SplashTest, MissingBitmapLeavesNoSplash) {
    EXPECT_FALSE(CSplashWnd::ShowSplash(0));
    EXPECT_FALSE(CSplashWnd::ShowSplash(9999));
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    // With no splash, starting the timer and closing must both do nothing, so no timer runs.
    CSplashWnd::StartTimer();
    CSplashWnd::Close();
    EXPECT_EQ(m_timers.GetRunningCount(), 0);
}

TEST_F(SplashTest, CloseBeforeTheLoopRemovesItAtOnce) {
    ASSERT_TRUE(CSplashWnd::ShowSplash(IDB_SPLASH));
    CSplashWnd::Close();
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    CSplashWnd::StartTimer();
    EXPECT_EQ(m_timers.GetRunningCount(), 0);
}

} // namespace
