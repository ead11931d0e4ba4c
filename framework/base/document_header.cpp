/*
 * Packs short texts into signature words and writes or checks the file header. Storing and loading
 * must move the same four words in the same order, or files saved here would be refused on
 * loading.
 */
#include "framework/base/document_header.h"

#include "platform/base/archive.h"

#include <algorithm>

CDocumentHeader::CDocumentHeader(const CString& signature1, const CString& signature2,
                                 const CString& signature3, DWORD dwCurrentVersion)
    : m_dwSignature{PackSignature(signature1), PackSignature(signature2), PackSignature(signature3)},
      m_dwCurrentVersion(dwCurrentVersion) {}

DWORD CDocumentHeader::PackSignature(const CString& text) {
    DWORD dwSignature = 0;
    const int nBytes = std::min(text.GetLength(), 4);
    // The first character lands in the lowest byte: "QV7" gives 0x51, 0x56 << 8 and 0x37 << 16,
    // together 0x00375651. The BYTE cast keeps a negative char from spreading sign bits over the
    // higher bytes.
    for (int i = 0; i < nBytes; ++i)
        dwSignature |= static_cast<DWORD>(static_cast<BYTE>(text[i])) << (8 * i);
    return dwSignature;
}

void CDocumentHeader::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dwSignature[0] << m_dwSignature[1] << m_dwSignature[2] << m_dwCurrentVersion;
        return;
    }
    for (const DWORD dwExpected : m_dwSignature) {
        DWORD dwSignature = 0;
        ar >> dwSignature;
        if (dwSignature != dwExpected)
            throw CArchiveException(CArchiveException::badIndex);
    }
    ar >> m_dwLoadedVersion;
    if (m_dwLoadedVersion > m_dwCurrentVersion)
        throw CArchiveException(CArchiveException::badSchema);
}
