/*
 * Passes change reports from data objects to the registered document and moves a record's flag
 * word through an archive. The document is looked up at each call, so objects keep no pointer to
 * it.
 */
#include "framework/base/object_ex.h"

#include "platform/base/archive.h"

IMPLEMENT_DYNCREATE(CObjectEx, CObject)
IMPLEMENT_DYNCREATE(CObjectNotify, CObjectEx)
IMPLEMENT_DYNCREATE(CObjectRecord, CObjectNotify)

void CObjectEx::Serialize(CArchive&) {}

IDocumentLink* CObjectNotify::GetDocument() {
    return GetDocumentLink();
}

void CObjectNotify::SetDocumentModified() {
    if (IDocumentLink* pDocument = GetDocument())
        pDocument->SetModifiedFlag(true);
}

void CObjectNotify::UpdateAllViews(int nHint, CObject* pObject, bool bSetModified) {
    IDocumentLink* pDocument = GetDocument();
    if (pDocument == nullptr)
        return;
    // Marked first, so the synchronous view update runs after it.
    if (bSetModified)
        pDocument->SetModifiedFlag(true);
    pDocument->UpdateAllViews(nHint, pObject != nullptr ? pObject : this);
}

void CObjectRecord::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dwFlags;
        return;
    }
    // Read into a local, so a read that throws leaves the old flags.
    DWORD dwFlags = 0;
    ar >> dwFlags;
    m_dwFlags = dwFlags;
}

bool SetFlagBits(DWORD& dwFlags, DWORD dwMask, bool bSet) {
    // Setting mask 0x201 in 0x130 gives 0x331 and true; repeating it gives false.
    const DWORD dwNew = bSet ? (dwFlags | dwMask) : (dwFlags & ~dwMask);
    if (dwNew == dwFlags)
        return false;
    dwFlags = dwNew;
    return true;
}
