/*
 * Moves one index record between a CArchive and the entry's fields, and duplicates a record in
 * memory. The single-byte cache m_pData takes no part in either.
 */
#include "devices/wave_archive_entry.h"

#include "platform/base/archive.h"

void CWaveArchiveEntry::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Loading must extract in exactly this order and with these widths. m_dwDataOffset is not
        // stored, so a loaded entry keeps the offset it had.
        ar << m_dwDataSize << m_id << m_strDescription << m_strGroup;
        ar << m_format.wFormatTag << m_format.nChannels << m_format.nSamplesPerSec << m_format.nAvgBytesPerSec
           << m_format.nBlockAlign << m_format.wBitsPerSample << m_format.cbSize;
        return;
    }
    ar >> m_dwDataSize >> m_id >> m_strDescription >> m_strGroup;
    // The record is packed, so its fields are read through locals rather than bound by reference.
    WORD tag = 0, channels = 0, blockAlign = 0, bits = 0, extra = 0;
    DWORD rate = 0, byteRate = 0;
    ar >> tag >> channels >> rate >> byteRate >> blockAlign >> bits >> extra;
    m_format.wFormatTag = tag;
    m_format.nChannels = channels;
    m_format.nSamplesPerSec = rate;
    m_format.nAvgBytesPerSec = byteRate;
    m_format.nBlockAlign = blockAlign;
    m_format.wBitsPerSample = bits;
    m_format.cbSize = extra;
    // Dropped before the format check, so a refused record holds no stale data either.
    m_pData.reset();
    // Players step through the data frame by frame.
    if (m_format.nChannels == 0 || m_format.nBlockAlign == 0)
        throw CArchiveException(CArchiveException::badIndex);
}

std::unique_ptr<CWaveArchiveEntry> CWaveArchiveEntry::CloneRecord() const {
    auto copy = std::make_unique<CWaveArchiveEntry>();
    // Copying is deleted, so a new record field must be added here by hand. m_pArchive is shared,
    // not owned.
    copy->m_format = m_format;
    copy->m_dwDataOffset = m_dwDataOffset;
    copy->m_dwDataSize = m_dwDataSize;
    copy->m_id = m_id;
    copy->m_strDescription = m_strDescription;
    copy->m_strGroup = m_strGroup;
    copy->m_pArchive = m_pArchive;
    return copy;
}
