/*
 * Edits, copies, resets, loads and stores a timbre's sound, and keeps the derived block in step
 * with the parameters and switches it is computed from. The setters refuse bad or unchanged input,
 * store the new value, refresh the derived block where it depends on that value, then bump the
 * edit count and mark the document modified. Whole-timbre operations store the raw fields first
 * and end in UpdateDerived, whose bump tells the voices to read everything again.
 */
#include "model/timbre.h"

#include "model/archive_checks.h"
#include "model/relaxed.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CTimbre, CName)

const char* const g_pszOscillatorShapeNames[kOscillatorShapeCount] = {"Sawtooth", "Half Sine", "Square",
                                                                      "Trapeze", "Pulse"};
const char* const g_pszFilterTypeNames[kFilterTypeCount] = {
    "Lowpass 24dB",  "Lowpass 18dB", "Lowpass 12dB",     "Moog Lowpass", "Highpass 24dB",
    "Highpass 12dB", "Bandpass",     "Bandstop (Notch)", "Bypass"};

namespace {

constexpr const char* kInitialTimbreName = "Initial Timbre";
constexpr const char* kInvalidName = "<invalid>";

struct tagParameterDefault {
    int index;
    float value;
};

// Every parameter not listed here is 0 after a reset.
constexpr tagParameterDefault kParameterDefaults[] = {
    {2, 0.2f},  {10, 0.2f}, {16, 1.0f}, {17, 1.0f},  {19, 1.0f},  {22, 1.0f}, {25, 1.0f},
    {26, 1.0f}, {28, 1.0f}, {31, 1.0f}, {35, 1.0f},  {36, 0.5f},  {42, 0.5f}, {44, 1.0f},
    {51, 1.0f}, {58, 1.0f}, {65, 1.0f}, {73, 0.5f},  {76, 0.5f},  {77, 0.5f}, {80, 0.5f},
    {81, 0.5f}, {84, 0.5f}, {86, 0.5f}, {87, 0.75f}, {88, 0.75f},
};

// Pitch wheel and LFO 1 on both pitches, envelope 1 and LFO 2 on the distortions, envelope 2, LFO 3 and
// velocity on the cutoff, envelope 3, LFO 3 and velocity on the gain, LFO 3 on the panning.
constexpr std::uint8_t kDefaultRouting[kModulationSlotCount] = {10, 1, 0, 4, 2, 10, 1, 0, 4,
                                                                2,  5, 3, 7, 6, 3,  7, 3};

// Largest value of each selector byte.
constexpr int kSelectorMax[kTimbreSelectorCount] = {255,
                                                    kOscillatorShapeCount - 1,
                                                    255,
                                                    kOscillatorShapeCount - 1,
                                                    kFilterTypeCount - 1,
                                                    kLfoShapeCount - 1,
                                                    kLfoShapeCount - 1,
                                                    kLfoShapeCount - 1};

// Modulation depths and the unused parameters: the voice reads them directly, no derived entry.
bool HasDerivedEntry(int nIndex) {
    // These cases must stay the exact complement of the parameters UpdateDerived reads. Listing
    // one that it does read would leave the voices on a stale derived value after an edit.
    switch (nIndex) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 34:
    case 39:
    case 40:
    case 41:
    case 44:
    case 45:
    case 46:
    case 48:
    case 75:
    case 79:
    case 83:
        return false;
    default:
        return nIndex >= 0 && nIndex < kTimbreParameterCount;
    }
}

const char* NameFromList(const char* const* pNames, int nCount, int nValue) {
    return nValue >= 0 && nValue < nCount ? pNames[nValue] : kInvalidName;
}

} // namespace

bool CTimbre::SetParameter(int nIndex, float fValue) {
    // A NaN never equals the stored value, so without the finite test it would pass the comparison
    // below and spread through the derived sums.
    if (nIndex < 0 || nIndex >= kTimbreParameterCount || !std::isfinite(fValue))
        return false;
    if (fValue == GetParameter(nIndex))
        return false;
    // Stored before the call below, because UpdateDerived reads the parameters back from the
    // members.
    StoreRelaxed(m_fParameters[nIndex], fValue);
    OnParameterChanged(nIndex);
    // Needed for parameters without a derived entry. For the others UpdateDerived has already
    // bumped, so the count rises by two.
    m_EditCount.Bump();
    SetDocumentModified();
    return true;
}

void CTimbre::OnParameterChanged(int nIndex) {
    // The whole block is rebuilt, not one entry, since a single parameter can reach several: 85
    // enters both pitches, and 87 to 90 share one sum.
    if (HasDerivedEntry(nIndex))
        UpdateDerived();
}

bool CTimbre::SetModulationSource(int nSlot, int nSource) {
    if (nSlot < 0 || nSlot >= kModulationSlotCount || nSource < 0 || nSource > kMaxModulationSource)
        return false;
    if (nSource == GetModulationSource(nSlot))
        return false;
    StoreRelaxed(m_nModulationSources[nSlot], static_cast<std::uint8_t>(nSource));
    m_EditCount.Bump();
    SetDocumentModified();
    return true;
}

