#pragma once
// A one-shot sample player: a drum voice (one per drumkit definition) or the preview voice. It holds
// one sound with its level, pan, velocity sensitivity and play position, and the id of the archive wave
// the sound came from.
//
// A new wave is read and converted into a second, idle slot outside the engine state lock and then
// swapped in under it in a moment, so the audio thread never waits for a file or a conversion and never
// sees a buffer being freed.

#include "dsp/dsp_sample.h"
#include "platform/base/types.h"

class IDrumWaveSource;

class CSampleVoice {
public:
    CSampleVoice() = default;
    CSampleVoice(const CSampleVoice&) = delete;
    CSampleVoice& operator=(const CSampleVoice&) = delete;

    // Outside the state lock: loads wave id into the idle slot. False, with the idle slot empty, when id
    // is the held one or the wave cannot be read or converted; id 0 prepares an empty sound.
    bool PrepareWave(ULONGLONG id, IDrumWaveSource* pSource);
    // Under the state lock, after a successful PrepareWave: the prepared sound becomes the live one,
    // standing at its end, with the live level, pan and sensitivity; the old one moves to the idle slot.
    void CommitWave();
    // Outside the state lock: frees whatever the idle slot holds.
    void ReleaseIdle();

    // Level clamped to 0..2, pan to -1..1, sensitivity to 0..1; the gains follow.
    void SetLevel(float level);
    void SetPan(float pan);
    void SetVelocitySensitivity(float sensitivity);
    // Playback from the first frame at the gain.
    void Trigger(float gain);
    // Gain of a trigger at velocity v (0..1): (1 - s) + s x v.
    float TriggerGain(float velocity) const;

    void RenderFrame(float& left, float& right) { Live().RenderFrame(left, right); }
    void RenderAdd(float* left, float* right, float* sum, int frames) { Live().RenderAdd(left, right, sum, frames); }
    bool IsFinished() const { return Live().IsFinished(); }

    ULONGLONG GetWaveId() const { return m_nWaveId; }
    const CDspSample& GetSample() const { return Live(); }

private:
    CDspSample& Live() { return m_Slots[m_nLive]; }
    const CDspSample& Live() const { return m_Slots[m_nLive]; }
    CDspSample& Idle() { return m_Slots[1 - m_nLive]; }

    CDspSample m_Slots[2];
    int m_nLive = 0;
    ULONGLONG m_nWaveId = 0;
    ULONGLONG m_nPreparedId = 0;
};
