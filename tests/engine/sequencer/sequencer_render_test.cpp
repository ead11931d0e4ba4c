// The player inside the engine's real render callback: sound starts on the frame the event is due,
// and a song renders to the same bits whatever the block size.

#include "dsp/dsp_object.h"
#include "dsp/dsp_seed.h"
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"
#include "model/pattern_bank.h"
#include "model/song.h"
#include "tests/engine/sequencer/sequencer_test_support.h"
#include "tests/engine/support/sound_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

DWORD FixedSeed() {
    return 4242;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDspSeedSource(&FixedSeed);
        CDspObject::SetSampleRate(44100.0f);
        g_nPolyphony = kMaxPolyphony;
        ResetMidiChannelStates();
        m_pModel = std::make_unique<CSoundModel>();
        m_pBank = std::make_unique<CPatternBank>();
        m_pSong = std::make_unique<CSong>(m_pBank.get());
        m_pPlayer = std::make_unique<CSequencerPlayer>(*m_pSong, *m_pBank);
    }

    // A fresh engine for every render, so no voice, filter or delay state carries over.
    void StartEngine() {
        m_pEngine.reset();
        ResetMidiChannelStates();
        m_pEngine = std::make_unique<CSynthEngine>(m_pModel->EngineModel());
        m_pEngine->StartOffline(44100.0f);
    }
    void TearDown() override {
        m_pEngine.reset();
        m_pPlayer.reset();
        m_pSong.reset();
        m_pBank.reset();
        m_pModel.reset();
        SetDspSeedSource(nullptr);
    }

    // Plays the song from the start, offline, and renders it in blocks of the given size.
    std::vector<float> RenderSong(int frames, int block) {
        StartEngine();
        m_pPlayer->Stop(true);
        m_pPlayer->Play(true);
        std::vector<float> left(static_cast<std::size_t>(frames));
        std::vector<float> right(static_cast<std::size_t>(frames));
        for (int done = 0; done < frames; done += block) {
            const int n = std::min(block, frames - done);
            float* channels[2] = {left.data() + done, right.data() + done};
            CSynthEngine::RenderCallback(channels, static_cast<DWORD>(n));
        }
        left.insert(left.end(), right.begin(), right.end());
        return left;
    }

    static int FirstSound(const std::vector<float>& samples, int frames) {
        for (int i = 0; i < frames; ++i)
            if (samples[static_cast<std::size_t>(i)] != 0.0f)
                return i;
        return -1;
    }

    std::unique_ptr<CSoundModel> m_pModel;
    std::unique_ptr<CPatternBank> m_pBank;
    std::unique_ptr<CSong> m_pSong;
    std::unique_ptr<CSequencerPlayer> m_pPlayer;
    std::unique_ptr<CSynthEngine> m_pEngine;
};

} // namespace

TEST_F(RenderTest, AOneNoteSongSoundsFromTheFrameItsTickGives) {
    CTrack& track = *m_pBank->GetPattern(0)->GetTrack(0);
    track.AddEvent(NoteOn(60, 127), 768, 384);
    m_pSong->AddReference(0, 0, 0, 3072);
    m_pPlayer->ScheduleSong();
    const std::vector<float> out = RenderSong(88200 + 2205, 2205);
    const int first = FirstSound(out, 88200 + 2205);
    // The voice starts in frame 88200; its envelope may still be at zero in that very frame.
    ASSERT_GE(first, 88200);
    EXPECT_LE(first, 88201);
}

TEST_F(RenderTest, ASongRendersBitIdenticallyAtEveryBlockSize) {
    CTrack& bass = *m_pBank->GetPattern(0)->GetTrack(0);
    CTrack& chords = *m_pBank->GetPattern(0)->GetTrack(1);
    for (int i = 0; i < 16; ++i)
        bass.AddEvent(NoteOn(36 + (i % 5) * 2, 110), i * 48, 40);
    for (int i = 0; i < 4; ++i)
        for (int note : {60, 64, 67})
            chords.AddEvent(NoteOn(note + i, 90), i * 192 + 7, 150);
    chords.AddEvent(MakeShortMessage(0xB0, 1, 100), 300, 0);
    bass.SetShuffle(70);
    m_pSong->SetTempo(240000);
    m_pSong->SetLength(2 * 768);
    m_pSong->AddReference(0, 0, 0, 768);
    m_pSong->AddReference(0, 1, 768, 768);
    m_pPlayer->ScheduleSong();

    // 1536 ticks (eight beats) at 240 bpm: 88200 frames, then the song stops.
    const int frames = 88200 + 3000;
    const std::vector<float> reference = RenderSong(frames, 1);
    EXPECT_NE(FirstSound(reference, frames), -1);
    // The end of the song silences the voices before frame 88200 renders.
    int lastSound = -1;
    for (int i = 0; i < frames; ++i)
        if (reference[static_cast<std::size_t>(i)] != 0.0f)
            lastSound = i;
    EXPECT_GT(lastSound, 88000);
    EXPECT_LT(lastSound, 88200);
    EXPECT_FALSE(m_pPlayer->IsFlagSet(kSeqClockRunning));
    EXPECT_EQ(m_pPlayer->GetTickPosition(), 1536.0);
    for (int block : {7, 64, 2205, 16384}) {
        const std::vector<float> out = RenderSong(frames, block);
        ASSERT_EQ(out.size(), reference.size());
        int firstDifference = -1;
        for (std::size_t i = 0; i < out.size() && firstDifference < 0; ++i)
            if (std::memcmp(&out[i], &reference[i], sizeof(float)) != 0)
                firstDifference = static_cast<int>(i);
        EXPECT_EQ(firstDifference, -1) << "block " << block;
    }
}
