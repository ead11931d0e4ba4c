/*
 * Holds the master settings of a performance and turns them into gains ahead of rendering. A
 * successful setter stores the value, recomputes the gains that depend on it, marks the document
 * modified and pushes delay or drum changes to the engine. Settings, gains and the solo mask are
 * read and written through the relaxed helpers. Reset and ApplyRecord bypass the setters: they
 * store a full set of settings, bring the parts up to date and rebuild the solo mask last, since
 * it depends on the parts' flags.
 */
#include "model/performance.h"

#include "model/archive_checks.h"
#include "model/engine_link.h"
#include "model/model_context.h"
#include "model/relaxed.h"
#include "platform/base/archive.h"

IMPLEMENT_DYNCREATE(CPerformance, CName)

namespace {

constexpr const char* kInitialPerformanceName = "Initial Performance";

// Both limits are allowed. NaN fails either comparison, so the setters refuse it.
bool InRange(float v, float fMin, float fMax) {
    return v >= fMin && v <= fMax;
}

// The order of these reads is the file order; Serialize writes the four values of a delay in the
// same sequence.
void ReadDelay(CArchive& ar, tagDelaySettings& d) {
    d.m_fTime = ReadFiniteFloat(ar);
    d.m_fFeedback = ReadFiniteFloat(ar);
    d.m_fDamp = ReadFiniteFloat(ar);
    d.m_fEmphasis = ReadFiniteFloat(ar);
}

// Four separate stores, so the settings do not switch over as one unit: a reader running at the
// same time can meet the new time with the old feedback.
void StoreDelay(tagDelaySettings& field, const tagDelaySettings& d) {
    StoreRelaxed(field.m_fTime, d.m_fTime);
    StoreRelaxed(field.m_fFeedback, d.m_fFeedback);
    StoreRelaxed(field.m_fDamp, d.m_fDamp);
    StoreRelaxed(field.m_fEmphasis, d.m_fEmphasis);
}

// Returns a copy loaded field by field. The initializers are positional, so they must follow the
// member order of tagDelaySettings.
tagDelaySettings LoadDelay(const tagDelaySettings& field) {
    return {LoadRelaxed(field.m_fTime), LoadRelaxed(field.m_fFeedback), LoadRelaxed(field.m_fDamp),
            LoadRelaxed(field.m_fEmphasis)};
}

} // namespace

// The parts learn their owner before Reset, which resets them and works out their active state.
CPerformance::CPerformance() {
    for (CPart& part : m_Parts)
        part.SetOwner(this);
    Reset(false);
}

std::int32_t CPerformance::GetEffectFlags() const {
    return LoadRelaxed(m_Settings.m_nEffectSwitches);
}
int CPerformance::GetChannel() const {
    return LoadRelaxed(m_Settings.m_nChannel);
}
float CPerformance::GetOutputLevel() const {
    return LoadRelaxed(m_Settings.m_fOutputLevel);
}
float CPerformance::GetLevel() const {
    return LoadRelaxed(m_Settings.m_fLevel);
}
float CPerformance::GetPan() const {
    return LoadRelaxed(m_Settings.m_fPan);
}
float CPerformance::GetEffectA() const {
    return LoadRelaxed(m_Settings.m_fEffectA);
}
float CPerformance::GetEffectB() const {
    return LoadRelaxed(m_Settings.m_fEffectB);
}
float CPerformance::GetDrumkitLevel() const {
    return LoadRelaxed(m_Settings.m_fDrumkitLevel);
}
tagDelaySettings CPerformance::GetDelayA() const {
    return LoadDelay(m_Settings.m_DelayA);
}
tagDelaySettings CPerformance::GetDelayB() const {
    return LoadDelay(m_Settings.m_DelayB);
}
float CPerformance::GetMasterLeftGain() const {
    return LoadRelaxed(m_fMasterLeftGain);
}
float CPerformance::GetMasterRightGain() const {
    return LoadRelaxed(m_fMasterRightGain);
}
std::int32_t CPerformance::GetSoloMask() const {
    return LoadRelaxed(m_nSoloMask);
}

