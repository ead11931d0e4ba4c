/*
 * Drives a stereo delay frame by frame and checks when its echoes arrive, how strong they are and
 * what its settings turn into. A test hands the delay a settings record through Update, then feeds
 * it an impulse: the index of a peak gives the echo time, and the sum over a window gives the
 * gain. The delay keeps its lines, filters and positions between renders, so a later render of
 * silence reveals what is still stored. Expected slot counts are seconds times the global sample
 * rate, which the fixture sets to 44100 before each test.
 */
#include "engine/delay_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct tagStereo {
    std::vector<float> left;
    std::vector<float> right;
};

// Feeds a unit impulse into the chosen inputs at frame 0 and records the delay's output.
tagStereo RenderImpulse(CDspDelay& delay, int frames, bool intoLeft = true, bool intoRight = true) {
    tagStereo out{std::vector<float>(frames), std::vector<float>(frames)};
    for (int i = 0; i < frames; ++i) {
        // Frame 0 of this call, not of the delay's life: a second call adds another impulse unless
        // both inputs are switched off.
        const float x = i == 0 ? 1.0f : 0.0f;
        delay.Step(intoLeft ? x : 0.0f, intoRight ? x : 0.0f, out.left[i], out.right[i]);
    }
    return out;
}

// The range is half-open. Summing an impulse response gives its gain at DC, however far the
// filters spread it.
double Sum(const std::vector<float>& v, int from, int to) {
    double s = 0;
    for (int i = from; i < to; ++i)
        s += v[i];
    return s;
}

// Compares magnitudes, so inverted echoes count; on a tie the earliest index wins.
int PeakIndex(const std::vector<float>& v, int from, int to) {
    int best = from;
    for (int i = from; i < to; ++i)
        if (std::fabs(v[i]) > std::fabs(v[best]))
            best = i;
    return best;
}

class DelayEffectTest : public ::testing::Test {
protected:
    void SetUp() override { CDspObject::SetSampleRate(44100.0f); }

    tagDelayParameters Settings(float time, float feedback, float damp = 0.0f, float emphasis = 0.0f,
                                bool cross = false) {
        tagDelayParameters s;
        s.m_fTime = time;
        s.m_fFeedback = feedback;
        s.m_fDamp = damp;
        s.m_fEmphasis = emphasis;
        s.m_bCross = cross;
        return s;
    }
};

TEST_F(DelayEffectTest, EchoArrivesOneSlotBeforeTheLineLengthAndRecirculates) {
    struct tagCase {
        float time;
        int slots;
    };
    for (const tagCase c : {tagCase{0.01f, 441}, tagCase{0.25f, 11025}, tagCase{1.0f, 44100}}) {
        SCOPED_TRACE(c.time);
        CDspDelay delay;
        delay.Update(Settings(c.time, 1.0f));
        ASSERT_EQ(delay.GetUsedLength(), c.slots);
        const tagStereo out = RenderImpulse(delay, 2 * c.slots + 10);
        for (int i = 0; i < c.slots - 1; ++i)
            ASSERT_EQ(out.left[i], 0.0f) << i;
        EXPECT_NE(out.left[c.slots - 1], 0.0f);
        // Splitting at one and a half line lengths leaves one echo in each window. With 441 slots
        // the first peak is at 440 and the second at 881, in a render of 892 frames.
        EXPECT_EQ(PeakIndex(out.left, 0, c.slots + c.slots / 2), c.slots - 1);
        EXPECT_EQ(PeakIndex(out.left, c.slots + c.slots / 2, 2 * c.slots + 10), 2 * c.slots - 1);
    }
}

