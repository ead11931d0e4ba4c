// The synthesizer page: creation, the controls' notifications, the refresh and the display. The
// commands are in view_synthesizer_commands.cpp.
#include "ui/pages/synth/view_synthesizer.h"

#include "dsp/engine_globals.h"
#include "engine/synth_engine.h"
#include "model/project.h"
#include "resources/bitmaps.h"
#include "ui/pages/base/page_globals.h"
#include "ui/pages/synth/synth_bindings.h"
#include "ui/pages/synth/synth_display.h"
#include "ui/pages/synth/synth_ids.h"

IMPLEMENT_DYNCREATE(CViewSynthesizer, CViewMain)

namespace {

constexpr CPoint kMonitorPosition{613, 206};
constexpr CPoint kSinePosition{706, 190};
constexpr CPoint kCosinePosition{745, 190};

} // namespace

CViewSynthesizer::CViewSynthesizer() {
    m_pageBitmap.Load(IDB_PAGE_SYNTHESIZER);
    SetPartMeteringForPage(false);
}

CViewSynthesizer::~CViewSynthesizer() = default;

// Each failure returns -1, which makes the creation of the window fail. Children created before
// the failure are not undone here.
int CViewSynthesizer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CViewMain::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetCurrentPage(kPageSynthesizer);
    if (!m_monitor.Create(this, kMonitorPosition.x, kMonitorPosition.y))
        return -1;
    if (!m_sine.CreateToggle(this, kIdSineButton, kSinePosition.x, kSinePosition.y, 1, 1, IDB_SINE,
                             IDB_SINE_PRESSED, IDB_SINE_CHECKED) ||
        !m_cosine.CreateToggle(this, kIdCosineButton, kCosinePosition.x, kCosinePosition.y, 1, 1, IDB_COSINE,
                               IDB_COSINE_PRESSED, IDB_COSINE_CHECKED))
        return -1;
    // The panels are created in this order, and the mixer must stay last: OnTimbreChanged takes
    // its window as the sign that all the others exist.
    const struct {
        CPanelSynth& panel;
        int nId;
        CPoint position;
    } panels[] = {
        {m_oscillatorA, kIdOscillatorA, {10, 70}},
        {m_oscillatorB, kIdOscillatorB, {10, 330}},
        {m_waveshaperA, kIdWaveshaperA, {314, 70}},
        {m_waveshaperB, kIdWaveshaperB, {314, 330}},
        {m_wave, kIdWavePanel, {10, 200}},
        {m_filter, kIdFilter, {604, 70}},
        {m_attenuator, kIdAttenuator, {792, 70}},
        {m_envelope1, kIdEnvelope1, {792, 200}},
        {m_envelope2, kIdEnvelope2, {604, 330}},
        {m_envelope3, kIdEnvelope3, {792, 330}},
        {m_ringModulator, kIdRingModulator, {10, 460}},
        {m_noise, kIdNoise, {110, 460}},
        {m_lfo1, kIdLfo1, {166, 460}},
        {m_lfo2, kIdLfo2, {396, 460}},
        {m_lfo3, kIdLfo3, {626, 460}},
        {m_mastertune, kIdMastertune, {856, 460}},
        {m_mixer, kIdSynthMixer, {10, 534}},
    };
    for (const auto& placed : panels)
        if (!placed.panel.CreateAt(this, placed.position, static_cast<UINT>(placed.nId)))
            return -1;
    return 0;
}

// The array must follow the order of the window ids, which run without gaps from kIdOscillatorA to
// kIdSynthMixer. Id 4008 gives index 4008 - 4005 = 3, the second waveshaper. A new panel needs its
// place here as well as in OnCreate.
CPanelSynth* CViewSynthesizer::FindPanel(int nPanelId) {
    CPanelSynth* const panels[] = {
        &m_oscillatorA, &m_oscillatorB, &m_waveshaperA, &m_waveshaperB, &m_wave,          &m_filter,
        &m_attenuator,  &m_envelope1,   &m_envelope2,   &m_envelope3,   &m_ringModulator, &m_noise,
        &m_lfo1,        &m_lfo2,        &m_lfo3,        &m_mastertune,  &m_mixer};
    if (nPanelId < kIdOscillatorA || nPanelId > kIdSynthMixer)
        return nullptr;
    return panels[nPanelId - kIdOscillatorA];
}

// --- Notifications ---

