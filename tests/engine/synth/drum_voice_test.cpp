// Drum voices on the drumkit channel and the preview voice, with PCM handed over in memory.

#include "tests/engine/synth/engine_fixture.h"

#include "tests/dsp/dsp_spectrum.h"

#include <cmath>
#include <numbers>

namespace {

class DrumVoiceTest : public EngineTest {
protected:
    // Drum i on the note with a wave of constant samples; performance and drumkit levels 1.
    void SetDrum(int i, int note, ULONGLONG wave, float level, float pan, float velocityRange) {
        tagDrumDefinition drum = Drumkit().GetDrum(i);
        drum.m_nNote = note;
        drum.m_nWave = wave;
        drum.m_fLevel = level;
        drum.m_fPan = pan;
        drum.m_fVelocityRange = velocityRange;
        Drumkit().SetDrum(i, drum);
    }
    void SetUp() override {
        EngineTest::SetUp();
        Performance().SetLevel(1.0f);
        Performance().SetDrumkitLevel(1.0f);
        m_WaveSource.AddWave(1, std::vector<short>(100, 16384)); // 0.5
        m_WaveSource.AddWave(2, std::vector<short>(50, -8192));  // -0.25
    }
};

TEST_F(DrumVoiceTest, LevelPanAndVelocitySensitivityScaleTheSample) {
    struct tagCase {
        float level;
        float pan;
        float range;
        int velocity;
        float left;
        float right;
    };
    const tagCase cases[] = {
        {1.0f, 0.0f, 0.0f, 10, 0.5f, 0.5f}, // sensitivity 0: always full gain
        {1.0f, 0.0f, 1.0f, 64, 0.5f * 64 / 127.0f, 0.5f * 64 / 127.0f},
        {0.5f, -1.0f, 0.0f, 100, 0.25f, 0.0f}, // pan -1: right gain 0
        {1.0f, 1.0f, 0.0f, 100, 0.0f, 0.5f},
        {1.0f, 0.5f, 0.5f, 127, 0.25f, 0.5f},
    };
    for (const tagCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.pan << " " << c.range << " " << c.velocity);
        SetDrum(0, 36, 1, c.level, c.pan, c.range);
        Engine().DispatchMidi(NoteOnMessage(9, 36, c.velocity));
        const tagStereoBuffer out = Render(200);
        EXPECT_NEAR(out.left[0], c.left, 1e-6f);
        EXPECT_NEAR(out.right[99], c.right, 1e-6f);
        EXPECT_EQ(out.left[100], 0.0f); // one shot: ended after 100 frames
        EXPECT_TRUE(Engine().GetDrumVoice(0).IsFinished());
    }
}

TEST_F(DrumVoiceTest, PerformanceAndDrumkitLevelsMultiplyUpToTwo) {
    SetDrum(0, 36, 1, 1.0f, 0.0f, 0.0f);
    Performance().SetDrumkitLevel(0.75f);
    Performance().SetLevel(0.75f);
    EXPECT_FLOAT_EQ(Engine().GetDrumVoice(0).GetSample().GetLevel(), 0.5625f);
    Drumkit().SetDrumLevel(0, 0.5f);
    EXPECT_FLOAT_EQ(Engine().GetDrumVoice(0).GetSample().GetLevel(), 0.28125f);
}

TEST_F(DrumVoiceTest, EveryDefinitionOnTheNoteRestartsFromItsFirstFrame) {
    SetDrum(0, 36, 1, 1.0f, 0.0f, 0.0f);
    SetDrum(1, 36, 2, 1.0f, 0.0f, 0.0f);
    SetDrum(2, 36, 0, 1.0f, 0.0f, 0.0f); // no wave: restarts, outputs silence
    SetDrum(3, 38, 1, 1.0f, 0.0f, 0.0f);
    Engine().DispatchMidi(NoteOnMessage(9, 36));
    tagStereoBuffer out = Render(30);
    EXPECT_FLOAT_EQ(out.left[0], 0.25f);
    Engine().DispatchMidi(NoteOnMessage(9, 36));
    out = Render(60);
    EXPECT_FLOAT_EQ(out.left[49], 0.25f);
    EXPECT_FLOAT_EQ(out.left[50], 0.5f);
    EXPECT_TRUE(Engine().GetDrumVoice(3).IsFinished());
}

TEST_F(DrumVoiceTest, DrumsPlayOnlyOnTheDrumkitChannelAndNotAtVelocityZero) {
    SetDrum(0, 36, 1, 1.0f, 0.0f, 0.0f);
    Engine().DispatchMidi(NoteOnMessage(3, 36));
    EXPECT_TRUE(Engine().GetDrumVoice(0).IsFinished());
    Drumkit().SetChannel(3);
    Engine().DispatchMidi(NoteOnMessage(3, 36, 0));
    EXPECT_TRUE(Engine().GetDrumVoice(0).IsFinished());
    Engine().DispatchMidi(NoteOnMessage(3, 36));
    EXPECT_FALSE(Engine().GetDrumVoice(0).IsFinished());
    // The drumkit channel also starts voices in parts that listen on it.
    EXPECT_EQ(Engine().GetVoice(0).GetPartIndex(), 3);
}

