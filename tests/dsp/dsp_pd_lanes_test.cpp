// Oscillators rendered side by side against the same oscillators rendered one at a time.

#include "dsp/dsp_pd_lanes.h"
#include "dsp/wave_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// More than one block of lanes, with a tail; several runs carry the states on.
constexpr int kFrames = 61;
// Must match the length of kDivisors. The last two runs are the steady ones.
constexpr int kRuns = 6;
// Has to be a valid lane index, below kDspLanes, and differ from the lane that ends early.
constexpr int kAbsentLane = 5;

// A is the sync master: its wraps restart the phase of B when hard sync is on.
struct tagPair {
    CDspPdOscillator m_A;
    CDspPdOscillator m_B;
};

// Comparing bits tells +0 from -0 and lets equal NaN patterns match, neither of which a float
// comparison does.
std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// Every lane has a control update every divisor samples, each lane at a phase of its own, as the voices
// of the engine do: pitches and distortions that move (to 0 and to 1 too, and back, so that the phase
// steps back), hard sync on and off, and a short table whose reads stay in one box for several samples.
// One lane ends early. Each chunk of the one-at-a-time pairs renders with RenderMeans, as a voice does.
TEST(DspPdLanes, EveryModeGivesTheBitsOfOneOscillatorAtATime) {
    CWaveTable ramp(512);
    ramp.SetShape(kShapeRamp, 512);
    CWaveTable small(8);
    small.SetShape(kShapeTriangle, 8);
    // The phase at which B restarts when a wrap of A syncs it.
    constexpr float kSyncPhase = 0.375f;
    // The last two runs hold their controls: every read moves on, which takes the lanes' plain reads.
    constexpr int kDivisors[kRuns] = {16, 1, 5, 64, 16, 16};
    constexpr int kEndingLane = 2;
    constexpr int kEnd = 29;

    for (int mode = kPdSawtooth; mode <= kPdPulse; ++mode) {
        SCOPED_TRACE(mode);
        // A fixed seed for each mode keeps the controls the same from one execution to the next.
        std::mt19937 random(static_cast<unsigned>(mode) + 1u);
        auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        // Both arrays get the same tables, phases and controls. One renders oscillator by
        // oscillator, the other through the lanes, and their states have to agree after each run.
        tagPair alone[kDspLanes];
        tagPair side[kDspLanes];
        for (int l = 0; l < kDspLanes; ++l) {
            const CWaveTable* table = l % 3 == 0 ? &small : &ramp;
            for (tagPair* pair : {&alone[l], &side[l]}) {
                pair->m_A.SelectTable(table);
                pair->m_B.SelectTable(&ramp);
                pair->m_A.SetPhase(0.1f * static_cast<float>(l));
                pair->m_B.SetPhase(0.05f * static_cast<float>(l));
            }
        }

        for (int run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(run);
            const int divisor = kDivisors[run];
            std::vector<float> expectedA[kDspLanes];
            std::vector<float> expectedB[kDspLanes];
            // One entry per control tick. Divisor 1 needs the most, one for each of the 61 frames.
            tagPdControlLanes controlsA[kFrames + 1];
            tagPdControlLanes controlsB[kFrames + 1];
            tagDspLaneEvents events;
            events.Clear(kFrames);
            tDspIntLanes hardSync{};
            for (int l = 0; l < kDspLanes; ++l) {
                if (l == kAbsentLane)
                    continue;
                const bool sync = real(0.0f, 1.0f) < 0.5f;
                // Minus one has all bits set, so the value serves as a lane mask.
                hardSync[l] = sync ? -1 : 0;
                const int frames = l == kEndingLane ? kEnd : kFrames;
                expectedA[l].resize(kFrames);
                expectedB[l].resize(kFrames);
                const int phase = static_cast<int>(real(0.0f, static_cast<float>(divisor)));
                int tick = 0;
                for (int start = 0; start < frames; ++tick) {
                    // The first chunk is cut short by the lane's own offset. With divisor 16 and
                    // offset 7 the chunks start at 0, 7, 23, 39 and 55, and the last is 6 samples
                    // long.
                    const int next = tick == 0 && phase > 0 ? phase : start + divisor;
                    const int chunk = std::min(frames, next) - start;
                    const bool steady = run >= kRuns - 2;
                    // Lanes with the 8-sample table get very low pitches. At -0.5 the frequency is
                    // about 1.8 Hz, so a read stays in the same table sample for many frames.
                    float pitchA = l % 3 == 0 ? real(-0.9f, -0.5f) : real(-0.4f, 0.5f);
                    float pitchB = real(-0.4f, 0.6f);
                    const float pick = real(0.0f, 1.0f);
                    float distortion = pick < 0.2f ? 0.0f : (pick < 0.35f ? 1.0f : real(0.0f, 1.0f));
                    if (steady) {
                        // At pitch 1 the phase moves 0.239 of a cycle a frame, about 1.9 samples
                        // of the 8-sample table, so even this table is read at a new place each
                        // frame.
                        pitchA = l % 3 == 0 ? 1.0f : 0.6f;
                        pitchB = 0.7f;
                        distortion = 0.0f;
                    }
                    // The random values are drawn once, before this loop, so that both copies get
                    // identical controls.
                    for (tagPair* pair : {&alone[l], &side[l]}) {
                        pair->m_A.UpdateControl(mode, pitchA, distortion);
                        pair->m_B.UpdateControl(mode, pitchB, steady ? 0.0f : 1.0f - distortion);
                    }
                    bool wraps[kFrames];
                    // A renders first because B needs the wraps of the same chunk. They are
                    // written from index 0 for each chunk, while the means go to their place in
                    // the run.
                    alone[l].m_A.RenderMeans(&expectedA[l][start], wraps, nullptr, 0.0f, chunk);
                    alone[l].m_B.RenderMeans(&expectedB[l][start], nullptr, sync ? wraps : nullptr,
                                             kSyncPhase, chunk);
                    // The control is read back from the oscillator, so the lanes use the increment
                    // and breakpoints that UpdateControl() worked out.
                    const tagPdControl a = side[l].m_A.GetControl();
                    const tagPdControl b = side[l].m_B.GetControl();
                    for (auto [lanes, control] :
                         {std::pair{&controlsA[tick], &a}, std::pair{&controlsB[tick], &b}}) {
                        lanes->m_fIncrement[l] = control->m_fIncrement;
                        lanes->m_Breakpoints.b[l] = control->m_Breakpoints.b;
                        lanes->m_Breakpoints.p1[l] = control->m_Breakpoints.p1;
                        lanes->m_Breakpoints.p2[l] = control->m_Breakpoints.p2;
                        lanes->m_Breakpoints.s1[l] = control->m_Breakpoints.s1;
                        lanes->m_Breakpoints.s2[l] = control->m_Breakpoints.s2;
                    }
                    // A lane whose offset is not 0 plays its first chunk on entry 0 with no event
                    // for it; a lane with offset 0 has the change recorded at frame 0. Changes are
                    // added lane by lane, so their frames start again from the beginning for each
                    // lane.
                    if (tick > 0 || phase == 0)
                        events.AddChange(start, l, tick);
                    start += chunk;
                }
                // The lane that stops at frame 29 needs an explicit end, or it would be rendered
                // on to the end of the run.
                if (frames < kFrames)
                    events.AddEnd(frames, l);
            }

            // The absent lane takes no part: it ends at once and reads silence.
            events.AddEnd(0, kAbsentLane);
            tagPdStateLanes statesA;
            tagPdStateLanes statesB;
            for (int l = 0; l < kDspLanes; ++l) {
                if (l == kAbsentLane)
                    continue;
                // The side oscillators have had control updates but have rendered nothing in this
                // run, so their states still belong to its first frame.
                statesA.LoadLane(l, side[l].m_A.GetRunState());
                statesB.LoadLane(l, side[l].m_B.GetRunState());
            }
            tDspIntLanes wraps[kFrames];
            tDspFloatLanes meansA[kFrames];
            tDspFloatLanes meansB[kFrames];
            // A goes first and without sync, and fills the wraps for all frames. B then reads
            // them, and hardSync picks the lanes in which they restart the phase.
            DspRenderPdLanes(mode, statesA, controlsA, events, tDspIntLanes{}, nullptr, 0.0f, wraps, meansA,
                             kFrames);
            DspRenderPdLanes(mode, statesB, controlsB, events, hardSync, wraps, kSyncPhase, nullptr, meansB,
                             kFrames);

            for (int l = 0; l < kDspLanes; ++l) {
                if (l == kAbsentLane) {
                    // Combining the bits of both means demands exactly +0 from each; even -0 would
                    // fail.
                    for (int i = 0; i < kFrames; ++i)
                        ASSERT_EQ(Bits(meansA[i][l]) | Bits(meansB[i][l]), 0u) << "absent lane, sample " << i;
                    continue;
                }
                tagPdRunState a = side[l].m_A.GetRunState();
                tagPdRunState b = side[l].m_B.GetRunState();
                statesA.StoreLane(l, a);
                statesB.StoreLane(l, b);
                // Handing the lane states back lets the next run carry on from here, so an error
                // in a state would also show in later runs.
                side[l].m_A.SetRunState(a);
                side[l].m_B.SetRunState(b);
                // Past frame 29 the ending lane has no reference samples, so nothing is compared
                // there.
                const int frames = l == kEndingLane ? kEnd : kFrames;
                for (int i = 0; i < frames; ++i) {
                    ASSERT_EQ(Bits(meansA[i][l]), Bits(expectedA[l][i]))
                        << "A, lane " << l << " sample " << i;
                    ASSERT_EQ(Bits(meansB[i][l]), Bits(expectedB[l][i]))
                        << "B, lane " << l << " sample " << i;
                }
                // Equal samples do not prove equal states: a slow lane can give the same output
                // from slightly different phases. Phase and read index are therefore compared as
                // well.
                EXPECT_EQ(Bits(side[l].m_A.GetPhase()), Bits(alone[l].m_A.GetPhase()));
                EXPECT_EQ(side[l].m_A.GetLastIndex(), alone[l].m_A.GetLastIndex());
                EXPECT_EQ(Bits(side[l].m_B.GetPhase()), Bits(alone[l].m_B.GetPhase()));
                EXPECT_EQ(side[l].m_B.GetLastIndex(), alone[l].m_B.GetLastIndex());
                EXPECT_EQ(side[l].m_B.HasWrapped(), alone[l].m_B.HasWrapped());
            }
        }
    }
}

} // namespace
