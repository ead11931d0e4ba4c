// The live page view as other threads see it: a window handle and a page id, handed from one view to
// the next so that an older view's destruction never clears a newer view's registration.
#include "tests/ui/pages/base/page_fixture.h"

#include "engine/engine_feedback.h"
#include "engine/engine_messages.h"
#include "ui/pages/base/page_globals.h"
#include "ui/pages/base/page_ids.h"

#include <gtest/gtest.h>

namespace {

int SequencerTrackChannel() {
    return 6;
}

using PageGlobalsTest = PageTest;

TEST_F(PageGlobalsTest, ANewPageKeepsItsPlaceWhenTheOldOneIsDestroyed) {
    CTestPage* pOld = CreatePage(kPageSynthesizer);
    EXPECT_EQ(GetCurrentView(), pOld);
    EXPECT_EQ(GetFeedbackView(), pOld->GetSafeHwnd());
    EXPECT_EQ(g_nCurrentPage.load(), kPageSynthesizer);

    // The frame's page switch: the new view first, then the old one goes.
    m_pPage = CreatePage(kPageMixer);
    const HWND hNew = m_pPage->GetSafeHwnd();
    DestroyPage(pOld);
    EXPECT_EQ(GetCurrentView(), m_pPage);
    EXPECT_EQ(GetFeedbackView(), hNew);
    EXPECT_EQ(g_nCurrentPage.load(), kPageMixer);

    DestroyPage(m_pPage);
    EXPECT_EQ(GetCurrentView(), nullptr);
    EXPECT_EQ(GetFeedbackView(), kNoWindow);
    EXPECT_EQ(g_nCurrentPage.load(), kPageNone);
}

TEST_F(PageGlobalsTest, EnginePostsStopBeforeThePageIsDestroyed) {
    m_pPage = CreatePage();
    PostFeedback(UWM_NOTE_ON, 0x90 | (64 << 8) | (100 << 16));
    Pump();
    EXPECT_TRUE(m_pPage->GetKeyboard().IsNoteShown(64));

    // A post racing the destruction: queued for the window, which then goes.
    PostFeedback(UWM_NOTE_ON, 0x90 | (65 << 8) | (100 << 16));
    DestroyPage(m_pPage);
    EXPECT_EQ(GetFeedbackView(), kNoWindow);
    PostFeedback(UWM_NOTE_ON, 0x90 | (66 << 8) | (100 << 16)); // nothing to post to
    Pump();
}

TEST_F(PageGlobalsTest, OnlyTheLivePageNamesItselfAndGivesItsTrackChannel) {
    CTestPage* pOld = CreatePage(kPageSynthesizer);
    m_pPage = CreatePage(kPageSequencer);
    SetCurrentPage(pOld, kPageMixer, nullptr);
    EXPECT_EQ(g_nCurrentPage.load(), kPageSequencer) << "an old page cannot rename the live one";
    SetCurrentPage(m_pPage, kPageSequencer, &SequencerTrackChannel);
    EXPECT_EQ(GetTrackChannelSource(), &SequencerTrackChannel);
    EXPECT_EQ(GetFeedbackView(), m_pPage->GetSafeHwnd());
    DestroyPage(pOld);
    DestroyPage(m_pPage);
    EXPECT_EQ(GetTrackChannelSource(), nullptr);
}

} // namespace