void CViewSynthesizer::SelectOscillatorWave(int nPanel, int nValue) {
    CTimbre* pTimbre = GetCurrentTimbre();
    CProject* pProject = GetProject();
    if (pTimbre == nullptr || pProject == nullptr)
        return;
    // OnChangeBegin comes here without applying the value itself, so it is applied here. The wave
    // is passed as null because a selector changes the timbre, not a partial.
    ApplyControlValue(*pTimbre, nullptr, nPanel, kSubOscWaveSelect, nValue);
    // The selector counts waves from 1 and the bank from 0, so value 1 selects wave 0. This must
    // precede OnWaveChanged, which reads the current wave.
    pProject->GetWaveBank().SelectWave(nValue - 1);
    OnWaveChanged();
}

LRESULT CViewSynthesizer::OnValueChanged(WPARAM wParam, LPARAM lParam) {
    // The base gets the message first; a nonzero result means that it has dealt with the control,
    // and nothing below runs.
    if (const LRESULT handled = CViewMain::OnValueChanged(wParam, lParam))
        return handled;
    // wParam packs the panel id and the sub id of the control; lParam carries the new value.
    const int nPanel = PanelOfPair(wParam);
    const int nSub = SubOfPair(wParam);
    const int nValue = static_cast<int>(lParam);
    if (CTimbre* pTimbre = GetCurrentTimbre()) {
        // The returned effect says what else must follow. A changed partial only needs the monitor
        // recalculated, while a wave selector switches the current wave and so refreshes the whole
        // wave panel.
        switch (ApplyControlValue(*pTimbre, GetCurrentWave(), nPanel, nSub, nValue)) {
        case EValueEffect::kWaveSelect:
            SelectOscillatorWave(nPanel, nValue);
            break;
        case EValueEffect::kPartial:
            RecalculateMonitor();
            break;
        case EValueEffect::kParameter:
        case EValueEffect::kNone:
            break;
        }
    }
    UpdateDisplay(nPanel, nSub);
    return 1;
}

LRESULT CViewSynthesizer::OnChangeBegin(WPARAM wParam, LPARAM lParam) {
    OnControlHint(wParam, lParam);
    const int nPanel = PanelOfPair(wParam);
    const int nSub = SubOfPair(wParam);
    // Touching a wave selector makes its wave the current wave before the value moves.
    if ((nPanel == kIdOscillatorA || nPanel == kIdOscillatorB) && nSub == kSubOscWaveSelect)
        SelectOscillatorWave(nPanel, static_cast<int>(lParam));
    // Shows the control's meaning and value as soon as it is touched, even if it is never moved.
    UpdateDisplay(nPanel, nSub);
    return 0;
}

LRESULT CViewSynthesizer::OnButton(WPARAM wParam, LPARAM lParam) {
    if (const LRESULT handled = CViewMain::OnButton(wParam, lParam))
        return handled;
    const int nPanel = PanelOfPair(wParam);
    const int nSub = SubOfPair(wParam);
    // The phase buttons sit on the page itself, so their own ids arrive in the panel half of the
    // pair. They affect the monitor and not the timbre, so they work without one.
    if (nPanel == kIdSineButton || nPanel == kIdCosineButton) {
        if (nPanel == kIdSineButton)
            SelectSinePhase();
        else
            SelectCosinePhase();
        // Selecting a phase does not recompute the monitor; OnWaveChanged does that, so it must
        // come second.
        OnWaveChanged();
    } else if (CTimbre* pTimbre = GetCurrentTimbre()) {
        ApplyButtonClick(*pTimbre, nPanel, nSub, static_cast<int>(lParam));
    }
    UpdateDisplay(nPanel, nSub);
    return 1;
}

// --- Refresh ---

void CViewSynthesizer::RefreshPanel(CPanelSynth& panel, const CTimbre& timbre) {
    // The window id tells apart panels of the same class, such as the three envelopes, whose rows
    // are identical.
    const int nPanel = panel.GetDlgCtrlID();
    for (const tagSynthControl& row : panel.GetRows()) {
        if (row.kind == ESynthControlKind::kToggle) {
            if (CVirtualButtons* pButton = panel.FindButton(row.nSub)) {
                pButton->SetCellChecked(0, 0, IsButtonChecked(timbre, nPanel, row.nSub));
                pButton->Redraw();
            }
            continue;
        }
        int nValue = 0;
        // Rows of modulation selectors find no value control here and are skipped;
        // RefreshSelectors sets those.
        CVirtualValue* pValue = panel.FindValue(row.nSub);
        // The wave panel follows the current wave (OnWaveChanged), not the timbre.
        if (pValue != nullptr && ControlValueOf(timbre, nullptr, nPanel, row.nSub, nValue))
            pValue->GlideTo(nValue, false);
    }
}

