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
constexpr int kRuns = 4;
constexpr int kAbsentLane = 5;

struct tagPair {
    CDspPdOscillator m_A;
    CDspPdOscillator m_B;
};

std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// Every lane has chunks of its own lengths, with a control update before each: pitches and distortions
// that move (to 0 and to 1 too, and back, so that the phase steps back), hard sync on and off, and a
// short table whose reads stay in one box for several samples. Each chunk of the one-at-a-time pairs
// renders with RenderMeans, as a voice does.
TEST(DspPdLanes, EveryModeGivesTheBitsOfOneOscillatorAtATime) {
    CWaveTable ramp(512);
    ramp.SetShape(kShapeRamp, 512);
    CWaveTable small(8);
    small.SetShape(kShapeTriangle, 8);
    constexpr float kSyncPhase = 0.375f;

    for (int mode = kPdSawtooth; mode <= kPdPulse; ++mode) {
        SCOPED_TRACE(mode);
        std::mt19937 random(static_cast<unsigned>(mode) + 1u);
        auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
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
            std::vector<float> expectedA[kDspLanes];
            std::vector<float> expectedB[kDspLanes];
            std::vector<tagPdControl> controlsA[kDspLanes];
            std::vector<tagPdControl> controlsB[kDspLanes];
            std::uint8_t changes[kFrames] = {};
            for (int l = 0; l < kDspLanes; ++l) {
                if (l == kAbsentLane)
                    continue;
                expectedA[l].resize(kFrames);
                expectedB[l].resize(kFrames);
                for (int start = 0; start < kFrames;) {
                    const int frames = std::min(kFrames - start, 1 + static_cast<int>(real(0.0f, 16.0f)));
                    const float pitchA = l % 3 == 0 ? real(-0.9f, -0.5f) : real(-0.4f, 0.5f);
                    const float pitchB = real(-0.4f, 0.6f);
                    const float pick = real(0.0f, 1.0f);
                    const float distortion = pick < 0.2f ? 0.0f : (pick < 0.35f ? 1.0f : real(0.0f, 1.0f));
                    const bool sync = real(0.0f, 1.0f) < 0.5f;
                    for (tagPair* pair : {&alone[l], &side[l]}) {
                        pair->m_A.UpdateControl(mode, pitchA, distortion);
                        pair->m_B.UpdateControl(mode, pitchB, 1.0f - distortion);
                    }
                    bool wraps[kFrames];
                    alone[l].m_A.RenderMeans(&expectedA[l][start], wraps, nullptr, 0.0f, frames);
                    alone[l].m_B.RenderMeans(&expectedB[l][start], nullptr, sync ? wraps : nullptr,
                                             kSyncPhase, frames);
                    controlsA[l].push_back(side[l].m_A.GetControl(false));
                    controlsB[l].push_back(side[l].m_B.GetControl(sync));
                    changes[start] |= static_cast<std::uint8_t>(1u << l);
                    start += frames;
                }
            }

            tagPdRunState statesA[kDspLanes];
            tagPdRunState statesB[kDspLanes];
            tagPdLane lanesA[kDspLanes];
            tagPdLane lanesB[kDspLanes];
            for (int l = 0; l < kDspLanes; ++l) {
                if (l == kAbsentLane)
                    continue;
                statesA[l] = side[l].m_A.GetRunState();
                statesB[l] = side[l].m_B.GetRunState();
                lanesA[l] = {&statesA[l], controlsA[l].data()};
                lanesB[l] = {&statesB[l], controlsB[l].data()};
            }
            tDspIntLanes wraps[kFrames];
            tDspFloatLanes meansA[kFrames];
            tDspFloatLanes meansB[kFrames];
            DspRenderPdLanes(mode, lanesA, changes, nullptr, 0.0f, wraps, meansA, kFrames);
            DspRenderPdLanes(mode, lanesB, changes, wraps, kSyncPhase, nullptr, meansB, kFrames);

            for (int l = 0; l < kDspLanes; ++l) {
                if (l == kAbsentLane) {
                    for (int i = 0; i < kFrames; ++i)
                        ASSERT_EQ(Bits(meansA[i][l]) | Bits(meansB[i][l]), 0u) << "absent lane, sample " << i;
                    continue;
                }
                side[l].m_A.SetRunState(statesA[l]);
                side[l].m_B.SetRunState(statesB[l]);
                for (int i = 0; i < kFrames; ++i) {
                    ASSERT_EQ(Bits(meansA[i][l]), Bits(expectedA[l][i]))
                        << "A, run " << run << " lane " << l << " sample " << i;
                    ASSERT_EQ(Bits(meansB[i][l]), Bits(expectedB[l][i]))
                        << "B, run " << run << " lane " << l << " sample " << i;
                }
                EXPECT_EQ(Bits(side[l].m_A.GetPhase()), Bits(alone[l].m_A.GetPhase()));
                EXPECT_EQ(side[l].m_A.GetLastIndex(), alone[l].m_A.GetLastIndex());
                EXPECT_EQ(side[l].m_B.HasWrapped(), alone[l].m_B.HasWrapped());
            }
        }
    }
}

} // namespace
