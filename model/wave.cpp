/*
 * Turns 32 partials into the wavetable that voices read, and fills those partials from single
 * edits, presets, another wave or an archive. Up to two tables exist: m_pTable points to the live
 * one, and staging builds the other. m_LiveSource and m_StagedSource record what each was built
 * from, which lets UseTable choose between switching, rebuilding and doing nothing. Loads and
 * resets go through UseTable and gain from an earlier stage of the same source. Edits, presets
 * that change the partials, and Copy rewrite the live table in place.
 */
#include "model/wave.h"

#include "model/archive_checks.h"
#include "platform/base/archive.h"

#include <bit>
#include <cmath>
#include <random>

IMPLEMENT_DYNCREATE(CWave, CName)

namespace {

constexpr const char* kAdditiveWaveName = "Additive Wave";
constexpr float kRandMax = 32767.0f;

// The generator is seeded once, on the first call. The remainder keeps results within 0..32767,
// the range that kRandMax scales to 0..1.
int DefaultRandom() {
    static std::minstd_rand s_generator{std::random_device{}()};
    return static_cast<int>(s_generator() % 32768u);
}

CWave::RandomSource g_pRandomSource = &DefaultRandom;

// Harmonic numbers 1..32 with the given amplitude on one slot and silence elsewhere.
void Fundamentals(tagHarmonic* p, int nLoudSlot, float fLoud) {
    for (int i = 0; i < kWavePartialCount; ++i)
        p[i] = {static_cast<std::uint8_t>(i + 1), i == nLoudSlot ? fLoud : 0.0f};
}

// Compares by value, so 0.0 and -0.0 count as equal here, while tagTableSource tells them apart.
bool SamePartials(const tagHarmonic* a, const tagHarmonic* b) {
    for (int i = 0; i < kWavePartialCount; ++i) {
        if (a[i].m_nHarmonic != b[i].m_nHarmonic || a[i].m_fAmplitude != b[i].m_fAmplitude)
            return false;
    }
    return true;
}

// Amplitude of slot i of the random presets: a loud fundamental, then random partials falling off.
float RandomAmplitude(int nSlot) {
    // Takes exactly one draw for each slot. Slot 0 lies in 0.5..1; the upper limit is 1 for slot
    // 1, 0.85 for slot 2 and 0.7225 for slot 3.
    const float r = static_cast<float>(g_pRandomSource()) / kRandMax;
    if (nSlot == 0)
        return 0.5f + 0.5f * r;
    return r * std::pow(0.85f, static_cast<float>(nSlot - 1));
}

} // namespace

void CWave::SetRandomSource(RandomSource pSource) {
    // Null brings the default generator back, so the pointer can be called without a test.
    g_pRandomSource = pSource != nullptr ? pSource : &DefaultRandom;
}

CWave::CWave() {
    // The live source is still kNone here, which differs from a reset, so this first Reset does
    // build the table.
    Reset(false);
}

bool CWave::tagTableSource::operator==(const tagTableSource& other) const {
    if (m_Kind != other.m_Kind)
        return false;
    // Partials matter only for a table built from them. A reset never equals a partials source,
    // even with the same amplitudes, because the two are built by different calls.
    if (m_Kind != ETableKind::kPartials)
        return true;
    // Bit for bit: the table is a function of exactly these bits.
    for (int i = 0; i < kWavePartialCount; ++i) {
        if (m_Partials[i].m_nHarmonic != other.m_Partials[i].m_nHarmonic ||
            std::bit_cast<std::uint32_t>(m_Partials[i].m_fAmplitude) !=
                std::bit_cast<std::uint32_t>(other.m_Partials[i].m_fAmplitude))
            return false;
    }
    return true;
}

CWave::tagTableSource CWave::ResetSource() {
    tagTableSource source;
    source.m_Kind = ETableKind::kReset;
    return source;
}

CWave::tagTableSource CWave::PartialsSource(const tagHarmonic* pPartials) {
    tagTableSource source;
    source.m_Kind = ETableKind::kPartials;
    for (int i = 0; i < kWavePartialCount; ++i)
        source.m_Partials[i] = pPartials[i];
    return source;
}

void CWave::BuildTable(CWaveTable& table, const tagTableSource& source) {
    if (source.m_Kind == ETableKind::kReset)
        table.SetShape(kShapeCosine, kWaveTableSamples);
    else
        table.SetHarmonics(source.m_Partials, kWavePartialCount, kWaveTableSamples);
}

// Returns whichever table m_pTable does not point to. The answer changes with each switch: the
// former live table is then the spare, and the next stage overwrites it.
CWaveTable* CWave::SpareTable() {
    if (m_pTable != &m_Table)
        return &m_Table;
    if (!m_pSpareTable)
        m_pSpareTable = std::make_unique<CWaveTable>(kWaveTableCapacity);
    return m_pSpareTable.get();
}