bool CPerformance::SelectPart(int nIndex) {
    if (!m_CurrentPart.Select(nIndex))
        return false;
    SetDocumentModified();
    return true;
}

bool CPerformance::StepPart(int nDelta) {
    if (!m_CurrentPart.Step(nDelta))
        return false;
    SetDocumentModified();
    return true;
}

// Returns false both for a value out of range and for one equal to the stored value; callers then
// skip the gains, the modified mark and the engine. Nothing is clamped: with limits 0 and 1, a
// value of 1.2 is refused and the old one stays.
bool CPerformance::SetFloat(float& field, float fValue, float fMin, float fMax) {
    if (!InRange(fValue, fMin, fMax) || fValue == LoadRelaxed(field))
        return false;
    StoreRelaxed(field, fValue);
    return true;
}

// Sets or clears the given bits and leaves the others. Starting from 0x10000, turning on 0x2 gives
// 0x10002; the changed bits are 0x2, so delay A is pushed and delay B is not. Turning on a bit
// that is already set returns false.
bool CPerformance::SetEffectFlags(std::int32_t nBits, bool bOn) {
    const std::int32_t nOld = GetEffectFlags();
    const std::int32_t nNew = bOn ? (nOld | nBits) : (nOld & ~nBits);
    if (nNew == nOld)
        return false;
    StoreRelaxed(m_Settings.m_nEffectSwitches, nNew);
    SetDocumentModified();
    // The engine reads the other switches as it renders; only the cross switches live in the delays.
    const std::int32_t nChanged = nOld ^ nNew;
    PushDelaysToEngine((nChanged & kEffectDelayACross) != 0, (nChanged & kEffectDelayBCross) != 0);
    return true;
}

// The range starts at -1, not 0; LoadRecord accepts the same range from a file.
bool CPerformance::SetChannel(int nChannel) {
    if (nChannel < -1 || nChannel > 15 || nChannel == GetChannel())
        return false;
    StoreRelaxed(m_Settings.m_nChannel, std::int32_t{nChannel});
    SetDocumentModified();
    return true;
}

// The output level is a factor of the master gains, so master and part gains are rebuilt before
// the drum voices are pushed.
bool CPerformance::SetOutputLevel(float fLevel) {
    if (!SetFloat(m_Settings.m_fOutputLevel, fLevel, 0.0f, 1.0f))
        return false;
    UpdateGains(true);
    SetDocumentModified();
    PushDrumVoicesToEngine(true);
    return true;
}

bool CPerformance::SetLevel(float fLevel) {
    if (!SetFloat(m_Settings.m_fLevel, fLevel, 0.0f, 1.0f))
        return false;
    UpdateGains(true);
    SetDocumentModified();
    PushDrumVoicesToEngine(true);
    return true;
}

// Pan changes the balance of the master gains, and the parts are recomputed with it; unlike the
// two level setters, this one pushes no drum voices.
bool CPerformance::SetPan(float fPan) {
    if (!SetFloat(m_Settings.m_fPan, fPan, -1.0f, 1.0f))
        return false;
    UpdateGains(true);
    SetDocumentModified();
    return true;
}

// The master send level does not enter the master left and right gains, so only the parts' A send
// gains are recomputed.
bool CPerformance::SetEffectA(float fLevel) {
    if (!SetFloat(m_Settings.m_fEffectA, fLevel, 0.0f, 1.0f))
        return false;
    UpdateSendGainsA(true);
    SetDocumentModified();
    return true;
}

bool CPerformance::SetEffectB(float fLevel) {
    if (!SetFloat(m_Settings.m_fEffectB, fLevel, 0.0f, 1.0f))
        return false;
    UpdateSendGainsB(true);
    SetDocumentModified();
    return true;
}

bool CPerformance::SetDrumkitLevel(float fLevel) {
    if (!SetFloat(m_Settings.m_fDrumkitLevel, fLevel, 0.0f, 1.0f))
        return false;
    SetDocumentModified();
    PushDrumVoicesToEngine(false);
    return true;
}

