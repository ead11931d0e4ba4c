#include "model/name.h"

#include "platform/base/archive.h"

IMPLEMENT_DYNCREATE(CName, CObjectRecord)

void CName::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CObjectRecord::Serialize(ar);
        ar << m_strName;
        return;
    }
    // Both fields are read before either is replaced, so a short file leaves the record as it was.
    CObjectRecord loaded;
    loaded.Serialize(ar);
    CString name;
    ar >> name;
    m_dwFlags = loaded.GetFlagWord();
    m_strName = name;
}

bool CName::SetName(const CString& name) {
    if (name == m_strName)
        return false;
    m_strName = name;
    SetDocumentModified();
    return true;
}