void CWave::Stage(const tagTableSource& source) {
    // Cleared first, since the spare table may be overwritten below; if the build throws, no
    // half-built table counts as staged. A source that is already live needs no stage, and an
    // earlier one is dropped.
    m_bStaged = false;
    if (source == m_LiveSource)
        return;
    BuildTable(*SpareTable(), source);
    m_StagedSource = source;
    m_bStaged = true;
}

void CWave::UseTable(const tagTableSource& source) {
    if (m_bStaged && m_StagedSource == source) {
        // Voices that took the old table keep reading it, for the switch changes only the pointer.
        // SpareTable has to be evaluated before the store, while it still names the staged table.
        StoreRelaxed(m_pTable, SpareTable());
        m_bStaged = false;
    } else if (!(source == m_LiveSource)) {
        // Reached when no matching stage was made, so the live table is rewritten under the voices
        // that read it.
        BuildTable(*m_pTable, source);
    }
    m_LiveSource = source;
}

void CWave::StageRecord(const tagWaveRecord& record) {
    Stage(PartialsSource(record.m_Partials));
}

void CWave::StageReset() {
    Stage(ResetSource());
}

void CWave::RebuildTable() {
    // Edits rewrite the live table in place, so sounding voices hear them at once.
    BuildTable(*m_pTable, PartialsSource(m_Partials));
    m_LiveSource = PartialsSource(m_Partials);
}

bool CWave::SetHarmonics(const tagHarmonic* pPartials) {
    // After a Reset the partials already equal those of SetSine, so that preset changes only the
    // name and the cosine table stays.
    if (SamePartials(pPartials, m_Partials))
        return false;
    for (int i = 0; i < kWavePartialCount; ++i)
        m_Partials[i] = pPartials[i];
    RebuildTable();
    SetDocumentModified();
    return true;
}

bool CWave::SetHarmonicNumber(int nSlot, std::uint8_t nHarmonic) {
    if (nHarmonic == m_Partials[nSlot].m_nHarmonic)
        return false;
    m_Partials[nSlot].m_nHarmonic = nHarmonic;
    // One changed slot rebuilds the whole table from all 32 partials.
    RebuildTable();
    SetDocumentModified();
    return true;
}

bool CWave::SetHarmonicAmplitude(int nSlot, float fAmplitude) {
    // NaN differs from every value, so the comparison alone would let it through into the table.
    if (!std::isfinite(fAmplitude) || fAmplitude == m_Partials[nSlot].m_fAmplitude)
        return false;
    m_Partials[nSlot].m_fAmplitude = fAmplitude;
    RebuildTable();
    SetDocumentModified();
    return true;
}

void CWave::Copy(const CWave& other) {
    // Copying a wave onto itself would needlessly rewrite the table that voices read.
    if (&other == this)
        return;
    CopyFlagsKeepingVersion(other);
    m_strName = other.m_strName;
    for (int i = 0; i < kWavePartialCount; ++i)
        m_Partials[i] = other.m_Partials[i];
    // Always builds from partials, even when the other wave is on its reset cosine.
    RebuildTable();
}

void CWave::Reset(bool bNotify) {
    Fundamentals(m_Partials, 0, 1.0f);
    m_strName = kAdditiveWaveName;
    // Switches to the table StageReset prepared, if there is one, and does nothing when the reset
    // cosine is already live.
    UseTable(ResetSource());
    if (bNotify)
        SetDocumentModified();
}

bool CWave::ApplyPreset(const char* pszName, const tagHarmonic* pPartials) {
    // Both calls run before the results are joined; a direct || would skip the name whenever the
    // partials changed.
    const bool bPartials = SetHarmonics(pPartials);
    const bool bName = SetName(pszName);
    return bPartials || bName;
}

bool CWave::SetSine() {
    tagHarmonic p[kWavePartialCount];
    Fundamentals(p, 0, 1.0f);
    return ApplyPreset("Sine", p);
}

bool CWave::SetTriangle() {
    tagHarmonic p[kWavePartialCount];
    for (int i = 0; i < kWavePartialCount; ++i) {
        // Odd harmonics falling with the square: 1, 1/9 for the third, 1/25 for the fifth. The
        // last is 2 x 31 + 1 = 63, which fits the 8-bit number.
        const int n = 2 * i + 1;
        p[i] = {static_cast<std::uint8_t>(n), 1.0f / static_cast<float>(n * n)};
    }
    return ApplyPreset("Triangle", p);
}