void CViewSynthesizer::RefreshSelectors(const CTimbre& timbre) {
    // Only these four panels are visited, so a selector added to another panel's rows would not be
    // refreshed until its id is added here.
    for (int nPanel : {kIdOscillatorA, kIdOscillatorB, kIdFilter, kIdAttenuator}) {
        CPanelSynth* pPanel = FindPanel(nPanel);
        for (const tagSynthControl& row : pPanel->GetRows()) {
            // A negative slot means that the control has no modulation routing; it must not reach
            // GetModulationSource.
            const int nSlot = ModulationSlotOf(nPanel, row.nSub);
            if (CModulation* pSelector = pPanel->FindSelector(row.nSub); pSelector != nullptr && nSlot >= 0)
                pSelector->SetSource(timbre.GetModulationSource(nSlot));
        }
    }
}

void CViewSynthesizer::OnTimbreChanged() {
    CViewMain::OnTimbreChanged();
    const CTimbre* pTimbre = GetCurrentTimbre();
    // The timbre can change while OnCreate is still running. The mixer is created last, so without
    // its window some panels may not exist yet, and the refresh is left out.
    if (pTimbre == nullptr || m_mixer.GetSafeHwnd() == kNoWindow)
        return;
    for (int nPanel = kIdOscillatorA; nPanel <= kIdSynthMixer; ++nPanel)
        RefreshPanel(*FindPanel(nPanel), *pTimbre);
    RefreshSelectors(*pTimbre);
    // The phase belongs to the monitor, not to the timbre, so the current one is kept; going
    // through the Select methods brings buttons and monitor into line with it.
    if (g_bMonitorCosine == 0)
        SelectSinePhase();
    else
        SelectCosinePhase();
}

void CViewSynthesizer::OnWaveChanged() {
    CViewMain::OnWaveChanged();
    const CWave* pWave = GetCurrentWave();
    // Only the wave panel's own window is tested, since no other panel is touched here.
    if (pWave == nullptr || m_wave.GetSafeHwnd() == kNoWindow)
        return;
    // Partial i has its number box at kSubWaveHarmonic + i and its amplitude slider at
    // kSubWaveAmplitude + i, so both groups of sub ids must be consecutive. The amplitude is
    // converted to the slider's scale; the harmonic number is used as it is.
    for (int i = 0; i < kWavePartialCount; ++i) {
        if (CVirtualValue* pNumber = m_wave.FindValue(kSubWaveHarmonic + i))
            pNumber->SetValue(pWave->GetHarmonicNumber(i));
        if (CVirtualValue* pAmplitude = m_wave.FindValue(kSubWaveAmplitude + i))
            pAmplitude->GlideTo(
                ControlValueOfParameter(EParameterScale::kThousandth, pWave->GetHarmonicAmplitude(i)), false);
    }
    RecalculateMonitor();
}

void CViewSynthesizer::OnDrumkitChanged() {
    CViewMain::OnDrumkitChanged();
    Invalidate(TRUE); // the drum pads show the drums' names
}

void CViewSynthesizer::RecalculateMonitor() {
    // Without a current wave the monitor keeps its last curve.
    if (const CWave* pWave = GetCurrentWave())
        m_monitor.Calculate(*pWave);
}

void CViewSynthesizer::SelectSinePhase() {
    ShowPhase(false);
    m_monitor.SetSinePhase(nullptr);
}

void CViewSynthesizer::SelectCosinePhase() {
    ShowPhase(true);
    m_monitor.SetCosinePhase(nullptr);
}

// The two buttons get opposite states in one place, so exactly one of them is checked after each
// call.
void CViewSynthesizer::ShowPhase(bool bCosine) {
    m_sine.SetCellChecked(0, 0, !bCosine);
    m_cosine.SetCellChecked(0, 0, bCosine);
    m_sine.Invalidate(FALSE);
    m_cosine.Invalidate(FALSE);
}

// --- Display ---

bool CViewSynthesizer::UpdateDisplay(int nPanelId, int nSubId) {
    if (CViewMain::UpdateDisplay(nPanelId, nSubId))
        return true;
    // A request with -1 is resolved to the last pair before the ids are used for formatting;
    // without such a pair the display stays as it is.
    if (!GetLastDisplayPair(nPanelId, nSubId))
        return false;
    const CTimbre* pTimbre = GetCurrentTimbre();
    tagSynthDisplayLines lines;
    if (pTimbre == nullptr ||
        !FormatSynthDisplay(*pTimbre, GetCurrentWave(), g_bMonitorCosine != 0, nPanelId, nSubId, lines))
        return false;
    // Both lines are written only after the formatting succeeded, so a pair without text leaves
    // the previous lines standing.
    m_display.SetText(0, lines.strLine1);
    m_display.SetText(1, lines.strLine2);
    return true;
}
