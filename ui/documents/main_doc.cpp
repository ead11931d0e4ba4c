#include "ui/documents/main_doc.h"

#include "engine/midi/midi_ports.h"
#include "engine/sequencer/sequencer_player.h"
#include "model/project_file.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/ui/app.h"
#include "platform/ui/cursor.h"
#include "platform/ui/message_box.h"
#include "ui/app/engine_lifetime.h"
#include "ui/documents/drumkit_archive.h"
#include "ui/documents/exchange_commands.h"
#include "ui/settings/app_settings.h"

const char* const g_pszAskLastVersion =
    "Would you like to reload the last stored version of the current project?";

CMainDoc* g_pMainDoc = nullptr;

IMPLEMENT_DYNCREATE(CMainDoc, CDocumentEx)

namespace {

// What is sounding stops before the objects it plays are replaced.
void StopRunningPlayer() {
    if (CSequencerPlayer* pPlayer = GetRunningPlayer())
        pPlayer->Stop(false);
}

// The device number of an open port, -1 for a closed one.
int StoredDeviceNumber(const CMidiEndpoint& port) {
    return port.IsReady() ? static_cast<int>(port.GetDeviceNumber()) : -1;
}

} // namespace

CMainDoc::CMainDoc() {
    CString type(g_pszProjectExtension);
    type.MakeUpper();
    SetSignature1(g_pszDocumentFamily);
    SetSignature2(g_pszDocumentProduct);
    SetSignature3(type);
    SetCurrentVersion(kDocumentFormatVersion);
    m_pProject = std::make_unique<CProject>();
    const int nChannel = CAppSettings::GetGlobalMidiChannel();
    if (m_pProject->GetGlobalChannel() != nChannel)
        m_pProject->Reset(nChannel);
    if (g_pMainDoc != nullptr)
        return;
    g_pMainDoc = this;
    // Without the archive the drums are silent, without the ports there is no MIDI; the document works
    // either way (the ports tell the user themselves).
    OpenDrumkitArchive(CAppSettings::GetDrumkitArchivePath());
    g_MidiDevices.Open(CAppSettings::GetMidiOutput(), CAppSettings::GetMidiInput());
}

CMainDoc::~CMainDoc() {
    if (g_pMainDoc == this) {
        CAppSettings::SetMidiInput(StoredDeviceNumber(g_MidiDevices.GetInput()));
        CAppSettings::SetMidiOutput(StoredDeviceNumber(g_MidiDevices.GetOutput()));
        // The audio, MIDI and timer threads read the project's objects: they end before the objects go.
        GetEngineLifetime().Shutdown();
    }
    m_pProject.reset();
    if (g_pMainDoc == this)
        g_pMainDoc = nullptr;
}

void CMainDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_pProject->Store(ar);
        return;
    }
    auto pRecord = std::make_unique<tagProjectRecord>();
    CProject::LoadRecord(ar, *pRecord);
    StopRunningPlayer();
    m_pProject->ApplyRecord(*pRecord);
}

void CMainDoc::SetModifiedFlag(BOOL bModified) {
    const BOOL bBefore = IsModified();
    CDocumentEx::SetModifiedFlag(bModified);
    if (IsModified() != bBefore)
        RefreshTitle();
}

void CMainDoc::RefreshTitle() {
    // Setting the title again shows it, with the modified mark, in the captions of the frames.
    SetTitle(GetTitle());
}

void CMainDoc::DeleteContents() {
    CDocumentEx::DeleteContents();
    StopRunningPlayer();
    m_pProject->Reset(CAppSettings::GetGlobalMidiChannel());
    // Toolbar and menu states follow the emptied project at once.
    if (!GetViews().empty())
        RunIdleProcessing();
}

BOOL CMainDoc::OnNewDocument() {
    CWaitCursor wait;
    if (!CDocumentEx::OnNewDocument())
        return FALSE;
    const tagDocumentResult result = LoadDefaultProject(*m_pProject, CAppSettings::GetDefaultProjectPath(),
                                                        CAppSettings::GetGlobalMidiChannel());
    if (!result.Succeeded() && !m_bDefaultProjectReported) {
        m_bDefaultProjectReported = true;
        ShowDocumentFailure(result.m_pszMessage);
    }
    return TRUE;
}

BOOL CMainDoc::OnOpenDocument(const char* lpszPathName) {
    {
        // A file that cannot be opened at all changes nothing.
        CFile file;
        if (!lpszPathName || !file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite)) {
            ShowDocumentFailure(g_pszFailedToOpenDocument);
            return FALSE;
        }
    }
    CWaitCursor wait;
    StopRunningPlayer();
    // Modified while it loads: a load that fails leaves the reset project, which is no longer what the
    // file holds, and the template then starts a fresh document.
    SetModifiedFlag(TRUE);
    const tagDocumentResult result =
        OpenProjectFile(*m_pProject, lpszPathName, CAppSettings::GetGlobalMidiChannel());
    if (!result.Succeeded()) {
        ShowDocumentFailure(result.m_pszMessage);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CMainDoc::OnSaveDocument(const char* lpszPathName) {
    tagDocumentResult result{g_pszFailedToSaveDocument};
    if (lpszPathName && *lpszPathName) {
        CWaitCursor wait;
        result = SaveProjectFile(*m_pProject, lpszPathName);
    }
    if (!result.Succeeded()) {
        ShowDocumentFailure(result.m_pszMessage);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

bool CMainDoc::ImportExchange(EExchangeType type) {
    if (!ImportExchangeWithDialog(*m_pProject, type, AfxGetMainWnd()))
        return false;
    // The model marks the active document; this one may be shown by no frame yet.
    SetModifiedFlag(TRUE);
    return true;
}

bool CMainDoc::ExportExchange(EExchangeType type) {
    return ExportExchangeWithDialog(*m_pProject, type, AfxGetMainWnd());
}

const CCmdMap* CMainDoc::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::CommandRange(ID_FILE_IMPORT_FIRST, ID_FILE_IMPORT_LAST, &CMainDoc::OnFileImport),
        CmdEntry::CommandRange(ID_FILE_EXPORT_FIRST, ID_FILE_EXPORT_LAST, &CMainDoc::OnFileExport),
        CmdEntry::Command(ID_FILE_LAST_VERSION, &CMainDoc::OnFileLastVersion),
    };
    static const CCmdMap kMap{CDocumentEx::GetCmdMap(), kEntries};
    return &kMap;
}

void CMainDoc::OnFileImport(UINT nID) {
    EExchangeType type;
    if (FindImportType(nID, type))
        ImportExchange(type);
}

void CMainDoc::OnFileExport(UINT nID) {
    EExchangeType type;
    if (FindExportType(nID, type))
        ExportExchange(type);
}

void CMainDoc::OnFileLastVersion() {
    if (AfxMessageBox(g_pszAskLastVersion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    OnLastVersion();
    RefreshTitle();
}