TEST_F(DelayEffectTest, EachPassScalesTheEchoByTheLoopGain) {
    // One low-pass section has DC gain 2 - cutoff (1 undamped), so the sum of one echo is the loop gain
    // times that, to the power of the passes; the input itself passes the loop once.
    struct tagCase {
        float feedback;
        float damp;
        float loopGain;
        float dcGain;
    };
    for (const tagCase c : {tagCase{0.5f, 0.0f, 0.5f, 1.0f}, tagCase{-1.0f, 0.0f, -1.0f, 1.0f},
                            tagCase{0.8f, 1.0f, 0.35f, 1.75f}}) {
        SCOPED_TRACE(c.feedback);
        CDspDelay delay;
        delay.Update(Settings(0.05f, c.feedback, c.damp));
        EXPECT_FLOAT_EQ(delay.GetLoopGain(), c.loopGain);
        const int n = delay.GetUsedLength();
        const tagStereo out = RenderImpulse(delay, 4 * n);
        // In the damped case a pass is 0.35 * 1.75 = 0.6125, and two passes give about 0.375. At
        // feedback -1 the first echo is inverted and the second is upright again.
        const double pass = c.loopGain * c.dcGain;
        // Each window is one line length and starts on an echo's first frame, so it takes in that
        // echo's filter tail but not the next echo.
        EXPECT_NEAR(Sum(out.left, n - 1, 2 * n - 1), pass, 1e-3);
        EXPECT_NEAR(Sum(out.left, 2 * n - 1, 3 * n - 1), pass * pass, 1e-3);
        EXPECT_NEAR(Sum(out.right, 2 * n - 1, 3 * n - 1), pass * pass, 1e-3);
    }
}

TEST_F(DelayEffectTest, FeedbackZeroSilencesTheDelay) {
    CDspDelay delay;
    delay.Update(Settings(0.01f, 0.0f));
    // Even the first echo has been through the loop gain, so zero feedback removes it as well, and
    // the output carries no dry signal. 2000 frames span four passes of 441 slots.
    const tagStereo out = RenderImpulse(delay, 2000);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(out.left[i], 0.0f);
}

