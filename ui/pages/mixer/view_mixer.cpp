/*
 * Builds the mixer page from child panels and keeps their controls, the meters and the two display
 * lines in step with the project. Edits arrive in OnValueChanged and OnButton, are offered to the
 * base class first and then reach the model through the binding tables, after which the display is
 * rewritten. Changes made elsewhere go the other way: the change handlers read the model back into
 * the controls. The model is fetched anew for each pass, so this code keeps no performance pointer
 * between calls.
 */
#include "ui/pages/mixer/view_mixer.h"

#include "dsp/engine_globals.h"
#include "engine/synth_engine.h"
#include "model/project.h"
#include "resources/bitmaps.h"
#include "ui/pages/base/page_globals.h"
#include "ui/pages/mixer/mixer_dialogs.h"
#include "ui/pages/mixer/mixer_display.h"
#include "ui/pages/mixer/mixer_ids.h"

IMPLEMENT_DYNCREATE(CViewMixer, CViewMain)

namespace {

// The panels' places on the page (left, top; each as large as its picture).
constexpr CPoint kTimbrePosition{10, 54};
constexpr CPoint kDelayAPosition{782, 100};
constexpr CPoint kDelayBPosition{782, 230};
constexpr CPoint kRoutingPosition{782, 360};
constexpr CPoint kDrumkitPosition{867, 360};
constexpr CPoint kMasterPosition{919, 100};
constexpr CPoint kDrumPosition{10, 534};
// Strip i starts at x = 10 + 48 * i, so part 15 starts at 730, to the left of the delays at 782.
constexpr int kChannelLeft = 10;
constexpr int kChannelPitch = 48;
constexpr int kChannelTop = 100;

} // namespace

CViewMixer::CViewMixer() {
    m_pageBitmap.Load(IDB_PAGE_MIXER);
    SetPartMeteringForPage(true);
}

CViewMixer::~CViewMixer() = default;

// Creates the base first, then the panels, then connects what depends on them. A result of -1
// makes the creation of the page window fail.
int CViewMixer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CViewMain::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetCurrentPage(kPageMixer);
    if (!m_timbre.CreateAt(this, kTimbrePosition, kIdTimbrePanel) ||
        !m_delayA.CreateAt(this, kDelayAPosition, kIdDelayA) ||
        !m_delayB.CreateAt(this, kDelayBPosition, kIdDelayB) ||
        !m_routing.CreateAt(this, kRoutingPosition, kIdRouting) ||
        !m_drumkit.CreateAt(this, kDrumkitPosition, kIdDrumkitPanel) ||
        !m_master.CreateAt(this, kMasterPosition, kIdMaster) ||
        !m_drum.CreateAt(this, kDrumPosition, kIdDrumPanel))
        return -1;
    // Window ids follow the part number, which lets FindPanel turn an id back into an index. Slot
    // i of the meters belongs to the same part; the drumkit and the two master meters have slots
    // of their own.
    for (int i = 0; i < kPartCount; ++i) {
        const CPoint position(kChannelLeft + kChannelPitch * i, kChannelTop);
        if (!m_channels[i].CreateAt(this, position, static_cast<UINT>(kIdFirstChannel + i)))
            return -1;
        m_meters.Attach(i, &m_channels[i].GetMeter());
    }
    m_meters.Attach(CMixerMeters::kDrumSlot, &m_drumkit.GetMeter());
    m_meters.Attach(CMixerMeters::kLeftSlot, &m_master.GetLeftMeter());
    m_meters.Attach(CMixerMeters::kRightSlot, &m_master.GetRightMeter());
    // Without a project the timbre panel keeps its null banks and so draws no names.
    if (CProject* pProject = GetProject()) {
        m_timbre.SetBanks(&pProject->GetPerformanceBank(), &pProject->GetTimbreBank());
        m_drum.SetProject(pProject);
    }
    return 0;
}

// Both pointers are null without a project, so callers need to test only the performance before
// they use the model.
tagMixerModel CViewMixer::Model() const {
    CProject* pProject = GetProject();
    if (pProject == nullptr)
        return {};
    return {pProject->GetPerformanceBank().GetCurrentPerformance(), &pProject->GetDrumkit()};
}

CPanel* CViewMixer::FindPanel(int nPanelId) {
    switch (nPanelId) {
    case kIdTimbrePanel:
        return &m_timbre;
    case kIdDelayA:
        return &m_delayA;
    case kIdDelayB:
        return &m_delayB;
    case kIdRouting:
        return &m_routing;
    case kIdDrumkitPanel:
        return &m_drumkit;
    case kIdMaster:
        return &m_master;
    case kIdDrumPanel:
        return &m_drum;
    default:
        // Subtracting the first channel id gives the array index, so the range test has to come
        // first. An id from another page ends here as null.
        return IsChannelPanel(nPanelId) ? &m_channels[nPanelId - kIdFirstChannel] : nullptr;
    }
}

// --- Metering ---

void CViewMixer::OnTimer(UINT_PTR nIDEvent) {
    CViewMain::OnTimer(nIDEvent);
    // Other timers are left to the base, and without an engine the meters are not fed.
    if (nIDEvent == kPageTimerId && g_pSynthEngine != nullptr)
        m_meters.Show(ReadMixerPeaks(*g_pSynthEngine));
}

// --- The controls ---

LRESULT CViewMixer::OnValueChanged(WPARAM wParam, LPARAM lParam) {
    // A result other than 0 from the base means that it has dealt with the message, so the mixer
    // bindings must not apply it a second time.
    if (CViewMain::OnValueChanged(wParam, lParam) != 0)
        return 1;
    return ApplyControl(ApplyMixerValue, wParam, lParam);
}