// Shared by the eight delay setters. The upper limit is 1 for all of them, while the lower one
// comes from the caller. bDelayA must match the delay that owns the field, because it decides
// which delay is pushed.
bool CPerformance::SetDelayValue(float& field, float fValue, float fMin, bool bDelayA) {
    if (!SetFloat(field, fValue, fMin, 1.0f))
        return false;
    SetDocumentModified();
    PushDelaysToEngine(bDelayA, !bDelayA);
    return true;
}

bool CPerformance::SetDelayTimeA(float f) {
    return SetDelayValue(m_Settings.m_DelayA.m_fTime, f, 0.0f, true);
}
// Feedback may be negative, down to -1; the other delay values start at 0.
bool CPerformance::SetDelayFeedbackA(float f) {
    return SetDelayValue(m_Settings.m_DelayA.m_fFeedback, f, -1.0f, true);
}
bool CPerformance::SetDelayDampA(float f) {
    return SetDelayValue(m_Settings.m_DelayA.m_fDamp, f, 0.0f, true);
}
bool CPerformance::SetDelayEmphasisA(float f) {
    return SetDelayValue(m_Settings.m_DelayA.m_fEmphasis, f, 0.0f, true);
}
bool CPerformance::SetDelayTimeB(float f) {
    return SetDelayValue(m_Settings.m_DelayB.m_fTime, f, 0.0f, false);
}
bool CPerformance::SetDelayFeedbackB(float f) {
    return SetDelayValue(m_Settings.m_DelayB.m_fFeedback, f, -1.0f, false);
}
bool CPerformance::SetDelayDampB(float f) {
    return SetDelayValue(m_Settings.m_DelayB.m_fDamp, f, 0.0f, false);
}
bool CPerformance::SetDelayEmphasisB(float f) {
    return SetDelayValue(m_Settings.m_DelayB.m_fEmphasis, f, 0.0f, false);
}

void CPerformance::UpdateGains(bool bWithParts) {
    const float fPan = GetPan();
    const float f = GetOutputLevel() * GetLevel();
    StoreRelaxed(m_fMasterLeftGain, f * (fPan <= 0.0f ? 1.0f : 1.0f - fPan));
    StoreRelaxed(m_fMasterRightGain, f * (fPan >= 0.0f ? 1.0f : 1.0f + fPan));
    if (!bWithParts)
        return;
    for (CPart& part : m_Parts)
        part.UpdateGains();
}

void CPerformance::UpdateSendGainsA(bool bUpdate) {
    if (!bUpdate)
        return;
    for (CPart& part : m_Parts)
        part.UpdateSendGainA();
}

void CPerformance::UpdateSendGainsB(bool bUpdate) {
    if (!bUpdate)
        return;
    for (CPart& part : m_Parts)
        part.UpdateSendGainB();
}

// Bit i stands for part i: with parts 0 and 2 soloed the mask is 1 | 4 = 5. Call it after a part's
// solo flag changes.
void CPerformance::UpdateSoloMask() {
    std::int32_t nMask = 0;
    for (int i = 0; i < kPartCount; ++i) {
        if (m_Parts[i].IsSoloed())
            nMask |= std::int32_t{1} << i;
    }
    StoreRelaxed(m_nSoloMask, nMask);
    // All parts are updated, not just the soloed ones, because a solo on one part decides whether
    // the others are active.
    for (CPart& part : m_Parts)
        part.UpdateActive(nMask);
}

// Stores without range checks, modified mark or engine push; the callers see to these.
void CPerformance::StoreSettings(const tagPerformanceSettings& s) {
    StoreRelaxed(m_Settings.m_nEffectSwitches, s.m_nEffectSwitches);
    StoreRelaxed(m_Settings.m_nChannel, s.m_nChannel);
    StoreRelaxed(m_Settings.m_fOutputLevel, s.m_fOutputLevel);
    StoreRelaxed(m_Settings.m_fLevel, s.m_fLevel);
    StoreRelaxed(m_Settings.m_fPan, s.m_fPan);
    StoreRelaxed(m_Settings.m_fEffectA, s.m_fEffectA);
    StoreRelaxed(m_Settings.m_fEffectB, s.m_fEffectB);
    StoreRelaxed(m_Settings.m_fDrumkitLevel, s.m_fDrumkitLevel);
    StoreDelay(m_Settings.m_DelayA, s.m_DelayA);
    StoreDelay(m_Settings.m_DelayB, s.m_DelayB);
    // Only the master gains are rebuilt here; both callers go on to reset or load the parts.
    UpdateGains(false);
}

