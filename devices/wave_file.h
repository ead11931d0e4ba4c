#pragma once
// A RIFF/WAVE file read or written in whole frames. Reading finds the "fmt " and "data" chunks and
// checks them against the file; writing produces the plain 44-byte header, whose sizes are filled in
// at Close. Results are reported through return values and GetLastError, never by exceptions.

#include <memory>
#include <vector>

#include "devices/export.h"
#include "devices/wave_object.h"

class CFile;

// Error codes of GetLastError besides 0 (none).
enum : LONG {
    WAVEFILE_ERR_NOT_OPEN = 5,
    WAVEFILE_ERR_BAD_LENGTH = 11,
    WAVEFILE_ERR_ALREADY_OPEN = 12,
    WAVEFILE_ERR_CANNOT_OPEN = 259,
    WAVEFILE_ERR_CANNOT_CLOSE = 260,
    WAVEFILE_ERR_CANNOT_READ = 261,
    WAVEFILE_ERR_CANNOT_WRITE = 262,
    WAVEFILE_ERR_CANNOT_SEEK = 263,
    WAVEFILE_ERR_CHUNK_NOT_FOUND = 265,
    WAVEFILE_ERR_BAD_FORMAT = 266, // a chunk that contradicts the file or a format no reader can use
};

class ORVELKIT_API CWaveFile : public CWaveObject {
public:
    // The most data bytes a RIFF file can describe: its size field holds data + 36 in 32 bits.
    static constexpr DWORD kMaxDataSize = 0xFFFFFFFFu - 36;
    static constexpr DWORD kHeaderSize = 44;

    CWaveFile();
    virtual ~CWaveFile();
    CWaveFile(const CWaveFile&) = delete;
    CWaveFile& operator=(const CWaveFile&) = delete;

    bool Open(const char* path);
    bool Create(const char* path, DWORD rate, WORD bits, WORD channels);
    // Wave resources are not part of this build: answers false (closed) with WAVEFILE_ERR_CANNOT_OPEN.
    bool Load(UINT resourceId, void* module);
    // Writing: fills in the sizes and puts the file in place of any older one of that name.
    bool Close();

    // Reads up to length bytes between from and to (offsets in the data, either order); with loop,
    // wraps round that region until length bytes are read. Returns the bytes read.
    LONG Read(void* buffer, LONG length, LONG from, LONG to, bool loop);
    LONG Read(void* buffer, LONG length, bool loop);
    // Appends n bytes; n, or 0 when they were not all written (or would pass the size limit).
    LONG Write(const void* buffer, LONG n);
    // Offset relative to the data start, rounded toward zero to whole frames.
    bool Seek(LONG offset);
    bool SeekToBegin();
    bool SeekToEnd();
    bool Goto(float milliseconds);
    // Buffers writes in n bytes (0: unbuffered).
    bool SetBuffer(LONG n);

    float GetDuration() const;
    DWORD GetDataSize() const { return m_dwDataSize; }
    LONG GetLastError() const { return m_lLastError; }
    bool IsLastError() const { return m_lLastError != 0; }
    const CFile* GetHmmio() const { return m_pFile.get(); }
    UINT GetResID() const { return 0; }
    bool IsReady() const { return IsFile(); }
    bool IsResource() const { return false; }
    bool IsFile() const { return m_pFile != nullptr; }
    bool IsFileRead() const { return IsFile() && !m_bWriteMode; }
    bool IsFileWrite() const { return IsFile() && m_bWriteMode; }
    bool IsAtBegin() const { return m_dwPosition == m_dwDataStart; }
    bool IsAtEnd() const { return m_dwPosition == m_dwDataEnd; }

    // Data bytes that can still be written before the file reaches its size limit.
    DWORD GetRemainingCapacity() const;
    // Lowers the size limit (tests use it to reach the limit without writing gigabytes).
    void SetMaxDataSize(DWORD bytes) { m_dwMaxDataSize = bytes < kMaxDataSize ? bytes : kMaxDataSize; }

private:
    LONG AdjustPosition(LONG n) const;
    bool TryToOpen();
    void Reset();
    bool ParseHeader();
    bool SeekFile(DWORD offset);
    bool FlushWrites();
    void Abandon();

    LONG m_lLastError = WAVEFILE_ERR_NOT_OPEN;
    std::unique_ptr<CFile> m_pFile;
    bool m_bWriteMode = false;
    DWORD m_dwPosition = 0;
    DWORD m_dwDataStart = 0;
    DWORD m_dwDataEnd = 0;
    DWORD m_dwDataSize = 0;
    DWORD m_dwMaxDataSize = kMaxDataSize;
    std::vector<BYTE> m_writeBuffer;
    size_t m_nBufferCapacity = 0;
};
