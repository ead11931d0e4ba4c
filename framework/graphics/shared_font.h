#pragma once
// CSharedFont: a handle to one font shared by every control with the same face (ignoring case), size,
// style and escapement. The first handle makes the font, the last release deletes it.

#include "platform/base/cstring.h"

class CFont;

class CSharedFont {
public:
    CSharedFont() = default;
    // Create with these values; throws CResourceException when the font cannot be made.
    CSharedFont(const char* pszFace, int nPoints, bool bBold, bool bItalic, bool bUnderline, int nEscapement);
    // Releases the share. A destructor cannot report a failure, so it never throws.
    virtual ~CSharedFont();
    CSharedFont(const CSharedFont&) = delete;
    CSharedFont& operator=(const CSharedFont&) = delete;

    // Releases the current share, then shares (or makes) the font; false when it cannot be made.
    bool Create(const char* pszFace, int nPoints, bool bBold, bool bItalic, bool bUnderline, int nEscapement);
    // Leaves the share; true for a handle that shares nothing.
    virtual bool Release();

    bool IsAttached() const { return m_pEntry != nullptr; }
    CFont* GetFont() const;
    const CString& GetFace() const { return m_strFace; }
    int GetSize() const { return m_nSize; }
    int GetStyle() const { return m_nStyle; } // 1 bold, 2 italic, 4 underline
    int GetEscapement() const { return m_nEscapement; }

    // How many distinct fonts exist, and how many handles share the font of this handle (for tests).
    static int GetFontCount();
    int GetShareCount() const;

    struct CEntry;

private:
    CEntry* m_pEntry = nullptr;
    CString m_strFace;
    int m_nSize = 0;
    int m_nStyle = 0;
    int m_nEscapement = 0;
};
