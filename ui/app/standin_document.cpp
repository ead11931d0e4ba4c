/*
 * Ties one project and one drumkit wave archive to the life of a document and connects them to the
 * rest of the program. The constructor hands the archive to the drum voices and the pages and
 * opens the MIDI ports; the destructor takes all of this back. New, open and save go through
 * project file functions that return a tagDocumentResult, and a failed one ends in a message box.
 * The first document constructed becomes the live one, through which GetWorkstationProject finds
 * the project.
 */
#include "ui/app/standin_document.h"

#include "devices/wave_archive.h"
#include "engine/drum_wave_source.h"
#include "engine/midi/midi_ports.h"
#include "model/project.h"
#include "model/project_file.h"
#include "platform/ui/message_box.h"
#include "ui/app/engine_startup.h"
#include "ui/pages/base/page_dialogs.h"
#include "ui/settings/app_settings.h"

#include <memory>

IMPLEMENT_DYNCREATE(CStandInDocument, CDocumentEx)

namespace {

// Set by a document constructed while none is live and cleared by that same document's destructor;
// a further document leaves it alone.
CStandInDocument* s_pLiveDocument = nullptr;

// The drum voices read their samples from the drumkit wave archive.
class CArchiveDrumSource final : public IDrumWaveSource {
public:
    explicit CArchiveDrumSource(CWaveArchive& archive) : m_Archive(archive) {}
    int GetWaveIndex(ULONGLONG id) const override { return m_Archive.GetWaveIndex(id); }
    DWORD GetDataSize(int index) const override { return m_Archive.GetDataSize(index); }
    const tWAVEFORMATEX* GetWaveFormat(int index) const override { return m_Archive.GetWaveFormat(index); }
    const BYTE* LoadWave(int index) override { return m_Archive.LoadWave(index); }
    bool ReleaseWave(int index) override { return m_Archive.ReleaseWave(index); }

private:
    CWaveArchive& m_Archive;
};

void ShowResult(const tagDocumentResult& result) {
    if (!result.Succeeded())
        AfxMessageBox(result.m_pszMessage, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// The order of the members matters: source holds a reference to archive, so archive must be built
// before it and destroyed after it.
struct CStandInDocument::tagParts {
    CProject project;
    CWaveArchive archive;
    CArchiveDrumSource source{archive};
};

CStandInDocument::CStandInDocument() {
    SetSignature1(g_pszDocumentFamily);
    SetSignature2(g_pszDocumentProduct);
    SetSignature3("QV7");
    SetCurrentVersion(kDocumentFormatVersion);
    // The calls below give out raw pointers into these parts, so the parts must exist first and
    // stay at one address until the destructor.
    m_pParts = new tagParts;
    m_pProject = &m_pParts->project;
    m_pParts->archive.Open(CAppSettings::GetDrumkitArchivePath());
    SetDrumWaveSource(&m_pParts->source);
    SetPageWaveArchive(&m_pParts->archive);
    g_MidiDevices.Open(CAppSettings::GetMidiOutput(), CAppSettings::GetMidiInput());
    if (s_pLiveDocument == nullptr)
        s_pLiveDocument = this;
}

CStandInDocument::~CStandInDocument() {
    // Only the live document writes the MIDI choice back to the settings, and it asks for the
    // device numbers before the ports are closed.
    if (s_pLiveDocument == this) {
        CAppSettings::SetMidiOutput(g_MidiDevices.GetOutput().GetDeviceNumber());
        CAppSettings::SetMidiInput(g_MidiDevices.GetInput().GetDeviceNumber());
        // The input thread has ended when Close returns; only then may the engine go.
        g_MidiDevices.Close();
        ShutdownWorkstationEngine();
        s_pLiveDocument = nullptr;
    }
    // Both pointers lead into m_pParts, so they are withdrawn before the delete and cannot dangle.
    SetDrumWaveSource(nullptr);
    SetPageWaveArchive(nullptr);
    delete m_pParts;
}

BOOL CStandInDocument::OnNewDocument() {
    if (!CDocumentEx::OnNewDocument())
        return FALSE;
    // A failed load is reported but does not refuse the new document: the function goes on and
    // returns TRUE.
    ShowResult(LoadDefaultProject(*m_pProject, CAppSettings::GetDefaultProjectPath(),
                                  CAppSettings::GetGlobalMidiChannel()));
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CStandInDocument::OnOpenDocument(const char* lpszPathName) {
    const tagDocumentResult result =
        OpenProjectFile(*m_pProject, lpszPathName, CAppSettings::GetGlobalMidiChannel());
    if (!result.Succeeded()) {
        ShowResult(result);
        // A file that opened but did not read whole has reset the project: the template then starts
        // a fresh document in its place.
        SetModifiedFlag(result.m_pszMessage == g_pszUnexpectedFileFormat);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CStandInDocument::OnSaveDocument(const char* lpszPathName) {
    const tagDocumentResult result = SaveProjectFile(*m_pProject, lpszPathName);
    if (!result.Succeeded()) {
        ShowResult(result);
        // The modified flag stays as it was, so changes that did not reach the disk still count as
        // unsaved.
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CStandInDocument::Serialize(CArchive& ar) {
    // Only stores reach here (a mail copy); loads go through OpenProjectFile.
    if (ar.IsStoring())
        m_pProject->Store(ar);
}

// The pointer leads into the live document's parts and must not be kept beyond that document.
CProject* GetWorkstationProject() {
    return s_pLiveDocument != nullptr ? &s_pLiveDocument->GetProject() : nullptr;
}
