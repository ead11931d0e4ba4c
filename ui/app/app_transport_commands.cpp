// The application's transport, voice, help and mail commands.

#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"
#include "platform/shell/program_paths.h"
#include "platform/shell/shell.h"
#include "platform/ui/app.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/cursor.h"
#include "platform/ui/document.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/message_box.h"
#include "platform/ui/view.h"
#include "ui/app/engine_lifetime.h"
#include "ui/app/engine_startup.h"
#include "ui/app/mail_copy.h"
#include "ui/app/main_app.h"
#include "ui/app/window_messages.h"
#include "ui/app/workstation_globals.h"
#include "ui/dialogs/dlg_options.h"
#include "ui/documents/main_doc.h"

namespace {

constexpr const char* kUserManualFileName = "qv7manual.pdf";
constexpr const char* kUserManualFailed = "The User Manual cannot be shown.";

CFrameWnd* MainFrame() {
    CWnd* main = AfxGetMainWnd();
    // The main window can be null or of another class, so its type is checked before the cast;
    // callers get null in both cases and must test for it.
    return main != nullptr && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(main)
                                                                       : nullptr;
}

// After a transport change the page shows the new state, as if its sequencer panel had been clicked.
template <class Operation> void RunTransport(Operation operation) {
    CSequencerPlayer* player = GetRunningPlayer();
    // Without a running player, or when the operation returns false, the command ends here and
    // neither the timer nor the page is touched.
    if (player == nullptr || !operation(*player))
        return;
    // The operation may have started or stopped the sequencer clock, so the timer is matched to it
    // before the page is told.
    UpdateSequencerTimer();
    CFrameWnd* frame = MainFrame();
    // SendMessage returns only after the view has handled the click. With no frame or no active
    // view the transport change still stands and only the page update is left out.
    if (CView* view = frame != nullptr ? frame->GetActiveView() : nullptr)
        view->SendMessage(UWM_BUTTON_CLICK, kSequencerPanelId, 0);
}

// Marks a command when the flag has the wanted state; bSet false asks for a clear flag.
void CheckPlayerFlag(CCmdUI* pCmdUI, DWORD dwFlag, bool bSet) {
    const CSequencerPlayer* player = GetRunningPlayer();
    const bool bIsSet = player != nullptr && player->IsFlagSet(dwFlag);
    // A missing player counts as a clear flag, so without one Stop is marked while Play, Record
    // and Pause are not.
    pCmdUI->SetCheck(bIsSet == bSet ? 1 : 0);
}

} // namespace

void CMainApp::OnPanic() {
    // Goes straight to the engine without RunTransport, so the sequencer's state, its timer and
    // the page stay as they are.
    if (CSynthEngine* engine = GetRunningEngine())
        engine->AllVoicesOff();
}

void CMainApp::OnResetControls() {
    if (CSynthEngine* engine = GetRunningEngine())
        engine->ResetControllers();
}

void CMainApp::OnStop() {
    // No rewind asked for: a second stop rewinds by itself.
    RunTransport([](CSequencerPlayer& player) { return player.Stop(false); });
}

void CMainApp::OnUpdateStop(CCmdUI* pCmdUI) {
    // Tests the same flag as OnUpdatePlay with the opposite state, so one of Stop and Play is
    // marked and not both.
    CheckPlayerFlag(pCmdUI, kSeqActive, false);
}

void CMainApp::OnPlay() {
    RunTransport([](CSequencerPlayer& player) { return player.Play(false); });
}

void CMainApp::OnUpdatePlay(CCmdUI* pCmdUI) {
    CheckPlayerFlag(pCmdUI, kSeqActive, true);
}

void CMainApp::OnRecord() {
    RunTransport([](CSequencerPlayer& player) { return player.Record(); });
}

void CMainApp::OnUpdateRecord(CCmdUI* pCmdUI) {
    CheckPlayerFlag(pCmdUI, kSeqRecording, true);
}

void CMainApp::OnStepRecording() {
    // Sent and not posted, so the page command has been handled before step recording starts, and
    // the click from RunTransport goes to the view that is active after it.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_COMMAND, ID_PAGE_SEQUENCER);
    RunTransport([](CSequencerPlayer& player) { return player.StartStepRecording(); });
}

void CMainApp::OnUpdateStepRecording(CCmdUI* pCmdUI) {
    // Step recording has its own flag, apart from kSeqRecording, so its mark does not depend on
    // that of OnRecord.
    CheckPlayerFlag(pCmdUI, kSeqStepRecording, true);
}

void CMainApp::OnPause() {
    RunTransport([](CSequencerPlayer& player) { return player.Pause(); });
}

void CMainApp::OnUpdatePause(CCmdUI* pCmdUI) {
    CheckPlayerFlag(pCmdUI, kSeqPaused, true);
}

void CMainApp::OnBackward() {
    RunTransport([](CSequencerPlayer& player) { return player.Backward(); });
}

void CMainApp::OnForward() {
    RunTransport([](CSequencerPlayer& player) { return player.Forward(); });
}

void CMainApp::OnUserManual() {
    CWaitCursor wait;
    const CString path = FindProgramDataFile(kUserManualFileName);
    // A false result brings up the same message whatever the cause, so the user is not left with a
    // command that seems to do nothing.
    if (!ShellOpenDocument(path))
        AfxMessageBox(kUserManualFailed, MB_OK | MB_ICONEXCLAMATION);
}

void CMainApp::OnFileSendMail() {
    CFrameWnd* frame = MainFrame();
    // The active document is looked up at the time of the command; without a frame or a document
    // nothing is sent.
    if (CDocument* document = frame != nullptr ? frame->GetActiveDocument() : nullptr)
        SendDocumentByMail(*document);
}

void CMainApp::OnUpdateFileSendMail(CCmdUI* pCmdUI) {
    // Availability is asked again on each update, so the menu entry follows it without a restart.
    pCmdUI->Enable(IsMailAvailable());
}

void CMainApp::OnOptions() {
    // The dialog takes the project by reference and needs a document for its name, so both are
    // looked up first and the command ends when either is missing.
    CProject* project = (g_pMainDoc != nullptr ? &g_pMainDoc->GetProject() : nullptr);
    CFrameWnd* frame = MainFrame();
    CDocument* document = frame != nullptr ? frame->GetActiveDocument() : nullptr;
    if (project == nullptr || document == nullptr)
        return;
    // A document that was never saved has no path, so its title stands in.
    const CString current =
        document->GetPathName().IsEmpty() ? document->GetTitle() : document->GetPathName();
    // The pages show feedback; until they exist there is nothing to clear on the page.
    CDlgOptions dialog(*project, current, nullptr, m_pMainWnd);
    // The result is not used: nothing here depends on how the dialog was closed.
    dialog.DoModal();
}