TEST_F(DrumVoiceTest, ReselectingTheSameWaveDoesNotReloadAndBadWavesKeepTheOldSample) {
    SetDrum(0, 36, 1, 1.0f, 0.0f, 0.0f);
    const int loads = m_WaveSource.m_nLoads;
    EXPECT_FALSE(Engine().UpdateDrumVoice(0, true));
    EXPECT_EQ(m_WaveSource.m_nLoads, loads);

    Drumkit().SetDrumWave(0, 99); // not in the archive
    EXPECT_EQ(Engine().GetDrumVoice(0).GetWaveId(), 1u);
    EXPECT_EQ(Engine().GetDrumVoice(0).GetSample().GetLength(), 100);

    Drumkit().SetDrumWave(0, 0);
    EXPECT_EQ(Engine().GetDrumVoice(0).GetWaveId(), 0u);
    EXPECT_EQ(Engine().GetDrumVoice(0).GetSample().GetLeftData(), nullptr);
}

TEST_F(DrumVoiceTest, AFreshlyLoadedSampleWaitsForATrigger) {
    SetDrum(0, 36, 1, 1.0f, 0.0f, 0.0f);
    const CDspSample& sample = Engine().GetDrumVoice(0).GetSample();
    EXPECT_TRUE(sample.IsFinished());
    EXPECT_EQ(sample.GetPosition(), sample.GetLength());
    EXPECT_EQ(Rms(Render(200).left, 0, 200), 0.0);
}

TEST_F(DrumVoiceTest, PreviewPlaysAtFullLevelAndReplaysTheHeldSample) {
    Engine().PlayPreviewWave(2);
    tagStereoBuffer out = Render(100);
    EXPECT_FLOAT_EQ(out.left[0], -0.25f);
    EXPECT_FLOAT_EQ(out.right[49], -0.25f);
    EXPECT_EQ(out.left[50], 0.0f);
    const int loads = m_WaveSource.m_nLoads;
    Engine().PlayPreviewWave(2);
    EXPECT_EQ(m_WaveSource.m_nLoads, loads);
    Engine().PlayPreviewWave(77); // cannot load: the held sample plays again
    out = Render(10);
    EXPECT_FLOAT_EQ(out.left[0], -0.25f);
}

// Half a second of a kick drum at 44.1 kHz: a sine falling from 150 Hz to 50 Hz, decaying.
std::vector<short> KickAt44100() {
    std::vector<short> samples(22050);
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / 44100.0;
        phase += 2.0 * std::numbers::pi * (50.0 + 100.0 * std::exp(-t / 0.04)) / 44100.0;
        samples[i] = static_cast<short>(28000.0 * std::exp(-t / 0.15) * std::sin(phase));
    }
    return samples;
}

// The kick as a drum and as the preview, loaded before and after the engine's rate changed, at four
// device rates: every time as long (to a frame at 22.05 kHz) and at the same pitch (to a cent) as at
// the kick's own rate.
TEST_F(DrumVoiceTest, ASamplePlaysAtItsOwnRateAtEveryDeviceRate) {
    struct tagPlayed {
        double seconds = 0.0;
        double peak = 0.0;
    };
    // Two ids of the kick, so that the preview can load it afresh.
    m_WaveSource.AddWave(3, KickAt44100());
    m_WaveSource.AddWave(4, KickAt44100());
    auto play = [this](float rate, bool preview) {
        const CSampleVoice& voice = preview ? Engine().GetPreviewVoice() : Engine().GetDrumVoice(0);
        if (!preview)
            Engine().DispatchMidi(NoteOnMessage(9, 36));
        // Most of it at once, then frame by frame up to the one that finds the end.
        tagStereoBuffer out;
        RenderInto(out, static_cast<int>(0.4f * rate));
        while (!voice.IsFinished() && out.left.size() < 200000)
            RenderInto(out, 1, 1);
        tagPlayed played;
        const std::size_t frames = out.left.empty() ? 0 : out.left.size() - 1;
        played.seconds = static_cast<double>(frames) / rate;
        played.peak = StrongestFrequency(out.left, rate, 0, frames);
        return played;
    };

    SetDrum(0, 36, 3, 1.0f, 0.0f, 0.0f);
    const tagPlayed own = play(44100.0f, false);
    EXPECT_NEAR(own.seconds, 0.5, 1e-9);
    for (const float rate : {22050.0f, 44100.0f, 48000.0f, 96000.0f}) {
        for (const bool preview : {false, true}) {
            for (const bool loadFirst : {false, true}) {
                SCOPED_TRACE(testing::Message() << rate << " Hz" << (preview ? ", preview" : ", drum")
                                                << (loadFirst ? ", loaded before the rate changed" : ""));
                Engine().StartOffline(loadFirst ? 44100.0f : rate);
                const ULONGLONG other = preview && Engine().GetPreviewVoice().GetWaveId() == 3 ? 4 : 3;
                if (preview) {
                    Engine().PlayPreviewWave(other);
                    if (loadFirst)
                        Render(30000); // it plays out at 44.1 kHz first, and replays at the new rate
                } else {
                    SetDrum(0, 36, 0, 1.0f, 0.0f, 0.0f);
                    SetDrum(0, 36, 3, 1.0f, 0.0f, 0.0f);
                }
                Engine().StartOffline(rate);
                if (preview && loadFirst)
                    Engine().PlayPreviewWave(other);
                const tagPlayed played = play(rate, preview);
                EXPECT_NEAR(played.seconds, own.seconds, 1.0 / 22050.0);
                EXPECT_NEAR(1200.0 * std::log2(played.peak / own.peak), 0.0, 1.0);
            }
        }
    }
    CDspObject::SetSampleRate(44100.0f);
}

TEST_F(DrumVoiceTest, DrumsAreIgnoredWithoutAudio) {
    SetDrum(0, 36, 1, 1.0f, 0.0f, 0.0f);
    Engine().StopAudio();
    Engine().DispatchMidi(NoteOnMessage(9, 36));
    EXPECT_TRUE(Engine().GetDrumVoice(0).IsFinished());
}

} // namespace
