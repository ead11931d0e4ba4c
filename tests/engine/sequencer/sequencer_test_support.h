#pragma once
// A player over a fresh song and pattern bank that plays into a recording sink, and a driver that
// steps its clock exactly as the render callback does, block by block, without rendering sound.

#include "engine/engine_lock.h"
#include "engine/sequencer/sequencer_player.h"
#include "model/pattern_bank.h"
#include "model/song.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

struct tagDispatch {
    long long frame; // the frame the message sounds from
    DWORD message;
    bool operator==(const tagDispatch&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const tagDispatch& d) {
    return os << "{" << d.frame << ", 0x" << std::hex << d.message << std::dec << "}";
}

class CRecordingSink : public ISequencerMidiSink {
public:
    void DispatchMidi(DWORD dwMessage) override { m_Dispatched.push_back({m_nFrame, dwMessage}); }
    void AllVoicesOff() override { ++m_nVoicesOff; }
    void ResetControllers() override { ++m_nResets; }

    // Dispatches come from the rendering thread only; the silencing from any thread.
    long long m_nFrame = 0;
    std::vector<tagDispatch> m_Dispatched;
    std::atomic<int> m_nVoicesOff{0};
    std::atomic<int> m_nResets{0};
};

inline DWORD NoteOn(int note, int velocity = 100, int channel = 0) {
    return MakeShortMessage(0x90 | static_cast<DWORD>(channel), note, velocity);
}
inline DWORD NoteOff(int note, int velocity = 100, int channel = 0) {
    return MakeShortMessage(0x80 | static_cast<DWORD>(channel), note, velocity);
}

class SequencerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_nDefaultNoteLength = kDefaultNoteLengthSelector;
        g_nLastVelocity = kInitialLastVelocity;
        g_nStepCaptureWindow = kDefaultStepCaptureWindow;
        m_pBank = std::make_unique<CPatternBank>();
        m_pSong = std::make_unique<CSong>(m_pBank.get());
        m_pPlayer = std::make_unique<CSequencerPlayer>(*m_pSong, *m_pBank, &m_Sink);
    }
    void TearDown() override {
        m_pPlayer.reset();
        m_pSong.reset();
        m_pBank.reset();
    }

    CTrack& Track(int pattern, int track) { return *m_pBank->GetPattern(pattern)->GetTrack(track); }

    // Steps the clock over the frames in blocks, in the render callback's runs: quiet frames skipped
    // together, every other frame stepped alone.
    void Drive(long long frames, long long block = 2205) {
        CSingleLock lock(GetEngineStateLock());
        while (frames > 0) {
            const long long n = std::min(frames, block);
            long long done = 0;
            while (done < n) {
                DWORD run = static_cast<DWORD>(std::min<long long>(n - done, 64));
                const DWORD quiet = m_pPlayer->GetQuietFrames(run);
                if (quiet == 0) {
                    m_pPlayer->OnRenderFrame();
                    run = 1;
                } else {
                    run = std::min(quiet, run);
                    m_pPlayer->SkipQuietFrames(run);
                }
                m_Sink.m_nFrame += run;
                done += run;
            }
            frames -= n;
        }
    }

    std::vector<DWORD> Messages() const {
        std::vector<DWORD> out;
        for (const tagDispatch& d : m_Sink.m_Dispatched)
            out.push_back(d.message);
        return out;
    }

    CRecordingSink m_Sink;
    std::unique_ptr<CPatternBank> m_pBank;
    std::unique_ptr<CSong> m_pSong;
    std::unique_ptr<CSequencerPlayer> m_pPlayer;
};
