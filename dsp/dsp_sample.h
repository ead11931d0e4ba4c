#pragma once
// One PCM sound converted to float for a drum or preview voice, with its level and pan, the gain of the
// present trigger and the play position.

#include "dsp/dsp_level.h"
#include "platform/base/wave_format.h"

#include <cstdint>
#include <memory>

class CDspSample : public CDspStereoLevel {
public:
    CDspSample() = default;
    ~CDspSample() override;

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
    // What a silent frame adds, for frames from .. to - 1.
    static void AddZeros(float* __restrict left, float* __restrict right, float* __restrict sum, int from, int to);

    tWAVEFORMATEX m_Format;
    std::unique_ptr<float[]> m_pLeft;
    std::unique_ptr<float[]> m_pRight;
    float m_fVelocitySensitivity = 1.0f;
    float m_fTriggerGain = 0.0f;
    std::int32_t m_nLength = 0;
    std::int32_t m_nPosition = 0;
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
        left = l[m_nPosition] * m_fTriggerGain * GetLeftGain();
        right = r[m_nPosition] * m_fTriggerGain * GetRightGain();
    }
    ++m_nPosition;
}
