#pragma once
// An additive wave: 32 partials, each a harmonic number with an amplitude, and the wavetable an
// oscillator reads, rebuilt from the partials whenever they change.

#include "dsp/wave_table.h"
#include "model/name.h"
#include "model/relaxed.h"

#include <cstdint>
#include <memory>

constexpr int kWavePartialCount = 32;
constexpr int kWaveTableCapacity = 8192;
constexpr int kWaveTableSamples = 4096;

// The stored partials of a wave after its name record.
struct tagWaveRecord {
    CName m_Name;
    tagHarmonic m_Partials[kWavePartialCount];
};

class CWave : public CName {
    DECLARE_DYNCREATE(CWave)
public:
    CWave();
    ~CWave() override = default;

    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagWaveRecord& record);
    // Takes a loaded record: flag word, name and partials; then the table is rebuilt.
    void ApplyRecord(const tagWaveRecord& record);

    // The slot is unchecked here and below; callers pass 0..31.
    int GetHarmonicNumber(int nSlot) const { return m_Partials[nSlot].m_nHarmonic; }
    float GetHarmonicAmplitude(int nSlot) const { return m_Partials[nSlot].m_fAmplitude; }
    const tagHarmonic* GetHarmonics() const { return m_Partials; }
    // The table voices read; a voice keeps it from its note-on.
    const CWaveTable& GetWaveTable() const { return *LoadRelaxed(m_pTable); }

    // Whole-project loads and resets build the new table aside (StageRecord, StageReset) before they
    // take the engine's state lock; ApplyRecord and Reset then only switch to the staged table. The
    // table voices read is never rewritten by a stage, so a voice that started before plays on.
    void StageRecord(const tagWaveRecord& record);
    void StageReset();

    // False when all 32 partials equal the stored ones.
    bool SetHarmonics(const tagHarmonic* pPartials);
    bool SetHarmonicNumber(int nSlot, std::uint8_t nHarmonic);
    // False for a non-finite amplitude or the stored one.
    bool SetHarmonicAmplitude(int nSlot, float fAmplitude);

    // The other's flag word (this wave keeps its version byte), name and partials; not marked modified.
    void Copy(const CWave& other);
    // The default: the fundamental alone, named "Additive Wave", on the basic cosine table.
    void Reset(bool bNotify);

    // Presets: each replaces the partials and the name; true when either changed.
    bool SetSine();
    bool SetTriangle();
    bool SetSquare();
    bool SetSawtooth();
    bool SetPulse();
    bool SetDoublePulse();
    bool SetResonance1();
    bool SetResonance2();
    bool SetResonance3();
    bool SetRandomAll();
    bool SetRandomOdd();
    bool SetRandomAny();

    // The generator of the random presets, uniform over 0..32767; tests give a fixed sequence.
    using RandomSource = int (*)();
    static void SetRandomSource(RandomSource pSource);

private:
    // What a table was built from: nothing yet, the basic cosine of a reset, or partials.
    enum class ETableKind { kNone, kReset, kPartials };
    struct tagTableSource {
        ETableKind m_Kind = ETableKind::kNone;
        tagHarmonic m_Partials[kWavePartialCount];
        bool operator==(const tagTableSource& other) const;
    };
    static tagTableSource ResetSource();
    static tagTableSource PartialsSource(const tagHarmonic* pPartials);

    bool ApplyPreset(const char* pszName, const tagHarmonic* pPartials);
    bool ApplyResonance(const char* pszName, int nSlot);
    bool ApplyRandom(const char* pszName, bool bOddHarmonics, bool bAnyHarmonics);
    void RebuildTable();
    void Stage(const tagTableSource& source);
    // Makes the table voices read hold the source: the staged table when it was built from it, else
    // a rebuild in place (nothing when it holds the source already).
    void UseTable(const tagTableSource& source);
    static void BuildTable(CWaveTable& table, const tagTableSource& source);
    CWaveTable* SpareTable();

    tagHarmonic m_Partials[kWavePartialCount];
    CWaveTable m_Table{kWaveTableCapacity};
    // The other table: made by the first stage, then the two take turns.
    std::unique_ptr<CWaveTable> m_pSpareTable;
    CWaveTable* m_pTable = &m_Table;
    tagTableSource m_LiveSource;
    tagTableSource m_StagedSource;
    bool m_bStaged = false;
};
