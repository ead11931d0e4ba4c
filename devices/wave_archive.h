#pragma once
// A wave archive: one file (.vwa) of PCM waves, each with a 64-bit id, a description, a group name and
// its format. The header and index are read at Open and kept in memory; wave data stays in the file and
// is read per wave on request. Edits write a complete new file and rename it over the old one, so a
// failed edit leaves the archive as it was.
//
// File layout (little-endian): 20 bytes "Veltrani WaveArchive", uint32 version 0x00010000, uint32 count,
// count index records {uint32 data size, uint64 id, text description, text group, 18-byte format}, then
// the data of every entry in index order, back to back.

#include <memory>
#include <vector>

#include "devices/auto_del_ptr.h"
#include "devices/export.h"
#include "platform/base/wave_format.h"
#include "platform/base/cstring.h"

class CArchive;
class CWaveArchiveEntry;

class ORVELKIT_API CWaveArchive {
public:
    static const char m_szFileDescriptor[21];
    static const DWORD m_dwVersion;
    // Bytes of the header: descriptor, version, count.
    static constexpr DWORD kHeaderSize = 28;
    // GetGroupNames fills at most this many bytes, the terminator included.
    static constexpr int kGroupNamesCapacity = 8192;
    // The longest group name; the group filter of GetFirstWaveIndex holds no more.
    static constexpr int kMaxGroupName = 255;

    // A group name that can be found again by GetFirstWaveIndex and listed by GetGroupNames: at most
    // kMaxGroupName bytes and no NUL. Edits refuse other names and Open refuses files that hold them.
    static bool IsValidGroupName(const CString& group);

    CWaveArchive();
    virtual ~CWaveArchive();
    CWaveArchive(const CWaveArchive&) = delete;
    CWaveArchive& operator=(const CWaveArchive&) = delete;

    // Header and index. Loading checks the descriptor (badIndex), the version (badSchema), every
    // count and size against the file (endOfFile, badIndex) and every group name (badIndex).
    virtual void Serialize(CArchive& ar);

    // Open, Create and Close catch every file and archive error and answer false.
    bool Open(const char* path);
    bool Create(const char* path);
    bool Close();
    bool IsReady() const { return m_bOpen; }
    const char* GetFileName() const { return m_strFileName; }

    // Queries by index answer null, 0 or false for an index outside 0..count-1.
    int GetWaveCount() const { return static_cast<int>(m_entries.size()); }
    ULONGLONG GetID(int index) const;
    const tWAVEFORMATEX* GetWaveFormat(int index) const;
    bool GetWaveFormat(int index, tWAVEFORMATEX* format) const;
    DWORD GetDataIndex(int index) const;
    DWORD GetDataSize(int index) const;
    const BYTE* GetData(int index) const;
    const char* GetDescription(int index) const;
    const char* GetGroup(int index) const;
    bool IsWaveLoaded(int index) const;
    bool AreWavesLoaded() const;

    // The first entry with the id, or -1.
    int GetWaveIndex(ULONGLONG id) const;
    // Iterates the entries whose group equals group exactly; -1 once none is left.
    int GetFirstWaveIndex(const char* group) const;
    int GetNextWaveIndex() const;
    // Every distinct group name once, each followed by separator (nothing when it is 0). The text stays
    // valid until the next call on this archive.
    const char* GetGroupNames(char separator) const;

    // Reads the entry's data and caches it; the pointer lives until the cache is released. Null when the
    // archive is not open or the file cannot be read.
    const BYTE* LoadWave(int index);
    // keep: out gets a copy and the entry caches the data; else out takes the data and nothing is cached.
    bool LoadWave(int index, CAutoDelPtr<BYTE>& out, bool keep);
    bool LoadAllWaves();
    bool ReleaseWave(int index);
    bool ReleaseAllWaves();

    // Edits. False (or -1) when the archive is not open, the file cannot be read, the group name is not
    // valid or nothing changes; errors while writing the new file reach the caller as CFileException,
    // with the archive unchanged.
    bool SetDescription(int index, const char* description);
    bool SetGroup(int index, const char* group);
    bool Edit(int index, const char* description, const char* group);
    bool DeleteWave(int index);
    bool DeleteAllWaves();
    // Appends the wave of a RIFF/WAVE file; returns its index or -1.
    int AddWave(const char* path, const char* description, const char* group);
    // As AddWave with PCM given in memory and a chosen id (0: a new one); used by tools that make waves.
    int AddWaveData(const tWAVEFORMATEX& format, const BYTE* data, DWORD bytes, const char* description,
                    const char* group, ULONGLONG id = 0);

    // The same by id; an absent id gives null, 0 or false.
    const tWAVEFORMATEX* GetWaveFormat(ULONGLONG id) const;
    bool GetWaveFormat(ULONGLONG id, tWAVEFORMATEX* format) const;
    DWORD GetDataIndex(ULONGLONG id) const;
    DWORD GetDataSize(ULONGLONG id) const;
    const BYTE* GetData(ULONGLONG id) const;
    const char* GetDescription(ULONGLONG id) const;
    const char* GetGroup(ULONGLONG id) const;
    bool SetDescription(ULONGLONG id, const char* description);
    bool SetGroup(ULONGLONG id, const char* group);
    bool Edit(ULONGLONG id, const char* description, const char* group);
    bool IsWaveLoaded(ULONGLONG id) const;
    const BYTE* LoadWave(ULONGLONG id);
    bool LoadWave(ULONGLONG id, CAutoDelPtr<BYTE>& out, bool keep);
    bool ReleaseWave(ULONGLONG id);

private:
    using EntryList = std::vector<std::unique_ptr<CWaveArchiveEntry>>;

    const CWaveArchiveEntry* Entry(int index) const;
    CWaveArchiveEntry* Entry(int index);
    // Data offsets follow from the data start and the sizes.
    void UpdateDataIndex();
    // Reads the data of the listed entries, back to back; false on a short read or a file error.
    bool ReadData(const std::vector<const CWaveArchiveEntry*>& entries, std::vector<BYTE>& data) const;
    // Writes a new archive file of entries and data in place of the old one and makes it the live state;
    // new entry i takes the cached data of old entry origins[i] (-1: none).
    void Rewrite(EntryList entries, const std::vector<int>& origins, const std::vector<BYTE>& data);
    bool RewriteWith(int changed, const char* description, const char* group);
    ULONGLONG NewUniqueID() const;
    static CString MakeDescription(const char* path, const char* description);

    EntryList m_entries;
    CString m_strFileName;
    bool m_bOpen = false;
    DWORD m_dwDataStart = 0;
    mutable int m_nGroupCursor = -1;
    mutable CString m_strGroupFilter;
    mutable CString m_strGroupNames;
};
