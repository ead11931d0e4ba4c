/*
 * Brings the application up, runs its message loop and routes its global commands. InitInstance
 * prepares resources, control defaults, settings and the model lock before it opens the first
 * document, because opening creates the window and may load a project that relies on them. Run
 * then starts the engine for that document, and OnIdle keeps the position timer and the
 * lost-device report up to date. ExitInstance ends the engine if the document has not already done
 * so.
 */
#include "ui/app/main_app.h"

#include "engine/engine_feedback.h"
#include "engine/engine_lock.h"
#include "engine/midi/midi_ports.h"
#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"
#include "framework/app/clipboard_transfer.h"
#include "framework/app/dlg_about.h"
#include "framework/controls/control_defaults.h"
#include "model/engine_link.h"
#include "model/model_context.h"
#include "platform/base/post_queue.h"
#include "platform/shell/desktop_integration.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/command_line.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/message_box.h"
#include "platform/ui/system_params.h"
#include "resources/bitmaps.h"
#include "resources/command_resources.h"
#include "ui/app/audio_config_commands.h"
#include "ui/app/devices_menu.h"
#include "ui/app/engine_startup.h"
#include "ui/app/main_frame.h"
#include "ui/app/page_views.h"
#include "ui/app/window_messages.h"
#include "ui/app/workstation_globals.h"
#include "ui/documents/main_doc.h"
#include "ui/settings/app_settings.h"
#include "ui/settings/step_note_duration.h"

#include <cstdlib>
#include <ctime>

IMPLEMENT_DYNAMIC(CMainApp, CApplication)

namespace {

// Forwards changed keyboard settings to the feedback view as a posted message, so the caller does
// not wait for the view to handle it. Without such a view the change is dropped here.
void PostKeyboardSettings(int nNote, int nVelocity) {
    if (const HWND hView = GetFeedbackView(); hView != kNoWindow)
        ::PostMessage(hView, UWM_KEYBOARD_SETTINGS, static_cast<WPARAM>(nNote),
                      static_cast<LPARAM>(nVelocity));
}

void ShowMidiFailure(const char* pszText) {
    AfxMessageBox(pszText, MB_OK | MB_ICONEXCLAMATION);
}

// These are global defaults, so they are set before the first document creates the page and its
// controls.
void SetControlDefaults() {
    g_nDefKnobBack = IDB_KNOB_BACK;
    g_nDefKnobStrip = IDB_KNOB_STRIP;
    g_ptDefKnobOffset = CPoint(0, 0);
    g_rcDefKnobText = CRect(-1, -1, 0, 0);
    g_nDefDigitsBitmap = IDB_DIGITS;
}

} // namespace

// The application object has namespace scope in main.cpp, so this runs before main and cannot
// count on anything InitInstance prepares. The mask keeps 15 bits of the time: seeds run from 0 to
// 32767 and repeat after 32768 seconds, about nine hours.
CMainApp::CMainApp() : CApplication(kWorkstationAppName) {
    SetSplash(IDB_SPLASH);
    // The random waves and the random event generator draw from the C library's generator.
    std::srand(static_cast<unsigned>(std::time(nullptr)) & 0x7FFF);
}

// Returning FALSE ends the program before the message loop, so Run never makes an engine in that
// case. The order of the steps matters: what precedes OpenFirstDocument is needed by the load, and
// what follows it needs the main window or can wait until the engine starts.
BOOL CMainApp::InitInstance() {
    RegisterMainCommandResources();
    if (!CApplication::InitInstance())
        return FALSE;
    SetControlDefaults();
    // The key decides where profile values are kept, so it comes before the recent-file list (four
    // entries) and the stored settings are read.
    SetRegistryKey(kWorkstationRegistryKey);
    LoadStdProfileSettings(4);
    ApplyStoredSettings();
    // Loads swap their objects in under the lock the render callback holds.
    SetModelStateLock(&GetEngineStateLock());

    // The template has to be registered before OpenFirstDocument, since both a new project and a
    // file from the command line are created through it.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CMainDoc), RUNTIME_CLASS(CMainFrame),
                                          GetFirstPageViewClass()));
    EnableShellOpen();
    RegisterShellFileTypes();
    if (!OpenFirstDocument())
        return FALSE;
    // From here on m_pMainWnd is known to exist, as OpenFirstDocument returns true only with a
    // main window.
    CSynthEngine::SetMainWindow(m_pMainWnd->GetSafeHwnd());
    FitToWorkArea();
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    // The cast relies on the template above, whose frame class is CMainFrame.
    static_cast<CFrameWnd*>(m_pMainWnd)->DragAcceptFiles();
    RegisterMainIcon();
    SetProgramAboutData(static_cast<int>(kMainIconId));

    // These globals take their stored values before Run makes the player and the engine.
    g_nStepCaptureWindow = CAppSettings::GetStepCaptureWindow();
    g_nStepNoteDuration = CAppSettings::GetStepNoteDuration();
    g_dwFlags.store(CAppSettings::GetFlags());
    SetClipboardPrefix(kWorkstationAppName);
    return TRUE;
}