bool CWave::SetSquare() {
    tagHarmonic p[kWavePartialCount];
    for (int i = 0; i < kWavePartialCount; ++i) {
        // Odd harmonics as in the triangle, but falling as 1/n: 1, 1/3, 1/5.
        const int n = 2 * i + 1;
        p[i] = {static_cast<std::uint8_t>(n), 1.0f / static_cast<float>(n)};
    }
    return ApplyPreset("Square", p);
}

bool CWave::SetSawtooth() {
    tagHarmonic p[kWavePartialCount];
    for (int i = 0; i < kWavePartialCount; ++i) {
        const int n = i + 1;
        p[i] = {static_cast<std::uint8_t>(n), 1.0f / static_cast<float>(n)};
    }
    return ApplyPreset("Sawtooth", p);
}

bool CWave::SetPulse() {
    tagHarmonic p[kWavePartialCount];
    for (int i = 0; i < kWavePartialCount; ++i)
        p[i] = {static_cast<std::uint8_t>(i + 1), 1.0f};
    return ApplyPreset("Pulse", p);
}

bool CWave::SetDoublePulse() {
    tagHarmonic p[kWavePartialCount];
    for (int i = 0; i < kWavePartialCount; ++i)
        p[i] = {static_cast<std::uint8_t>(2 * i + 1), 1.0f};
    return ApplyPreset("Double Pulse", p);
}

bool CWave::ApplyResonance(const char* pszName, int nSlot) {
    tagHarmonic p[kWavePartialCount];
    Fundamentals(p, nSlot, 1.0f);
    // Written after Fundamentals, which has set slot 0 to silence. The result is the fundamental
    // at half level and one louder harmonic, nSlot + 1.
    p[0].m_fAmplitude = 0.5f;
    return ApplyPreset(pszName, p);
}

bool CWave::SetResonance1() {
    return ApplyResonance("Resonance 1", 1);
}
bool CWave::SetResonance2() {
    return ApplyResonance("Resonance 2", 2);
}
bool CWave::SetResonance3() {
    // Slot 4 is the fifth harmonic, so the number in the name is not the slot here.
    return ApplyResonance("Resonance 3", 4);
}

// bAnyHarmonics overrides bOddHarmonics. Each step is 1 to 3, so numbers rise without repeats:
// draws with remainders 0 and 2 after the fundamental give 1, 2, 5. A fixed random sequence
// depends on this order of draws.
bool CWave::ApplyRandom(const char* pszName, bool bOddHarmonics, bool bAnyHarmonics) {
    tagHarmonic p[kWavePartialCount];
    int nPrevious = 0;
    for (int i = 0; i < kWavePartialCount; ++i) {
        int n = bOddHarmonics ? 2 * i + 1 : i + 1;
        if (bAnyHarmonics) {
            // Each slot draws its step before its amplitude; at most 1 + 31 x 3 = 94.
            n = i == 0 ? 1 : nPrevious + g_pRandomSource() % 3 + 1;
            nPrevious = n;
        }
        p[i] = {static_cast<std::uint8_t>(n), RandomAmplitude(i)};
    }
    return ApplyPreset(pszName, p);
}

bool CWave::SetRandomAll() {
    return ApplyRandom("Random (all harmonics)", false, false);
}
bool CWave::SetRandomOdd() {
    return ApplyRandom("Random (odd harmonics)", true, false);
}
bool CWave::SetRandomAny() {
    return ApplyRandom("Random (any harmonics)", false, true);
}

// Fills only the record, so a read that throws leaves the wave unchanged.
void CWave::LoadRecord(CArchive& ar, tagWaveRecord& record) {
    record.m_Name.Serialize(ar);
    for (tagHarmonic& partial : record.m_Partials) {
        ar >> partial.m_nHarmonic;
        partial.m_fAmplitude = ReadFiniteFloat(ar);
    }
}

void CWave::ApplyRecord(const tagWaveRecord& record) {
    // Takes the whole flag word, version byte included, where Copy keeps its own.
    m_dwFlags = record.m_Name.GetFlagWord();
    m_strName = record.m_Name.GetName();
    for (int i = 0; i < kWavePartialCount; ++i)
        m_Partials[i] = record.m_Partials[i];
    // The partials are copied bit for bit, so this source matches the one StageRecord built from
    // the same record and the staged table is used.
    UseTable(PartialsSource(m_Partials));
}

void CWave::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        tagWaveRecord record;
        LoadRecord(ar, record);
        ApplyRecord(record);
        return;
    }
    // Name first, then number and amplitude for each slot, the order LoadRecord expects.
    CName::Serialize(ar);
    for (const tagHarmonic& partial : m_Partials)
        ar << partial.m_nHarmonic << partial.m_fAmplitude;
}
