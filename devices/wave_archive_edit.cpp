// The editing half of CWaveArchive: every edit builds the new index beside the live one, writes a new
// file in place of the old and only then makes the new index live.

#include <cstring>

#include "devices/wave_archive.h"
#include "devices/wave_archive_entry.h"
#include "devices/wave_file.h"
#include "devices/wave_id.h"
#include "platform/base/archive.h"
#include "platform/base/atomic_file.h"

namespace {
// Makes null and "" the same text, so Edit sees no change between them.
CString TextOrEmpty(const char* text) {
    return CString(text ? text : "");
}
} // namespace

// The data must hold the waves of the new entries back to back in the same order, with lengths
// equal to their m_dwDataSize, because offsets are derived from the sizes alone. When it returns,
// the old records are freed: formats and texts obtained before the edit are gone, while cached
// data that was moved over keeps its address.
void CWaveArchive::Rewrite(EntryList entries, const std::vector<int>& origins,
                           const std::vector<BYTE>& data) {
    CAtomicFile file;
    CFileException error;
    if (!file.Open(m_strFileName, CFile::modeCreate | CFile::modeWrite, &error))
        throw error;
    // The new index is stored through Serialize, so the live entries trade places with it meanwhile.
    m_entries.swap(entries);
    DWORD dataStart = 0;
    try {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        // The archive is closed before the position is read, so that its buffered bytes are in the
        // file and the position is the first data byte.
        ar.Close();
        dataStart = static_cast<DWORD>(file.GetPosition());
        if (!data.empty())
            file.Write(data.data(), static_cast<UINT>(data.size()));
        // Closing inside the try lets a failure at this last step bring the old entries back too.
        file.Close();
    } catch (...) {
        m_entries.swap(entries);
        throw;
    }
    // Cached data moves over to the new entries only now, so pointers handed out stay valid.
    for (size_t i = 0; i < m_entries.size() && i < origins.size(); ++i) {
        // An entry added at the end has no origin, since the loop stops at the shorter list, and
        // starts without cached data.
        if (origins[i] >= 0)
            m_entries[i]->m_pData = std::move(entries[static_cast<size_t>(origins[i])]->m_pData);
    }
    m_dwDataStart = dataStart;
    UpdateDataIndex();
}

// A text of another length shifts all data behind the index, so the whole file is written anew.
// All wave data is therefore held in memory for the length of the edit.
bool CWaveArchive::RewriteWith(int changed, const char* description, const char* group) {
    std::vector<const CWaveArchiveEntry*> kept;
    for (const auto& entry : m_entries)
        kept.push_back(entry.get());
    std::vector<BYTE> data;
    if (!ReadData(kept, data))
        return false;
    EntryList entries;
    std::vector<int> origins;
    for (const auto& entry : m_entries) {
        origins.push_back(static_cast<int>(entries.size()));
        entries.push_back(entry->CloneRecord());
    }
    CWaveArchiveEntry& target = *entries[static_cast<size_t>(changed)];
    target.m_strDescription = TextOrEmpty(description);
    target.m_strGroup = TextOrEmpty(group);
    Rewrite(std::move(entries), origins, data);
    return true;
}

bool CWaveArchive::SetDescription(int index, const char* description) {
    const CWaveArchiveEntry* entry = Entry(index);
    if (!entry)
        return false;
    // The unchanged text goes through Edit as a pointer into the live entry; Edit copies it before
    // the rewrite frees that entry.
    return Edit(index, description, entry->m_strGroup);
}

bool CWaveArchive::SetGroup(int index, const char* group) {
    const CWaveArchiveEntry* entry = Entry(index);
    if (!entry)
        return false;
    return Edit(index, entry->m_strDescription, group);
}

bool CWaveArchive::Edit(int index, const char* description, const char* group) {
    const CWaveArchiveEntry* entry = Entry(index);
    if (!m_bOpen || !entry)
        return false;
    // Equal texts return before any file access, so false here means nothing to do and not an
    // error.
    if (entry->m_strDescription == TextOrEmpty(description) && entry->m_strGroup == TextOrEmpty(group))
        return false;
    if (!IsValidGroupName(TextOrEmpty(group)))
        return false;
    // Copies first: the texts may point into the entry itself.
    const CString newDescription = TextOrEmpty(description);
    const CString newGroup = TextOrEmpty(group);
    return RewriteWith(index, newDescription, newGroup);
}