TEST_F(DelayEffectTest, DampingLowersTheCutoffAndSmearsTheEcho) {
    CDspDelay plain;
    plain.Update(Settings(0.05f, 1.0f, 0.0f));
    CDspDelay damped;
    damped.Update(Settings(0.05f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(damped.GetDamping(), 0.75f);
    EXPECT_FLOAT_EQ(damped.GetLeftFilter().GetCutoff(), 0.25f);
    EXPECT_FLOAT_EQ(damped.GetLoopGain(), 0.4375f);

    const int n = plain.GetUsedLength();
    const tagStereo a = RenderImpulse(plain, 2 * n);
    const tagStereo b = RenderImpulse(damped, 2 * n);
    // Same energy at DC (scaled by the loop gain), spread over many more frames.
    const float peakPlain = std::fabs(a.left[PeakIndex(a.left, 0, 2 * n)]);
    // Dividing by the loop gain leaves only the filter's smearing to lower the peak.
    const float peakDamped = std::fabs(b.left[PeakIndex(b.left, 0, 2 * n)]) / 0.4375f;
    EXPECT_LT(peakDamped, 0.1f * peakPlain);
}

TEST_F(DelayEffectTest, EmphasisDrivesTheDampingResonance) {
    struct tagCase {
        float damp;
        float feedback;
        float emphasis;
        float resonance;
    };
    // With damp and emphasis at 1, raising feedback from 0 to 1 cuts the resonance from 0.75 to
    // 0.1875, a quarter. Without damp, 0.1 remains.
    for (const tagCase c : {tagCase{1.0f, 0.5f, 0.0f, 0.0f}, tagCase{1.0f, 0.0f, 1.0f, 0.75f},
                            tagCase{0.0f, 0.0f, 1.0f, 0.1f}, tagCase{1.0f, 1.0f, 1.0f, 0.1875f}}) {
        CDspDelay delay;
        delay.Update(Settings(0.5f, c.feedback, c.damp, c.emphasis));
        EXPECT_FLOAT_EQ(delay.GetEmphasis(), c.resonance);
        EXPECT_FLOAT_EQ(delay.GetLeftFilter().GetResonance(), c.resonance);
        EXPECT_FLOAT_EQ(delay.GetRightFilter().GetResonance(), c.resonance);
    }
}

TEST_F(DelayEffectTest, CrossSendsTheLeftInputToTheRightLine) {
    CDspDelay delay;
    delay.Update(Settings(0.01f, 1.0f, 0.0f, 0.0f, true));
    const int n = delay.GetUsedLength();
    // Only the left input gets the impulse, so anything on the right has crossed over. The render
    // ends 50 frames after the first echo, and the left output is checked for that span.
    const tagStereo out = RenderImpulse(delay, n + 50, true, false);
    EXPECT_NE(out.right[n - 1], 0.0f);
    for (float v : out.left)
        ASSERT_EQ(v, 0.0f);
}

TEST_F(DelayEffectTest, ShorteningTheTimeRestartsPositionsBeyondTheNewEnd) {
    CDspDelay delay;
    delay.Update(Settings(0.5f, 1.0f));
    // Half a second is 22050 slots, so after 15000 frames the impulse has not been read out yet.
    RenderImpulse(delay, 15000); // positions near 15000, beyond a quarter second
    delay.Update(Settings(0.25f, 1.0f));
    EXPECT_EQ(delay.GetUsedLength(), 11025);
    EXPECT_EQ(delay.GetWritePosition(), 0);
    EXPECT_EQ(delay.GetReadPosition(), 1);
    // The impulse sat at slot 0, inside the kept part; the tail was zeroed.
    const tagStereo out = RenderImpulse(delay, 11025, false, false);
    EXPECT_NE(out.left[11024], 0.0f);
}

TEST_F(DelayEffectTest, ATimeNearZeroKeepsThePositionsOnTheLine) {
    CDspDelay delay;
    // This time is worth 0.004 slots, yet the line keeps one, which reading and writing then
    // share.
    delay.Update(Settings(1e-7f, 0.9f));
    EXPECT_EQ(delay.GetUsedLength(), 1);
    const tagStereo out = RenderImpulse(delay, 100);
    EXPECT_EQ(delay.GetWritePosition(), 0);
    EXPECT_EQ(delay.GetReadPosition(), 0);
    EXPECT_TRUE(std::isfinite(out.left[99]));
    // Back to a long time after running with a single slot.
    delay.Update(Settings(0.5f, 0.9f));
    // More than the 22050 slots in use, so the write position has to wrap.
    RenderImpulse(delay, 30000);
    EXPECT_LT(delay.GetWritePosition(), delay.GetUsedLength());
}

TEST_F(DelayEffectTest, NonFiniteSettingsCountAsZero) {
    CDspDelay delay;
    // Infinite feedback also becomes 0 rather than being held at a limit.
    delay.Update(Settings(NAN, INFINITY, NAN, NAN));
    EXPECT_EQ(delay.GetTime(), 0.0f);
    EXPECT_EQ(delay.GetFeedback(), 0.0f);
    EXPECT_EQ(delay.GetEmphasis(), 0.0f);
    EXPECT_EQ(delay.GetUsedLength(), 1);
}

TEST_F(DelayEffectTest, ClearSilencesTheLinesAndARateChangeResizesThem) {
    CDspDelay delay;
    delay.Update(Settings(0.01f, 1.0f));
    // 100 frames is short of the 441 slots, so the impulse is still in the line when it is
    // cleared.
    RenderImpulse(delay, 100);
    delay.Clear();
    // The damping filters' state goes too, so nothing is fed back into the emptied lines.
    const tagStereo out = RenderImpulse(delay, 1000, false, false);
    for (float v : out.left)
        ASSERT_EQ(v, 0.0f);
    // The existing delay follows the new rate without another Update: 0.01 s is now 480 slots.
    ASSERT_TRUE(CDspObject::SetSampleRate(48000.0f));
    EXPECT_EQ(delay.GetLength(), 48000);
    EXPECT_EQ(delay.GetUsedLength(), 480);
    CDspObject::SetSampleRate(44100.0f);
}

} // namespace
