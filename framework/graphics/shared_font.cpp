/*
 * Shares fonts between handles through one process-wide list, searched by face, size, style and
 * escapement together. Create leaves the old share, looks for an entry with equal values and makes
 * one only when none matches; Release counts down and deletes the entry with its last share. Each
 * handle keeps its own copy of the values, which Release clears.
 */
#include "framework/graphics/shared_font.h"

#include "framework/base/array_ex.h"
#include "framework/graphics/font_ex.h"
#include "platform/base/exceptions.h"

#include <cassert>

struct CSharedFont::CEntry {
    int nCount = 0;
    CString strFace;
    int nSize = 0;
    int nStyle = 0;
    int nEscapement = 0;
    CFontEx font;
};

namespace {

// Kept until the process ends, as the bitmap list is.
CArrayEx<CSharedFont::CEntry*>& Entries() {
    static auto* pEntries = new CArrayEx<CSharedFont::CEntry*>(64, false);
    return *pEntries;
}

} // namespace

CSharedFont::CSharedFont(const char* pszFace, int nPoints, bool bBold, bool bItalic, bool bUnderline,
                         int nEscapement) {
    // A failed Create leaves no share behind, which matters because the destructor does not run
    // after a throwing constructor.
    if (!Create(pszFace, nPoints, bBold, bItalic, bUnderline, nEscapement)) {
        throw CResourceException("The font could not be created.");
    }
}

CSharedFont::~CSharedFont() {
    const bool bReleased = Release();
    assert(bReleased && "shared font entry missing from its list");
    (void)bReleased;
}

bool CSharedFont::Create(const char* pszFace, int nPoints, bool bBold, bool bItalic, bool bUnderline,
                         int nEscapement) {
    // The current share is already gone when a null face is refused, so a failed call leaves the
    // handle detached.
    if (!Release() || pszFace == nullptr) {
        return false;
    }
    // Each style has its own bit, so sums stay distinct: bold with underline is 1 + 4 = 5.
    const int nStyle = (bBold ? 1 : 0) + (bItalic ? 2 : 0) + (bUnderline ? 4 : 0);
    CEntry* pEntry = nullptr;
    for (CEntry* pCandidate : Entries()) {
        if (pCandidate->strFace.CompareNoCase(pszFace) == 0 && pCandidate->nSize == nPoints &&
            pCandidate->nStyle == nStyle && pCandidate->nEscapement == nEscapement) {
            pEntry = pCandidate;
            break;
        }
    }
    if (pEntry == nullptr) {
        pEntry = new CEntry;
        if (!pEntry->font.Create(pszFace, nPoints, bBold, bItalic, bUnderline, nEscapement)) {
            delete pEntry;
            return false;
        }
        pEntry->strFace = pszFace;
        pEntry->nSize = nPoints;
        pEntry->nStyle = nStyle;
        pEntry->nEscapement = nEscapement;
        if (Entries().Add(pEntry) < 0) {
            delete pEntry;
            return false;
        }
    }
    ++pEntry->nCount;
    m_pEntry = pEntry;
    // The face is spelled as the entry's first handle gave it: after "Arial", a request for
    // "ARIAL" reports "Arial".
    m_strFace = pEntry->strFace;
    m_nSize = pEntry->nSize;
    m_nStyle = pEntry->nStyle;
    m_nEscapement = pEntry->nEscapement;
    return true;
}

bool CSharedFont::Release() {
    if (m_pEntry == nullptr) {
        return true;
    }
    CEntry* pEntry = m_pEntry;
    m_pEntry = nullptr;
    m_strFace.Empty();
    m_nSize = 0;
    m_nStyle = 0;
    m_nEscapement = 0;
    // With two handles the first release stops here at 1; the second reaches 0 and removes the
    // entry.
    if (--pEntry->nCount > 0) {
        return true;
    }
    const int nIndex = Entries().Find(pEntry);
    if (nIndex < 0) {
        return false;
    }
    Entries().RemoveAt(nIndex);
    delete pEntry;
    return true;
}

CFont* CSharedFont::GetFont() const {
    return m_pEntry != nullptr ? &m_pEntry->font : nullptr;
}

int CSharedFont::GetFontCount() {
    return Entries().GetCount();
}

int CSharedFont::GetShareCount() const {
    return m_pEntry != nullptr ? m_pEntry->nCount : 0;
}
