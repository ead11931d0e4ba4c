/*
 * Holds one part's settings together with values derived from them: the active state, left and
 * right gain, two send gains and the timbre pointer. A setter checks its input, stores it,
 * refreshes what depends on it and marks the document modified; Reset and loading go through
 * StoreSettings, which refreshes everything. The owner performance supplies the solo mask and
 * master levels, so the Update methods must run again when those change. Fields are stored one at
 * a time, so a group changes as one only under an outside lock.
 */
#include "model/part.h"

#include "model/archive_checks.h"
#include "model/model_context.h"
#include "model/performance.h"
#include "model/relaxed.h"
#include "model/timbre_bank.h"
#include "platform/base/archive.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPart, CName)

namespace {

// Accepts v only inside [min, max]; NaN fails both comparisons and is refused too.
bool InRange(float v, float fMin, float fMax) {
    return v >= fMin && v <= fMax;
}

} // namespace

// Returns the state cached by the last UpdateActive; mute and solo are not evaluated here.
bool CPart::IsActive() const {
    return LoadRelaxed(m_bActive) != 0;
}
int CPart::GetChannel() const {
    return LoadRelaxed(m_Settings.m_nChannel);
}
float CPart::GetInputLevel() const {
    return LoadRelaxed(m_Settings.m_fInputLevel);
}
float CPart::GetLevel() const {
    return LoadRelaxed(m_Settings.m_fLevel);
}
float CPart::GetPan() const {
    return LoadRelaxed(m_Settings.m_fPan);
}
float CPart::GetEffectA() const {
    return LoadRelaxed(m_Settings.m_fEffectA);
}
float CPart::GetEffectB() const {
    return LoadRelaxed(m_Settings.m_fEffectB);
}
int CPart::GetTimbreIndex() const {
    return LoadRelaxed(m_Settings.m_nTimbreIndex);
}
CTimbre* CPart::GetTimbre() const {
    return LoadRelaxed(m_pTimbre);
}
float CPart::GetLeftGain() const {
    return LoadRelaxed(m_fLeftGain);
}
float CPart::GetRightGain() const {
    return LoadRelaxed(m_fRightGain);
}
float CPart::GetSendGainA() const {
    return LoadRelaxed(m_fSendGainA);
}
float CPart::GetSendGainB() const {
    return LoadRelaxed(m_fSendGainB);
}

bool CPart::SetFloat(float& field, float fValue, float fMin, float fMax) {
    // An unchanged value is refused like one out of range, which lets the callers skip both the
    // recalculation and the modified mark.
    if (!InRange(fValue, fMin, fMax) || fValue == LoadRelaxed(field))
        return false;
    StoreRelaxed(field, fValue);
    return true;
}

bool CPart::SetChannel(int nChannel) {
    if (nChannel < 0 || nChannel > 15 || nChannel == GetChannel())
        return false;
    StoreRelaxed(m_Settings.m_nChannel, std::int32_t{nChannel});
    SetDocumentModified();
    return true;
}

bool CPart::SetInputLevel(float fLevel) {
    if (!SetFloat(m_Settings.m_fInputLevel, fLevel, 0.0f, 1.0f))
        return false;
    UpdateGains();
    SetDocumentModified();
    return true;
}

bool CPart::SetLevel(float fLevel) {
    if (!SetFloat(m_Settings.m_fLevel, fLevel, 0.0f, 1.0f))
        return false;
    UpdateGains();
    SetDocumentModified();
    return true;
}

bool CPart::SetPan(float fPan) {
    if (!SetFloat(m_Settings.m_fPan, fPan, -1.0f, 1.0f))
        return false;
    UpdateGains();
    SetDocumentModified();
    return true;
}

bool CPart::SetEffectA(float fLevel) {
    if (!SetFloat(m_Settings.m_fEffectA, fLevel, 0.0f, 1.0f))
        return false;
    UpdateSendGainA();
    SetDocumentModified();
    return true;
}

bool CPart::SetEffectB(float fLevel) {
    if (!SetFloat(m_Settings.m_fEffectB, fLevel, 0.0f, 1.0f))
        return false;
    UpdateSendGainB();
    SetDocumentModified();
    return true;
}

bool CPart::SetPartFlag(DWORD dwFlag, bool bOn) {
    if (!SetFlagBits(m_dwFlags, dwFlag, bOn))
        return false;
    // One part's solo can silence the others, so the owner has to work out the mask anew. A part
    // without an owner has no others to heed and uses mask 0.
    if (m_pOwner != nullptr)
        m_pOwner->UpdateSoloMask();
    else
        UpdateActive(0);
    SetDocumentModified();
    return true;
}

bool CPart::SetMute(bool bMute) {
    return SetPartFlag(kPartMute, bMute);
}
bool CPart::SetSolo(bool bSolo) {
    return SetPartFlag(kPartSolo, bSolo);
}

// Neither checks the index nor marks the document; SelectTimbre does both. The index is kept even
// without a bank, and the pointer is then null. The pointer is looked up only here, so a newly
// registered bank takes effect at the next call.
void CPart::SetTimbreIndex(int nIndex) {
    StoreRelaxed(m_Settings.m_nTimbreIndex, std::int32_t{nIndex});
    CTimbreBank* pBank = GetTimbreBank();
    StoreRelaxed(m_pTimbre, pBank != nullptr ? pBank->GetTimbre(nIndex) : nullptr);
}

bool CPart::SelectTimbre(int nIndex, bool bNotify) {
    if (nIndex < 0 || nIndex >= kTimbreCount || nIndex == GetTimbreIndex())
        return false;
    SetTimbreIndex(nIndex);
    if (bNotify)
        SetDocumentModified();
    return true;
}

