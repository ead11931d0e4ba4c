// Drum voices, the preview voice and the delay settings of the synthesizer engine.

#include "engine/synth_engine.h"

#include "engine/drum_wave_source.h"
#include "dsp/dsp_math.h"
#include "engine/engine_lock.h"
#include "model/drumkit.h"
#include "model/performance.h"
#include "model/performance_bank.h"

#include <algorithm>
#include <mutex>

namespace {

// Reloads run on the UI thread; this keeps two of them from sharing a voice's idle slot all the same.
std::mutex s_LoadMutex;

} // namespace

bool CSynthEngine::UpdateDrumVoice(int drum, bool reload) {
    if (drum < 0 || drum >= kDrumVoiceCount || m_Model.m_pDrumkit == nullptr)
        return false;
    const tagDrumDefinition definition = m_Model.m_pDrumkit->GetDrum(drum);
    CSampleVoice& voice = m_DrumVoices[drum];
    {
        // The settings change under the lock, but it is released before the wave is read, so
        // rendering goes on during the load.
        CSingleLock lock(GetEngineStateLock());
        float level = definition.m_fLevel;
        // The three levels multiply: kit 0.8, performance 0.5 and drum 1.0 give 0.4. Without a
        // performance the drum's own level stands alone.
        if (const CPerformance* performance = CurrentPerformance())
            level = performance->GetDrumkitLevel() * performance->GetLevel() * level;
        voice.SetLevel(DspClamp(level, 0.0f, 2.0f));
        voice.SetPan(DspClamp(definition.m_fPan, -1.0f, 1.0f));
        voice.SetVelocitySensitivity(DspClamp(definition.m_fVelocityRange, 0.0f, 1.0f));
    }
    if (!reload)
        return false;

    // Taken before the engine lock here and in PlayPreviewWave; a path that took the two in the
    // reverse order could deadlock.
    std::lock_guard<std::mutex> loading(s_LoadMutex);
    const bool loaded = voice.PrepareWave(definition.m_nWave, GetDrumWaveSource());
    if (loaded) {
        CSingleLock lock(GetEngineStateLock());
        voice.CommitWave();
    }
    // Runs after success and failure alike, and outside the engine lock, so releasing the idle
    // slot does not hold up a block.
    voice.ReleaseIdle();
    return loaded;
}

void CSynthEngine::TriggerDrum(DWORD message) {
    CSingleLock lock(GetEngineStateLock());
    if (!HasAudio() || m_Model.m_pDrumkit == nullptr)
        return;
    const int note = static_cast<int>((message >> 8) & 0xFF);
    // Velocity 100 gives about 0.787; a byte above 127 is capped at 1.
    const float velocity = std::min(static_cast<float>((message >> 16) & 0xFF) / 127.0f, 1.0f);
    if (velocity <= 0.0f)
        return;
    // Every definition on the note restarts, a drum still playing from its first frame.
    for (int i = 0; i < kDrumVoiceCount; ++i) {
        if (m_Model.m_pDrumkit->GetDrumNote(i) != note)
            continue;
        CSampleVoice& voice = m_DrumVoices[i];
        voice.Trigger(voice.TriggerGain(velocity));
    }
}

void CSynthEngine::PlayPreviewWave(ULONGLONG id) {
    {
        std::lock_guard<std::mutex> loading(s_LoadMutex);
        // A wave that cannot be loaded leaves the held one, which then plays again.
        if (m_PreviewVoice.PrepareWave(id, GetDrumWaveSource())) {
            CSingleLock lock(GetEngineStateLock());
            m_PreviewVoice.CommitWave();
        }
        m_PreviewVoice.ReleaseIdle();
    }
    // The load mutex is released by now, so the trigger waits only for the engine lock.
    CSingleLock lock(GetEngineStateLock());
    m_PreviewVoice.Trigger(1.0f);
}

void CSynthEngine::ApplyDelay(CDspDelay& delay, bool b) {
    const CPerformance* performance = CurrentPerformance();
    // Without a performance the delay keeps the settings it has.
    if (performance == nullptr)
        return;
    // The flag b picks the settings here and the matching cross bit below, so both must follow it.
    // The bits that switch a delay on are not read here; RenderRun tests them for each run.
    const tagDelaySettings held = b ? performance->GetDelayB() : performance->GetDelayA();
    tagDelayParameters settings;
    settings.m_fTime = held.m_fTime;
    settings.m_fFeedback = held.m_fFeedback;
    settings.m_fDamp = held.m_fDamp;
    settings.m_fEmphasis = held.m_fEmphasis;
    settings.m_bCross = (performance->GetEffectFlags() & (b ? kEffectDelayBCross : kEffectDelayACross)) != 0;
    CSingleLock lock(GetEngineStateLock());
    delay.Update(settings);
}

void CSynthEngine::UpdateDelayA() {
    ApplyDelay(m_DelayA, false);
}

void CSynthEngine::UpdateDelayB() {
    ApplyDelay(m_DelayB, true);
}
