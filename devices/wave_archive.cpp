/*
 * Loads, queries and caches the waves of an archive file. Open runs Serialize for the header and
 * index, checks that the data fits the file, and derives each entry's offset from the sizes. The
 * LoadWave forms then go through ReadData, which opens the file by its stored name for each call,
 * so no handle stays open in between. Queries go through Entry, whose null for a bad index becomes
 * the null, 0 or false answer. The by-id forms rely on the same path, because an absent id becomes
 * index -1.
 */
#include "devices/wave_archive.h"

#include <cstring>

#include "devices/wave_archive_entry.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

const char CWaveArchive::m_szFileDescriptor[21] = "Veltrani WaveArchive";
const DWORD CWaveArchive::m_dwVersion = 0x00010000;

namespace {
// The terminator of the 21-byte array is not part of the file.
constexpr unsigned kDescriptorBytes = 20;
constexpr unsigned kGroupBuckets = 17;

// The order of GetGroupNames: h = h x 33 + c over the bytes taken as signed, bucket h mod 17.
unsigned GroupBucket(const CString& name) {
    // For "ab", h goes from 97 to 97 x 33 + 98 = 3299, and 3299 mod 17 puts it in bucket 1. An
    // empty name lands in bucket 0.
    std::uint32_t h = 0;
    // The sign extension matters for bytes from 0x80 up: 0xE9 counts as -23, not 233, and the
    // unsigned sum wraps modulo 2^32. Taking the bytes as unsigned would change the order of the
    // listed names.
    for (int i = 0; i < name.GetLength(); ++i)
        h = h * 33 + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(name[i])));
    return h % kGroupBuckets;
}

// The entry's data in a block of its own; a 0-byte entry gets a block too, so it counts as loaded.
std::unique_ptr<BYTE[]> MakeBlock(const std::vector<BYTE>& data) {
    auto block = std::make_unique<BYTE[]>(data.empty() ? 1 : data.size());
    if (!data.empty())
        std::memcpy(block.get(), data.data(), data.size());
    return block;
}
} // namespace

bool CWaveArchive::IsValidGroupName(const CString& group) {
    return group.GetLength() <= kMaxGroupName && group.Find('\0') < 0;
}

CWaveArchive::CWaveArchive() = default;

CWaveArchive::~CWaveArchive() {
    Close();
}

// Stores or loads header and index only; the wave data is left to the caller. Storing writes
// whatever m_entries holds, which is why Rewrite swaps its new list in first. Loading collects the
// records in a local list, so an exception leaves m_entries as it was.
void CWaveArchive::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.Write(m_szFileDescriptor, kDescriptorBytes);
        ar << m_dwVersion << static_cast<DWORD>(m_entries.size());
        for (const auto& entry : m_entries)
            entry->Serialize(ar);
        return;
    }
    char descriptor[kDescriptorBytes];
    ar.ReadExact(descriptor, sizeof descriptor);
    if (std::memcmp(descriptor, m_szFileDescriptor, kDescriptorBytes) != 0)
        throw CArchiveException(CArchiveException::badIndex);
    DWORD version = 0;
    DWORD count = 0;
    ar >> version;
    // Older version numbers pass and are read with the same record layout; only a newer one is
    // refused.
    if (version > m_dwVersion)
        throw CArchiveException(CArchiveException::badSchema);
    ar >> count;
    // Checked before the reserve, so a damaged count cannot ask for memory that the file's size
    // does not justify.
    ar.EnsureAvailable(count, CWaveArchiveEntry::kMinRecordBytes);
    EntryList entries;
    entries.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        auto entry = std::make_unique<CWaveArchiveEntry>();
        entry->Serialize(ar);
        if (!IsValidGroupName(entry->m_strGroup))
            throw CArchiveException(CArchiveException::badIndex);
        entry->m_pArchive = this;
        entries.push_back(std::move(entry));
    }
    m_entries = std::move(entries);
}