// Installs the callbacks for later setting changes and pushes the two stored MIDI channels through
// at once. The stored voice count is not applied here, because StartWorkstationEngine does that
// when it makes the engine.
void CMainApp::ApplyStoredSettings() {
    tagSettingsActions actions;
    actions.pfnSetPolyphony = &CSynthEngine::SetPolyphony;
    actions.pfnSetControlRate = &CSynthEngine::SetControlRate;
    actions.pfnKeyboardSettingsChanged = &PostKeyboardSettings;
    actions.pfnGlobalMidiChannelChanged = &::SetGlobalMidiChannel;
    actions.pfnDrumkitMidiChannelChanged = &::SetDrumkitMidiChannel;
    CAppSettings::SetActions(actions);
    ::SetGlobalMidiChannel(CAppSettings::GetGlobalMidiChannel());
    ::SetDrumkitMidiChannel(CAppSettings::GetDrumkitMidiChannel());
    // Installed before a document is opened, so that a port failure from then on can reach the
    // user.
    CMidiPorts::SetFailureHandler(&ShowMidiFailure);
}

// Success is judged by whether a main window exists, not by the shell command's result alone.
// Without arguments the parsed command is a new file, which gives the default project.
bool CMainApp::OpenFirstDocument() {
    CCommandLineInfo info;
    ParseCommandLine(info);
    if (ProcessShellCommand(info) && m_pMainWnd != nullptr)
        return true;
    // A file that does not open has told the user why; the default project takes its place rather
    // than the program ending.
    if (m_pMainWnd == nullptr && info.m_nShellCommand == CCommandLineInfo::FileOpen)
        OnFileNew();
    // A file that failed to open still counts as a successful start once OnFileNew has made the
    // window. Any other command that leaves no window makes InitInstance return FALSE.
    return m_pMainWnd != nullptr;
}

// The page's client area has a fixed size, so on a low screen only the bars around it can give
// way. With a work area 720 high and a window 760 high, the status bar is hidden and the window
// fitted again; at equal heights nothing changes.
void CMainApp::FitToWorkArea() {
    CRect workArea;
    if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0))
        return;
    CRect window;
    m_pMainWnd->GetWindowRect(&window);
    if (workArea.Height() >= window.Height())
        return;
    if (auto* frame = GetWorkstationFrame())
        frame->ShowStatusBar(false);
    // Sent rather than posted, so the frame has refitted itself before InitInstance goes on to
    // show the window.
    m_pMainWnd->SendMessage(WM_COMMAND, ID_OPTIMUM_WINDOW_SIZE);
}

// The engine starts here, after InitInstance has shown the window, so audio start-up does not
// delay it. Without a document the loop still runs, only without an engine.
int CMainApp::Run() {
    if (g_pMainDoc != nullptr)
        StartWorkstationEngine(g_pMainDoc->GetProject());
    return CApplication::Run();
}

// Both calls run on every idle pass, whatever lCount is. The framework's answer is returned
// unchanged, so they never ask for further idle passes themselves.
BOOL CMainApp::OnIdle(LONG lCount) {
    const BOOL bMore = CApplication::OnIdle(lCount);
    UpdateSequencerTimer();
    ReportLostAudioDevice();
    return bMore;
}

// The shutdown does nothing when nothing runs, so this call has no effect after the document's
// own.
int CMainApp::ExitInstance() {
    // Normally the document has done this; a start that ended early has not.
    ShutdownWorkstationEngine();
    return CApplication::ExitInstance();
}

void CMainApp::ShutdownEngine() {
    ShutdownWorkstationEngine();
}

// --- Commands ---

