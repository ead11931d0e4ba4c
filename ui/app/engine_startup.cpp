/*
 * Creates the player and the engine over a project's objects, applies the stored settings and
 * starts the audio. It keeps the configuration that was asked for apart from what the engine runs,
 * so menus and settings still show the user's choice when a start fails. The file's variables also
 * record whether the display timer runs and how many lost devices have been reported. They have no
 * lock, so these functions belong to the user-interface thread.
 */
#include "ui/app/engine_startup.h"

#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"
#include "model/project.h"
#include "platform/audio/audio_sink.h"
#include "platform/ui/message_box.h"
#include "ui/app/engine_lifetime.h"
#include "ui/settings/app_settings.h"
#include "ui/settings/audio_config_setting.h"

#include <memory>

const char* const g_pszSequencerInitFailed = "The sequencer cannot be initialized.";

namespace {

tagAudioStreamerConfig s_requestedConfig = kDefaultAudioStreamerConfig;
// Must follow every start and stop of the timer, since UpdateSequencerTimer acts only on a
// difference from it.
bool s_bSequencerTimerRunning = false;
unsigned s_nLostDevicesTold = 0;

void ShowAudioFailure() {
    AfxMessageBox(g_pszAudioInitFailed, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void StartWorkstationEngine(CProject& project) {
    CEngineLifetime& lifetime = GetEngineLifetime();
    // An engine that already exists means the start was done; the project given now is ignored
    // until a shutdown.
    if (lifetime.GetEngine() != nullptr)
        return;
    CSequencerPlayer* player =
        lifetime.StartPlayer(std::make_unique<CSequencerPlayer>(project.GetSong(), project.GetPatternBank()));
    // Started once to learn whether it can run; from then on it runs while the song plays.
    if (player != nullptr) {
        if (!player->StartTimer())
            AfxMessageBox(g_pszSequencerInitFailed, MB_OK);
        // Stopped whether or not the start succeeded, so the flag below begins as false in either
        // case.
        player->StopTimer();
    }
    s_bSequencerTimerRunning = false;
    lifetime.StartEngine(std::make_unique<CSynthEngine>(
        tagEngineModel{&project.GetPerformanceBank(), &project.GetWaveBank(), &project.GetDrumkit()}));
    // The settings keep what was asked for, never the zeros of a streamer that failed to start.
    lifetime.SetShutdownHooks(
        {[](CSynthEngine&) { CAppSettings::SetAudioStreamerConfig(s_requestedConfig); }});

    // Voices, control rate and failure handler are set before RequestAudioConfig starts the audio,
    // so they already apply to that first start.
    CSynthEngine::SetPolyphony(CAppSettings::GetMaxVoiceCount());
    CSynthEngine::SetControlRate(CAppSettings::GetControlRateDivisor());
    CSynthEngine::SetAudioFailureHandler(&ShowAudioFailure);
    // Devices lost before this start become the baseline and are not reported as new.
    s_nLostDevicesTold = GetLostAudioSinkCount();
    // The defaults of an unusable stored record apply before any rate reaches the DSP objects.
    RequestAudioConfig(CAppSettings::GetAudioStreamerConfig());
    // Comes after the request, so the timing is worked out with the rate now in use. The player is
    // null when the lifetime refused it.
    if (player != nullptr) {
        player->UpdateTiming();
        player->UpdateEndPosition();
    }
}

void ShutdownWorkstationEngine() {
    // Shutdown calls the hook set at the start, which writes the requested configuration to the
    // settings.
    GetEngineLifetime().Shutdown();
    s_bSequencerTimerRunning = false;
}

void UpdateSequencerTimer() {
    CSequencerPlayer* player = GetRunningPlayer();
    if (player == nullptr)
        return;
    const bool bRunning = player->IsFlagSet(kSeqClockRunning);
    if (bRunning == s_bSequencerTimerRunning)
        return;
    if (bRunning) {
        // The result is stored and not a plain true: if the timer fails to start, the flag stays
        // false and the next call tries again.
        s_bSequencerTimerRunning = player->StartTimer();
    } else {
        player->StopTimer();
        s_bSequencerTimerRunning = false;
    }
}

void ReportLostAudioDevice() {
    const unsigned nLost = GetLostAudioSinkCount();
    // Only a changed count matters, so a step from 0 to 2 between two calls gives one message.
    if (nLost == s_nLostDevicesTold || GetRunningEngine() == nullptr)
        return;
    // Noted before the message box opens: the box handles messages while it waits, and a call made
    // meanwhile must not open a second one.
    s_nLostDevicesTold = nLost;
    ShowAudioFailure();
}

const tagAudioStreamerConfig& GetRequestedAudioConfig() {
    return s_requestedConfig;
}

bool RequestAudioConfig(const tagAudioStreamerConfig& config) {
    // An invalid configuration is replaced as a whole by the default. The request is stored before
    // the engine is looked up, so it is kept even when none runs.
    s_requestedConfig = IsValidAudioStreamerConfig(config) ? config : kDefaultAudioStreamerConfig;
    CSynthEngine* pEngine = GetRunningEngine();
    // False means that no engine runs or that its audio did not start; the stored request stays in
    // both cases.
    return pEngine != nullptr && pEngine->StartAudio(s_requestedConfig) != nullptr;
}