// An archive that is open gets closed before the path is even looked at, so a failed Open leaves
// the object closed and not on the former file.
bool CWaveArchive::Open(const char* path) {
    if (m_bOpen)
        Close();
    if (!path)
        return false;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return false;
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Flush(); // puts the file where the reader stands: the first data byte
        const ULONGLONG dataStart = file.GetPosition();
        ar.Close();
        // Every entry's data must lie inside the file.
        ULONGLONG dataBytes = 0;
        for (const auto& entry : m_entries)
            dataBytes += entry->m_dwDataSize;
        // Both sums are 64-bit, so they cannot wrap before the test. The second limit is needed
        // because offsets are kept as DWORD.
        if (dataStart + dataBytes > file.GetLength() || dataStart + dataBytes > 0xFFFFFFFFull)
            throw CArchiveException(CArchiveException::badIndex);
        m_dwDataStart = static_cast<DWORD>(dataStart);
    } catch (const CException&) {
        // Serialize may already have made the new entries live when the size check throws, so they
        // are dropped here.
        m_entries.clear();
        m_dwDataStart = 0;
        return false;
    }
    UpdateDataIndex();
    m_strFileName = path;
    m_bOpen = true;
    return true;
}

bool CWaveArchive::Create(const char* path) {
    if (m_bOpen)
        Close();
    if (!path)
        return false;
    // Rewrite takes its target from m_strFileName, so the name is set before the file exists and
    // emptied again on failure. A file already at the path is replaced by an empty archive of 28
    // bytes.
    m_strFileName = path;
    try {
        Rewrite(EntryList(), {}, {});
    } catch (const CException&) {
        m_strFileName.Empty();
        return false;
    }
    m_bOpen = true;
    return true;
}

// Frees every entry, and with them the formats, texts and cached data that the queries returned
// pointers to.
bool CWaveArchive::Close() {
    if (!m_bOpen)
        return false;
    m_entries.clear();
    m_strFileName.Empty();
    m_bOpen = false;
    m_dwDataStart = 0;
    return true;
}

// With the data start at 100 and sizes 10, 0 and 30, the offsets become 100, 110 and 110. Must run
// after every change to the data start or to the order or sizes of the entries.
void CWaveArchive::UpdateDataIndex() {
    DWORD offset = m_dwDataStart;
    for (auto& entry : m_entries) {
        entry->m_dwDataOffset = offset;
        offset += entry->m_dwDataSize;
    }
}

const CWaveArchiveEntry* CWaveArchive::Entry(int index) const {
    if (index < 0 || index >= GetWaveCount())
        return nullptr;
    return m_entries[static_cast<size_t>(index)].get();
}

CWaveArchiveEntry* CWaveArchive::Entry(int index) {
    return const_cast<CWaveArchiveEntry*>(static_cast<const CWaveArchive*>(this)->Entry(index));
}

ULONGLONG CWaveArchive::GetID(int index) const {
    const CWaveArchiveEntry* entry = Entry(index);
    return entry ? entry->m_id : 0;
}

const tWAVEFORMATEX* CWaveArchive::GetWaveFormat(int index) const {
    const CWaveArchiveEntry* entry = Entry(index);
    return entry ? &entry->m_format : nullptr;
}

bool CWaveArchive::GetWaveFormat(int index, tWAVEFORMATEX* format) const {
    const CWaveArchiveEntry* entry = Entry(index);
    if (!entry || !format)
        return false;
    *format = entry->m_format;
    return true;
}

DWORD CWaveArchive::GetDataIndex(int index) const {
    const CWaveArchiveEntry* entry = Entry(index);
    return entry ? entry->m_dwDataOffset : 0;
}

DWORD CWaveArchive::GetDataSize(int index) const {
    const CWaveArchiveEntry* entry = Entry(index);
    return entry ? entry->m_dwDataSize : 0;
}

// Null stands both for a bad index and for an entry whose data is not cached.
const BYTE* CWaveArchive::GetData(int index) const {
    const CWaveArchiveEntry* entry = Entry(index);
    return entry ? entry->m_pData.get() : nullptr;
}