const CCmdMap* CMainApp::GetCmdMap() const {
    // Built once, on the first call. Range ends are inclusive, hence the - 1: a count of 8 would
    // cover FIRST to FIRST + 7. The wave, primary and secondary streamer ranges share one handler
    // pair, which has only the command id to tell them apart. A new device range needs both a
    // command and an update entry.
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(ID_PANIC, &CMainApp::OnPanic),
        CmdEntry::Command(ID_RESET_CONTROLS, &CMainApp::OnResetControls),
        CmdEntry::Command(ID_TRANSPORT_STOP, &CMainApp::OnStop),
        CmdEntry::UpdateUI(ID_TRANSPORT_STOP, &CMainApp::OnUpdateStop),
        CmdEntry::Command(ID_TRANSPORT_PLAY, &CMainApp::OnPlay),
        CmdEntry::UpdateUI(ID_TRANSPORT_PLAY, &CMainApp::OnUpdatePlay),
        CmdEntry::Command(ID_TRANSPORT_RECORD, &CMainApp::OnRecord),
        CmdEntry::UpdateUI(ID_TRANSPORT_RECORD, &CMainApp::OnUpdateRecord),
        CmdEntry::Command(ID_STEP_RECORDING, &CMainApp::OnStepRecording),
        CmdEntry::UpdateUI(ID_STEP_RECORDING, &CMainApp::OnUpdateStepRecording),
        CmdEntry::Command(ID_TRANSPORT_PAUSE, &CMainApp::OnPause),
        CmdEntry::UpdateUI(ID_TRANSPORT_PAUSE, &CMainApp::OnUpdatePause),
        CmdEntry::Command(ID_TRANSPORT_BACKWARD, &CMainApp::OnBackward),
        CmdEntry::Command(ID_TRANSPORT_FORWARD, &CMainApp::OnForward),
        CmdEntry::Command(ID_USER_MANUAL, &CMainApp::OnUserManual),
        CmdEntry::Command(ID_FILE_SEND_MAIL, &CMainApp::OnFileSendMail),
        CmdEntry::UpdateUI(ID_FILE_SEND_MAIL, &CMainApp::OnUpdateFileSendMail),
        CmdEntry::CommandRange(ID_MIDI_INPUT_FIRST, ID_MIDI_INPUT_FIRST + kChoosableDevices - 1,
                               &CMainApp::OnMidiInput),
        CmdEntry::UpdateUIRange(ID_MIDI_INPUT_FIRST, ID_MIDI_INPUT_FIRST + kChoosableDevices - 1,
                                &CMainApp::OnUpdateMidiInput),
        CmdEntry::Command(ID_MIDI_INPUT_NONE, &CMainApp::OnMidiInputNone),
        CmdEntry::UpdateUI(ID_MIDI_INPUT_NONE, &CMainApp::OnUpdateMidiInputNone),
        CmdEntry::CommandRange(ID_MIDI_OUTPUT_FIRST, ID_MIDI_OUTPUT_FIRST + kChoosableDevices - 1,
                               &CMainApp::OnMidiOutput),
        CmdEntry::UpdateUIRange(ID_MIDI_OUTPUT_FIRST, ID_MIDI_OUTPUT_FIRST + kChoosableDevices - 1,
                                &CMainApp::OnUpdateMidiOutput),
        CmdEntry::Command(ID_MIDI_OUTPUT_NONE, &CMainApp::OnMidiOutputNone),
        CmdEntry::UpdateUI(ID_MIDI_OUTPUT_NONE, &CMainApp::OnUpdateMidiOutputNone),
        CmdEntry::CommandRange(ID_WAVE_STREAMER_FIRST, ID_WAVE_STREAMER_FIRST + kChoosableDevices - 1,
                               &CMainApp::OnStreamer),
        CmdEntry::UpdateUIRange(ID_WAVE_STREAMER_FIRST, ID_WAVE_STREAMER_FIRST + kChoosableDevices - 1,
                                &CMainApp::OnUpdateStreamer),
        CmdEntry::CommandRange(ID_PRIMARY_STREAMER_FIRST, ID_PRIMARY_STREAMER_FIRST + kChoosableDevices - 1,
                               &CMainApp::OnStreamer),
        CmdEntry::UpdateUIRange(ID_PRIMARY_STREAMER_FIRST, ID_PRIMARY_STREAMER_FIRST + kChoosableDevices - 1,
                                &CMainApp::OnUpdateStreamer),
        CmdEntry::CommandRange(ID_SECONDARY_STREAMER_FIRST,
                               ID_SECONDARY_STREAMER_FIRST + kChoosableDevices - 1, &CMainApp::OnStreamer),
        CmdEntry::UpdateUIRange(ID_SECONDARY_STREAMER_FIRST,
                                ID_SECONDARY_STREAMER_FIRST + kChoosableDevices - 1,
                                &CMainApp::OnUpdateStreamer),
        CmdEntry::CommandRange(ID_SAMPLE_RATE_FIRST, ID_SAMPLE_RATE_LAST, &CMainApp::OnSampleRate),
        CmdEntry::Command(ID_BUFFER_SIZE, &CMainApp::OnBufferSize),
        CmdEntry::Command(ID_OPTIONS, &CMainApp::OnOptions),
        CmdEntry::UpdateUIRange(ID_SAMPLE_RATE_FIRST, ID_SAMPLE_RATE_LAST, &CMainApp::OnUpdateSampleRate),
    };
    // Linked to the base class's map, so ids not listed here can still be found among
    // CApplication's commands.
    static const CCmdMap kMap{CApplication::GetCmdMap(), kEntries};
    return &kMap;
}
