#pragma once
// A timbre: the sound programme a synthesizer voice plays. 91 float parameters, 17 modulation routings,
// a switch word and eight selectors, plus a derived block that the voice reads at every control-rate
// update. The UI thread writes, the audio thread reads without a lock: every field moves as one relaxed
// atomic value.

#include "model/name.h"
#include "model/relaxed.h"

#include <atomic>
#include <cstdint>

constexpr int kTimbreParameterCount = 91;
constexpr int kModulationSlotCount = 17;
constexpr int kTimbreSelectorCount = 8;
constexpr int kTimbreDerivedCount = 67;
constexpr int kMaxModulationSource = 138; // 11 + MIDI controller 127

// Modulation source codes; a MIDI controller c is kModulationController0 + c.
enum EModulationSource : std::uint8_t {
    kModulationNone = 0,
    kModulationLfo1 = 1,
    kModulationLfo2 = 2,
    kModulationLfo3 = 3,
    kModulationEnvelope1 = 4,
    kModulationEnvelope2 = 5,
    kModulationEnvelope3 = 6,
    kModulationVelocity = 7,
    kModulationPolyAftertouch = 8,
    kModulationChannelAftertouch = 9,
    kModulationPitchWheel = 10,
    kModulationController0 = 11,
};

// Order of the selector bytes in the record.
enum ETimbreSelector : int {
    kSelectorWaveA = 0,
    kSelectorShapeA = 1,
    kSelectorWaveB = 2,
    kSelectorShapeB = 3,
    kSelectorFilterType = 4,
    kSelectorLfo1Shape = 5,
    kSelectorLfo2Shape = 6,
    kSelectorLfo3Shape = 7,
};

constexpr int kOscillatorShapeCount = 5;
constexpr int kFilterTypeCount = 9;
constexpr int kLfoShapeCount = 3;

// Switch bits.
constexpr std::int32_t kSwitchLowFrequencyA = 0x1; // pitch lowered by 48 semitones
constexpr std::int32_t kSwitchKeytrackA = 0x2;
constexpr std::int32_t kSwitchHardSyncA = 0x4;
constexpr std::int32_t kSwitchLowFrequencyB = 0x10;
constexpr std::int32_t kSwitchKeytrackB = 0x20;
constexpr std::int32_t kSwitchHardSyncB = 0x40;
constexpr std::int32_t kSwitchWaveshaperA = 0x100;
constexpr std::int32_t kSwitchWaveshaperB = 0x200;
constexpr std::int32_t kSwitchEnvelope1Adr = 0x1000; // clear: ADSR
constexpr std::int32_t kSwitchEnvelope2Adr = 0x2000;
constexpr std::int32_t kSwitchEnvelope3Adr = 0x4000;
constexpr std::int32_t kSwitchLfo1Sync = 0x100000; // the LFO restarts at every note-on
constexpr std::int32_t kSwitchLfo2Sync = 0x200000;
constexpr std::int32_t kSwitchLfo3Sync = 0x400000;
constexpr std::int32_t kSwitchTestTone = 0x10000000;
constexpr std::int32_t kDefaultTimbreSwitches = 0x700022;

// Pitch scale: 0.01 per semitone, so 48 semitones.
constexpr float kLowFrequencyPitchDrop = 0.48f;

// Counts the edits of everything a sounding voice reads, so a voice re-reads the timbre only after one.
// The writer bumps it with release after its stores; a reader that loads it with acquire before the
// fields sees at least the stores of that edit, and one that loads the old count catches up next time.
class CTimbreEditCount {
public:
    CTimbreEditCount() = default;
    // A new timbre starts its own count: voices tell timbres apart by their address.
    CTimbreEditCount(const CTimbreEditCount&) {}
    // Assigning a whole timbre overwrites every field the voices read: that is one more edit.
    CTimbreEditCount& operator=(const CTimbreEditCount&) {
        Bump();
        return *this;
    }

    void Bump() { m_nCount.fetch_add(1, std::memory_order_release); }
    std::uint32_t Load() const { return m_nCount.load(std::memory_order_acquire); }

private:
    std::atomic<std::uint32_t> m_nCount{0};
};

class CTimbre : public CName {
    DECLARE_DYNCREATE(CTimbre)
public:
    // An empty timbre: every field 0. Banks reset theirs to the default sound.
    CTimbre() = default;
    ~CTimbre() override = default;

    void Serialize(CArchive& ar) override;

