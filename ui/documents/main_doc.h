#pragma once
// CMainDoc: the workstation's one document. It owns the project (the seven data objects and the global
// MIDI channel), reads and writes it as the project file (".qv7"), starts every new document from the
// default project, and carries the File menu's Last Version, Import and Export commands.
//
// - New: everything reset, then the default project (the "Default Project" setting) read whole; a
//   missing file leaves the reset project, a damaged one gives it too and says so (once). The
//   document stays untitled, so Save never overwrites the default project.
// - Open: a file that cannot be opened is reported and changes nothing. Once it opens, the document is
//   modified while it loads: a load that fails leaves the reset project, reports "Unexpected file
//   format." or "Failed to open document.", and stays modified, so that the template starts a fresh
//   document in its place. A load that succeeds replaces every object at once and reschedules the player.
// - Save, Save As, Send Mail: the project file, written through a temporary file renamed over the old.
// - The frame's title is refreshed whenever the modified flag changes, so its " *" comes and goes.
//
// The engine and the player that play the project are the application's (engine_lifetime.h); the
// destructor ends them before the project's objects go. UI thread only.

#include "framework/app/document_ex.h"
#include "model/exchange_file.h"
#include "model/project.h"
#include "ui/pages/base/page_document.h"

#include <memory>

// "Would you like to reload the last stored version of the current project?"
extern const char* const g_pszAskLastVersion;

class CMainDoc : public CDocumentEx, public IProjectDocument {
    DECLARE_DYNCREATE(CMainDoc)
public:
    // The project with every object at its defaults and the global channel of the "Global Midi
    // Channel" setting. The first document made becomes g_pMainDoc and opens the drumkit wave archive
    // ("Drumkit Wave Archive") and the MIDI ports ("Midi Output", "Midi Input").
    CMainDoc();
    // When this is g_pMainDoc: stores the open MIDI ports' device numbers (-1 for none) under "Midi
    // Input" and "Midi Output", then ends the MIDI input, the engine and the player
    // (GetEngineLifetime().Shutdown()). Then the objects go in reverse order of creation and
    // g_pMainDoc is cleared.
    ~CMainDoc() override;

    // What the page views show.
    CProject& GetProject() override { return *m_pProject; }
    CWaveBank& GetWaveBank() { return m_pProject->GetWaveBank(); }
    CTimbreBank& GetTimbreBank() { return m_pProject->GetTimbreBank(); }
    CPerformanceBank& GetPerformanceBank() { return m_pProject->GetPerformanceBank(); }
    CDrumkit& GetDrumkit() { return m_pProject->GetDrumkit(); }
    CPatternBank& GetPatternBank() { return m_pProject->GetPatternBank(); }
    CSong& GetSong() { return m_pProject->GetSong(); }
    CSliderTracks& GetSliderTracks() { return m_pProject->GetSliderTracks(); }

    // -1..15; -1 is none. The setter refuses other values and marks the document modified.
    int GetGlobalChannel() const { return m_pProject->GetGlobalChannel(); }
    bool SetGlobalChannel(int nChannel) { return m_pProject->SetGlobalChannel(nChannel); }

    // Storing: the project file. Loading: the whole file is read and checked before it replaces the
    // project (the archive's error passes through and nothing has changed then).
    void Serialize(CArchive& ar) override;
    // Stores the flag and refreshes the frames' titles when it changed.
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // Stops the player and resets every object (the setting's global channel); the player is
    // rescheduled.
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnSaveDocument(const char* lpszPathName) override;

    // The Import and Export entries of one type: the file dialog, then the file. An import that
    // succeeds marks the project modified. False when cancelled or failed (the user was told).
    bool ImportExchange(EExchangeType type);
    bool ExportExchange(EExchangeType type);

    const CCmdMap* GetCmdMap() const override;
    void OnFileImport(UINT nID);
    void OnFileExport(UINT nID);
    // Asks first; on Yes the file is read again (CDocumentEx::OnLastVersion).
    void OnFileLastVersion();

private:
    void RefreshTitle();

    std::unique_ptr<CProject> m_pProject;
    // A damaged default project is reported at the first New only.
    bool m_bDefaultProjectReported = false;
};

// The program's document: the first CMainDoc made, null before it and after its destructor.
extern CMainDoc* g_pMainDoc;
