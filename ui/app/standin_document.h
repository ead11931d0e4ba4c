#pragma once
// A stand-in for the workstation's main document until the real one joins: it owns the project, opens
// the drumkit wave archive and the MIDI ports named in the settings, loads the default project for a
// new document and reads and writes project files. Its destructor closes the MIDI ports (the input
// thread ends) and then shuts the engine down, the order the real document keeps.

#include "framework/app/document_ex.h"
#include "ui/pages/base/page_document.h"

class CProject;

class CStandInDocument : public CDocumentEx, public IProjectDocument {
    DECLARE_DYNCREATE(CStandInDocument)
public:
    CStandInDocument();
    ~CStandInDocument() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnSaveDocument(const char* lpszPathName) override;
    void Serialize(CArchive& ar) override;

    CProject& GetProject() override { return *m_pProject; }

private:
    struct tagParts;
    tagParts* m_pParts = nullptr;
    CProject* m_pProject = nullptr;
};

// The project of the live document; null while there is none.
CProject* GetWorkstationProject();
