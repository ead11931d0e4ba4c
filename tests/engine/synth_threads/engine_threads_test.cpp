// The engine's entry points from other threads while the audio thread renders: every state change waits
// for the block in progress, and none of them corrupts what the callback reads.

#include "tests/engine/synth/engine_fixture.h"

#include "engine/engine_lock.h"
#include "engine/sequencer_clock.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

class EngineThreadsTest : public EngineTest {};

// A stand-in audio thread: renders blocks of 441 frames through the callback until stopped, and
// notes whether any left sample came out non-finite.
class CRenderThread {
public:
    CRenderThread() : m_Thread([this] { Run(); }) {}
    ~CRenderThread() { Stop(); }

    // Returns once a few more blocks have rendered, so the thread has caught up with what came before.
    void Stop() {
        if (!m_Thread.joinable())
            return;
        const int seen = m_nBlocks.load();
        while (m_nBlocks.load() < seen + 3)
            std::this_thread::yield();
        m_bStop.store(true);
        m_Thread.join();
    }
    int GetBlocks() const { return m_nBlocks.load(); }
    bool AllFinite() const { return m_bFinite.load(); }

private:
    void Run() {
        std::vector<float> left(441);
        std::vector<float> right(441);
        float* channels[2] = {left.data(), right.data()};
        while (!m_bStop.load()) {
            CSynthEngine::RenderCallback(channels, 441);
            for (float v : left)
                if (!std::isfinite(v))
                    m_bFinite.store(false);
            m_nBlocks.fetch_add(1);
        }
    }

    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nBlocks{0};
    std::atomic<bool> m_bFinite{true};
    std::thread m_Thread;
};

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

    CRenderThread audio;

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
    audio.Stop();
    EXPECT_TRUE(audio.AllFinite());
    EXPECT_GT(audio.GetBlocks(), 3);
}

TEST_F(EngineThreadsTest, TimbreEditsWhileTheAudioThreadRendersReachEverySoundingVoice) {
    for (int note = 48; note < 56; ++note)
        Engine().DispatchMidi(NoteOnMessage(0, note));
    CRenderThread audio;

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
    audio.Stop();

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
