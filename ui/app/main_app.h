#pragma once
// CMainApp: the workstation's application. Start-up prepares the settings, the document template
// (document, main frame, first page) and the desktop's project-file type and opens the default
// project or the file named on the command line; the message loop starts with the sequencer player and
// the synthesizer engine made and audio running. The application handles the commands that act
// whatever page is shown: devices, sample rate, transport, Panic and Reset Controls, Send Mail.

#include "framework/app/application.h"

class CMainApp : public CApplication {
    DECLARE_DYNAMIC(CMainApp)
public:
    CMainApp();

    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;
    // The framework's idle work, then the sequencer's position timer follows the transport.
    BOOL OnIdle(LONG lCount) override;

    // Stores the audio configuration asked for and deletes the engine and the player; the document
    // calls it once the MIDI input is closed.
    static void ShutdownEngine();

    const CCmdMap* GetCmdMap() const override;

    // --- Transport and voices (app_transport_commands.cpp) ---
    void OnPanic();
    void OnResetControls();
    void OnStop();
    void OnUpdateStop(CCmdUI* pCmdUI);
    void OnPlay();
    void OnUpdatePlay(CCmdUI* pCmdUI);
    void OnRecord();
    void OnUpdateRecord(CCmdUI* pCmdUI);
    void OnStepRecording();
    void OnUpdateStepRecording(CCmdUI* pCmdUI);
    void OnPause();
    void OnUpdatePause(CCmdUI* pCmdUI);
    void OnBackward();
    void OnForward();
    void OnUserManual();
    void OnFileSendMail();
    void OnUpdateFileSendMail(CCmdUI* pCmdUI);

    // --- Devices and sample rate (app_device_commands.cpp) ---
    void OnMidiInput(UINT nID);
    void OnUpdateMidiInput(CCmdUI* pCmdUI);
    void OnMidiInputNone();
    void OnUpdateMidiInputNone(CCmdUI* pCmdUI);
    void OnMidiOutput(UINT nID);
    void OnUpdateMidiOutput(CCmdUI* pCmdUI);
    void OnMidiOutputNone();
    void OnUpdateMidiOutputNone(CCmdUI* pCmdUI);
    void OnStreamer(UINT nID);
    void OnUpdateStreamer(CCmdUI* pCmdUI);
    void OnSampleRate(UINT nID);
    void OnUpdateSampleRate(CCmdUI* pCmdUI);
    void OnBufferSize();
    void OnOptions();

private:
    // Applies the settings that live in memory and installs the settings' and devices' actions.
    void ApplyStoredSettings();
    // Opens the command line's file, or the default project when there is none or it fails.
    bool OpenFirstDocument();
    // Hides the status bar and fits the window when the work area is lower than the window.
    void FitToWorkArea();
};

// The commands the application handles besides the device ranges (devices_menu.h) and the sample rates
// (audio_config_commands.h).
constexpr UINT ID_PANIC = 40500;
constexpr UINT ID_TRANSPORT_STOP = 40502;
constexpr UINT ID_TRANSPORT_PLAY = 40503;
constexpr UINT ID_TRANSPORT_RECORD = 40504;
constexpr UINT ID_STEP_RECORDING = 40505;
constexpr UINT ID_WAVE_RECORDING = 40506;
constexpr UINT ID_TRANSPORT_PAUSE = 40507;
constexpr UINT ID_TRANSPORT_BACKWARD = 40508;
constexpr UINT ID_TRANSPORT_FORWARD = 40509;
constexpr UINT ID_RESET_CONTROLS = 40510;
constexpr UINT ID_USER_MANUAL = 40600;
constexpr UINT ID_OPTIONS = 30501;

// The sequencer panel's window id: transport commands tell the page through it.
constexpr UINT kSequencerPanelId = 4049;