bool CTimbre::SetFlags(std::int32_t nBits, bool bOn) {
    const std::int32_t nOld = GetSwitches();
    // With the default word 0x700022, setting 0x1 gives 0x700023; clearing 0x2 gives 0x700020.
    const std::int32_t nNew = bOn ? (nOld | nBits) : (nOld & ~nBits);
    if (nNew == nOld)
        return false;
    StoreRelaxed(m_nSwitches, nNew);
    // The low-frequency bits are the only switches that UpdateDerived looks at.
    if (nBits & (kSwitchLowFrequencyA | kSwitchLowFrequencyB))
        UpdateDerived();
    m_EditCount.Bump();
    SetDocumentModified();
    return true;
}

bool CTimbre::SetSelector(int nSelector, int nValue) {
    // The value is checked but nSelector is not: it must be one of the eight selector codes. The
    // limit depends on the selector, for example 4 for an oscillator shape and 8 for the filter
    // type.
    if (nValue < 0 || nValue > kSelectorMax[nSelector] || nValue == GetSelector(nSelector))
        return false;
    StoreRelaxed(m_nSelectors[nSelector], static_cast<std::uint8_t>(nValue));
    m_EditCount.Bump();
    SetDocumentModified();
    return true;
}

const char* CTimbre::GetShapeName(int nOscillator) const {
    return NameFromList(g_pszOscillatorShapeNames, kOscillatorShapeCount,
                        nOscillator == 0 ? GetShapeA() : GetShapeB());
}

const char* CTimbre::GetFilterTypeName() const {
    return NameFromList(g_pszFilterTypeNames, kFilterTypeCount, GetFilterType());
}

void CTimbre::UpdateDerived() {
    auto p = [this](int n) { return GetParameter(n); };
    const std::int32_t nSwitches = GetSwitches();
    // The block is built here and stored at the end, so the audio thread never reads a half-made
    // entry such as a pitch before its drop or a mixer level before scaling.
    float d[kTimbreDerivedCount] = {};

    // At 0.01 per semitone, a sum of 0.12 is 12 semitones up; the low-frequency switch turns it
    // into -0.36.
    d[0] = p(0) + p(1) + p(85);
    if (nSwitches & kSwitchLowFrequencyA)
        d[0] -= kLowFrequencyPitchDrop;
    d[1] = p(5);
    d[2] = p(8) + p(9) + p(85);
    if (nSwitches & kSwitchLowFrequencyB)
        d[2] -= kLowFrequencyPitchDrop;
    d[3] = p(13);
    for (int i = 0; i < 18; ++i)
        d[4 + i] = p(16 + i); // both waveshapers
    for (int i = 0; i < 4; ++i)
        d[22 + i] = p(35 + i); // filter
    d[26] = 2.0f * p(42);
    d[27] = p(43);
    d[28] = p(47);
    // Envelopes as delay, attack, decay, sustain, release, keytrack, stretch.
    for (int e = 0; e < 3; ++e) {
        // Envelope 1 starts at parameter 49, the next two at 56 and 63. Delay is fifth among the
        // parameters but first in the block: for e = 1, parameter 60 goes to entry 36 and attack,
        // parameter 56, to entry 37.
        const int first = 49 + 7 * e;
        float* pEnvelope = d + 29 + 7 * e;
        pEnvelope[0] = p(first + 4);
        for (int i = 0; i < 4; ++i)
            pEnvelope[1 + i] = p(first + i);
        pEnvelope[5] = p(first + 5);
        pEnvelope[6] = p(first + 6);
    }
    d[50] = p(70);
    d[51] = p(71);
    d[52] = p(72);
    // Mixer levels are normalised so that together they never exceed full scale.
    d[53] = p(87);
    d[54] = p(88);
    d[55] = 2.0f * p(89);
    d[56] = p(90);
    const float fSum = d[53] + d[54] + d[55] + d[56];
    // The default levels 0.75 and 0.75 add up to 1.5 and become 0.5 each. A sum of 1 or less is
    // left alone, which keeps quiet mixes quiet and avoids dividing by zero.
    if (fSum > 1.0f) {
        for (int i = 53; i <= 56; ++i)
            d[i] /= fSum;
    }
    // LFOs as rate, keytrack, symmetry.
    for (int l = 0; l < 3; ++l) {
        // For l = 1, parameters 77, 78 and 80 go to entries 60, 61 and 62. The skipped third
        // parameter of each group has no derived entry.
        const int first = 73 + 4 * l;
        d[57 + 3 * l] = p(first);
        d[58 + 3 * l] = p(first + 1);
        d[59 + 3 * l] = p(first + 3);
    }
    d[66] = 0.5f * p(86);

    for (int i = 0; i < kTimbreDerivedCount; ++i)
        StoreRelaxed(m_fDerived[i], d[i]);
    // Copy, AssignStored and Reset end here too, so this covers their stores as well.
    m_EditCount.Bump();
}

