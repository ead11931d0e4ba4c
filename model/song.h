#pragma once
// The song: pattern references on four rows, kept sorted by start and row, with the tempo, length,
// metre, grid and resolution. The resolution (ticks per whole note) is the unit of every time in the
// model; changing it rescales every stored time. Tempo, length and resolution changes reach the
// sequencer player through the song-player link.

#include "framework/base/array_ex.h"
#include "model/reference.h"

#include <cstdint>

class CPatternBank;
class CSong;

constexpr int kDefaultTempo = 120000; // beats per minute x 1000
constexpr int kMinTempo = 20000;
constexpr int kMaxTempo = 300000;
constexpr int kDefaultSongLength = 0x18000; // 128 bars of 4/4 at 768
constexpr int kDefaultNumerator = 4;
constexpr int kMaxNumerator = 99;
constexpr int kDefaultDenominator = 4;
constexpr int kDefaultGrid = 16;
constexpr int kDefaultResolution = 768;

// Grid values (denominators and grids) and resolutions, in index order.
constexpr int kGridCount = 11;
constexpr int kGridValues[kGridCount] = {2, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96};
constexpr int kResolutionCount = 4;
constexpr int kResolutions[kResolutionCount] = {96, 384, 768, 1536};

// -1 for a value that is no grid value.
int GridToIndex(int nGrid);
// 0 for an index outside 0..10: no grid value, so the song's setters refuse it.
int IndexToGrid(int nIndex);
bool IsValidGrid(int nGrid);

// More references than this make a song file damaged rather than large.
constexpr int kMaxReferences = 1 << 20;

// What the song tells the sequencer player; it registers itself while it exists.
class ISongPlayer {
public:
    virtual ~ISongPlayer() = default;
    // Tempo or resolution changed.
    virtual void UpdateTiming(const CSong& song) = 0;
    virtual void UpdateEndPosition(const CSong& song) = 0;
    // Every time of the song changed.
    virtual void ScheduleSong(const CSong& song) = 0;
};
ISongPlayer* GetSongPlayer();
void SetSongPlayer(ISongPlayer* pPlayer);

// The document's song, whose resolution the default note length follows; null while none.
CSong* GetDocumentSong();
void SetDocumentSong(CSong* pSong);

// The song's owning array of references, sorted by start, then row.
class CReferenceArray : public CArrayEx<CReference*> {
public:
    CReferenceArray() : CArrayEx<CReference*>(64, true) {}
};

// The stored fields after the references, in file order.
struct tagSongFields {
    std::int32_t m_nTempo = kDefaultTempo;
    std::int32_t m_nLength = kDefaultSongLength;
    std::int32_t m_nNumerator = kDefaultNumerator;
    std::int32_t m_nDenominator = kDefaultDenominator;
    std::int32_t m_nGrid = kDefaultGrid;
    std::int32_t m_nResolution = kDefaultResolution;
};

// A song as read from a file, checked but not yet applied; the references are made and sorted as it is
// read, so applying it only trades reference lists.
struct tagSongRecord {
    DWORD m_dwFlags = 0;
    CReferenceArray m_References;
    tagSongFields m_Fields;
};

class CSong : public CObjectRecord {
    DECLARE_DYNCREATE(CSong)
public:
    explicit CSong(CPatternBank* pPatternBank = nullptr);
    ~CSong() override = default;
    CSong(const CSong&) = delete;
    CSong& operator=(const CSong&) = delete;

    // The flag word, the references, then tempo, length, numerator, denominator, grid and resolution.
    // A load tells the player the new timing and end.
    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagSongRecord& record);
    // Takes the record's references (the record is left with the old ones); the player is not told.
    void ApplyRecord(tagSongRecord& record);
    // Tells a registered player the song's timing, schedule and end, in that order.
    void Reschedule() const;

    // The bank the references' pattern indexes name (and that rescaling and New reach).
    void SetPatternBank(CPatternBank* pBank);
    CPatternBank* GetPatternBank() const { return m_pPatternBank; }

    int GetTempo() const { return m_nTempo; }
    std::int32_t GetLength() const { return m_nLength; }
    int GetNumerator() const { return m_nNumerator; }
    int GetDenominator() const { return m_nDenominator; }
    int GetGrid() const { return m_nGrid; }
    int GetResolution() const { return m_nResolution; }
    // 0..3, -1 for none of the four.
    int GetResolutionIndex() const;
    void GetTimeSignature(int& nNumerator, int& nDenominator, int& nGrid, int& nResolution) const;
    // Resolution / denominator ticks.
    std::int32_t GetBeatLength() const { return m_nResolution / m_nDenominator; }
    // MulDiv(resolution, numerator, denominator) ticks.
    std::int32_t GetBarLength() const;

    bool SetTempo(int nTempo);
    bool SetLength(std::int32_t nLength);
    bool SetNumerator(int nNumerator);
    // Raises the grid to it when the grid is smaller.
    bool SetDenominator(int nDenominator);
    // Lowers the denominator to it when the denominator is larger.
    bool SetGrid(int nGrid);
    // Rescales every time of the song and its patterns and reschedules the whole song.
    bool SetResolution(int nResolution);
    bool SetResolutionIndex(int nIndex);

    int GetReferenceCount() const { return m_References.GetCount(); }
    CReference* GetReference(int nIndex) const { return m_References[nIndex]; }
    const CReferenceArray& GetReferences() const { return m_References; }
    int IndexOfReference(const CReference* pReference) const;
    // Before the first reference that starts later, or at the same start on the same or a later row.
    int AddReference(int nPatternIndex, int nRow, std::int32_t nStart, std::int32_t nLength);
    // Removes and deletes it; false when it is not in the song.
    bool RemoveReference(CReference* pReference);
    // Stable: references that agree in start and row keep their order.
    void SortReferences();

    // The defaults and no references; the player's timing and end follow even when bNotify is false.
    void Reset(bool bNotify);
    // The sequencer's new song: the song and the pattern bank reset.
    void New();

private:
    void RescaleTimes(int nOldResolution);

    CPatternBank* m_pPatternBank = nullptr;
    int m_nTempo = kDefaultTempo;
    std::int32_t m_nLength = kDefaultSongLength;
    int m_nNumerator = kDefaultNumerator;
    int m_nDenominator = kDefaultDenominator;
    int m_nGrid = kDefaultGrid;
    int m_nResolution = kDefaultResolution;
    CReferenceArray m_References;
};
