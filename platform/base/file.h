#pragma once
// CFile: a binary file on a POSIX descriptor. CMemFile: the same interface over memory, growing as it
// is written. Failures throw CFileException with the cause; Open reports them by its result instead.

#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/base/types.h"

#include <cstddef>
#include <vector>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        // Share modes are accepted for the callers' sake; Linux files are not locked by them.
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens at once and throws CFileException when that fails.
    CFile(const char* lpszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes the file; errors at that point are lost, so callers that care call Close first.
    virtual ~CFile();

    // Files are always opened close-on-exec; modeNoInherit changes nothing.
    virtual bool Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual bool IsOpen() const { return m_hFile >= 0; }

    // Returns the bytes read; fewer than asked only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG nNewLen);
    // Writes the file's data through to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    CString GetFilePath() const { return m_strFileName; }
    // The last component of the path.
    CString GetFileName() const;

protected:
    [[noreturn]] void ThrowOsError(int osError) const;
    void CheckOpen() const;

    int m_hFile = -1;
    CString m_strFileName;
};

// A file in memory. It either owns a growable block or works on a buffer attached by the caller,
// which it never frees and never grows.
class CMemFile : public CFile {
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* pBuffer, std::size_t nBufferSize);
    CMemFile(const BYTE* pBuffer, std::size_t nBufferSize);

    // Replaces the contents by the caller's buffer, positioned at its start. Writes stay inside it
    // (past its end they throw diskFull); a const buffer cannot be written at all (accessDenied).
    void Attach(BYTE* pBuffer, std::size_t nBufferSize);
    void Attach(const BYTE* pBuffer, std::size_t nBufferSize);
    // Ends the use of the current contents and returns the bytes the file owned, exactly GetLength()
    // of them; an attached buffer stays with its caller and gives an empty result. The file is then
    // empty and can be written again.
    std::vector<BYTE> Detach();

    const BYTE* GetBuffer() const { return m_pData; }
    bool IsOpen() const override { return true; }

    bool Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nLength; }
    void SetLength(ULONGLONG nNewLen) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

private:
    // Makes room for nLength bytes, zero-filling what a seek past the end left open.
    void Reserve(std::size_t nLength);

    std::size_t m_nGrowBytes = 1024;
    std::vector<BYTE> m_owned;
    BYTE* m_pData = nullptr;
    std::size_t m_nCapacity = 0;
    std::size_t m_nLength = 0;
    std::size_t m_nPosition = 0;
    bool m_bAttached = false;
    bool m_bReadOnly = false;
};
