#pragma once
// CArchive: a buffered binary stream over a CFile for storing and loading objects. Every value is
// little-endian on every host; floats and doubles move as their raw bits, so loading and storing
// again gives the same bytes (NaN payloads included). A load that runs out of data, or a count the
// rest of the file cannot hold, raises CArchiveException(endOfFile) before anything is allocated.

#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/base/types.h"

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <vector>

class CFile;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // An archive that was not closed closes here, unless it is storing with bNoFlushOnDelete or an
    // exception is unwinding; errors at that point cannot be reported, so callers Close.
    ~CArchive();

    bool IsLoading() const { return m_bLoading; }
    bool IsStoring() const { return !m_bLoading; }
    CFile* GetFile() const { return m_pFile; }

    // Storing: writes the buffer to the file. Loading: moves the file back to the first byte not yet
    // taken from the buffer, so the file position is where the reader stands.
    void Flush();
    // Flushes and lets go of the file; the file itself stays open.
    void Close();
    // Lets go of the file without writing what is buffered.
    void Abort();

    // Returns the bytes read; fewer than asked only at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    // Reads exactly nCount bytes or raises endOfFile.
    void ReadExact(void* lpBuf, std::size_t nCount);
    void Write(const void* lpBuf, std::size_t nCount);

    // Raises endOfFile unless nCount elements of nElementSize bytes can still be read. Callers check
    // every count they read with it before they allocate.
    void EnsureAvailable(ULONGLONG nCount, ULONGLONG nElementSize = 1);

    template <class T>
    requires std::integral<T> &&(!std::same_as<T, bool>)CArchive& operator<<(T value) {
        WriteLittleEndian(static_cast<ULONGLONG>(static_cast<std::make_unsigned_t<T>>(value)), sizeof(T));
        return *this;
    }
    template <class T>
    requires std::integral<T> &&(!std::same_as<T, bool>)CArchive& operator>>(T& value) {
        value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(ReadLittleEndian(sizeof(T))));
        return *this;
    }
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);

    // Text goes out in the length-prefixed Windows-1252 form, or in the wide form when it holds a
    // character that Windows-1252 lacks; loading accepts both and gives UTF-8.
    CArchive& operator<<(const CString& str);
    CArchive& operator>>(CString& str);

private:
    void WriteLittleEndian(ULONGLONG value, std::size_t nBytes);
    ULONGLONG ReadLittleEndian(std::size_t nBytes);
    void WriteStringLength(ULONGLONG nLength);
    // Reads a length prefix; sets bWide and reads the following prefix when it announces UTF-16.
    ULONGLONG ReadStringLength(bool& bWide);

    void CheckUsable(bool bForLoading) const;
    void FillBuffer();
    void WriteBuffer();
    ULONGLONG BytesLeft() const;
    [[noreturn]] void Throw(int cause) const;

    CFile* m_pFile = nullptr;
    bool m_bLoading = false;
    bool m_bNoFlushOnDelete = false;
    int m_nUncaughtAtStart = 0;
    std::vector<BYTE> m_buffer;
    // Loading: the unread bytes are [m_nBufPos, m_nBufEnd). Storing: [0, m_nBufEnd) waits to be written.
    std::size_t m_nBufPos = 0;
    std::size_t m_nBufEnd = 0;
};
