/*
 * Translates between the integers the mixer's controls use and the values the performance, its
 * parts and the drumkit hold. Each table row pairs a panel and control id with functions, mostly
 * instances of small templates that take the model's setter and getter as template arguments. A
 * control event is looked up by its pair of ids, its row's function runs on the model, and the
 * outcome tells the page what to do next. The sixteen channel panels share one set of rows: the
 * panel id is mapped to the first channel for the lookup, and its distance from the first becomes
 * the part number.
 */
#include "ui/pages/mixer/mixer_bindings.h"

#include "model/drumkit.h"
#include "model/performance.h"
#include "ui/pages/base/control_scaling.h"
#include "ui/pages/mixer/mixer_ids.h"

#include <cmath>

namespace {

// Control thousandths to a model float: 750 becomes 0.75. ThousandOf is the way back.
float Milli(int v) {
    return static_cast<float>(v) * 0.001f;
}
// The velocity range box counts in hundredths, so 75 becomes 0.75; ReadDrumVelocityRange scales
// back with the same 100.
float Percent(int v) {
    return static_cast<float>(v) * 0.01f;
}
int ThousandOf(float f) {
    return ScaledControlValue(f, 1000);
}

// The model's pointers are dereferenced unchecked here and in the helpers below, so the caller
// must set the one its row needs.
CPerformance& Perf(const tagMixerModel& m) {
    return *m.m_pPerformance;
}
// nPart has to be a real part number. The -1 that PartOfPanel gives for other panels reaches only
// rows that ignore it.
CPart& PartOf(const tagMixerModel& m, int nPart) {
    return *m.m_pPerformance->GetPart(nPart);
}
CDrumkit& Kit(const tagMixerModel& m) {
    return *m.m_pDrumkit;
}
// Asked anew at each call, so the drum rows follow the selection without being told of a change.
int Drum(const tagMixerModel& m) {
    return m.m_pDrumkit->GetCurrentDrumIndex();
}

// A performance float setter and getter as a row's pair of functions.
template <bool (CPerformance::*Set)(float), float (CPerformance::*Get)() const> struct PerformanceMilli {
    static bool Apply(const tagMixerModel& m, int, int v) { return (Perf(m).*Set)(Milli(v)); }
    static int Read(const tagMixerModel& m, int) { return ThousandOf((Perf(m).*Get)()); }
};
// The performance hands out a delay's settings as a whole, so a row names the field to read
// instead of a getter. bDelayA picks which delay is read and must agree with the setter's A or B;
// otherwise the control would write one delay and show the other.
template <bool (CPerformance::*Set)(float), float tagDelaySettings::*Field, bool bDelayA> struct DelayMilli {
    static bool Apply(const tagMixerModel& m, int, int v) { return (Perf(m).*Set)(Milli(v)); }
    static int Read(const tagMixerModel& m, int) {
        const tagDelaySettings d = bDelayA ? Perf(m).GetDelayA() : Perf(m).GetDelayB();
        return ThousandOf(d.*Field);
    }
};
template <bool (CPart::*Set)(float), float (CPart::*Get)() const> struct PartMilli {
    static bool Apply(const tagMixerModel& m, int p, int v) { return (PartOf(m, p).*Set)(Milli(v)); }
    static int Read(const tagMixerModel& m, int p) { return ThousandOf((PartOf(m, p).*Get)()); }
};
// Drum setters and getters take the drum's index as well, which is why these rows can't use
// PerformanceMilli.
template <bool (CDrumkit::*Set)(int, float, bool), float (CDrumkit::*Get)(int) const> struct DrumMilli {
    static bool Apply(const tagMixerModel& m, int, int v) { return (Kit(m).*Set)(Drum(m), Milli(v), true); }
    static int Read(const tagMixerModel& m, int) { return ThousandOf((Kit(m).*Get)(Drum(m))); }
};

// The MIDI channel boxes count from 1; the master's 0 means no channel (-1).
bool ApplyMasterChannel(const tagMixerModel& m, int, int v) {
    // Box value 0 is stored as -1 and 1 as 0; ReadMasterChannel adds the 1 back.
    return Perf(m).SetChannel(v - 1);
}
int ReadMasterChannel(const tagMixerModel& m, int) {
    return Perf(m).GetChannel() + 1;
}
bool ApplyPartChannel(const tagMixerModel& m, int p, int v) {
    return PartOf(m, p).SetChannel(v - 1);
}
int ReadPartChannel(const tagMixerModel& m, int p) {
    return PartOf(m, p).GetChannel() + 1;
}
bool ApplyDrumNote(const tagMixerModel& m, int, int v) {
    // Notes pass unscaled, since the knob already runs over 0 to 127.
    return Kit(m).SetDrumNote(Drum(m), v, true);
}
int ReadDrumNote(const tagMixerModel& m, int) {
    return Kit(m).GetDrumNote(Drum(m));
}
bool ApplyDrumVelocityRange(const tagMixerModel& m, int, int v) {
    return Kit(m).SetDrumVelocityRange(Drum(m), Percent(v), true);
}
int ReadDrumVelocityRange(const tagMixerModel& m, int) {
    return ScaledControlValue(Kit(m).GetDrumVelocityRange(Drum(m)), 100);
}
// Numbers 21..32 of the box name no drum: SelectDrum refuses them and the refresh puts the box back.
bool ApplyDrumNumber(const tagMixerModel& m, int, int v) {
    // The box counts from 1 and the kit from 0: box value 1 selects index 0.
    return Kit(m).SelectDrum(v - 1);
}
int ReadDrumNumber(const tagMixerModel& m, int) {
    return Drum(m) + 1;
}

using G = EBindingGroup;
using R = EControlRefresh;

// One row per control, found by panel and sub id, so a pair must not appear twice: the search
// stops at the first match. Setter and reader of a row have to use the same scale, or a refresh
// would move the control away from the value just set. A row without a last entry has no
// follow-up. The drum number has one because choosing another drum changes what all the other drum
// rows read.
constexpr tagValueBinding kValueBindings[] = {
    // delay A and B
    {kIdDelayA, kSubDelayTime, G::Performance, R::Glide,
     DelayMilli<&CPerformance::SetDelayTimeA, &tagDelaySettings::m_fTime, true>::Apply,
     DelayMilli<&CPerformance::SetDelayTimeA, &tagDelaySettings::m_fTime, true>::Read},
    {kIdDelayA, kSubDelayFeedback, G::Performance, R::Glide,
     DelayMilli<&CPerformance::SetDelayFeedbackA, &tagDelaySettings::m_fFeedback, true>::Apply,
     DelayMilli<&CPerformance::SetDelayFeedbackA, &tagDelaySettings::m_fFeedback, true>::Read},
    {kIdDelayA, kSubDelayDamp, G::Performance, R::Glide,
     DelayMilli<&CPerformance::SetDelayDampA, &tagDelaySettings::m_fDamp, true>::Apply,
     DelayMilli<&CPerformance::SetDelayDampA, &tagDelaySettings::m_fDamp, true>::Read},
    {kIdDelayA, kSubDelayEmphasis, G::Performance, R::Glide,
     DelayMilli<&CPerformance::SetDelayEmphasisA, &tagDelaySettings::m_fEmphasis, true>::Apply,
     DelayMilli<&CPerformance::SetDelayEmphasisA, &tagDelaySettings::m_fEmphasis, true>::Read},
    {kIdDelayB, kSubDelayTime, G::Performance, R::Glide,
     DelayMilli<&CPerformance::SetDelayTimeB, &tagDelaySettings::m_fTime, false>::Apply,
     DelayMilli<&CPerformance::SetDelayTimeB, &tagDelaySettings::m_fTime, false>::Read},
    {kIdDelayB, kSubDelayFeedback, G::Performance, R::Glide,
     DelayMilli<&CPerformance::SetDelayFeedbackB, &tagDelaySettings::m_fFeedback, false>::Apply,
     DelayMilli<&CPerformance::SetDelayFeedbackB, &tagDelaySettings::m_fFeedback, false>::Read},
    {kIdDelayB, kSubDelayDamp, G::Performance, R::Glide,
     DelayMilli<&CPerformance::SetDelayDampB, &tagDelaySettings::m_fDamp, false>::Apply,
     DelayMilli<&CPerformance::SetDelayDampB, &tagDelaySettings::m_fDamp, false>::Read},
    {kIdDelayB, kSubDelayEmphasis, G::Performance, R::Glide,
     DelayMilli<&CPerformance::SetDelayEmphasisB, &tagDelaySettings::m_fEmphasis, false>::Apply,
     DelayMilli<&CPerformance::SetDelayEmphasisB, &tagDelaySettings::m_fEmphasis, false>::Read},
    // drumkit and master
    {kIdDrumkitPanel, kSubDrumkitLevel, G::Performance, R::Glide,
     PerformanceMilli<&CPerformance::SetDrumkitLevel, &CPerformance::GetDrumkitLevel>::Apply,
     PerformanceMilli<&CPerformance::SetDrumkitLevel, &CPerformance::GetDrumkitLevel>::Read},
    {kIdMaster, kSubMasterOutput, G::Performance, R::Glide,
     PerformanceMilli<&CPerformance::SetOutputLevel, &CPerformance::GetOutputLevel>::Apply,
     PerformanceMilli<&CPerformance::SetOutputLevel, &CPerformance::GetOutputLevel>::Read},
    {kIdMaster, kSubMasterChannel, G::Performance, R::Set, ApplyMasterChannel, ReadMasterChannel},
    {kIdMaster, kSubMasterEffectA, G::Performance, R::Glide,
     PerformanceMilli<&CPerformance::SetEffectA, &CPerformance::GetEffectA>::Apply,
     PerformanceMilli<&CPerformance::SetEffectA, &CPerformance::GetEffectA>::Read},
    {kIdMaster, kSubMasterEffectB, G::Performance, R::Glide,
     PerformanceMilli<&CPerformance::SetEffectB, &CPerformance::GetEffectB>::Apply,
     PerformanceMilli<&CPerformance::SetEffectB, &CPerformance::GetEffectB>::Read},
    {kIdMaster, kSubMasterPan, G::Performance, R::Glide,
     PerformanceMilli<&CPerformance::SetPan, &CPerformance::GetPan>::Apply,
     PerformanceMilli<&CPerformance::SetPan, &CPerformance::GetPan>::Read},
    {kIdMaster, kSubMasterLevel, G::Performance, R::Glide,
     PerformanceMilli<&CPerformance::SetLevel, &CPerformance::GetLevel>::Apply,
     PerformanceMilli<&CPerformance::SetLevel, &CPerformance::GetLevel>::Read},
    // the drumkit's current drum
    {kIdDrumPanel, kSubDrumLevel, G::Drum, R::Glide,
     DrumMilli<&CDrumkit::SetDrumLevel, &CDrumkit::GetDrumLevel>::Apply,
     DrumMilli<&CDrumkit::SetDrumLevel, &CDrumkit::GetDrumLevel>::Read},
    {kIdDrumPanel, kSubDrumPan, G::Drum, R::Glide,
     DrumMilli<&CDrumkit::SetDrumPan, &CDrumkit::GetDrumPan>::Apply,
     DrumMilli<&CDrumkit::SetDrumPan, &CDrumkit::GetDrumPan>::Read},
    {kIdDrumPanel, kSubDrumNote, G::Drum, R::Glide, ApplyDrumNote, ReadDrumNote},
    {kIdDrumPanel, kSubDrumVelocityRange, G::Drum, R::Set, ApplyDrumVelocityRange, ReadDrumVelocityRange},
    {kIdDrumPanel, kSubDrumNumber, G::Drum, R::Set, ApplyDrumNumber, ReadDrumNumber,
     EMixerFollowUp::DrumkitChanged},
    // each part's channel strip
    {kIdFirstChannel, kSubChannelInput, G::Performance, R::Glide,
     PartMilli<&CPart::SetInputLevel, &CPart::GetInputLevel>::Apply,
     PartMilli<&CPart::SetInputLevel, &CPart::GetInputLevel>::Read},
    {kIdFirstChannel, kSubChannelMidi, G::Performance, R::Set, ApplyPartChannel, ReadPartChannel},
    {kIdFirstChannel, kSubChannelEffectA, G::Performance, R::Glide,
     PartMilli<&CPart::SetEffectA, &CPart::GetEffectA>::Apply,
     PartMilli<&CPart::SetEffectA, &CPart::GetEffectA>::Read},
    {kIdFirstChannel, kSubChannelEffectB, G::Performance, R::Glide,
     PartMilli<&CPart::SetEffectB, &CPart::GetEffectB>::Apply,
     PartMilli<&CPart::SetEffectB, &CPart::GetEffectB>::Read},
    {kIdFirstChannel, kSubChannelPan, G::Performance, R::Glide,
     PartMilli<&CPart::SetPan, &CPart::GetPan>::Apply, PartMilli<&CPart::SetPan, &CPart::GetPan>::Read},
    {kIdFirstChannel, kSubChannelLevel, G::Performance, R::Glide,
     PartMilli<&CPart::SetLevel, &CPart::GetLevel>::Apply,
     PartMilli<&CPart::SetLevel, &CPart::GetLevel>::Read},
};

// An effect switch bit as a toggle; bInverted for the serial button, which is checked while the
// parallel bit is clear.
template <std::int32_t nBits, bool bInverted> struct EffectSwitch {
    static bool Apply(const tagMixerModel& m, int, int nState) {
        // For the serial button, state 1 clears the parallel bit and state 0 sets it; for the
        // other switches, state 1 sets their bit.
        return Perf(m).SetEffectFlags(nBits, bInverted ? nState == 0 : nState != 0);
    }
    // The comparison flips the answer for an inverted switch: with the parallel bit clear, false
    // != true gives a checked serial button, while false != false leaves the parallel button
    // unchecked.
    static bool Checked(const tagMixerModel& m, int) { return Perf(m).IsEffectOn(nBits) != bInverted; }
};
bool ApplyMute(const tagMixerModel& m, int p, int nState) {
    return PartOf(m, p).SetMute(nState != 0);
}
bool IsMuted(const tagMixerModel& m, int p) {
    return PartOf(m, p).IsMuted();
}
bool ApplySolo(const tagMixerModel& m, int p, int nState) {
    return PartOf(m, p).SetSolo(nState != 0);
}
bool IsSoloed(const tagMixerModel& m, int p) {
    return PartOf(m, p).IsSoloed();
}
bool StepDrumDown(const tagMixerModel& m, int, int) {
    // The button's state is ignored: a push button reports 0, and the click itself is the command.
    return Kit(m).StepDrum(-1);
}
bool StepDrumUp(const tagMixerModel& m, int, int) {
    return Kit(m).StepDrum(+1);
}
// Stands in for a setter in the row of the drum selection button, whose whole effect is its
// follow-up. Lookups call m_pfnApply without a null test, so the row needs a function here.
bool NoModelChange(const tagMixerModel&, int, int) {
    return false;
}

// The serial and parallel rows work on the same bit, so a click on either changes the checked
// state of both, and both need a refresh. Push buttons have a null m_pfnChecked, which must be
// tested before a call.
constexpr tagButtonBinding kButtonBindings[] = {
    {kIdDelayA, kSubDelayOn, EffectSwitch<kEffectDelayAOn, false>::Apply,
     EffectSwitch<kEffectDelayAOn, false>::Checked},
    {kIdDelayA, kSubDelayCross, EffectSwitch<kEffectDelayACross, false>::Apply,
     EffectSwitch<kEffectDelayACross, false>::Checked},
    {kIdDelayB, kSubDelayOn, EffectSwitch<kEffectDelayBOn, false>::Apply,
     EffectSwitch<kEffectDelayBOn, false>::Checked},
    {kIdDelayB, kSubDelayCross, EffectSwitch<kEffectDelayBCross, false>::Apply,
     EffectSwitch<kEffectDelayBCross, false>::Checked},
    {kIdRouting, kSubRoutingSerial, EffectSwitch<kEffectParallel, true>::Apply,
     EffectSwitch<kEffectParallel, true>::Checked},
    {kIdRouting, kSubRoutingParallel, EffectSwitch<kEffectParallel, false>::Apply,
     EffectSwitch<kEffectParallel, false>::Checked},
    {kIdDrumPanel, kSubDrumPrevious, StepDrumDown, nullptr, EMixerFollowUp::DrumkitChanged},
    {kIdDrumPanel, kSubDrumNext, StepDrumUp, nullptr, EMixerFollowUp::DrumkitChanged},
    {kIdDrumPanel, kSubDrumDialog, NoModelChange, nullptr, EMixerFollowUp::DrumDialog},
    {kIdFirstChannel, kSubChannelMute, ApplyMute, IsMuted},
    {kIdFirstChannel, kSubChannelSolo, ApplySolo, IsSoloed},
};

// The row panel that stands for a page panel: every channel panel is represented by the first.
int RowPanelOf(int nPanel) {
    return IsChannelPanel(nPanel) ? kIdFirstChannel : nPanel;
}

// A linear search over one of the tables. The row returned lies in static storage, so the pointer
// stays valid; null means that no row has this pair.
template <typename Row> const Row* FindRow(std::span<const Row> rows, int nPanel, int nSub) {
    const int nRowPanel = RowPanelOf(nPanel);
    for (const Row& row : rows) {
        if (row.m_nPanel == nRowPanel && row.m_nSub == nSub)
            return &row;
    }
    return nullptr;
}

} // namespace

