/*
 * Implements one file interface twice, over a POSIX descriptor and over a block of memory. The
 * descriptor version checks that it is open, repeats calls that a signal interrupted, and turns
 * errno into a CFileException naming the file. The memory version keeps a position, a length and a
 * capacity over m_pData, which points either into its own vector or at a caller's buffer. Its
 * writes and extensions pass through Reserve, which enforces the read-only and fixed-size rules
 * before memory is touched.
 */
#include "platform/base/file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int ToOpenFlags(UINT nOpenFlags) {
    int flags = O_CLOEXEC;
    // modeRead is zero and cannot be tested, so reading is what remains when neither write bit is
    // set. modeReadWrite wins if both bits are given.
    if (nOpenFlags & CFile::modeReadWrite)
        flags |= O_RDWR;
    else if (nOpenFlags & CFile::modeWrite)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (nOpenFlags & CFile::modeCreate) {
        flags |= O_CREAT;
        // modeNoTruncate matters only together with modeCreate: the pair opens an existing file
        // with its contents kept, or creates a missing one.
        if (!(nOpenFlags & CFile::modeNoTruncate))
            flags |= O_TRUNC;
    }
    return flags;
}

} // namespace

CFile::CFile(const char* lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CFile::~CFile() {
    if (m_hFile >= 0)
        ::close(m_hFile);
}

// The previous file is closed before the new one is tried, so a failed Open leaves the object
// closed. m_hFile and m_strFileName are set only after the last check has passed.
bool CFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError) {
    Abort();
    const CString path(lpszFileName);
    const auto fail = [&](int osError) {
        if (pError)
            *pError = CFileException(CFileException::OsErrorToCause(osError), osError, path);
        return false;
    };
    if (path.IsEmpty())
        return fail(ENOENT);

    int fd = -1;
    do {
        fd = ::open(path, ToOpenFlags(nOpenFlags), 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(errno);

    // Linux opens a folder for reading; reads would then fail with EISDIR, so refuse it here.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        // errno is saved before close can overwrite it. When fstat itself failed, the zeroed info
        // is not a folder, so errno is what gets reported.
        const int osError = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return fail(osError);
    }
    m_hFile = fd;
    m_strFileName = path;
    return true;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    CheckOpen();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    // One read may deliver less than asked, so the loop goes on until the count is reached or read
    // returns 0 at the end of the file. An error after some bytes throws, and the partial count is
    // not returned.
    while (done < nCount) {
        const ssize_t n = ::read(m_hFile, out + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowOsError(errno);
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    CheckOpen();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::write(m_hFile, in + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowOsError(errno);
        // A write that accepts nothing would repeat for ever, so it is reported as a full disk.
        if (n == 0)
            ThrowOsError(ENOSPC);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    CheckOpen();
    // An origin other than begin, current or end becomes -1 and is refused as badSeek.
    const int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0)
        ThrowOsError(EINVAL);
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (pos < 0)
        ThrowOsError(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
    CheckOpen();
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        ThrowOsError(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    CheckOpen();
    struct stat info {};
    if (::fstat(m_hFile, &info) != 0)
        ThrowOsError(errno);
    return static_cast<ULONGLONG>(info.st_size);
}

void CFile::SetLength(ULONGLONG nNewLen) {
    CheckOpen();
    // A larger value would turn negative in the cast to off_t.
    if (nNewLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()))
        ThrowOsError(EFBIG);
    int result = 0;
    do {
        result = ::ftruncate(m_hFile, static_cast<off_t>(nNewLen));
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        ThrowOsError(errno);
}

void CFile::Flush() {
    CheckOpen();
    // fsync gives EINVAL or EROFS for descriptors that cannot be synchronised, such as pipes; that
    // does not count as a failure.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowOsError(errno);
}

void CFile::Close() {
    if (m_hFile < 0)
        return;
    const int fd = m_hFile;
    // Cleared before the call, so the object is already closed if the error below throws.
    m_hFile = -1;
    // The descriptor is gone even when close reports an error, so it is never closed twice.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowOsError(errno);
}

void CFile::Abort() {
    if (m_hFile < 0)
        return;
    ::close(m_hFile);
    m_hFile = -1;
}

CString CFile::GetFileName() const {
    const int slash = m_strFileName.ReverseFind('/');
    // For "/songs/a.mid" the last slash is at index 6 and Mid(7) gives "a.mid"; a path without a
    // slash is returned whole.
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

void CFile::ThrowOsError(int osError) const {
    CFileException::ThrowOsError(osError, m_strFileName);
}

void CFile::CheckOpen() const {
    if (!IsOpen())
        throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

// --- CMemFile ---

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(std::max<UINT>(nGrowBytes, 1)) {}

CMemFile::CMemFile(BYTE* pBuffer, std::size_t nBufferSize) {
    Attach(pBuffer, nBufferSize);
}

CMemFile::CMemFile(const BYTE* pBuffer, std::size_t nBufferSize) {
    Attach(pBuffer, nBufferSize);
}

// Close drops owned bytes and resets the position. Length and capacity both become the buffer
// size, so the existing bytes can be read at once; a null buffer counts as size 0.
void CMemFile::Attach(BYTE* pBuffer, std::size_t nBufferSize) {
    Close();
    m_pData = pBuffer;
    m_nCapacity = pBuffer ? nBufferSize : 0;
    m_nLength = m_nCapacity;
    m_bAttached = true;
    m_bReadOnly = false;
}

void CMemFile::Attach(const BYTE* pBuffer, std::size_t nBufferSize) {
    // The const is restored by the read-only flag: Write and SetLength refuse before touching it.
    Attach(const_cast<BYTE*>(pBuffer), nBufferSize);
    // Must follow the call above, which clears the flag.
    m_bReadOnly = true;
}

std::vector<BYTE> CMemFile::Detach() {
    std::vector<BYTE> bytes;
    if (!m_bAttached) {
        // The vector is rounded up to growth steps, so it is cut to the logical length before it
        // is handed over.
        m_owned.resize(m_nLength);
        bytes = std::move(m_owned);
    }
    m_owned = {};
    Close();
    return bytes;
}

bool CMemFile::Open(const char*, UINT, CFileException* pError) {
    if (pError)
        *pError = CFileException(CFileException::genericException);
    return false;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    // A seek may have gone past the end; this also keeps the subtraction below from wrapping.
    if (m_nPosition >= m_nLength)
        return 0;
    const std::size_t n = std::min<std::size_t>(nCount, m_nLength - m_nPosition);
    std::memcpy(lpBuf, m_pData + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return;
    Reserve(m_nPosition + nCount);
    std::memcpy(m_pData + m_nPosition, lpBuf, nCount);
    m_nPosition += nCount;
    m_nLength = std::max(m_nLength, m_nPosition);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    const LONGLONG base = nFrom == begin     ? 0
                          : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                          : nFrom == end     ? static_cast<LONGLONG>(m_nLength)
                                             : -1;
    // Both limits are checked before adding, so the sum can neither fall below zero nor overflow.
    // Going past the end is allowed and changes no length until something is written.
    if (base < 0 || (lOff < 0 && -lOff > base) ||
        (lOff > 0 && lOff > std::numeric_limits<LONGLONG>::max() - base))
        throw CFileException(CFileException::badSeek, EINVAL);
    m_nPosition = static_cast<std::size_t>(base + lOff);
    return m_nPosition;
}

// Growing goes through Reserve, which refuses read-only buffers itself; the other branch covers
// shrinking. A position beyond the new end is pulled back to it.
void CMemFile::SetLength(ULONGLONG nNewLen) {
    if (nNewLen > m_nLength)
        Reserve(static_cast<std::size_t>(nNewLen));
    else if (m_bReadOnly)
        throw CFileException(CFileException::accessDenied, EACCES);
    m_nLength = static_cast<std::size_t>(nNewLen);
    m_nPosition = std::min(m_nPosition, m_nLength);
}

void CMemFile::Close() {
    m_owned.clear();
    m_pData = nullptr;
    m_nCapacity = 0;
    m_nLength = 0;
    m_nPosition = 0;
    m_bAttached = false;
    m_bReadOnly = false;
}

void CMemFile::Reserve(std::size_t nLength) {
    if (m_bReadOnly)
        throw CFileException(CFileException::accessDenied, EACCES);
    if (nLength > m_nCapacity) {
        if (m_bAttached)
            throw CFileException(CFileException::diskFull, ENOSPC);
        // Rounds up to whole steps: with 1024 per step, 1025 bytes need (1025 + 1023) / 1024 = 2
        // steps, so 2048 bytes.
        const std::size_t steps = (nLength + m_nGrowBytes - 1) / m_nGrowBytes;
        m_owned.resize(steps * m_nGrowBytes);
        // Resizing may move the block, so the pointer is taken again; pointers from an earlier
        // GetBuffer are then stale.
        m_pData = m_owned.data();
        m_nCapacity = m_owned.size();
    }
    // Bytes between the old end and the new one read as zero, also after a seek past the end.
    if (nLength > m_nLength)
        std::memset(m_pData + m_nLength, 0, nLength - m_nLength);
}
