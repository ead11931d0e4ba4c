// The page while the engine's threads run: an audio thread rendering blocks and a MIDI-input-like
// thread dispatching notes, whose feedback posts reach the live page's window, while the user plays
// the keyboard, the pads and the wheels and the frame switches pages.
#include "tests/ui/pages/base/page_fixture.h"

#include "dsp/midi_channel_state.h"
#include "engine/engine_feedback.h"
#include "engine/synth_engine.h"
#include "ui/app/window_messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kBlock = 256;
constexpr int kMidiNotes = 3000;

class PageThreadsTest : public ProgramPageTest {
protected:
    void SetUp() override {
        ProgramPageTest::SetUp();
        StartEngine();
    }
    void TearDown() override {
        StopThreads();
        ProgramPageTest::TearDown();
    }
    // The audio thread: blocks rendered until told to stop.
    void StartRendering() {
        m_threads.emplace_back([this] {
            std::vector<float> left(kBlock), right(kBlock);
            while (!m_bStop.load())
                m_pEngine->Render(left.data(), right.data(), kBlock);
        });
    }
    // Like the MIDI input thread: notes into the engine, which posts their feedback to the live page. A
    // bounded number, so the user-interface thread's pump gets to the end of its queue.
    void StartMidiInput() {
        m_threads.emplace_back([this] {
            DWORD note = 36;
            for (int i = 0; i < kMidiNotes && !m_bStop.load(); ++i) {
                m_pEngine->DispatchMidi(0x90u | (note << 8) | (100u << 16));
                m_pEngine->DispatchMidi(0x80u | (note << 8));
                m_pEngine->DispatchMidi(0xB0u | (1u << 8) | ((note & 0x7F) << 16));
                note = note < 96 ? note + 1 : 36;
                std::this_thread::yield();
            }
        });
    }
    void StopThreads() {
        m_bStop.store(true);
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
    }

    std::atomic<bool> m_bStop{false};
    std::vector<std::thread> m_threads;
};

TEST_F(PageThreadsTest, PlayingThePageMeetsTheAudioAndMidiThreads) {
    g_dwFlags.store(kDefaultFlags | kFlagAllChannels);
    m_pPage = CreatePage();
    StartRendering();
    StartMidiInput();
    for (int i = 0; i < 200; ++i) {
        m_pPage->GetKeyboard().PressKey(i % 61);
        m_pPage->SendMessage(UWM_BUTTON_DOWN, MakePair(kIdDrumPads, kIdDrumPads), i % 10);
        m_pPage->SendMessage(UWM_VALUE_CHANGED, MakePair(kIdWheelsPanel, kSubPitchWheel),
                             (i * 37) % 2001 - 1000);
        m_pPage->SendMessage(UWM_VALUE_CHANGED, MakePair(kIdWheelsPanel, kSubModulationWheel),
                             (i * 13) % 1001);
        Advance(20); // the page's timer reads the voices; the feedback posts arrive
        m_pPage->GetKeyboard().ReleaseKey();
    }
    StopThreads();
    Pump();
    g_dwFlags.store(kDefaultFlags);
}

TEST_F(PageThreadsTest, FeedbackPostedDuringPageSwitchesReachOnlyLivePages) {
    g_dwFlags.store(kDefaultFlags | kFlagAllChannels);
    m_pPage = CreatePage(kPageSynthesizer);
    StartMidiInput();
    for (int i = 0; i < 40; ++i) {
        // The frame's switch: the new page registers, then the old one goes with posts still queued.
        CTestPage* pOld = m_pPage;
        m_pPage = CreatePage(i % 2 == 0 ? kPageMixer : kPageSynthesizer);
        DestroyPage(pOld);
        ASSERT_EQ(GetFeedbackView(), m_pPage->GetSafeHwnd());
    }
    StopThreads();
    Pump();
    g_dwFlags.store(kDefaultFlags);
}

} // namespace