LRESULT CViewMixer::OnButton(WPARAM wParam, LPARAM lParam) {
    if (CViewMain::OnButton(wParam, lParam) != 0)
        return 1;
    return ApplyControl(ApplyMixerButton, wParam, lParam);
}

// The shared path of values and clicks, which differ only in the binding function. It returns 1
// even without a performance, so the message counts as handled.
LRESULT CViewMixer::ApplyControl(ControlBinding pfnApply, WPARAM wParam, LPARAM lParam) {
    const tagMixerModel model = Model();
    if (model.m_pPerformance == nullptr)
        return 1;
    const int nPanel = PanelOfPair(wParam);
    const int nSub = SubOfPair(wParam);
    // The order matters: the binding changes the model, the follow-up may change the drumkit
    // further, and only then does UpdateDisplay read the model for its text.
    FollowUp(pfnApply(model, nPanel, nSub, static_cast<int>(lParam)).m_followUp);
    UpdateDisplay(nPanel, nSub);
    return 1;
}

// Each follow-up except None ends in a drumkit refresh. The dialog call comes first, so the
// refresh reads the drumkit as the dialog left it, and its result is not consulted.
void CViewMixer::FollowUp(EMixerFollowUp followUp) {
    if (followUp == EMixerFollowUp::DrumDialog) {
        if (CProject* pProject = GetProject())
            RunMixerDialog(EMixerDialog::SelectDrum, *pProject, this);
    }
    if (followUp != EMixerFollowUp::None)
        OnDrumkitChanged();
}

// --- Refresh ---

void CViewMixer::RefreshControls(EBindingGroup group) {
    // Runs over the binding tables instead of naming controls, so a new table row is refreshed
    // without a change here. Change handlers can run before the panels have windows; the handle
    // test ends the call then.
    const tagMixerModel model = Model();
    if (model.m_pPerformance == nullptr || m_timbre.GetSafeHwnd() == kNoWindow)
        return;
    for (const tagValueBinding& row : MixerValueBindings()) {
        if (row.m_group != group)
            continue;
        // A row for the first channel stands for all channel strips and is repeated for each part;
        // other rows apply once, with part 0.
        const int nParts = row.m_nPanel == kIdFirstChannel ? kPartCount : 1;
        for (int nPart = 0; nPart < nParts; ++nPart) {
            CPanel* pPanel = FindPanel(PanelOfBinding(row.m_nPanel, nPart));
            // Every row has to name a panel of this page, because FindPanel's result is
            // dereferenced. A sub that is missing or is no value control gives null from the cast
            // and is skipped.
            auto* pValue = dynamic_cast<CVirtualValue*>(FindPanelControl(*pPanel, row.m_nSub));
            if (pValue == nullptr)
                continue;
            const int nValue = row.m_pfnRead(model, nPart);
            if (row.m_refresh == EControlRefresh::Set)
                pValue->SetValue(nValue);
            else
                pValue->GlideTo(nValue, false);
        }
    }
    // Buttons belong to the performance alone, so a refresh of the drum group stops here. Below,
    // rows without a check function have no state to show.
    if (group != EBindingGroup::Performance)
        return;
    for (const tagButtonBinding& row : MixerButtonBindings()) {
        if (row.m_pfnChecked == nullptr)
            continue;
        const int nParts = row.m_nPanel == kIdFirstChannel ? kPartCount : 1;
        for (int nPart = 0; nPart < nParts; ++nPart) {
            CPanel* pPanel = FindPanel(PanelOfBinding(row.m_nPanel, nPart));
            if (auto* pButton = dynamic_cast<CVirtualButtons*>(FindPanelControl(*pPanel, row.m_nSub)))
                SetToggle(*pButton, row.m_pfnChecked(model, nPart));
        }
    }
}

// Only the performance group is read here; the drum group is refreshed by OnDrumkitChanged.
void CViewMixer::OnPerformanceChanged() {
    CViewMain::OnPerformanceChanged();
    RefreshControls(EBindingGroup::Performance);
}

void CViewMixer::OnTimbreChanged() {
    CViewMain::OnTimbreChanged();
    if (m_timbre.GetSafeHwnd() != kNoWindow)
        m_timbre.Refresh();
}

void CViewMixer::OnDrumkitChanged() {
    CViewMain::OnDrumkitChanged();
    if (m_drum.GetSafeHwnd() == kNoWindow)
        return;
    m_drum.InvalidateWaveName();
    RefreshControls(EBindingGroup::Drum);
    Invalidate(TRUE);
}

bool CViewMixer::UpdateDisplay(int nPanelId, int nSubId) {
    // The base gets the first chance at the pair. If it declines, the pair is resolved to the last
    // one where needed, and the mixer's own text is tried.
    if (CViewMain::UpdateDisplay(nPanelId, nSubId))
        return true;
    if (!GetLastDisplayPair(nPanelId, nSubId))
        return false;
    const tagMixerModel model = Model();
    CProject* pProject = GetProject();
    // Model returns a performance only when there is a project, so this test also covers the use
    // of pProject below.
    if (model.m_pPerformance == nullptr)
        return false;
    tagMixerDisplayLines lines;
    // A pair without mixer text leaves both display lines as they were.
    if (!MixerDisplayLines(model, &pProject->GetTimbreBank(), nPanelId, nSubId, lines))
        return false;
    m_display.SetText(0, lines.m_strLine1);
    m_display.SetText(1, lines.m_strLine2);
    return true;
}