// Leaves the selectors to the callers, which treat the waves differently, and the derived block to
// their closing UpdateDerived.
void CTimbre::CopySound(const CTimbre& other) {
    m_strName = other.m_strName;
    for (int i = 0; i < kTimbreParameterCount; ++i)
        StoreRelaxed(m_fParameters[i], other.GetParameter(i));
    for (int i = 0; i < kModulationSlotCount; ++i)
        StoreRelaxed(m_nModulationSources[i], static_cast<std::uint8_t>(other.GetModulationSource(i)));
    StoreRelaxed(m_nSwitches, other.GetSwitches());
    m_EditCount.Bump();
}

void CTimbre::Copy(const CTimbre& other) {
    if (&other == this)
        return;
    CopyFlagsKeepingVersion(other);
    CopySound(other);
    // The two wave selectors are missing here on purpose: they are set from this timbre's slot
    // below, so slot 5 gets waves 10 and 11. Both fit a byte up to slot 127.
    for (const int nSelector : {kSelectorShapeA, kSelectorShapeB, kSelectorFilterType, kSelectorLfo1Shape,
                                kSelectorLfo2Shape, kSelectorLfo3Shape})
        StoreRelaxed(m_nSelectors[nSelector], static_cast<std::uint8_t>(other.GetSelector(nSelector)));
    StoreRelaxed(m_nSelectors[kSelectorWaveA], static_cast<std::uint8_t>(2 * m_nSlotIndex));
    StoreRelaxed(m_nSelectors[kSelectorWaveB], static_cast<std::uint8_t>(2 * m_nSlotIndex + 1));
    UpdateDerived();
}

void CTimbre::Assign(const CTimbre& other) {
    Copy(other);
    SetDocumentModified();
}

// Unlike Copy, this keeps the wave selectors as they were stored, so a timbre set to play another
// slot's waves still does so after loading.
void CTimbre::AssignStored(const CTimbre& loaded) {
    m_dwFlags = loaded.m_dwFlags;
    CopySound(loaded);
    for (int i = 0; i < kTimbreSelectorCount; ++i)
        StoreRelaxed(m_nSelectors[i], static_cast<std::uint8_t>(loaded.GetSelector(i)));
    UpdateDerived();
}

void CTimbre::Reset(bool bNotify) {
    // Collected apart first, so that a sounding voice sees each parameter go straight to its
    // default and not pass through 0.
    float fParameters[kTimbreParameterCount] = {};
    for (const tagParameterDefault& d : kParameterDefaults)
        fParameters[d.index] = d.value;
    for (int i = 0; i < kTimbreParameterCount; ++i)
        StoreRelaxed(m_fParameters[i], fParameters[i]);
    for (int i = 0; i < kModulationSlotCount; ++i)
        StoreRelaxed(m_nModulationSources[i], kDefaultRouting[i]);
    m_strName = kInitialTimbreName;
    // Code 0 selects the first entry of each list, such as Sawtooth and Lowpass 24dB. The waves
    // then follow the slot index, which must be set before the reset.
    for (int i = 0; i < kTimbreSelectorCount; ++i)
        StoreRelaxed(m_nSelectors[i], std::uint8_t{0});
    StoreRelaxed(m_nSelectors[kSelectorWaveA], static_cast<std::uint8_t>(2 * m_nSlotIndex));
    StoreRelaxed(m_nSelectors[kSelectorWaveB], static_cast<std::uint8_t>(2 * m_nSlotIndex + 1));
    StoreRelaxed(m_nSwitches, kDefaultTimbreSwitches);
    UpdateDerived();
    if (bNotify)
        SetDocumentModified();
}

// Reads the fields in the order Serialize writes them, straight into the members and without
// building the derived block, so it belongs on a temporary timbre.
void CTimbre::Load(CArchive& ar) {
    CName::Serialize(ar);
    for (float& fParameter : m_fParameters)
        fParameter = ReadFiniteFloat(ar);
    for (std::uint8_t& nSource : m_nModulationSources) {
        ar >> nSource;
        CheckLoadedRange(nSource, 0, kMaxModulationSource);
    }
    ar >> m_nSwitches;
    for (int i = 0; i < kTimbreSelectorCount; ++i) {
        ar >> m_nSelectors[i];
        // The same limits as in SetSelector, so a file cannot bring in a code that the setters
        // would refuse.
        CheckLoadedRange(m_nSelectors[i], 0, kSelectorMax[i]);
    }
    m_EditCount.Bump();
}

void CTimbre::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        // A damaged record must leave this timbre as it was, so it is read and checked apart first.
        CTimbre loaded;
        loaded.Load(ar);
        AssignStored(loaded);
        return;
    }
    CName::Serialize(ar);
    // After the name part come 91 floats, 17 routing bytes, the 4-byte switch word and 8 selector
    // bytes, 393 bytes in all. The casts matter: the getters return int, which would be written as
    // four bytes.
    for (int i = 0; i < kTimbreParameterCount; ++i)
        ar << GetParameter(i);
    for (int i = 0; i < kModulationSlotCount; ++i)
        ar << static_cast<std::uint8_t>(GetModulationSource(i));
    ar << GetSwitches();
    for (int i = 0; i < kTimbreSelectorCount; ++i)
        ar << static_cast<std::uint8_t>(GetSelector(i));
}
