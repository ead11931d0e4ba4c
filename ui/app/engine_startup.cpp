#include "ui/app/engine_startup.h"

#include "engine/midi/midi_input_target.h"
#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"
#include "model/project.h"
#include "platform/ui/message_box.h"
#include "ui/app/workstation_globals.h"
#include "ui/settings/app_settings.h"
#include "ui/settings/audio_config_setting.h"

#include <memory>

const char* const g_pszSequencerInitFailed = "The sequencer cannot be initialized.";

std::atomic<CSynthEngine*> g_pAudioEngine{nullptr};

namespace {

tagAudioStreamerConfig s_requestedConfig = kDefaultAudioStreamerConfig;
bool s_bSequencerTimerRunning = false;

void ShowAudioFailure() {
    AfxMessageBox(g_pszAudioInitFailed, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void StartWorkstationEngine(CProject& project) {
    if (g_pAudioEngine.load() != nullptr)
        return;
    auto player = std::make_unique<CSequencerPlayer>(project.GetSong(), project.GetPatternBank());
    // Started once to learn whether it can run; from then on it runs while the song plays.
    if (!player->StartTimer())
        AfxMessageBox(g_pszSequencerInitFailed, MB_OK);
    player->StopTimer();
    s_bSequencerTimerRunning = false;
    CSequencerPlayer* pPlayer = player.release(); // g_pSequencer from here on
    auto* pEngine = new CSynthEngine(
        tagEngineModel{&project.GetPerformanceBank(), &project.GetWaveBank(), &project.GetDrumkit()});
    g_pAudioEngine.store(pEngine);
    GetEngineMidiTarget().Attach(pEngine, pPlayer);

    CSynthEngine::SetPolyphony(CAppSettings::GetMaxVoiceCount());
    CSynthEngine::SetControlRate(CAppSettings::GetControlRateDivisor());
    CSynthEngine::SetAudioFailureHandler(&ShowAudioFailure);
    // The defaults of an unusable stored record apply before any rate reaches the DSP objects.
    RequestAudioConfig(CAppSettings::GetAudioStreamerConfig());
    pPlayer->UpdateTiming();
    pPlayer->UpdateEndPosition();
}

void ShutdownWorkstationEngine() {
    CSynthEngine* pEngine = g_pAudioEngine.load();
    if (pEngine != nullptr) {
        CAppSettings::SetAudioStreamerConfig(s_requestedConfig);
        // The input thread must be done with both objects before either goes.
        GetEngineMidiTarget().Detach();
        // The streamer stops while the engine stands: its last callback still finds it.
        pEngine->StopAudio();
        g_pAudioEngine.store(nullptr);
        delete pEngine;
    }
    if (CSequencerPlayer* pPlayer = g_pSequencer) {
        pPlayer->StopTimer();
        delete pPlayer; // clears g_pSequencer
    }
    s_bSequencerTimerRunning = false;
}

void UpdateSequencerTimer() {
    CSequencerPlayer* player = g_pSequencer;
    if (player == nullptr)
        return;
    const bool bRunning = player->IsFlagSet(kSeqClockRunning);
    if (bRunning == s_bSequencerTimerRunning)
        return;
    if (bRunning)
        s_bSequencerTimerRunning = player->StartTimer();
    else {
        player->StopTimer();
        s_bSequencerTimerRunning = false;
    }
}

const tagAudioStreamerConfig& GetRequestedAudioConfig() {
    return s_requestedConfig;
}

bool RequestAudioConfig(const tagAudioStreamerConfig& config) {
    s_requestedConfig = IsValidAudioStreamerConfig(config) ? config : kDefaultAudioStreamerConfig;
    CSynthEngine* pEngine = g_pAudioEngine.load();
    return pEngine != nullptr && pEngine->StartAudio(s_requestedConfig) != nullptr;
}
