#pragma once
// One PCM sound converted to float for a drum or preview voice, with its level and pan, the gain of the
// present trigger and the play position.
//
// A sound plays at its own rate whatever the engine's: each output frame the position moves on by the
// sound's rate over the engine's, kept as a 32.32 fixed-point step that is computed when the sound is
// loaded or the engine's rate changes, never while it plays. Between two frames of the sound the output
// is interpolated linearly; a sound at the engine's rate steps frame by frame and gives its frames
// exactly.

#include "dsp/dsp_level.h"
#include "platform/base/wave_format.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CDspSample : public CDspStereoLevel {
public:
    CDspSample() = default;
    ~CDspSample() override;

    // The step follows the engine's new rate.
    void OnSampleRate(float rate) override;

    // Empty: no format, no data, length and position 0, finished.
    void Clear();
    // Converts 8-bit unsigned or 16-bit signed PCM, mono or stereo (kept as two channels or mixed to
    // mono). False, keeping the previous sound, for a null argument, a channel count other than 1 or 2,
    // other bit depths, a block align too small for one frame, or data shorter than one frame. A loaded
    // sample stands at its end: it sounds only after a trigger.
    bool Load(const tWAVEFORMATEX* format, const void* data, std::int32_t bytes, bool keepStereo);

    // Starts playback from the first frame.
    void Trigger(float gain);
    bool SetVelocitySensitivity(float sensitivity);
    // One frame: (0, 0) and finished once the position has passed the end.
    void RenderFrame(float& left, float& right);
    // Frames frames of RenderFrame added into left and right, and the louder side of each frame into
    // sum when there is one. The frames from the end on add their zeros too: a sum that flushed to -0
    // turns +0, as frame by frame.
    void RenderAdd(float* __restrict left, float* __restrict right, float* __restrict sum, int frames);

    const tWAVEFORMATEX& GetFormat() const { return m_Format; }
    const float* GetLeftData() const { return m_pLeft.get(); }
    const float* GetRightData() const { return m_pRight.get(); }
    float GetVelocitySensitivity() const { return m_fVelocitySensitivity; }
    float GetTriggerGain() const { return m_fTriggerGain; }
    std::int32_t GetLength() const { return m_nLength; }
    std::int32_t GetPosition() const { return m_nPosition; }
    bool IsFinished() const { return m_bFinished; }

private:
    // One frame of the sound per output frame, in the 32.32 fixed point of the position.
    static constexpr std::uint64_t kUnitStep = std::uint64_t{1} << 32;

    // The step: the sound's rate over the engine's, one frame for a sound without a rate.
    void ComputeStep();
    // The position in 32.32 fixed point, and back; a position at or past the end stands at the end.
    std::uint64_t GetPhase() const { return (static_cast<std::uint64_t>(m_nPosition) << 32) | m_nFraction; }
    void SetPhase(std::uint64_t phase);
    // The sound between its frames at a 32.32 position. The buffers end with a silent frame, so the last
    // frame fades towards it.
    static float Interpolate(const float* data, std::uint64_t phase) {
        const auto k = static_cast<std::size_t>(phase >> 32);
        const float f = static_cast<float>(static_cast<std::uint32_t>(phase)) * 0x1p-32f;
        return data[k] + (data[k + 1] - data[k]) * f;
    }
    // RenderAdd for a sound whose rate differs from the engine's.
    void RenderAddResampled(float* __restrict left, float* __restrict right, float* __restrict sum,
                            int frames);
    // One frame's two sides added into the outputs, and the louder one into the sum when there is one.
    static void AddFrame(float* __restrict left, float* __restrict right, float* __restrict sum, int i,
                         float a, float b) {
        left[i] += a;
        right[i] += b;
        if (sum != nullptr)
            sum[i] += a < b ? b : a;
    }
    // What a silent frame adds, for frames from .. to - 1.
    static void AddZeros(float* __restrict left, float* __restrict right, float* __restrict sum, int from, int to);

    tWAVEFORMATEX m_Format;
    std::unique_ptr<float[]> m_pLeft;
    std::unique_ptr<float[]> m_pRight;
    float m_fVelocitySensitivity = 1.0f;
    float m_fTriggerGain = 0.0f;
    std::int32_t m_nLength = 0;
    std::int32_t m_nPosition = 0;
    // The position's fraction of a frame, in units of 2^-32, and the step per output frame.
    std::uint32_t m_nFraction = 0;
    std::uint64_t m_nStep = kUnitStep;
    bool m_bFinished = true;
};

inline void CDspSample::RenderFrame(float& left, float& right) {
    left = 0.0f;
    right = 0.0f;
    if (m_bFinished)
        return;
    if (m_nPosition >= m_nLength) {
        m_bFinished = true;
        return;
    }
    const float* l = m_pLeft.get();
    if (l != nullptr) {
        const float* r = m_pRight != nullptr ? m_pRight.get() : l;
        const bool own = m_nStep == kUnitStep;
        const float a = own ? l[m_nPosition] : Interpolate(l, GetPhase());
        const float b = own ? r[m_nPosition] : Interpolate(r, GetPhase());
        left = a * m_fTriggerGain * GetLeftGain();
        right = b * m_fTriggerGain * GetRightGain();
    }
    if (m_nStep == kUnitStep)
        ++m_nPosition;
    else
        SetPhase(GetPhase() + m_nStep);
}

inline void CDspSample::SetPhase(std::uint64_t phase) {
    const std::uint64_t end = static_cast<std::uint64_t>(m_nLength) << 32;
    m_nPosition = phase < end ? static_cast<std::int32_t>(phase >> 32) : m_nLength;
    m_nFraction = phase < end ? static_cast<std::uint32_t>(phase) : 0u;
}
