// LFOs and envelopes stepped side by side against the same blocks stepped one at a time.

#include "dsp/dsp_control_lanes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace {

// Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 count as different, and a
// NaN equals itself if its bits agree.
std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

constexpr int kTicks = 1500;

// Every shape with symmetries near both ends, fast and slow rates, lanes resting on some ticks.
TEST(DspControlLanes, LfosStepAsOneAtATime) {
    // The fixed seed gives the same rest pattern on each run, so a failing tick can be found
    // again.
    std::mt19937 random(7);
    CDspLfo* alone[kDspLanes];
    CDspLfo* side[kDspLanes];
    for (int l = 0; l < kDspLanes; ++l) {
        alone[l] = new CDspLfo(16);
        side[l] = new CDspLfo(16);
        // Both objects of a pair get the same settings, and the lanes differ from one another, so
        // a value taken from the wrong lane shows up.
        for (CDspLfo* lfo : {alone[l], side[l]}) {
            lfo->SetSeed(100u + static_cast<std::uint32_t>(l));
            lfo->SetShape(l % 3);
            lfo->SetRate(0.15f * static_cast<float>(l) + 0.2f);
            lfo->SetSymmetry(l == 0 ? 0.0f : (l == 7 ? 1.0f : 0.12f * static_cast<float>(l)));
        }
    }
    // Loaded once here and stored back after the last tick: in between, the state of the
    // side-by-side LFOs lives in the lanes alone.
    tagLfoLanes lanes;
    for (int l = 0; l < kDspLanes; ++l)
        lanes.LoadLane(l, *side[l]);
    for (int tick = 0; tick < kTicks; ++tick) {
        // One bit per lane: 0x05 steps lanes 0 and 2 and lets the others rest.
        const unsigned bits = random() & 0xFFu;
        const tDspFloatLanes out = lanes.Step(DspLaneMask(bits));
        for (int l = 0; l < kDspLanes; ++l) {
            // A resting lane's twin isn't stepped either. Had the lane moved on regardless, it
            // would be ahead of its twin at its next active tick.
            if (((bits >> l) & 1u) == 0)
                continue;
            ASSERT_EQ(Bits(out[l]), Bits(alone[l]->Step())) << "lane " << l << " tick " << tick;
        }
    }
    for (int l = 0; l < kDspLanes; ++l) {
        lanes.StoreLane(l, *side[l]);
        EXPECT_EQ(Bits(side[l]->GetPhase()), Bits(alone[l]->GetPhase())) << l;
        EXPECT_EQ(side[l]->HasWrapped(), alone[l]->HasWrapped()) << l;
        // One more step on the objects themselves shows that the store brought back what the next
        // output depends on, beyond the two values compared above.
        EXPECT_EQ(Bits(side[l]->Step()), Bits(alone[l]->Step())) << l;
        delete alone[l];
        delete side[l];
    }
}

// Every stage, ADSR and ADR, sustain 0, delays, note-offs from every stage and restarts, lanes resting
// on some ticks.
TEST(DspControlLanes, EnvelopesStepAsOneAtATime) {
    // The generator serves both the rest masks and the note events, so adding or moving a draw
    // changes the whole sequence after it.
    std::mt19937 random(11);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    CDspEnvelope* alone[kDspLanes];
    CDspEnvelope* side[kDspLanes];
    for (int l = 0; l < kDspLanes; ++l) {
        alone[l] = new CDspEnvelope(16);
        side[l] = new CDspEnvelope(16);
        // Lanes 0 and 4 have a delay and sustain 0. Both are even and so run in sustain mode,
        // where the decay then ends the envelope.
        const float delay = l % 4 == 0 ? 0.3f : 0.0f;
        const float sustain = l % 4 == 0 ? 0.0f : 0.6f;
        for (CDspEnvelope* envelope : {alone[l], side[l]}) {
            envelope->SetSustainMode(l % 2 == 0);
            envelope->SetStages(l < 4 ? -0.6f : 0.1f, delay, 0.2f, 0.3f, sustain, 0.25f);
            envelope->Start();
        }
    }
    for (int tick = 0; tick < kTicks; ++tick) {
        // Now and then a lane is released or restarted, as note-offs and note-ons do between runs.
        if (tick % 150 == 0) {
            for (int l = 0; l < kDspLanes; ++l) {
                // Drawn once per lane, outside the inner loop, so both twins get the same event: a
                // release below 0.3, a restart from 0.3 to 0.45, otherwise nothing.
                const float pick = real(0.0f, 1.0f);
                for (CDspEnvelope* envelope : {alone[l], side[l]}) {
                    if (pick < 0.3f)
                        envelope->Release();
                    else if (pick < 0.45f)
                        envelope->Start();
                }
            }
        }
        // Loaded afresh on each tick, because Release and Start act on the objects and not on the
        // lanes. This also tests the load and store in each stage the envelopes pass through.
        tagEnvelopeLanes lanes;
        for (int l = 0; l < kDspLanes; ++l)
            lanes.LoadLane(l, *side[l]);
        const unsigned bits = random() & 0xFFu;
        const tDspFloatLanes out = lanes.Step(DspLaneMask(bits));
        for (int l = 0; l < kDspLanes; ++l) {
            // Stored before the comparisons, which read the state from the object. Resting lanes
            // are stored too, so they have to come back unchanged.
            lanes.StoreLane(l, *side[l]);
            if (((bits >> l) & 1u) == 0)
                continue;
            ASSERT_EQ(Bits(out[l]), Bits(alone[l]->Step())) << "lane " << l << " tick " << tick;
            ASSERT_EQ(side[l]->GetState(), alone[l]->GetState()) << "lane " << l << " tick " << tick;
            ASSERT_EQ(Bits(side[l]->GetPhase()), Bits(alone[l]->GetPhase()))
                << "lane " << l << " tick " << tick;
            // Increment and release level are compared as well as the output, since a wrong one
            // might change what is heard only some ticks later.
            ASSERT_EQ(Bits(side[l]->GetIncrement()), Bits(alone[l]->GetIncrement())) << l;
            ASSERT_EQ(side[l]->HasWrapped(), alone[l]->HasWrapped()) << l;
            ASSERT_EQ(Bits(side[l]->GetReleaseLevel()), Bits(alone[l]->GetReleaseLevel())) << l;
        }
    }
    for (int l = 0; l < kDspLanes; ++l) {
        delete alone[l];
        delete side[l];
    }
}

} // namespace
