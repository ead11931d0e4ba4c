/*
 * Checks that a load or a reset replaces the whole project in one step for a thread that reads
 * under the state lock. The test thread swaps between two known states while a second thread takes
 * fingerprints of the project and counts those that match neither state.
 */
#include "model/engine_link.h"
#include "model/model_context.h"
#include "model/project.h"
#include "platform/base/sync.h"
#include "tests/model/project_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <tuple>

namespace {

// One value from each object, read together as the render callback would.
using Fingerprint = std::tuple<float, float, int, float, int, int, bool, int>;

// Takes no lock itself: while another thread may swap the project, the caller must hold the state
// lock.
Fingerprint Read(CProject& p) {
    return {p.GetWaveBank().GetWave(0)->GetHarmonicAmplitude(1),
            p.GetTimbreBank().GetTimbre(0)->GetParameter(35),
            p.GetPerformanceBank().GetCurrentIndex(),
            p.GetDrumkit().GetDrumLevel(0),
            p.GetPatternBank().GetPattern(0)->GetTrack(0)->GetEventCount(),
            p.GetSong().GetTempo(),
            p.GetSliderTracks().GetSliderTrack(0)->IsEnabled(),
            p.GetGlobalChannel()};
}

class ProjectSwapTest : public ProjectTest {};

} // namespace

TEST_F(ProjectSwapTest, TheAudioThreadSeesOneWholeProjectOrTheOther) {
    CProject& p = *m_pProject;
    p.GetWaveBank().GetWave(0)->SetHarmonicAmplitude(1, 0.5f);
    p.GetTimbreBank().GetTimbre(0)->SetParameter(35, 0.25f);
    p.GetPerformanceBank().SelectPerformance(9);
    p.GetDrumkit().SetDrumLevel(0, 0.125f);
    p.GetPatternBank().GetPattern(0)->GetTrack(0)->AppendEvent(MakeShortMessage(0x90, 60, 90), 0, 10);
    p.GetSong().SetTempo(90000);
    p.GetSliderTracks().GetSliderTrack(0)->SetEnabled(true);
    p.SetGlobalChannel(3);
    const Bytes first = StoreProject(p);
    const Fingerprint firstSeen = Read(p);
    p.Reset(kDefaultGlobalMidiChannel);
    const Bytes second = StoreProject(p);
    const Fingerprint secondSeen = Read(p);
    // With equal fingerprints a mixture could not be told from a whole project.
    ASSERT_NE(firstSeen, secondSeen);

    CCriticalSection stateLock;
    SetModelStateLock(&stateLock);
    std::atomic<bool> bDone{false};
    std::atomic<int> nMixed{0};
    std::atomic<int> nReads{0};
    std::thread audio([&] {
        while (!bDone.load()) {
            CSingleLock lock(stateLock);
            const Fingerprint seen = Read(p);
            // The comparison needs only the copied values, so the lock is given back first and the
            // swapping thread waits less.
            lock.Unlock();
            if (seen != firstSeen && seen != secondSeen)
                nMixed.fetch_add(1);
            nReads.fetch_add(1);
        }
    });
    // Loads and resets, each one swap.
    for (int i = 0; i < 4; ++i) {
        LoadProject(p, first);
        p.Reset(kDefaultGlobalMidiChannel);
        LoadProject(p, second);
    }
    bDone.store(true);
    // The reader must have ended before the lock is taken from the model and before the locals it
    // uses by reference go away.
    audio.join();
    SetModelStateLock(nullptr);
    EXPECT_EQ(nMixed.load(), 0);
    EXPECT_GT(nReads.load(), 0);
}
