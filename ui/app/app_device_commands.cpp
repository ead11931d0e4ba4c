// The application's device and sample-rate commands: the MIDI ports, the audio streamer and its rate.

#include "engine/midi/midi_ports.h"
#include "engine/sequencer/sequencer_player.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/cursor.h"
#include "ui/app/audio_config_commands.h"
#include "ui/app/devices_menu.h"
#include "ui/app/engine_lifetime.h"
#include "ui/app/engine_startup.h"
#include "ui/app/main_app.h"
#include "ui/dialogs/dlg_buffersize.h"

namespace {

// The closed marker becomes -1, which equals no menu index, since those count from 0. One value
// then serves both the device entries and the "none" entry, which tests for a negative number.
int OpenDeviceNumber(DWORD dwNumber) {
    return dwNumber == kMidiDeviceClosed ? -1 : static_cast<int>(dwNumber);
}

int OpenInputNumber() {
    return OpenDeviceNumber(g_MidiDevices.GetInput().GetDeviceNumber());
}

int OpenOutputNumber() {
    return OpenDeviceNumber(g_MidiDevices.GetOutput().GetDeviceNumber());
}

} // namespace

void CMainApp::OnMidiInput(UINT nID) {
    // The offset from the first id is the device number: 55102 opens input 2.
    g_MidiDevices.OpenInput(static_cast<int>(nID - ID_MIDI_INPUT_FIRST));
}

void CMainApp::OnUpdateMidiInput(CCmdUI* pCmdUI) {
    // The mark is read from the port each time and not remembered from the last command, so a port
    // that is not open gets no mark.
    pCmdUI->SetCheck(OpenInputNumber() == static_cast<int>(pCmdUI->m_nID - ID_MIDI_INPUT_FIRST) ? 1 : 0);
}

void CMainApp::OnMidiInputNone() {
    g_MidiDevices.CloseInput();
}

void CMainApp::OnUpdateMidiInputNone(CCmdUI* pCmdUI) {
    // Checked whenever no input is open, whether it was closed by command or never opened.
    pCmdUI->SetCheck(OpenInputNumber() < 0 ? 1 : 0);
}

void CMainApp::OnMidiOutput(UINT nID) {
    g_MidiDevices.OpenOutput(static_cast<int>(nID - ID_MIDI_OUTPUT_FIRST));
}

void CMainApp::OnUpdateMidiOutput(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(OpenOutputNumber() == static_cast<int>(pCmdUI->m_nID - ID_MIDI_OUTPUT_FIRST) ? 1 : 0);
}

void CMainApp::OnMidiOutputNone() {
    g_MidiDevices.CloseOutput();
}

void CMainApp::OnUpdateMidiOutputNone(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(OpenOutputNumber() < 0 ? 1 : 0);
}

void CMainApp::OnStreamer(UINT nID) {
    // The new configuration builds on the one asked for, not on what the engine runs, so rate and
    // buffer size survive a streamer that failed to start. An id outside the streamer ranges
    // changes nothing.
    tagAudioStreamerConfig next;
    if (!MakeStreamerConfig(GetRequestedAudioConfig(), nID, &next))
        return;
    // The object lives to the end of the method, so the wait cursor covers the whole restart of
    // the audio.
    CWaitCursor wait;
    RequestAudioConfig(next);
}

void CMainApp::OnUpdateStreamer(CCmdUI* pCmdUI) {
    // The marks follow what was asked for, also when that streamer failed to start.
    pCmdUI->SetCheck(IsStreamerOfConfig(GetRequestedAudioConfig(), pCmdUI->m_nID) ? 1 : 0);
}

void CMainApp::OnSampleRate(UINT nID) {
    tagAudioStreamerConfig next;
    if (!MakeSampleRateConfig(GetRequestedAudioConfig(), nID, &next))
        return;
    CWaitCursor wait;
    RequestAudioConfig(next);
    // The player's timing and end position are worked out again after the request, when the new
    // rate is in place; StartWorkstationEngine keeps the same order. The player is null before the
    // start and after shutdown.
    if (GetRunningPlayer() != nullptr) {
        GetRunningPlayer()->UpdateTiming();
        GetRunningPlayer()->UpdateEndPosition();
    }
}

void CMainApp::OnUpdateSampleRate(CCmdUI* pCmdUI) {
    // Follows the rate asked for: with 44100 requested, command 40402 is the one marked.
    pCmdUI->SetCheck(GetRequestedAudioConfig().dwSampleRate == GetSampleRateOfCommand(pCmdUI->m_nID) ? 1 : 0);
}

void CMainApp::OnBufferSize() {
    // A copy, because GetRequestedAudioConfig returns a reference to the stored value, which
    // another request could change while the dialog is open.
    const tagAudioStreamerConfig current = GetRequestedAudioConfig();
    CDlgBuffersize dialog(current, m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    RequestAudioConfig(MakeBufferSizeConfig(current, dialog.GetBufferFrames()));
}
