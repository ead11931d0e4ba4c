#pragma once
// The drumkit: up to twenty drum sounds on MIDI notes of one channel, each a sample of the drumkit wave
// archive with its level, pan, velocity range and a pad with label and fixed velocity. The engine keeps
// one drum voice per definition and is told when one changes.

#include "framework/base/object_ex.h"
#include "model/bank_selection.h"
#include "model/engine_link.h"
#include "platform/base/cstring.h"

#include <cstddef>
#include <cstdint>

constexpr int kPadLabelSize = 32; // 31 characters and the terminator
constexpr int kDrumDefinitionSize = 64;

// One drum, stored in files exactly as laid out here (little-endian).
struct tagDrumDefinition {
    float m_fLevel = 0.0f;
    float m_fPan = 0.0f; // negative left
    std::int32_t m_nNote = 0;
    float m_fVelocityRange = 0.0f;         // how far the velocity scales the drum
    std::uint64_t m_nWave = 0;             // sample id in the drumkit wave archive; 0 = none
    char m_szPadLabel[kPadLabelSize] = {}; // Windows-1252, zero-filled
    std::int32_t m_nPadVelocity = 0;
    std::int32_t m_nReserved = 0;
};
static_assert(sizeof(tagDrumDefinition) == kDrumDefinitionSize);
static_assert(offsetof(tagDrumDefinition, m_nWave) == 16 && offsetof(tagDrumDefinition, m_szPadLabel) == 24 &&
              offsetof(tagDrumDefinition, m_nPadVelocity) == 56);

// The definition every drum gets on a reset.
tagDrumDefinition DefaultDrumDefinition();

// A drumkit as read from a file, checked but not yet applied.
struct tagDrumkitRecord {
    DWORD m_dwFlags = 0;
    std::int32_t m_nChannel = 0;
    std::int32_t m_nCurrentDrum = 0;
    tagDrumDefinition m_Drums[kDrumCount];
};

class CDrumkit : public CObjectRecord {
    DECLARE_DYNCREATE(CDrumkit)
public:
    CDrumkit();
    // A working copy: channel, current drum and the definitions.
    CDrumkit(const CDrumkit& other);
    CDrumkit& operator=(const CDrumkit&) = delete;
    ~CDrumkit() override = default;

    // The flag word, the channel, the current drum, then the 20 definitions raw.
    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagDrumkitRecord& record);
    // Then a running engine reloads every drum voice.
    void ApplyRecord(const tagDrumkitRecord& record);

    int GetChannel() const;
    int GetCurrentDrumIndex() const { return m_Selection.GetIndex(); }
    // Index unchecked here and below; callers pass 0..19.
    tagDrumDefinition GetDrum(int nIndex) const;
    float GetDrumLevel(int nIndex) const;
    float GetDrumPan(int nIndex) const;
    int GetDrumNote(int nIndex) const;
    float GetDrumVelocityRange(int nIndex) const;
    std::uint64_t GetDrumWave(int nIndex) const;
    CString GetPadLabel(int nIndex) const;
    int GetPadVelocity(int nIndex) const;

    // The description of the drum's sample in the drumkit wave archive.
    CString GetDrumDescription(int nIndex) const;
    // The description of the first drum on that note; empty when no drum has it.
    CString FindDrumDescription(int nNote) const;
    // The first drum on that note, -1 when there is none.
    int FindDrum(int nNote) const;

    bool SetChannel(int nChannel, bool bNotify = true);
    bool SelectDrum(int nIndex);
    bool StepDrum(int nDelta);
    bool SetDrum(int nIndex, const tagDrumDefinition& drum, bool bNotify = true);
    bool SetDrumLevel(int nIndex, float fLevel, bool bNotify = true);
    bool SetDrumPan(int nIndex, float fPan, bool bNotify = true);
    bool SetDrumNote(int nIndex, int nNote, bool bNotify = true);
    bool SetDrumVelocityRange(int nIndex, float fRange, bool bNotify = true);
    bool SetDrumWave(int nIndex, std::uint64_t nWave, bool bNotify = true);
    // Keeps at most 31 characters; false when those equal the stored label.
    bool SetPadLabel(int nIndex, const CString& label, bool bNotify = true);
    bool SetPadVelocity(int nIndex, int nVelocity, bool bNotify = true);

    // Even without bNotify a running engine reloads every drum voice.
    void Reset(bool bNotify);

private:
    bool SetDrumFloat(int nIndex, float tagDrumDefinition::*pField, float fValue, float fMin, bool bNotify);
    void Report(int nIndex, bool bEngine, bool bReload, bool bNotify);
    void StoreDrum(int nIndex, const tagDrumDefinition& drum);

    std::int32_t m_nChannel = 0;
    tagDrumDefinition m_Drums[kDrumCount];
    CBankSelection<tagDrumDefinition> m_Selection{m_Drums, kDrumCount};
};
