/*
 * Reads and writes RIFF/WAVE files over one CFile that is open either for reading or for writing.
 * Open parses the header into m_format and the data bounds, after which Seek and Read work in
 * offsets from m_dwDataStart. Create writes a header with zero sizes, Write appends directly or
 * through m_writeBuffer, and Close fills the sizes in. File exceptions are caught around the file
 * operations and turned into m_lLastError and a false, zero or short result.
 */
#include "devices/wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/atomic_file.h"

namespace {

constexpr DWORD kFmtChunkBytes = 16;

// Each byte is widened before its shift, because a top byte of 0x80 or more would not fit a signed
// int. The bytes 44 AC 00 00 give 0xAC44, or 44100.
DWORD ReadLe32(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}
WORD ReadLe16(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
void StoreLe32(BYTE* p, DWORD v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}
void StoreLe16(BYTE* p, WORD v) {
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>(v >> 8);
}
// Compares exactly four bytes, so the space in "fmt " counts and p needs no terminator.
bool IsTag(const BYTE* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// The format as a reader finds it: a 16-byte chunk has no extra-size field, so it reads as 0.
tWAVEFORMATEX ParseFormat(const BYTE* p, DWORD chunkBytes) {
    tWAVEFORMATEX format;
    format.wFormatTag = ReadLe16(p);
    format.nChannels = ReadLe16(p + 2);
    format.nSamplesPerSec = ReadLe32(p + 4);
    format.nAvgBytesPerSec = ReadLe32(p + 8);
    format.nBlockAlign = ReadLe16(p + 12);
    format.wBitsPerSample = ReadLe16(p + 14);
    // The caller's buffer holds 18 bytes; a 17-byte chunk has only half of this field and also
    // reads as 0.
    format.cbSize = chunkBytes >= 18 ? ReadLe16(p + 16) : 0;
    return format;
}

} // namespace

CWaveFile::CWaveFile() = default;

CWaveFile::~CWaveFile() {
    // Destroying an open writer therefore finishes its file just as an explicit Close does.
    if (IsFile())
        Close();
}

// True means that no file is open and the caller may go on; nothing is opened here.
bool CWaveFile::TryToOpen() {
    if (!IsFile())
        return true;
    m_lLastError = WAVEFILE_ERR_ALREADY_OPEN;
    return false;
}

// Leaves m_format, m_lLastError, the size limit and the buffer capacity alone, so callers can set
// an error before resetting.
void CWaveFile::Reset() {
    m_pFile.reset();
    m_bWriteMode = false;
    m_dwPosition = m_dwDataStart = m_dwDataEnd = m_dwDataSize = 0;
    m_writeBuffer.clear();
}

LONG CWaveFile::AdjustPosition(LONG n) const {
    // The fallback of 1 avoids dividing by zero while no format is known. The remainder keeps the
    // sign of n: with 4-byte frames 10 becomes 8 and -10 becomes -8.
    const LONG align = m_format.nBlockAlign ? m_format.nBlockAlign : 1;
    return n - n % align;
}

bool CWaveFile::Open(const char* path) {
    if (!TryToOpen())
        return false;
    auto file = std::make_unique<CFile>();
    CFileException error;
    if (!path || !file->Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        m_lLastError = WAVEFILE_ERR_CANNOT_OPEN;
        return false;
    }
    // ParseHeader and Close both work on m_pFile, so it is handed over before parsing.
    m_pFile = std::move(file);
    m_bWriteMode = false;
    if (!ParseHeader() || !SeekToBegin()) {
        Close();
        return false;
    }
    m_lLastError = 0;
    return true;
}

// Walks the chunks of the RIFF form; every size is checked against the file before it is believed.
bool CWaveFile::ParseHeader() {
    try {
        const ULONGLONG fileLength = m_pFile->GetLength();
        BYTE riff[12];
        if (m_pFile->Read(riff, sizeof riff) != sizeof riff || !IsTag(riff, "RIFF") ||
            !IsTag(riff + 8, "WAVE")) {
            m_lLastError = WAVEFILE_ERR_CHUNK_NOT_FOUND;
            return false;
        }
        // The RIFF size leaves out its own eight leading bytes. The sum is 64-bit, so a size near
        // 4 GB cannot wrap, and a form longer than the file ends with the file.
        const ULONGLONG formEnd = std::min<ULONGLONG>(fileLength, 8ull + ReadLe32(riff + 4));
        bool haveFormat = false;
        bool haveData = false;
        ULONGLONG chunk = sizeof riff;
        // Stops once both chunks are known; whatever follows them is not looked at.
        while (chunk + 8 <= formEnd && !(haveFormat && haveData)) {
            BYTE header[8];
            m_pFile->Seek(static_cast<LONGLONG>(chunk), CFile::begin);
            if (m_pFile->Read(header, 8) != 8)
                break;
            const DWORD bytes = ReadLe32(header + 4);
            const ULONGLONG body = chunk + 8;
            if (body + bytes > fileLength) {
                m_lLastError = WAVEFILE_ERR_BAD_FORMAT; // the chunk claims more than the file holds
                return false;
            }
            if (IsTag(header, "fmt ") && !haveFormat) {
                BYTE fmt[18] = {};
                // A longer format extension is left unread, as the next chunk is found by absolute
                // offset.
                const UINT wanted = std::min<DWORD>(bytes, sizeof fmt);
                if (bytes < kFmtChunkBytes || m_pFile->Read(fmt, wanted) != wanted) {
                    m_lLastError = WAVEFILE_ERR_BAD_FORMAT;
                    return false;
                }
                m_format = ParseFormat(fmt, bytes);
                haveFormat = true;
            } else if (IsTag(header, "data") && !haveData) {
                if (body + bytes > 0xFFFFFFFFull) {
                    m_lLastError = WAVEFILE_ERR_BAD_FORMAT; // offsets of the data are 32-bit
                    return false;
                }
                m_dwDataStart = static_cast<DWORD>(body);
                m_dwDataSize = bytes;
                // Cannot wrap, since the check above keeps the end within 32 bits.
                m_dwDataEnd = m_dwDataStart + m_dwDataSize;
                haveData = true;
            }
            // A 5-byte body at offset 20 puts the next chunk at 26.
            chunk = body + bytes + (bytes & 1); // chunks are padded to even sizes
        }
        if (!haveFormat || !haveData) {
            m_lLastError = WAVEFILE_ERR_CHUNK_NOT_FOUND;
            return false;
        }
        // Seeks divide by the frame size and durations by the byte rate.
        if (m_format.nChannels == 0 || m_format.nBlockAlign == 0 || m_format.nAvgBytesPerSec == 0) {
            m_lLastError = WAVEFILE_ERR_BAD_FORMAT;
            return false;
        }
        return true;
    } catch (const CFileException&) {
        m_lLastError = WAVEFILE_ERR_CANNOT_READ;
        return false;
    }
}

bool CWaveFile::Create(const char* path, DWORD rate, WORD bits, WORD channels) {
    if (!TryToOpen())
        return false;
    if (!path || !*path) {
        m_lLastError = WAVEFILE_ERR_CANNOT_OPEN;
        return false;
    }
    // The recording replaces an older file of that name only when it is complete.
    auto file = std::make_unique<CAtomicFile>();
    CFileException error;
    if (!file->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        m_lLastError = WAVEFILE_ERR_CANNOT_OPEN;
        return false;
    }
    m_format = MakePcmFormat(rate, bits, channels);
    // The size fields at offsets 4 and 40 stay zero until Close knows the totals.
    BYTE header[kHeaderSize] = {};
    std::memcpy(header, "RIFF", 4);
    // Writes two tags at once: the form type at 8 and the format chunk's tag at 12.
    std::memcpy(header + 8, "WAVEfmt ", 8);
    StoreLe32(header + 16, kFmtChunkBytes);
    StoreLe16(header + 20, m_format.wFormatTag);
    StoreLe16(header + 22, m_format.nChannels);
    StoreLe32(header + 24, m_format.nSamplesPerSec);
    StoreLe32(header + 28, m_format.nAvgBytesPerSec);
    StoreLe16(header + 32, m_format.nBlockAlign);
    StoreLe16(header + 34, m_format.wBitsPerSample);
    std::memcpy(header + 36, "data", 4);
    // Set before the first write so that Abandon has a file to abort if it fails.
    m_pFile = std::move(file);
    m_bWriteMode = true;
    try {
        m_pFile->Write(header, sizeof header);
    } catch (const CFileException&) {
        m_lLastError = WAVEFILE_ERR_CANNOT_WRITE;
        Abandon();
        return false;
    }
    m_dwPosition = m_dwDataStart = m_dwDataEnd = kHeaderSize;
    m_dwDataSize = 0;
    m_lLastError = 0;
    return true;
}

bool CWaveFile::Load(UINT, void*) {
    if (!TryToOpen())
        return false;
    m_lLastError = WAVEFILE_ERR_CANNOT_OPEN;
    return false;
}

// Drops a file being written, leaving any older file of that name as it was.
void CWaveFile::Abandon() {
    if (m_pFile)
        m_pFile->Abort();
    Reset();
}

bool CWaveFile::FlushWrites() {
    // Clearing the vector keeps its storage, so the space reserved by SetBuffer serves the next
    // round.
    if (m_writeBuffer.empty())
        return true;
    try {
        m_pFile->Write(m_writeBuffer.data(), static_cast<UINT>(m_writeBuffer.size()));
        m_writeBuffer.clear();
        return true;
    } catch (const CFileException&) {
        m_writeBuffer.clear();
        m_lLastError = WAVEFILE_ERR_CANNOT_WRITE;
        return false;
    }
}

bool CWaveFile::Close() {
    const bool hadError = m_lLastError != 0;
    if (!IsFile()) {
        m_lLastError = WAVEFILE_ERR_NOT_OPEN;
        return false;
    }
    if (m_bWriteMode) {
        // Must come before the seeks below: buffered samples belong at the current end of the
        // file, not over the header.
        bool written = FlushWrites();
        try {
            BYTE size[4];
            // 36 is the 44-byte header less the first eight bytes. For 1000 data bytes, 1036 goes
            // to offset 4 and 1000 to offset 40. The cap in SetMaxDataSize keeps the sum within 32
            // bits.
            StoreLe32(size, m_dwDataSize + 36);
            m_pFile->Seek(4, CFile::begin);
            m_pFile->Write(size, 4);
            StoreLe32(size, m_dwDataSize);
            m_pFile->Seek(40, CFile::begin);
            m_pFile->Write(size, 4);
            // After a failed flush the file is not closed normally, and Abandon discards it
            // instead.
            if (written)
                m_pFile->Close();
        } catch (const CFileException&) {
            written = false;
        }
        if (!written) {
            m_lLastError = WAVEFILE_ERR_CANNOT_CLOSE;
            Abandon();
            return false;
        }
    } else {
        m_pFile->Abort();
    }
    Reset();
    m_lLastError = hadError ? WAVEFILE_ERR_NOT_OPEN : 0;
    return true;
}

bool CWaveFile::SetBuffer(LONG n) {
    if (n < 0) {
        m_lLastError = WAVEFILE_ERR_BAD_LENGTH;
        return false;
    }
    // Pending bytes go out under the old capacity, so the buffer starts empty under the new one.
    if (m_bWriteMode && !FlushWrites())
        return false;
    m_nBufferCapacity = static_cast<size_t>(n);
    m_writeBuffer.reserve(m_nBufferCapacity);
    m_lLastError = 0;
    return true;
}

DWORD CWaveFile::GetRemainingCapacity() const {
    // The limit may be lowered below what is already written; the test keeps the unsigned
    // difference from wrapping.
    return m_dwDataSize < m_dwMaxDataSize ? m_dwMaxDataSize - m_dwDataSize : 0;
}

LONG CWaveFile::Write(const void* buffer, LONG n) {
    // The sign is tested before the cast. A block that exceeds the remaining room is refused
    // whole, not shortened.
    if (n <= 0 || !buffer || static_cast<DWORD>(n) > GetRemainingCapacity()) {
        m_lLastError = WAVEFILE_ERR_BAD_LENGTH;
        return 0;
    }
    if (!IsFileWrite()) {
        m_lLastError = WAVEFILE_ERR_NOT_OPEN;
        return 0;
    }
    const BYTE* bytes = static_cast<const BYTE*>(buffer);
    // Flushing first keeps the bytes in order. With a capacity of 1000 and 800 bytes held, a block
    // of 300 sends out the 800 and is then buffered alone.
    if (m_writeBuffer.size() + static_cast<size_t>(n) > m_nBufferCapacity && !FlushWrites())
        return 0;
    if (static_cast<size_t>(n) <= m_nBufferCapacity) {
        m_writeBuffer.insert(m_writeBuffer.end(), bytes, bytes + n);
    } else {
        try {
            // Blocks larger than the capacity come here, and the flush above has already emptied
            // the buffer. A capacity of 0 sends every block this way.
            m_pFile->Write(bytes, static_cast<UINT>(n));
        } catch (const CFileException&) {
            m_lLastError = WAVEFILE_ERR_CANNOT_WRITE;
            return 0;
        }
    }
    // Buffered bytes count as written, so the size limit covers them too.
    m_dwDataEnd += static_cast<DWORD>(n);
    m_dwPosition = m_dwDataEnd;
    m_dwDataSize = m_dwDataEnd - m_dwDataStart;
    return n;
}

bool CWaveFile::SeekFile(DWORD offset) {
    try {
        // Keeps the offset the file reports, which SeekToBegin and Seek compare with the one they
        // asked for.
        m_dwPosition = static_cast<DWORD>(m_pFile->Seek(offset, CFile::begin));
        return true;
    } catch (const CFileException&) {
        m_lLastError = WAVEFILE_ERR_CANNOT_SEEK;
        return false;
    }
}

bool CWaveFile::SeekToBegin() {
    if (!IsFileRead())
        return false;
    return SeekFile(m_dwDataStart) && m_dwPosition == m_dwDataStart;
}

bool CWaveFile::SeekToEnd() {
    if (!IsFileRead())
        return false;
    try {
        m_dwPosition = static_cast<DWORD>(m_pFile->SeekToEnd());
        return true;
    } catch (const CFileException&) {
        m_lLastError = WAVEFILE_ERR_CANNOT_SEEK;
        return false;
    }
}

bool CWaveFile::Seek(LONG offset) {
    if (!IsFileRead())
        return false;
    // Computed in 64 bits so that a large start plus an offset cannot wrap. The end of the data
    // itself is a valid target.
    const LONGLONG target = static_cast<LONGLONG>(m_dwDataStart) + AdjustPosition(offset);
    if (target < m_dwDataStart || target > m_dwDataEnd) {
        m_lLastError = WAVEFILE_ERR_CANNOT_SEEK;
        return false;
    }
    return SeekFile(static_cast<DWORD>(target)) && m_dwPosition == target;
}

bool CWaveFile::Goto(float milliseconds) {
    // Adds 0.5 to round positive offsets to the nearest byte; Seek then cuts to whole frames. At
    // 176400 bytes per second 2.5 ms is byte 441, which becomes 440 with 4-byte frames.
    const double offset =
        std::trunc(milliseconds * static_cast<double>(m_format.nAvgBytesPerSec) * 0.001 + 0.5);
    // Written as a negated range so that NaN, which fails both comparisons, is refused before the
    // cast.
    if (!(offset >= -2147483648.0 && offset <= 2147483647.0)) {
        m_lLastError = WAVEFILE_ERR_CANNOT_SEEK;
        return false;
    }
    return Seek(static_cast<LONG>(offset));
}

LONG CWaveFile::Read(void* buffer, LONG length, bool loop) {
    return Read(buffer, length, 0, static_cast<LONG>(std::min<DWORD>(m_dwDataSize, 0x7FFFFFFF)), loop);
}

LONG CWaveFile::Read(void* buffer, LONG length, LONG from, LONG to, bool loop) {
    if (length <= 0 || !buffer) {
        m_lLastError = WAVEFILE_ERR_BAD_LENGTH;
        return 0;
    }
    if (!IsFileRead()) {
        m_lLastError = WAVEFILE_ERR_NOT_OPEN;
        return 0;
    }
    const LONG dataSize = static_cast<LONG>(std::min<DWORD>(m_dwDataSize, 0x7FFFFFFF));
    // A trailing partial frame falls outside the region: with 4-byte frames, an end of 1002
    // becomes 1000.
    from = std::clamp(AdjustPosition(from), 0, dataSize);
    to = std::clamp(AdjustPosition(to), 0, dataSize);
    // Bounds within one frame meet here, such as 5 and 7, which both become 4.
    if (from == to) {
        m_lLastError = WAVEFILE_ERR_BAD_LENGTH;
        return 0;
    }
    const LONG lo = std::min(from, to);
    const DWORD regionStart = m_dwDataStart + static_cast<DWORD>(lo);
    const DWORD regionEnd = m_dwDataStart + static_cast<DWORD>(std::max(from, to));
    // A position already inside the region is kept, so successive calls continue where the last
    // one stopped.
    if ((m_dwPosition < regionStart || m_dwPosition > regionEnd) && !Seek(lo))
        return 0;
    BYTE* out = static_cast<BYTE*>(buffer);
    LONG total = 0;
    try {
        do {
            if (m_dwPosition >= regionEnd && !Seek(lo))
                break;
            // Stops at the region's end. In a 400-byte region at position 300, a looping request
            // for 250 takes 100 bytes, wraps and takes 150; without loop it returns 100.
            const DWORD wanted =
                std::min<DWORD>(static_cast<DWORD>(length - total), regionEnd - m_dwPosition);
            const UINT got = m_pFile->Read(out + total, wanted);
            // Without this exit a looping read would spin when the file yields nothing more.
            if (got == 0) {
                m_lLastError = WAVEFILE_ERR_CANNOT_READ;
                break;
            }
            m_dwPosition += got;
            total += static_cast<LONG>(got);
        } while (loop && total < length);
    } catch (const CFileException&) {
        m_lLastError = WAVEFILE_ERR_CANNOT_READ;
    }
    // Rewinds an exhausted region, so the next call with the same bounds starts at its beginning.
    if (m_dwPosition >= regionEnd)
        Seek(lo);
    return total;
}

float CWaveFile::GetDuration() const {
    if (m_format.nAvgBytesPerSec == 0)
        return 0.0f;
    // Uses double because the size times 1000 soon exceeds 32 bits. 352800 bytes at 176400 per
    // second give 2000 ms.
    return static_cast<float>(static_cast<double>(m_dwDataSize) * 1000.0 / m_format.nAvgBytesPerSec);
}
