#pragma once
// The 16 bytes every document file of the system starts with: three four-character signatures that
// name the file family, the product and the document type, then the format version. The document base
// holds one and runs it before the derived document reads or writes its body; the project and exchange
// files use it directly.

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CArchive;

class CDocumentHeader {
public:
    // Bytes of the header in a file.
    static constexpr int kSize = 16;

    // Every signature and both versions zero.
    CDocumentHeader() = default;
    CDocumentHeader(const CString& signature1, const CString& signature2, const CString& signature3,
                    DWORD dwCurrentVersion);

    // At most the first four bytes of the text; a shorter text leaves zero bytes behind it, so "QV7"
    // becomes 'Q', 'V', '7', 0.
    void SetSignature1(const CString& text) { m_dwSignature[0] = PackSignature(text); }
    void SetSignature2(const CString& text) { m_dwSignature[1] = PackSignature(text); }
    void SetSignature3(const CString& text) { m_dwSignature[2] = PackSignature(text); }
    // The format version this program writes and the highest it accepts.
    void SetCurrentVersion(DWORD dwVersion) { m_dwCurrentVersion = dwVersion; }

    // Signature n (1..3) as the little-endian word the file holds.
    DWORD GetSignature(int n) const { return m_dwSignature[n - 1]; }
    DWORD GetCurrentVersion() const { return m_dwCurrentVersion; }
    // The version read from the last file, a refused newer one included.
    DWORD GetLoadedVersion() const { return m_dwLoadedVersion; }

    // Storing writes the three signatures and the current version. Loading checks them in file order:
    // a signature that differs raises CArchiveException(badIndex) before anything after it is read, a
    // version above the current one raises badSchema; an equal or older version is accepted.
    void Serialize(CArchive& ar);

    static DWORD PackSignature(const CString& text);

private:
    DWORD m_dwSignature[3] = {};
    DWORD m_dwCurrentVersion = 0;
    DWORD m_dwLoadedVersion = 0;
};
