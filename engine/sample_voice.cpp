/*
 * Keeps two sample slots and changes sounds by flipping the index of the live one, so no sample
 * data is copied at the swap. The order is PrepareWave, CommitWave if that returned true, then
 * ReleaseIdle to free the replaced sound.
 */
#include "engine/sample_voice.h"

#include "engine/drum_wave_source.h"
#include "dsp/dsp_math.h"

bool CSampleVoice::PrepareWave(ULONGLONG id, IDrumWaveSource* pSource) {
    CDspSample& idle = Idle();
    idle.Clear();
    if (id == m_nWaveId)
        return false;
    // Becomes the held id only in CommitWave, so after a failed load the same id can be tried
    // again.
    m_nPreparedId = id;
    if (id == 0)
        return true;
    if (pSource == nullptr)
        return false;
    const int index = pSource->GetWaveIndex(id);
    if (index < 0)
        return false;
    const DWORD size = pSource->GetDataSize(index);
    const tWAVEFORMATEX* format = pSource->GetWaveFormat(index);
    // Load takes a signed 32-bit size, hence the upper limit.
    if (size == 0 || size > 0x7FFFFFFFu || format == nullptr)
        return false;
    const BYTE* data = pSource->LoadWave(index);
    if (data == nullptr)
        return false;
    // Samples always play as mono.
    const bool loaded = idle.Load(format, data, static_cast<std::int32_t>(size), false);
    pSource->ReleaseWave(index);
    return loaded;
}

void CSampleVoice::CommitWave() {
    CDspSample& prepared = Idle();
    const CDspSample& live = Live();
    // Copied at commit time, so a setting changed since PrepareWave is kept.
    prepared.SetLevel(live.GetLevel());
    prepared.SetPan(live.GetPan());
    prepared.SetVelocitySensitivity(live.GetVelocitySensitivity());
    m_nLive = 1 - m_nLive;
    m_nWaveId = m_nPreparedId;
}

void CSampleVoice::ReleaseIdle() {
    Idle().Clear();
}

void CSampleVoice::SetLevel(float level) {
    Live().SetLevel(level);
}

void CSampleVoice::SetPan(float pan) {
    Live().SetPan(pan);
}

void CSampleVoice::SetVelocitySensitivity(float sensitivity) {
    Live().SetVelocitySensitivity(DspClamp(sensitivity, 0.0f, 1.0f));
}

void CSampleVoice::Trigger(float gain) {
    Live().Trigger(gain);
}

// Sensitivity 0.5 at velocity 0.4 gives 0.5 + 0.2 = 0.7; sensitivity 0 ignores velocity.
float CSampleVoice::TriggerGain(float velocity) const {
    const float s = Live().GetVelocitySensitivity();
    return (1.0f - s) + s * velocity;
}
