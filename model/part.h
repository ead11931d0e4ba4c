#pragma once
// One mixer channel of a performance: a timbre played on a MIDI channel, with level, pan and two effect
// sends. The gains the render callback multiplies with are computed here whenever a setting changes.

#include "model/name.h"

#include <cstdint>

class CPerformance;
class CTimbre;

constexpr DWORD kPartMute = 0x10000;
constexpr DWORD kPartSolo = 0x20000;

// The stored settings of a part after its name record, in file order.
struct tagPartSettings {
    std::int32_t m_nChannel = 0;
    float m_fInputLevel = 0.0f;
    float m_fLevel = 0.0f;
    float m_fPan = 0.0f;
    float m_fEffectA = 0.0f;
    float m_fEffectB = 0.0f;
    std::int32_t m_nTimbreIndex = 0;
};

// A part as read from a file, checked but not yet applied.
struct tagPartRecord {
    CName m_Name;
    tagPartSettings m_Settings;
};

class CPart : public CName {
    DECLARE_DYNCREATE(CPart)
public:
    CPart() = default;
    ~CPart() override = default;

    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagPartRecord& record);
    // Takes a loaded record: name, flags and settings; then the active flag, gains and timbre pointer.
    void ApplyRecord(const tagPartRecord& record);

    void SetOwner(CPerformance* pOwner) { m_pOwner = pOwner; }
    CPerformance* GetOwner() const { return m_pOwner; }

    bool IsActive() const;
    bool IsMuted() const { return IsFlagSet(kPartMute); }
    bool IsSoloed() const { return IsFlagSet(kPartSolo); }
    int GetChannel() const;
    float GetInputLevel() const;
    float GetLevel() const;
    float GetPan() const;
    float GetEffectA() const;
    float GetEffectB() const;
    int GetTimbreIndex() const;
    CTimbre* GetTimbre() const;
    float GetLeftGain() const;
    float GetRightGain() const;
    float GetSendGainA() const;
    float GetSendGainB() const;

    bool SetChannel(int nChannel);
    bool SetInputLevel(float fLevel);
    bool SetLevel(float fLevel);
    bool SetPan(float fPan);
    bool SetEffectA(float fLevel);
    bool SetEffectB(float fLevel);
    bool SetMute(bool bMute);
    bool SetSolo(bool bSolo);
    // The engine follows program changes with bNotify false: nothing is marked modified.
    bool SelectTimbre(int nIndex, bool bNotify = true);
    bool StepTimbre(int nDelta);

    // The part's number counts from 0; part 9 (the tenth) starts muted.
    void Reset(int nPart, bool bNotify);

    // Active = not muted, and soloed or no part of the performance soloed.
    void UpdateActive(std::int32_t nSoloMask);
    void UpdateGains();
    void UpdateSendGainA();
    void UpdateSendGainB();

private:
    bool SetFloat(float& field, float fValue, float fMin, float fMax);
    bool SetPartFlag(DWORD dwFlag, bool bOn);
    void SetTimbreIndex(int nIndex);
    void StoreSettings(const tagPartSettings& settings);

    std::uint8_t m_bActive = 1;
    tagPartSettings m_Settings;
    CTimbre* m_pTimbre = nullptr;
    CPerformance* m_pOwner = nullptr;
    float m_fLeftGain = 0.0f;
    float m_fRightGain = 0.0f;
    float m_fSendGainA = 0.0f;
    float m_fSendGainB = 0.0f;
};