std::span<const tagValueBinding> MixerValueBindings() {
    return kValueBindings;
}
std::span<const tagButtonBinding> MixerButtonBindings() {
    return kButtonBindings;
}

int PartOfPanel(int nPanel) {
    // The fourth channel panel, kIdFirstChannel + 3, gives part 3.
    return IsChannelPanel(nPanel) ? nPanel - kIdFirstChannel : -1;
}

int PanelOfBinding(int nRowPanel, int nPart) {
    // The way back from PartOfPanel, for walking the rows: a channel row with part 3 gives
    // kIdFirstChannel + 3, while any other row keeps its own panel and ignores nPart.
    return nRowPanel == kIdFirstChannel ? kIdFirstChannel + nPart : nRowPanel;
}

const tagValueBinding* FindValueBinding(int nPanel, int nSub) {
    return FindRow(MixerValueBindings(), nPanel, nSub);
}
const tagButtonBinding* FindButtonBinding(int nPanel, int nSub) {
    return FindRow(MixerButtonBindings(), nPanel, nSub);
}

// A level of 750 from panel kIdFirstChannel + 2 finds the first channel's level row, and its
// setter gets part 2 and 0.75. The follow-up is returned even when the setter refuses: drum number
// 25 asks for index 24, the kit declines, and the outcome is handled, not changed, DrumkitChanged.
// A caller that skipped the follow-up on an unchanged model would leave 25 standing in the box.
tagMixerOutcome ApplyMixerValue(const tagMixerModel& model, int nPanel, int nSub, int nValue) {
    const tagValueBinding* pRow = FindValueBinding(nPanel, nSub);
    if (pRow == nullptr)
        return {};
    return {true, pRow->m_pfnApply(model, PartOfPanel(nPanel), nValue), pRow->m_followUp};
}

tagMixerOutcome ApplyMixerButton(const tagMixerModel& model, int nPanel, int nSub, int nState) {
    const tagButtonBinding* pRow = FindButtonBinding(nPanel, nSub);
    // An unbound pair gives the default outcome: not handled, not changed, no follow-up.
    if (pRow == nullptr)
        return {};
    // For the drum selection button this is handled, not changed, DrumDialog, so m_bChanged alone
    // doesn't tell whether there is more to do.
    return {true, pRow->m_pfnApply(model, PartOfPanel(nPanel), nState), pRow->m_followUp};
}
