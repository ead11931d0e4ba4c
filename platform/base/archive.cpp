/*
 * Moves values between memory and a CFile through one buffer, in one direction fixed at
 * construction. Integers, floats and string prefixes all pass through WriteLittleEndian or
 * ReadLittleEndian, and these end in Write or ReadExact, where the buffer is handled. While
 * loading, the file position runs ahead of the reader by the unread bytes, which Flush and
 * BytesLeft both correct for. Failures leave as CArchiveException through Throw, and the file's
 * own exceptions pass through. After Close or Abort the archive has no file, and further reads or
 * writes raise an exception.
 */
#include "platform/base/archive.h"

#include "platform/base/codepage.h"
#include "platform/base/file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <string>

namespace {

// These values divide the length prefix into ranges: one byte below 0xFF, then a WORD below
// 0xFFFE, then a DWORD. The WORD 0xFFFE is no length but announces UTF-16 text, so lengths 65534
// and 65535 need the DWORD form.
constexpr BYTE kLongLength = 0xFF;
constexpr WORD kWideMarker = 0xFFFE;
constexpr WORD kLength32 = 0xFFFF;

} // namespace

// Buffer sizes below 16, negative ones included, become 16, so a refill always has room to make
// progress.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_bLoading((nMode & load) != 0), m_bNoFlushOnDelete((nMode & bNoFlushOnDelete) != 0),
      m_nUncaughtAtStart(std::uncaught_exceptions()),
      m_buffer(static_cast<std::size_t>(std::max(nBufSize, 16))) {}

CArchive::~CArchive() {
    // The count is compared with the one at construction rather than with zero, so an archive
    // created while an older exception is unwinding still closes normally.
    if (!m_pFile || (IsStoring() && m_bNoFlushOnDelete) || std::uncaught_exceptions() > m_nUncaughtAtStart)
        return;
    try {
        Close();
    } catch (const CException&) {
        // Nothing can be reported from a destructor; Close is the place to learn about write errors.
    }
}

void CArchive::Flush() {
    if (!m_pFile)
        return;
    if (!m_bLoading) {
        WriteBuffer();
        return;
    }
    // If 4096 bytes were buffered and 100 taken, the file moves back by 3996.
    const std::size_t unread = m_nBufEnd - m_nBufPos;
    m_nBufPos = m_nBufEnd = 0;
    if (unread > 0)
        m_pFile->Seek(-static_cast<LONGLONG>(unread), CFile::current);
}

void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort() {
    m_nBufPos = m_nBufEnd = 0;
    m_pFile = nullptr;
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckUsable(true);
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufPos == m_nBufEnd) {
            // Large reads bypass the buffer once it is empty.
            if (nMax - done >= m_buffer.size()) {
                const UINT n = m_pFile->Read(out + done, nMax - done);
                done += n;
                break;
            }
            FillBuffer();
            if (m_nBufPos == m_nBufEnd)
                break;
        }
        // Whatever is buffered goes out first. With 100 unread bytes in a 4096-byte buffer, a read
        // of 10000 copies those 100 and then fetches 9900 straight from the file.
        const std::size_t n = std::min<std::size_t>(nMax - done, m_nBufEnd - m_nBufPos);
        std::memcpy(out + done, m_buffer.data() + m_nBufPos, n);
        m_nBufPos += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::ReadExact(void* lpBuf, std::size_t nCount) {
    BYTE* out = static_cast<BYTE*>(lpBuf);
    while (nCount > 0) {
        // Read counts in UINT, so a larger size_t request is split into pieces of at most 2^30
        // bytes.
        const UINT chunk = static_cast<UINT>(std::min<std::size_t>(nCount, 1u << 30));
        if (Read(out, chunk) != chunk)
            Throw(CArchiveException::endOfFile);
        out += chunk;
        nCount -= chunk;
    }
}

void CArchive::Write(const void* lpBuf, std::size_t nCount) {
    CheckUsable(false);
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    if (nCount >= m_buffer.size()) {
        // The waiting bytes are older than the new ones and must reach the file first.
        WriteBuffer();
        while (nCount > 0) {
            const UINT chunk = static_cast<UINT>(std::min<std::size_t>(nCount, 1u << 30));
            m_pFile->Write(in, chunk);
            in += chunk;
            nCount -= chunk;
        }
        return;
    }
    // The block is smaller than the buffer here, so it fits once the buffer is emptied. With 4000
    // of 4096 bytes waiting, another 200 first push out the 4000 and then start the buffer afresh.
    if (m_nBufEnd + nCount > m_buffer.size())
        WriteBuffer();
    std::memcpy(m_buffer.data() + m_nBufEnd, in, nCount);
    m_nBufEnd += nCount;
}

