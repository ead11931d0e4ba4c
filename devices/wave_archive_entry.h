#pragma once
// One wave of a wave archive: its index record and, while loaded, its data.

#include <memory>

#include "platform/base/wave_format.h"
#include "platform/base/cstring.h"

class CArchive;
class CWaveArchive;

class CWaveArchiveEntry {
public:
    // Index record bytes besides the two texts: data size, id, format.
    static constexpr unsigned kFixedRecordBytes = 4 + 8 + 18;
    // The smallest record: the fixed part and two empty texts of one length byte each.
    static constexpr unsigned kMinRecordBytes = kFixedRecordBytes + 2;

    CWaveArchiveEntry() = default;
    CWaveArchiveEntry(const CWaveArchiveEntry&) = delete;
    CWaveArchiveEntry& operator=(const CWaveArchiveEntry&) = delete;

    // The index record; loading leaves the cache empty and refuses a format no reader can step through.
    void Serialize(CArchive& ar);
    // A copy of the record without the cached data.
    std::unique_ptr<CWaveArchiveEntry> CloneRecord() const;

    void ReleaseData() { m_pData.reset(); }

    tWAVEFORMATEX m_format;
    DWORD m_dwDataOffset = 0;
    DWORD m_dwDataSize = 0;
    std::unique_ptr<BYTE[]> m_pData;
    ULONGLONG m_id = 0;
    CString m_strDescription;
    CString m_strGroup;
    const CWaveArchive* m_pArchive = nullptr;
};
