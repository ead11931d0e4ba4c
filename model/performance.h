#pragma once
// A mixer set-up: the master section with its two delay effects and sixteen parts. Level, pan and send
// changes are turned into gains at once, so the render callback only multiplies.

#include "model/bank_selection.h"
#include "model/part.h"

#include <cstdint>

constexpr int kPartCount = 16;

// Effect switch bits.
constexpr std::int32_t kEffectDelayAOn = 0x1;
constexpr std::int32_t kEffectDelayACross = 0x2;
constexpr std::int32_t kEffectDelayBOn = 0x100;
constexpr std::int32_t kEffectDelayBCross = 0x200;
constexpr std::int32_t kEffectParallel = 0x10000; // clear: serial
constexpr std::int32_t kDefaultEffectSwitches = kEffectParallel;

// One delay effect's settings.
struct tagDelaySettings {
    float m_fTime = 0.25f; // seconds; 0 = off
    float m_fFeedback = 0.5f;
    float m_fDamp = 0.0f;
    float m_fEmphasis = 0.0f;
};

// The stored settings of a performance after its name record, in file order (current part apart).
struct tagPerformanceSettings {
    std::int32_t m_nEffectSwitches = kDefaultEffectSwitches;
    std::int32_t m_nChannel = 0;
    float m_fOutputLevel = 1.0f;
    float m_fLevel = 0.75f;
    float m_fPan = 0.0f;
    float m_fEffectA = 0.0f;
    float m_fEffectB = 0.0f;
    float m_fDrumkitLevel = 0.75f;
    tagDelaySettings m_DelayA;
    tagDelaySettings m_DelayB;
};

// A performance as read from a file, checked but not yet applied.
struct tagPerformanceRecord {
    CName m_Name;
    tagPerformanceSettings m_Settings;
    std::int32_t m_nCurrentPart = 0;
    tagPartRecord m_Parts[kPartCount];
};

class CPerformance : public CName {
    DECLARE_DYNCREATE(CPerformance)
public:
    CPerformance();
    ~CPerformance() override = default;

    void Serialize(CArchive& ar) override;
    static void LoadRecord(CArchive& ar, tagPerformanceRecord& record);
    // Takes a loaded record, then rebuilds gains and solo state and pushes the delays to the engine.
    void ApplyRecord(const tagPerformanceRecord& record);

    // Unchecked; callers pass 0..15.
    CPart* GetPart(int nIndex) { return &m_Parts[nIndex]; }
    const CPart* GetPart(int nIndex) const { return &m_Parts[nIndex]; }
    int GetCurrentPartIndex() const { return m_CurrentPart.GetIndex(); }
    CPart* GetCurrentPart() const { return m_CurrentPart.GetCurrent(); }
    bool SelectPart(int nIndex);
    bool StepPart(int nDelta);

    std::int32_t GetEffectFlags() const;
    bool IsEffectOn(std::int32_t nBits) const { return (GetEffectFlags() & nBits) == nBits; }
    int GetChannel() const;
    float GetOutputLevel() const;
    float GetLevel() const;
    float GetPan() const;
    float GetEffectA() const;
    float GetEffectB() const;
    float GetDrumkitLevel() const;
    tagDelaySettings GetDelayA() const;
    tagDelaySettings GetDelayB() const;
    float GetMasterLeftGain() const;
    float GetMasterRightGain() const;
    std::int32_t GetSoloMask() const;

    bool SetEffectFlags(std::int32_t nBits, bool bOn);
    bool SetChannel(int nChannel);
    bool SetOutputLevel(float fLevel);
    bool SetLevel(float fLevel);
    bool SetPan(float fPan);
    bool SetEffectA(float fLevel);
    bool SetEffectB(float fLevel);
    bool SetDrumkitLevel(float fLevel);
    bool SetDelayTimeA(float fTime);
    bool SetDelayFeedbackA(float fFeedback);
    bool SetDelayDampA(float fDamp);
    bool SetDelayEmphasisA(float fEmphasis);
    bool SetDelayTimeB(float fTime);
    bool SetDelayFeedbackB(float fFeedback);
    bool SetDelayDampB(float fDamp);
    bool SetDelayEmphasisB(float fEmphasis);

    void UpdateGains(bool bWithParts);
    void UpdateSendGainsA(bool bUpdate);
    void UpdateSendGainsB(bool bUpdate);
    void UpdateSoloMask();

    void Reset(bool bNotify);

private:
    bool SetFloat(float& field, float fValue, float fMin, float fMax);
    bool SetDelayValue(float& field, float fValue, float fMin, bool bDelayA);
    void StoreSettings(const tagPerformanceSettings& settings);

    tagPerformanceSettings m_Settings;
    CPart m_Parts[kPartCount];
    CBankSelection<CPart> m_CurrentPart{m_Parts, kPartCount};
    float m_fMasterLeftGain = 0.75f;
    float m_fMasterRightGain = 0.75f;
    std::int32_t m_nSoloMask = 0;
};
