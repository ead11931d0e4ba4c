#pragma once
// One placement of a pattern in the song: a row (0..3), a start tick and a length in ticks. The song
// owns its references and keeps them sorted by start, then row; moving one re-sorts the song.

#include "model/name.h"

#include <cstdint>

class CPattern;
class CSong;

constexpr int kReferenceRows = 4;

// The name a reference gets for the pattern at the index: "Reference on Pattern n" (n counted from 1).
CString MakeReferenceName(int nPatternIndex);

// The stored fields after the name record, in file order.
struct tagReferenceFields {
    std::int32_t m_nRow = 0;
    std::int32_t m_nStart = 0;
    std::int32_t m_nLength = 0;
    std::int32_t m_nPatternIndex = -1;
};

class CReference : public CName {
    DECLARE_DYNCREATE(CReference)
public:
    CReference() = default;
    // A length below a quarter note becomes four whole notes; the name tells the pattern.
    CReference(CSong* pSong, int nPatternIndex, int nRow, std::int32_t nStart, std::int32_t nLength);
    ~CReference() override = default;
    CReference(const CReference&) = delete;
    CReference& operator=(const CReference&) = delete;

    // The name record, then row, start, length and pattern index.
    void Serialize(CArchive& ar) override;
    // Raises CArchiveException for a field outside its range.
    static void CheckLoaded(const tagReferenceFields& fields);

    // The song the reference lies in; it gives the pattern bank, the beat and the order.
    void SetSong(CSong* pSong);
    CSong* GetSong() const { return m_pSong; }

    int GetRow() const { return m_Fields.m_nRow; }
    std::int32_t GetStart() const { return m_Fields.m_nStart; }
    std::int32_t GetLength() const { return m_Fields.m_nLength; }
    std::int64_t GetEnd() const { return std::int64_t{m_Fields.m_nStart} + m_Fields.m_nLength; }
    int GetPatternIndex() const { return m_Fields.m_nPatternIndex; }
    // The song's pattern bank's pattern at the index; null outside a song.
    CPattern* GetPattern() const { return m_pPattern; }
    const tagReferenceFields& GetFields() const { return m_Fields; }

    // Lengths keep at least one beat of the song.
    bool SetLength(std::int32_t nLength);
    bool SetEnd(std::int32_t nEnd);
    // Marks nothing modified.
    bool SelectPattern(int nPatternIndex);
    // These move the reference and re-sort the song's references.
    bool SetRow(int nRow);
    bool SetStart(std::int32_t nStart);
    bool SetStartKeepEnd(std::int32_t nStart);
    bool SetRowAndStart(int nRow, std::int32_t nStart);

    // Every time v becomes MulDiv(v, new, old); the length keeps at least one tick.
    void RescaleTimes(int nNewResolution, int nOldResolution);

private:
    std::int32_t GetBeat() const;
    void ResolvePattern();
    bool Move(int nRow, std::int32_t nStart, std::int32_t nLength);

    tagReferenceFields m_Fields;
    CPattern* m_pPattern = nullptr;
    CSong* m_pSong = nullptr;
};
