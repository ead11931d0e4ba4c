/*
 * Copies a performance to the clipboard and pastes one back through a range check and the live
 * object's setters. A paste fills a local CPerformance, IsPerformanceAcceptable tests it, and
 * AssignPerformance then writes it value by value, ending with the parts and the current part.
 * Because the whole check comes before the first setter, a refused source leaves the live
 * performance as it was.
 */
#include "ui/pages/mixer/performance_clipboard.h"

#include "framework/app/clipboard_transfer.h"
#include "model/performance.h"
#include "model/timbre_bank.h"

namespace {

// Both ends are included, and a NaN fails the comparisons, so it is refused.
bool InRange(float f, float fMin, float fMax) {
    return f >= fMin && f <= fMax;
}
bool IsLevel(float f) {
    return InRange(f, 0.0f, 1.0f);
}
bool IsPan(float f) {
    return InRange(f, -1.0f, 1.0f);
}

// Feedback may be negative, so it is tested against the -1 to 1 range of a pan.
bool IsDelayAcceptable(const tagDelaySettings& d) {
    return IsLevel(d.m_fTime) && IsPan(d.m_fFeedback) && IsLevel(d.m_fDamp) && IsLevel(d.m_fEmphasis);
}

// A part's channel starts at 0; the -1 that the performance itself may hold is refused here.
bool IsPartAcceptable(const CPart& part) {
    return part.GetChannel() >= 0 && part.GetChannel() <= 15 && IsLevel(part.GetInputLevel()) &&
           IsLevel(part.GetLevel()) && IsPan(part.GetPan()) && IsLevel(part.GetEffectA()) &&
           IsLevel(part.GetEffectB()) && part.GetTimbreIndex() >= 0 && part.GetTimbreIndex() < kTimbreCount;
}

void AssignPart(const CPart& source, CPart& live) {
    live.SetName(source.GetName());
    live.SetChannel(source.GetChannel());
    live.SetInputLevel(source.GetInputLevel());
    live.SetLevel(source.GetLevel());
    live.SetPan(source.GetPan());
    live.SetEffectA(source.GetEffectA());
    live.SetEffectB(source.GetEffectB());
    live.SetMute(source.IsMuted());
    live.SetSolo(source.IsSoloed());
    // Only the timbre's index is carried over, not the timbre's contents.
    live.SelectTimbre(source.GetTimbreIndex(), true);
}

void AssignDelays(const CPerformance& source, CPerformance& live) {
    const tagDelaySettings a = source.GetDelayA();
    live.SetDelayTimeA(a.m_fTime);
    live.SetDelayFeedbackA(a.m_fFeedback);
    live.SetDelayDampA(a.m_fDamp);
    live.SetDelayEmphasisA(a.m_fEmphasis);
    const tagDelaySettings b = source.GetDelayB();
    live.SetDelayTimeB(b.m_fTime);
    live.SetDelayFeedbackB(b.m_fFeedback);
    live.SetDelayDampB(b.m_fDamp);
    live.SetDelayEmphasisB(b.m_fEmphasis);
}

} // namespace

bool IsPerformanceAcceptable(const CPerformance& p) {
    if (p.GetChannel() < -1 || p.GetChannel() > 15)
        return false;
    if (!IsLevel(p.GetOutputLevel()) || !IsLevel(p.GetLevel()) || !IsPan(p.GetPan()) ||
        !IsLevel(p.GetEffectA()) || !IsLevel(p.GetEffectB()) || !IsLevel(p.GetDrumkitLevel()))
        return false;
    if (!IsDelayAcceptable(p.GetDelayA()) || !IsDelayAcceptable(p.GetDelayB()))
        return false;
    if (p.GetCurrentPartIndex() < 0 || p.GetCurrentPartIndex() >= kPartCount)
        return false;
    for (int i = 0; i < kPartCount; ++i) {
        if (!IsPartAcceptable(*p.GetPart(i)))
            return false;
    }
    return true;
}

bool AssignPerformance(const CPerformance& source, CPerformance& live) {
    if (!IsPerformanceAcceptable(source))
        return false;
    live.SetName(source.GetName());
    const std::int32_t nSource = source.GetEffectFlags();
    const std::int32_t nLive = live.GetEffectFlags();
    // Only switches that differ are touched. With source 0b0110 and live 0b0011, this call turns
    // on 0b0100 and the next turns off 0b0001, while the shared 0b0010 is left alone.
    live.SetEffectFlags(nSource & ~nLive, true);
    live.SetEffectFlags(nLive & ~nSource, false);
    live.SetChannel(source.GetChannel());
    live.SetOutputLevel(source.GetOutputLevel());
    live.SetLevel(source.GetLevel());
    live.SetPan(source.GetPan());
    live.SetEffectA(source.GetEffectA());
    live.SetEffectB(source.GetEffectB());
    live.SetDrumkitLevel(source.GetDrumkitLevel());
    AssignDelays(source, live);
    for (int i = 0; i < kPartCount; ++i)
        AssignPart(*source.GetPart(i), *live.GetPart(i));
    // The index was already checked against kPartCount, so it names one of the parts just written.
    live.SelectPart(source.GetCurrentPartIndex());
    return true;
}

bool CopyPerformance(CClipboard& clipboard, CPerformance& performance) {
    return clipboard.Copy(RUNTIME_CLASS(CPerformance), performance);
}

bool PastePerformance(CClipboard& clipboard, CPerformance& live) {
    CPerformance pasted;
    // Whatever a failed read left in the local object is dropped with it; live has not been
    // touched yet.
    if (!clipboard.Paste(RUNTIME_CLASS(CPerformance), pasted))
        return false;
    return AssignPerformance(pasted, live);
}

bool CanPastePerformance(const CClipboard& clipboard) {
    return clipboard.IsAvailable(RUNTIME_CLASS(CPerformance));
}
