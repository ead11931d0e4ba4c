// The synthesizer page's commands: the wave presets, the distortion and filter types, the modulation
// sources, the reset of the timbre, and copy, cut and paste of timbres.
#include "ui/pages/synth/view_synthesizer.h"

#include "model/project.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/message_box.h"
#include "ui/pages/synth/modulation_menus.h"
#include "ui/pages/synth/synth_bindings.h"
#include "ui/pages/synth/synth_ids.h"
#include "ui/pages/synth/timbre_clipboard.h"
#include "ui/pages/synth/wave_presets.h"

namespace {

// The last ids are inclusive, hence the - 1: four shapes would take kCmdDistortionFirst to
// kCmdDistortionFirst + 3. A larger count widens the range, so the ids that follow must be free.
constexpr unsigned kCmdDistortionLast = kCmdDistortionFirst + kOscillatorShapeCount - 1;
constexpr unsigned kCmdFilterTypeLast = kCmdFilterTypeFirst + kFilterTypeCount - 1;
constexpr const char* kResetQuestion = "Would you like to reset all parameters?";

} // namespace

const CCmdMap* CViewSynthesizer::GetCmdMap() const {
    // Both tables are static: they are built on the first call and shared by all instances, and
    // the returned address stays valid after the function ends.
    static const CCmdEntry kEntries[] = {
        CmdEntry::CommandRange(kCmdWaveFirst, kCmdWaveLast, &CViewSynthesizer::OnWaveCalculation),
        CmdEntry::CommandRange(kCmdDistortionFirst, kCmdDistortionLast, &CViewSynthesizer::OnDistortionType),
        CmdEntry::CommandRange(kCmdFilterTypeFirst, kCmdFilterTypeLast, &CViewSynthesizer::OnFilterType),
        CmdEntry::CommandRange(kCmdModulationNone, kCmdModulationLast, &CViewSynthesizer::OnModulationSource),
        CmdEntry::Command(kCmdResetAllParameters, &CViewSynthesizer::OnResetAllParameters),
        CmdEntry::Command(kCmdEditCopy, &CViewSynthesizer::OnEditCopy),
        CmdEntry::Command(kCmdEditCut, &CViewSynthesizer::OnEditCut),
        CmdEntry::Command(kCmdEditPaste, &CViewSynthesizer::OnEditPaste),
        CmdEntry::UpdateUI(kCmdEditPaste, &CViewSynthesizer::OnUpdateEditPaste),
    };
    static const CCmdMap kMap{CViewMain::GetCmdMap(), kEntries};
    return &kMap;
}

void CViewSynthesizer::OnWaveCalculation(UINT nId) {
    CWave* pWave = GetCurrentWave();
    bool bChanged = false;
    // An unknown preset, or one that leaves the wave as it was, ends here, so the monitor's phase
    // does not change either.
    if (pWave == nullptr || !ApplyWavePreset(*pWave, nId, bChanged) || !bChanged)
        return;
    // The phase must be chosen before OnWaveChanged, which recomputes the monitor with it.
    if (IsCosinePhasePreset(nId))
        SelectCosinePhase();
    else
        SelectSinePhase();
    OnWaveChanged();
}

void CViewSynthesizer::OnDistortionType(UINT nId) {
    CTimbre* pTimbre = GetCurrentTimbre();
    if (pTimbre == nullptr)
        return;
    const int nShape = static_cast<int>(nId - kCmdDistortionFirst);
    bool bChanged = false;
    // g_nPopupPanel was set by the oscillator panel whose button opened the menu. With any other
    // value, such as the initial 0, neither shape is set and bChanged stays false.
    if (g_nPopupPanel == kIdOscillatorA)
        bChanged = pTimbre->SetShapeA(nShape);
    else if (g_nPopupPanel == kIdOscillatorB)
        bChanged = pTimbre->SetShapeB(nShape);
    if (bChanged)
        UpdateDisplay(g_nPopupPanel, kSubOscDistortionType);
}

void CViewSynthesizer::OnFilterType(UINT nId) {
    CTimbre* pTimbre = GetCurrentTimbre();
    if (pTimbre != nullptr && pTimbre->SetFilterType(static_cast<int>(nId - kCmdFilterTypeFirst)))
        UpdateDisplay(kIdFilter, kSubFilterType);
}

void CViewSynthesizer::OnModulationSource(UINT nId) {
    // The selector is gone when the page was switched while its command was on its way.
    CModulation* pSelector = g_pPopupModulation;
    if (pSelector == nullptr)
        return;
    // The selector takes the new source first; the timbre is then given what GetSource reports, so
    // the two agree.
    CModulation::OnPopupCommand(nId);
    const int nSlot = ModulationSlotOf(pSelector->GetPanelId(), g_nPopupModulationId);
    CTimbre* pTimbre = GetCurrentTimbre();
    // A selector without a modulation slot, or a page without a timbre, changes only the selector.
    if (nSlot >= 0 && pTimbre != nullptr)
        pTimbre->SetModulationSource(nSlot, pSelector->GetSource());
}

void CViewSynthesizer::OnResetAllParameters() {
    CTimbre* pTimbre = GetCurrentTimbre();
    // The question is asked only when there is a timbre to reset, and any answer other than Yes
    // leaves it alone.
    if (pTimbre == nullptr || AfxMessageBox(kResetQuestion, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    pTimbre->Reset(true);
    // The reset changes the model only; the page's controls show the new values after this call.
    UpdateAll();
}

void CViewSynthesizer::OnEditCopy() {
    const CTimbre* pTimbre = GetCurrentTimbre();
    // The project is needed as well as the timbre because the copy includes the waves the timbre
    // plays, which live in the project's bank.
    if (CProject* pProject = GetProject(); pTimbre != nullptr && pProject != nullptr)
        CopyTimbre(m_clipboard, *pTimbre, pProject->GetWaveBank());
}

// Cut is a copy followed by the same reset as OnResetAllParameters, but without the question.
void CViewSynthesizer::OnEditCut() {
    const CTimbre* pTimbre = GetCurrentTimbre();
    CProject* pProject = GetProject();
    if (pTimbre == nullptr || pProject == nullptr ||
        !CopyTimbre(m_clipboard, *pTimbre, pProject->GetWaveBank()))
        return; // a timbre that did not reach the clipboard is not reset
    // Fetched again because pTimbre points to a const timbre, which cannot be reset.
    GetCurrentTimbre()->Reset(true);
    UpdateAll();
}

void CViewSynthesizer::OnEditPaste() {
    CTimbre* pTimbre = GetCurrentTimbre();
    CProject* pProject = GetProject();
    // A failed paste has changed nothing, so the page is refreshed only after a successful one.
    if (pTimbre != nullptr && pProject != nullptr &&
        PasteTimbre(m_clipboard, *pTimbre, pProject->GetWaveBank()))
        UpdateAll();
}

void CViewSynthesizer::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    // Tests only whether the clipboard offers a timbre; its content is checked when it is pasted,
    // so an enabled command can still change nothing.
    pCmdUI->Enable(IsTimbreOnClipboard(m_clipboard));
}