const char* CWaveArchive::GetDescription(int index) const {
    const CWaveArchiveEntry* entry = Entry(index);
    return entry ? entry->m_strDescription.GetString() : nullptr;
}

const char* CWaveArchive::GetGroup(int index) const {
    const CWaveArchiveEntry* entry = Entry(index);
    return entry ? entry->m_strGroup.GetString() : nullptr;
}

bool CWaveArchive::IsWaveLoaded(int index) const {
    return GetData(index) != nullptr;
}

// One cached entry is enough for true; the others may still be unloaded.
bool CWaveArchive::AreWavesLoaded() const {
    for (const auto& entry : m_entries) {
        if (entry->m_pData)
            return true;
    }
    return false;
}

int CWaveArchive::GetWaveIndex(ULONGLONG id) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->m_id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// The filter and the cursor belong to the archive, so only one walk can run at a time: a second
// call here, even from inside a loop over another group, restarts it. Cutting the filter to 255
// bytes loses nothing a valid name could match.
int CWaveArchive::GetFirstWaveIndex(const char* group) const {
    m_nGroupCursor = -1;
    m_strGroupFilter = CString(group).Left(255);
    return GetNextWaveIndex();
}

int CWaveArchive::GetNextWaveIndex() const {
    // With 3 entries and no match, the cursor runs up to 3, where Entry gives null and the loop
    // ends. It stays there, so further calls keep answering -1.
    while (m_nGroupCursor < GetWaveCount()) {
        ++m_nGroupCursor;
        const CWaveArchiveEntry* entry = Entry(m_nGroupCursor);
        if (entry && entry->m_strGroup == m_strGroupFilter)
            return m_nGroupCursor;
    }
    return -1;
}

const char* CWaveArchive::GetGroupNames(char separator) const {
    std::vector<CString> buckets[kGroupBuckets];
    for (const auto& entry : m_entries) {
        std::vector<CString>& bucket = buckets[GroupBucket(entry->m_strGroup)];
        bool seen = false;
        for (const CString& name : bucket)
            seen = seen || name == entry->m_strGroup;
        if (!seen)
            bucket.insert(bucket.begin(), entry->m_strGroup); // the name inserted last comes first
    }
    m_strGroupNames.Empty();
    const int separatorBytes = separator ? 1 : 0;
    // Names come out bucket by bucket, not in index order. The first name that does not fit ends
    // the whole list, so shorter names after it are left out as well.
    for (const auto& bucket : buckets) {
        for (const CString& name : bucket) {
            // Whole names only, and the terminator must still fit.
            if (m_strGroupNames.GetLength() + name.GetLength() + separatorBytes + 1 > kGroupNamesCapacity)
                return m_strGroupNames;
            m_strGroupNames += name;
            if (separator)
                m_strGroupNames += separator;
        }
    }
    return m_strGroupNames;
}

// Reads from the file each time, even when the data is cached. The old cache is released first, so
// earlier data pointers for this entry die even if the read then fails.
const BYTE* CWaveArchive::LoadWave(int index) {
    CWaveArchiveEntry* entry = Entry(index);
    if (!entry)
        return nullptr;
    entry->ReleaseData();
    if (!m_bOpen)
        return nullptr;
    std::vector<BYTE> data;
    if (!ReadData({entry}, data))
        return nullptr;
    entry->m_pData = MakeBlock(data);
    return entry->m_pData.get();
}

