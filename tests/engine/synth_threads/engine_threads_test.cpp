// The engine's entry points from other threads while the audio thread renders: every state change waits
// for the block in progress, and none of them corrupts what the callback reads.

#include "tests/engine/synth/engine_fixture.h"

#include "engine/engine_lock.h"
#include "engine/sequencer_clock.h"

#include <atomic>
#include <thread>

namespace {

class EngineThreadsTest : public EngineTest {};

TEST_F(EngineThreadsTest, NotesDrumsAndSettingsChangeWhileTheAudioThreadRenders) {
    m_WaveSource.AddWave(1, std::vector<short>(5000, 12000));
    m_WaveSource.AddWave(2, std::vector<short>(700, -3000));
    tagDrumDefinition drum = Drumkit().GetDrum(0);
    drum.m_nNote = 36;
    drum.m_nWave = 1;
    Drumkit().SetDrum(0, drum);
    Performance().SetEffectFlags(kEffectDelayAOn | kEffectDelayBOn, true);
    Part(0).SetEffectA(0.7f);
    Performance().SetEffectA(0.7f);

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::atomic<bool> finite{true};
    std::thread audio([&] {
        std::vector<float> left(441);
        std::vector<float> right(441);
        float* channels[2] = {left.data(), right.data()};
        while (!stop.load()) {
            CSynthEngine::RenderCallback(channels, 441);
            for (float v : left)
                if (!std::isfinite(v))
                    finite.store(false);
            blocks.fetch_add(1);
        }
    });

    for (int round = 0; round < 200; ++round) {
        const int note = 40 + round % 40;
        Engine().DispatchMidi(NoteOnMessage(0, note));
        Engine().DispatchMidi(NoteOnMessage(9, 36, 20 + round % 100));
        Engine().DispatchMidi(ShortMessage(0xE0, 0, round % 128, 64));
        if (round % 3 == 0)
            Engine().DispatchMidi(NoteOffMessage(0, note - 3));
        if (round % 17 == 0)
            Drumkit().SetDrumWave(0, round % 2 == 0 ? 2 : 1); // reloads outside the lock, swaps inside
        if (round % 23 == 0)
            Performance().SetDelayTimeA(0.05f + 0.01f * (round % 5));
        if (round % 41 == 0)
            CSynthEngine::SetPolyphony(round % 2 == 0 ? 16 : 32);
        if (round % 53 == 0)
            Engine().AllVoicesOff();
        Engine().PlayPreviewWave(round % 2 == 0 ? 1 : 2);
        (void)Engine().GetActiveVoices();
    }
    // Let the audio thread catch up with a few blocks before stopping it.
    const int seen = blocks.load();
    while (blocks.load() < seen + 3)
        std::this_thread::yield();
    stop.store(true);
    audio.join();
    EXPECT_TRUE(finite.load());
    EXPECT_GT(blocks.load(), 3);
}

TEST_F(EngineThreadsTest, TimbreEditsWhileTheAudioThreadRendersReachEverySoundingVoice) {
    for (int note = 48; note < 56; ++note)
        Engine().DispatchMidi(NoteOnMessage(0, note));
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<float> left(441);
        std::vector<float> right(441);
        float* channels[2] = {left.data(), right.data()};
        while (!stop.load()) {
            CSynthEngine::RenderCallback(channels, 441);
            blocks.fetch_add(1);
        }
    });

    // Edits without a lock, as the synthesizer page makes them; the last one of each kind stands.
    CTimbre& timbre = Timbre(0);
    for (int round = 0; round < 300; ++round) {
        timbre.SetParameter(38, 0.05f * static_cast<float>(round % 20));
        timbre.SetShapeA(round % kOscillatorShapeCount);
        timbre.SetLfo1Shape(round % kLfoShapeCount);
        timbre.SetModulationSource(16, round % 2 == 0 ? kModulationLfo3 : kModulationController0 + 1);
        if (round % 97 == 0)
            timbre.Reset(false);
    }
    timbre.SetParameter(38, 0.35f);
    timbre.SetShapeA(3);
    timbre.SetLfo1Shape(1);
    const int seen = blocks.load();
    while (blocks.load() < seen + 3)
        std::this_thread::yield();
    stop.store(true);
    audio.join();

    // Whatever the audio thread saw last, the next control period brings every voice up to date.
    Render(16);
    EXPECT_EQ(Engine().GetActiveVoices(), 0xFFu);
    for (int i = 0; i < 8; ++i) {
        const CSynthVoice& voice = Engine().GetVoice(i);
        ASSERT_TRUE(voice.IsActive()) << i;
        EXPECT_EQ(voice.GetFilter().GetResonance(), 0.35f) << i;
        EXPECT_EQ(voice.GetOscillatorA().GetMode(), 3) << i;
        EXPECT_EQ(voice.GetLfo(0).GetShape(), 1) << i;
    }
}

TEST_F(EngineThreadsTest, AThreadHoldingTheStateLockMayCallTheEngine) {
    // The sequencer player's operations hold its state lock (the same lock) and call into the engine.
    CSingleLock lock(GetEngineStateLock());
    Engine().AllVoicesOff();
    Engine().DispatchMidi(NoteOnMessage(0, 60));
    Engine().ResetControllers();
    EXPECT_EQ(Engine().GetActiveVoices(), 1u);
}

} // namespace