bool CWaveArchive::DeleteWave(int index) {
    if (!m_bOpen || !Entry(index))
        return false;
    std::vector<const CWaveArchiveEntry*> kept;
    EntryList entries;
    std::vector<int> origins;
    for (int i = 0; i < GetWaveCount(); ++i) {
        if (i == index)
            continue;
        kept.push_back(Entry(i));
        entries.push_back(Entry(i)->CloneRecord());
        // Deleting index 1 of 3 gives origins 0 and 2, so new entry 1 takes over the cache of old
        // entry 2. The deleted entry's cache is freed with the old list.
        origins.push_back(i);
    }
    std::vector<BYTE> data;
    if (!ReadData(kept, data))
        return false;
    Rewrite(std::move(entries), origins, data);
    return true;
}

bool CWaveArchive::DeleteAllWaves() {
    if (!m_bOpen)
        return false;
    // Runs even when the archive is already empty, and still answers true.
    Rewrite(EntryList(), {}, {});
    return true;
}

ULONGLONG CWaveArchive::NewUniqueID() const {
    ULONGLONG id = GenerateWaveID();
    // 0 is kept out because AddWaveData reads it as a request for a new id. A duplicate could not
    // be reached by id, as GetWaveIndex stops at the first match.
    while (id == 0 || GetWaveIndex(id) >= 0)
        id = GenerateWaveID();
    return id;
}

// Without a description the file name serves: "drums/kick.v2.wav" becomes "kick.v2". The folder is
// cut first, so a dot in a folder name does not count as an extension. An empty description that
// is not null stays empty.
CString CWaveArchive::MakeDescription(const char* path, const char* description) {
    if (description)
        return CString(description);
    CString name(path ? path : "");
    const int slash = name.ReverseFind('/');
    if (slash >= 0)
        name = name.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    if (dot >= 0)
        name = name.Left(dot);
    return name;
}

int CWaveArchive::AddWave(const char* path, const char* description, const char* group) {
    if (!m_bOpen || !path || !IsValidGroupName(TextOrEmpty(group)))
        return -1;
    CWaveFile wave;
    if (!wave.Open(path))
        return -1;
    const DWORD bytes = wave.GetDataSize();
    // Read takes its length as a LONG, so a larger size could not be passed on.
    if (bytes > 0x7FFFFFFF)
        return -1;
    std::vector<BYTE> pcm(bytes);
    if (bytes > 0 && wave.Read(pcm.data(), static_cast<LONG>(bytes), false) != static_cast<LONG>(bytes))
        return -1;
    // Copied by value, because the pointer leads into the wave object that is closed next.
    const tWAVEFORMATEX format = *wave.GetWaveFormat();
    wave.Close();
    return AddWaveData(format, pcm.data(), bytes, MakeDescription(path, description), group);
}

int CWaveArchive::AddWaveData(const tWAVEFORMATEX& format, const BYTE* pcm, DWORD bytes,
                              const char* description, const char* group, ULONGLONG id) {
    if (!m_bOpen || (bytes > 0 && !pcm) || format.nChannels == 0 || format.nBlockAlign == 0 ||
        !IsValidGroupName(TextOrEmpty(group)))
        return -1;
    // A requested id that is already taken is replaced without an error; the caller finds the real
    // one with GetID on the returned index.
    if (id == 0 || GetWaveIndex(id) >= 0)
        id = NewUniqueID();
    std::vector<const CWaveArchiveEntry*> kept;
    EntryList entries;
    std::vector<int> origins;
    for (const auto& entry : m_entries) {
        origins.push_back(static_cast<int>(kept.size()));
        kept.push_back(entry.get());
        entries.push_back(entry->CloneRecord());
    }
    std::vector<BYTE> data;
    if (!ReadData(kept, data))
        return -1;
    data.insert(data.end(), pcm, pcm + bytes);
    auto added = std::make_unique<CWaveArchiveEntry>();
    added->m_format = format;
    added->m_dwDataSize = bytes;
    added->m_id = id;
    added->m_strDescription = TextOrEmpty(description);
    added->m_strGroup = TextOrEmpty(group);
    added->m_pArchive = this;
    entries.push_back(std::move(added));
    Rewrite(std::move(entries), origins, data);
    // Rewrite has made the new list live by now, and the added wave is its last entry.
    return GetWaveCount() - 1;
}