void CArchive::EnsureAvailable(ULONGLONG nCount, ULONGLONG nElementSize) {
    CheckUsable(true);
    // Tested by division because the product below could wrap round to a small number and let a
    // huge count pass.
    if (nElementSize != 0 && nCount > std::numeric_limits<ULONGLONG>::max() / nElementSize)
        Throw(CArchiveException::endOfFile);
    if (nCount * nElementSize > BytesLeft())
        Throw(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(float value) {
    return *this << std::bit_cast<std::uint32_t>(value);
}
CArchive& CArchive::operator<<(double value) {
    return *this << std::bit_cast<std::uint64_t>(value);
}

CArchive& CArchive::operator>>(float& value) {
    // Read into a temporary, so value keeps its old content when the data runs out.
    std::uint32_t bits = 0;
    *this >> bits;
    value = std::bit_cast<float>(bits);
    return *this;
}

CArchive& CArchive::operator>>(double& value) {
    std::uint64_t bits = 0;
    *this >> bits;
    value = std::bit_cast<double>(bits);
    return *this;
}

CArchive& CArchive::operator<<(const CString& str) {
    std::string narrow;
    if (Utf8ToWindows1252(str.ToStringView(), narrow)) {
        WriteStringLength(narrow.size());
        Write(narrow.data(), narrow.size());
        return *this;
    }
    // A character outside Windows-1252: the wide form keeps it.
    const std::u16string wide = Utf8ToUtf16(str.ToStringView());
    *this << kLongLength << kWideMarker;
    // The length counts UTF-16 units, not characters, so a surrogate pair counts as two. A lone
    // U+03A9 is stored as FF FE FF 01 A9 03.
    WriteStringLength(wide.size());
    std::vector<BYTE> bytes(wide.size() * 2);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        bytes[2 * i] = static_cast<BYTE>(wide[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<BYTE>(wide[i] >> 8);
    }
    Write(bytes.data(), bytes.size());
    return *this;
}

CArchive& CArchive::operator>>(CString& str) {
    bool bWide = false;
    const ULONGLONG nLength = ReadStringLength(bWide);
    // The length comes from the file, so it is checked against the bytes left before the strings
    // below are sized by it.
    EnsureAvailable(nLength, bWide ? 2 : 1);
    if (!bWide) {
        std::string narrow(static_cast<std::size_t>(nLength), '\0');
        ReadExact(narrow.data(), narrow.size());
        str = CString(Windows1252ToUtf8(narrow));
        return *this;
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(nLength) * 2);
    ReadExact(bytes.data(), bytes.size());
    std::u16string wide(static_cast<std::size_t>(nLength), u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    str = CString(Utf16ToUtf8(wide));
    return *this;
}

// Shifts instead of copying memory, so the host's byte order does not matter: 0x1234 in two bytes
// goes out as 34 12. nBytes may be at most 8.
void CArchive::WriteLittleEndian(ULONGLONG value, std::size_t nBytes) {
    BYTE bytes[8];
    for (std::size_t i = 0; i < nBytes; ++i)
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
    Write(bytes, nBytes);
}

ULONGLONG CArchive::ReadLittleEndian(std::size_t nBytes) {
    BYTE bytes[8];
    ReadExact(bytes, nBytes);
    ULONGLONG value = 0;
    for (std::size_t i = 0; i < nBytes; ++i)
        value |= static_cast<ULONGLONG>(bytes[i]) << (8 * i);
    return value;
}

// Length 254 takes the single byte FE, 255 becomes FF FF 00, and 65534 becomes FF FF FF FE FF 00
// 00.
void CArchive::WriteStringLength(ULONGLONG nLength) {
    if (nLength < kLongLength) {
        *this << static_cast<BYTE>(nLength);
        return;
    }
    *this << kLongLength;
    if (nLength < kWideMarker) {
        *this << static_cast<WORD>(nLength);
        return;
    }
    if (nLength > std::numeric_limits<DWORD>::max())
        Throw(CArchiveException::genericException);
    *this << kLength32 << static_cast<DWORD>(nLength);
}

ULONGLONG CArchive::ReadStringLength(bool& bWide) {
    BYTE b = 0;
    *this >> b;
    if (b < kLongLength)
        return b;
    WORD w = 0;
    *this >> w;
    if (w == kWideMarker) {
        // The wide marker comes once, in front of an ordinary prefix; a second one is malformed.
        if (bWide)
            Throw(CArchiveException::genericException);
        // Set before the recursive call, which uses it to recognise a second marker; the recursion
        // therefore goes one level deep at most.
        bWide = true;
        return ReadStringLength(bWide);
    }
    if (w < kWideMarker)
        return w;
    DWORD d = 0;
    *this >> d;
    return d;
}

void CArchive::CheckUsable(bool bForLoading) const {
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    if (bForLoading && !m_bLoading)
        Throw(CArchiveException::writeOnly);
    if (!bForLoading && m_bLoading)
        Throw(CArchiveException::readOnly);
}

void CArchive::FillBuffer() {
    m_nBufPos = 0;
    m_nBufEnd = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

void CArchive::WriteBuffer() {
    if (m_nBufEnd == 0)
        return;
    const std::size_t n = m_nBufEnd;
    // Emptied before the write, so if the write throws, a later Flush or Close does not send the
    // same bytes again.
    m_nBufEnd = 0;
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
}

ULONGLONG CArchive::BytesLeft() const {
    const ULONGLONG length = m_pFile->GetLength();
    const ULONGLONG position = m_pFile->GetPosition();
    // With a 10000-byte file, 4096 bytes buffered and 100 taken, this is 3996 + 5904 = 9900. A
    // position beyond the end counts as nothing left, where the unsigned subtraction would wrap.
    return (m_nBufEnd - m_nBufPos) + (length > position ? length - position : 0);
}

void CArchive::Throw(int cause) const {
    throw CArchiveException(cause, m_pFile ? m_pFile->GetFilePath() : CString());
}