    // Position in the bank; it names the timbre's own waves 2 x slot and 2 x slot + 1. Never stored.
    int GetSlotIndex() const { return m_nSlotIndex; }
    void SetSlotIndex(int nSlot) { m_nSlotIndex = nSlot; }

    // The getters are inline: the voice reads some 75 fields at every control-rate update.
    float GetParameter(int nIndex) const { return LoadRelaxed(m_fParameters[nIndex]); }
    // False for an index outside 0..90, a non-finite value or the stored value.
    bool SetParameter(int nIndex, float fValue);
    // Brings the derived block up to date unless the parameter has no derived entry.
    void OnParameterChanged(int nIndex);

    int GetModulationSource(int nSlot) const { return LoadRelaxed(m_nModulationSources[nSlot]); }
    bool SetModulationSource(int nSlot, int nSource);

    std::int32_t GetSwitches() const { return LoadRelaxed(m_nSwitches); }
    bool IsSwitchOn(std::int32_t nBits) const { return (GetSwitches() & nBits) == nBits; }
    // Sets or clears switch bits; false when the word does not change.
    bool SetFlags(std::int32_t nBits, bool bOn);

    int GetSelector(int nSelector) const { return LoadRelaxed(m_nSelectors[nSelector]); }
    int GetWaveA() const { return GetSelector(kSelectorWaveA); }
    int GetShapeA() const { return GetSelector(kSelectorShapeA); }
    int GetWaveB() const { return GetSelector(kSelectorWaveB); }
    int GetShapeB() const { return GetSelector(kSelectorShapeB); }
    int GetFilterType() const { return GetSelector(kSelectorFilterType); }
    int GetLfo1Shape() const { return GetSelector(kSelectorLfo1Shape); }
    int GetLfo2Shape() const { return GetSelector(kSelectorLfo2Shape); }
    int GetLfo3Shape() const { return GetSelector(kSelectorLfo3Shape); }
    bool SetWaveA(int nWave) { return SetSelector(kSelectorWaveA, nWave); }
    bool SetShapeA(int nShape) { return SetSelector(kSelectorShapeA, nShape); }
    bool SetWaveB(int nWave) { return SetSelector(kSelectorWaveB, nWave); }
    bool SetShapeB(int nShape) { return SetSelector(kSelectorShapeB, nShape); }
    bool SetFilterType(int nType) { return SetSelector(kSelectorFilterType, nType); }
    bool SetLfo1Shape(int nShape) { return SetSelector(kSelectorLfo1Shape, nShape); }
    bool SetLfo2Shape(int nShape) { return SetSelector(kSelectorLfo2Shape, nShape); }
    bool SetLfo3Shape(int nShape) { return SetSelector(kSelectorLfo3Shape, nShape); }

    // Name of shape A for 0, of shape B for any other argument; "<invalid>" outside the list.
    const char* GetShapeName(int nOscillator) const;
    const char* GetFilterTypeName() const;

    float GetDerived(int nIndex) const { return LoadRelaxed(m_fDerived[nIndex]); }
    void UpdateDerived();

    // Changes with every edit of a parameter, routing, switch, selector or the derived block. Read it
    // before the fields: a voice that saw a count has seen the values of that edit.
    std::uint32_t GetEditCount() const { return m_EditCount.Load(); }

    // The other's sound on this slot's own waves; not marked modified.
    void Copy(const CTimbre& other);
    // Copy, marked modified.
    void Assign(const CTimbre& other);
    // Every stored field of a loaded timbre (the slot index stays); then the derived block.
    void AssignStored(const CTimbre& loaded);
    void Reset(bool bNotify);

private:
    bool SetSelector(int nSelector, int nValue);
    void CopySound(const CTimbre& other);
    void Load(CArchive& ar);

    std::int32_t m_nSlotIndex = 0;
    float m_fParameters[kTimbreParameterCount] = {};
    std::uint8_t m_nModulationSources[kModulationSlotCount] = {};
    std::int32_t m_nSwitches = 0;
    std::uint8_t m_nSelectors[kTimbreSelectorCount] = {};
    float m_fDerived[kTimbreDerivedCount] = {};
    // Last, so that a whole-timbre assignment bumps it after every other field.
    CTimbreEditCount m_EditCount;
};

// The display names of the selectors, in code order.
extern const char* const g_pszOscillatorShapeNames[kOscillatorShapeCount];
extern const char* const g_pszFilterTypeNames[kFilterTypeCount];
