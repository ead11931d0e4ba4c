#pragma once
// Dialogs that edit several values of one object work on a copy and write it back on OK. The copy's
// setters check ranges as the real object's do, but they would also mark the open project modified;
// while a CWorkingCopyEdit lives they tell no document, so a cancelled dialog leaves the project as it
// was.

#include "framework/base/document_link.h"

class CWorkingCopyEdit {
public:
    CWorkingCopyEdit() : m_pDocument(GetDocumentLink()) { SetDocumentLink(nullptr); }
    ~CWorkingCopyEdit() { SetDocumentLink(m_pDocument); }
    CWorkingCopyEdit(const CWorkingCopyEdit&) = delete;
    CWorkingCopyEdit& operator=(const CWorkingCopyEdit&) = delete;

private:
    IDocumentLink* m_pDocument = nullptr;
};