// The entry's cache is released in either mode, but out is touched only after a successful read.
bool CWaveArchive::LoadWave(int index, CAutoDelPtr<BYTE>& out, bool keep) {
    CWaveArchiveEntry* entry = Entry(index);
    if (!entry)
        return false;
    entry->ReleaseData();
    if (!m_bOpen)
        return false;
    std::vector<BYTE> data;
    if (!ReadData({entry}, data))
        return false;
    auto block = MakeBlock(data);
    if (keep) {
        // A block of the right size is reused, so a caller who loads waves of equal size in turn
        // keeps the same buffer.
        if (out.GetSize() != data.size() || !out.Get())
            out.Allocate(data.size());
        if (!data.empty())
            std::memcpy(out.Get(), block.get(), data.size());
        entry->m_pData = std::move(block);
    } else {
        out.Attach(std::move(block), data.size());
    }
    return true;
}

bool CWaveArchive::LoadAllWaves() {
    if (m_entries.empty())
        return false;
    bool all = true;
    // LoadWave stands left of the && so that it runs for each entry; the other way round, the
    // first failure would stop the loading of the rest.
    for (int i = 0; i < GetWaveCount(); ++i)
        all = LoadWave(i) != nullptr && all;
    return all;
}

bool CWaveArchive::ReleaseWave(int index) {
    CWaveArchiveEntry* entry = Entry(index);
    if (!entry)
        return false;
    entry->ReleaseData();
    return true;
}

bool CWaveArchive::ReleaseAllWaves() {
    if (m_entries.empty())
        return false;
    for (auto& entry : m_entries)
        entry->ReleaseData();
    return true;
}

// The entries may be in any order, since each one is sought by its own offset. After a failure
// data may be partly filled and must not be used.
bool CWaveArchive::ReadData(const std::vector<const CWaveArchiveEntry*>& entries,
                            std::vector<BYTE>& data) const {
    try {
        CFile file;
        if (!file.Open(m_strFileName, CFile::modeRead | CFile::shareDenyWrite))
            return false;
        ULONGLONG total = 0;
        for (const CWaveArchiveEntry* entry : entries)
            total += entry->m_dwDataSize;
        data.resize(static_cast<size_t>(total));
        size_t at = 0;
        for (const CWaveArchiveEntry* entry : entries) {
            if (entry->m_dwDataSize == 0)
                continue;
            file.Seek(entry->m_dwDataOffset, CFile::begin);
            if (file.Read(data.data() + at, entry->m_dwDataSize) != entry->m_dwDataSize)
                return false;
            at += entry->m_dwDataSize;
        }
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

// By-id forms: look the index up and ask the by-index form.
const tWAVEFORMATEX* CWaveArchive::GetWaveFormat(ULONGLONG id) const {
    // GetWaveIndex returns an int, which selects the by-index overload; passing the 64-bit id on
    // would call this same function again.
    return GetWaveFormat(GetWaveIndex(id));
}
bool CWaveArchive::GetWaveFormat(ULONGLONG id, tWAVEFORMATEX* format) const {
    return GetWaveFormat(GetWaveIndex(id), format);
}
DWORD CWaveArchive::GetDataIndex(ULONGLONG id) const {
    return GetDataIndex(GetWaveIndex(id));
}
DWORD CWaveArchive::GetDataSize(ULONGLONG id) const {
    return GetDataSize(GetWaveIndex(id));
}
const BYTE* CWaveArchive::GetData(ULONGLONG id) const {
    return GetData(GetWaveIndex(id));
}
const char* CWaveArchive::GetDescription(ULONGLONG id) const {
    return GetDescription(GetWaveIndex(id));
}
const char* CWaveArchive::GetGroup(ULONGLONG id) const {
    return GetGroup(GetWaveIndex(id));
}
bool CWaveArchive::IsWaveLoaded(ULONGLONG id) const {
    return IsWaveLoaded(GetWaveIndex(id));
}
const BYTE* CWaveArchive::LoadWave(ULONGLONG id) {
    return LoadWave(GetWaveIndex(id));
}
bool CWaveArchive::LoadWave(ULONGLONG id, CAutoDelPtr<BYTE>& out, bool keep) {
    return LoadWave(GetWaveIndex(id), out, keep);
}
bool CWaveArchive::ReleaseWave(ULONGLONG id) {
    return ReleaseWave(GetWaveIndex(id));
}