void CPerformance::Reset(bool bNotify) {
    m_strName = kInitialPerformanceName;
    tagPerformanceSettings settings;
    // The other settings keep the struct's defaults; only the channel comes from outside, so the
    // global channel must be set before a performance is reset.
    settings.m_nChannel = GetGlobalMidiChannel();
    StoreSettings(settings);
    m_CurrentPart.Reset();
    // The old mask is cleared before the parts are reset, so that none of them is judged by a solo
    // that is going away.
    StoreRelaxed(m_nSoloMask, std::int32_t{0});
    for (int i = 0; i < kPartCount; ++i)
        m_Parts[i].Reset(i, false);
    UpdateSoloMask();
    if (bNotify)
        SetDocumentModified();
    PushDelaysToEngine(true, true);
}

// Touches only the record. The read order is the file format and must match Serialize: name,
// settings, both delays, current part, then the parts.
void CPerformance::LoadRecord(CArchive& ar, tagPerformanceRecord& record) {
    record.m_Name.Serialize(ar);
    tagPerformanceSettings& s = record.m_Settings;
    ar >> s.m_nEffectSwitches >> s.m_nChannel;
    CheckLoadedRange(s.m_nChannel, -1, 15);
    s.m_fOutputLevel = ReadFiniteFloat(ar);
    s.m_fLevel = ReadFiniteFloat(ar);
    s.m_fPan = ReadFiniteFloat(ar);
    s.m_fEffectA = ReadFiniteFloat(ar);
    s.m_fEffectB = ReadFiniteFloat(ar);
    s.m_fDrumkitLevel = ReadFiniteFloat(ar);
    ReadDelay(ar, s.m_DelayA);
    ReadDelay(ar, s.m_DelayB);
    ar >> record.m_nCurrentPart;
    CheckLoadedRange(record.m_nCurrentPart, 0, kPartCount - 1);
    for (tagPartRecord& part : record.m_Parts)
        CPart::LoadRecord(ar, part);
}

// The master settings go in before the parts, which rebuild their gains as they take their
// records.
void CPerformance::ApplyRecord(const tagPerformanceRecord& record) {
    m_dwFlags = record.m_Name.GetFlagWord();
    m_strName = record.m_Name.GetName();
    StoreSettings(record.m_Settings);
    m_CurrentPart.SetLoadedIndex(record.m_nCurrentPart);
    PushDelaysToEngine(true, true);
    for (int i = 0; i < kPartCount; ++i)
        m_Parts[i].ApplyRecord(record.m_Parts[i]);
    // Runs last because the solo flags have only now arrived with the part records. Any mask built
    // earlier would describe the old parts.
    UpdateSoloMask();
}

void CPerformance::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        tagPerformanceRecord record;
        LoadRecord(ar, record);
        ApplyRecord(record);
        return;
    }
    CName::Serialize(ar);
    ar << GetEffectFlags() << static_cast<std::int32_t>(GetChannel());
    ar << GetOutputLevel() << GetLevel() << GetPan() << GetEffectA() << GetEffectB() << GetDrumkitLevel();
    // Both delays are copied first and then written, A before B, as LoadRecord expects.
    for (const tagDelaySettings& d : {GetDelayA(), GetDelayB()})
        ar << d.m_fTime << d.m_fFeedback << d.m_fDamp << d.m_fEmphasis;
    ar << static_cast<std::int32_t>(GetCurrentPartIndex());
    for (CPart& part : m_Parts)
        part.Serialize(ar);
}
