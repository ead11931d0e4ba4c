#pragma once
// A stereo delay effect of the mixer: two circular lines of one second, a time that selects how much of
// them is used, a loop gain from the feedback and damping settings, one damping low-pass per channel
// inside the loop (its resonance driven by the emphasis setting), and a cross switch that feeds each
// input into the other channel's line (ping-pong).
//
// The lines keep their content across notes and settings; a shorter time zeroes the unused tail,
// Clear zeroes everything, and a sample-rate change reallocates them.

#include "dsp/dsp_filter.h"
#include "dsp/dsp_object.h"

#include <cstdint>
#include <memory>

// The settings of one delay as the performance holds them.
struct tagDelayParameters {
    float m_fTime = 0.25f;    // 0..1 of the line
    float m_fFeedback = 0.5f; // -1..1
    float m_fDamp = 0.0f;     // 0..1
    float m_fEmphasis = 0.0f; // 0..1
    bool m_bCross = false;
};

class CDspDelay : public CDspObject {
public:
    CDspDelay();

    // One second of line at the new rate; the content is lost.
    void OnSampleRate(float rate) override;

    // Frees the old lines and allocates two of trunc(rate) zeroed samples. Not for the audio thread.
    void SetLength(float rate);
    // Zeroes both lines and the damping filters' state (else the filters would feed a click back into
    // the emptied lines); the positions stay.
    void Clear();
    // Copies the performance's settings, recomputing only what changed.
    void Update(const tagDelayParameters& settings);

    // One frame: the inputs pass the loop gain and the damping into the lines, the outputs are read one
    // slot ahead of the write position, so an input comes out n - 1 frames later and circulates every n.
    void Step(float inLeft, float inRight, float& outLeft, float& outRight);

    std::int32_t GetLength() const { return m_nLength; }
    // Slots of each line in use: trunc(time x length + 0.5).
    std::int32_t GetUsedLength() const { return m_nUsed; }
    float GetTime() const { return m_fTime; }
    float GetFeedback() const { return m_fFeedback; }
    float GetDamping() const { return m_fDamping; }
    float GetEmphasis() const { return m_fEmphasis; }
    float GetLoopGain() const { return m_fLoopGain; }
    bool IsCross() const { return m_bCross; }
    const CDspFilter& GetLeftFilter() const { return m_LeftFilter; }
    const CDspFilter& GetRightFilter() const { return m_RightFilter; }
    std::int32_t GetWritePosition() const { return m_nWrite; }
    std::int32_t GetReadPosition() const { return m_nRead; }

private:
    void SetTime(float time);
    void RestartPositions();
    std::int32_t UsedSlots(float time) const;

    std::unique_ptr<float[]> m_pLines; // left line, then the right one, each m_nLength long
    std::int32_t m_nLength = 0;
    std::int32_t m_nUsed = 0;
    std::int32_t m_nWrite = 0; // both lines move together, so one write and one read index serve both
    std::int32_t m_nRead = 0;
    float m_fTime = 0.5f;
    float m_fFeedback = 0.5f;
    float m_fDamping = 0.0f;
    float m_fEmphasis = 0.0f;
    bool m_bCross = false;
    float m_fLoopGain = 0.5f;
    // The filters hold the damping coefficients; the delay keeps their per-sample state itself so that
    // Clear can silence it.
    CDspFilter m_LeftFilter;
    CDspFilter m_RightFilter;
    tagDspStage m_LeftStage;
    tagDspStage m_RightStage;
    float m_fLeftFeedback = 0.0f;
    float m_fRightFeedback = 0.0f;
};

// One low-pass section with resonant feedback, the filter's own damping stage: clip the input less the
// feedback, y = (x + all-pass) x (2 - cutoff)/2, feedback = y x the filter's feedback gain.
inline float DelayDamping(const CDspFilter& filter, tagDspStage& stage, float& feedback, float in) {
    const float x = DspClip(in - feedback, -1.0f, 1.0f);
    const float y = (x + DspAllpass(stage, filter.GetCoefficient(), x)) * filter.GetLowpassGain(1);
    feedback = y * filter.GetFeedbackGain();
    return y;
}

inline void CDspDelay::Step(float inLeft, float inRight, float& outLeft, float& outRight) {
    float* left = m_pLines.get();
    float* right = left + m_nLength;
    const float toLeft = m_bCross ? inRight : inLeft;
    const float toRight = m_bCross ? inLeft : inRight;
    const std::int32_t w = m_nWrite;
    left[w] = DelayDamping(m_LeftFilter, m_LeftStage, m_fLeftFeedback, (toLeft + left[w]) * m_fLoopGain);
    right[w] =
        DelayDamping(m_RightFilter, m_RightStage, m_fRightFeedback, (toRight + right[w]) * m_fLoopGain);
    outLeft = left[m_nRead];
    outRight = right[m_nRead];
    // ">=" rather than "==": a position left beyond a shortened end must wrap, not run off the line.
    if (++m_nWrite >= m_nUsed)
        m_nWrite = 0;
    if (++m_nRead >= m_nUsed)
        m_nRead = 0;
}