bool CPart::StepTimbre(int nDelta) {
    // Adding in 64 bits keeps a large step from overflowing. Steps stop at the ends: from index 3,
    // -10 selects 0, and a further step down returns false.
    const std::int64_t nTarget =
        std::clamp<std::int64_t>(std::int64_t{GetTimbreIndex()} + nDelta, 0, kTimbreCount - 1);
    return SelectTimbre(static_cast<int>(nTarget), true);
}

void CPart::UpdateActive(std::int32_t nSoloMask) {
    // Mute wins over solo. With mask 0 every unmuted part is active; with any bit set only soloed,
    // unmuted ones are.
    const bool bActive = !IsMuted() && (IsSoloed() || nSoloMask == 0);
    StoreRelaxed(m_bActive, static_cast<std::uint8_t>(bActive ? 1 : 0));
}

void CPart::UpdateGains() {
    const float fMasterLeft = m_pOwner != nullptr ? m_pOwner->GetMasterLeftGain() : 1.0f;
    const float fMasterRight = m_pOwner != nullptr ? m_pOwner->GetMasterRightGain() : 1.0f;
    const float fPan = GetPan();
    const float g = GetLevel() * GetInputLevel();
    // Pan only lowers the opposite side, so the centre leaves both at full. Level 0.75 and input
    // level 0.5 give g = 0.375; with pan 0.5 and masters of 1, left is 0.1875 and right 0.375.
    StoreRelaxed(m_fLeftGain, g * (fPan <= 0.0f ? 1.0f : 1.0f - fPan) * fMasterLeft);
    StoreRelaxed(m_fRightGain, g * (fPan >= 0.0f ? 1.0f : 1.0f + fPan) * fMasterRight);
}

void CPart::UpdateSendGainA() {
    const float fMaster = m_pOwner != nullptr ? m_pOwner->GetEffectA() : 1.0f;
    // The part's send is scaled by the owner's: 0.5 under a master of 0.4 gives 0.2.
    StoreRelaxed(m_fSendGainA, GetEffectA() * fMaster);
}

void CPart::UpdateSendGainB() {
    const float fMaster = m_pOwner != nullptr ? m_pOwner->GetEffectB() : 1.0f;
    StoreRelaxed(m_fSendGainB, GetEffectB() * fMaster);
}

void CPart::Reset(int nPart, bool bNotify) {
    // Index 9, shown as "Part 10", starts muted; its channel 9 is also the drumkit's default
    // channel.
    SetFlagBits(m_dwFlags, kPartMute, nPart == 9);
    SetFlagBits(m_dwFlags, kPartSolo, false);
    m_strName.Format("Part %d", nPart + 1);
    tagPartSettings settings;
    // Fields not assigned here keep the defaults of tagPartSettings.
    settings.m_nChannel = std::clamp(nPart, 0, 15);
    settings.m_fInputLevel = 0.5f;
    settings.m_fLevel = 0.75f;
    // Called after the flags are set, because it recomputes the active state from them.
    StoreSettings(settings);
    if (bNotify)
        SetDocumentModified();
}

void CPart::StoreSettings(const tagPartSettings& s) {
    StoreRelaxed(m_Settings.m_nChannel, s.m_nChannel);
    StoreRelaxed(m_Settings.m_fInputLevel, s.m_fInputLevel);
    StoreRelaxed(m_Settings.m_fLevel, s.m_fLevel);
    StoreRelaxed(m_Settings.m_fPan, s.m_fPan);
    StoreRelaxed(m_Settings.m_fEffectA, s.m_fEffectA);
    StoreRelaxed(m_Settings.m_fEffectB, s.m_fEffectB);
    // The derived values are computed from the stored fields, so these calls must follow the
    // stores above.
    UpdateActive(m_pOwner != nullptr ? m_pOwner->GetSoloMask() : 0);
    UpdateGains();
    UpdateSendGainA();
    UpdateSendGainB();
    SetTimbreIndex(s.m_nTimbreIndex);
}

void CPart::LoadRecord(CArchive& ar, tagPartRecord& record) {
    record.m_Name.Serialize(ar);
    tagPartSettings& s = record.m_Settings;
    // The fields are read in the order Serialize writes them: channel, five floats, timbre index.
    // Only the record is touched, so a failed check leaves every part as it was.
    ar >> s.m_nChannel;
    CheckLoadedRange(s.m_nChannel, 0, 15);
    s.m_fInputLevel = ReadFiniteFloat(ar);
    s.m_fLevel = ReadFiniteFloat(ar);
    s.m_fPan = ReadFiniteFloat(ar);
    s.m_fEffectA = ReadFiniteFloat(ar);
    s.m_fEffectB = ReadFiniteFloat(ar);
    ar >> s.m_nTimbreIndex;
    CheckLoadedRange(s.m_nTimbreIndex, 0, kTimbreCount - 1);
}

void CPart::ApplyRecord(const tagPartRecord& record) {
    // The flags must be in place before StoreSettings, which derives the active state from mute
    // and solo.
    m_dwFlags = record.m_Name.GetFlagWord();
    m_strName = record.m_Name.GetName();
    StoreSettings(record.m_Settings);
}

void CPart::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        tagPartRecord record;
        LoadRecord(ar, record);
        ApplyRecord(record);
        return;
    }
    CName::Serialize(ar);
    // The casts fix both integers at 32 bits in the file. Gains and active state are not written,
    // since loading rebuilds them.
    ar << static_cast<std::int32_t>(GetChannel()) << GetInputLevel() << GetLevel() << GetPan() << GetEffectA()
       << GetEffectB() << static_cast<std::int32_t>(GetTimbreIndex());
}
