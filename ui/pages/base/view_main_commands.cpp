// The command panel (previous, next and selection of the performance, the part, the timbre and the wave)
// and the commands every page has: editing the performance and the drumkit, renaming, the wave copy.
#include "ui/pages/base/view_main.h"

#include "model/project.h"
#include "platform/ui/dialog_codes.h"
#include "ui/pages/base/page_dialogs.h"
#include "ui/pages/base/page_ids.h"

namespace {

enum : UINT {
    ID_EDIT_PERFORMANCE = 40100,
    ID_EDIT_DRUMKIT = 40101,
    ID_RENAME_PERFORMANCE = 40102,
    ID_RENAME_PART = 40103,
    ID_RENAME_TIMBRE = 40104,
    ID_RENAME_WAVE = 40105,
    ID_WAVE_COPY = 40108,
};

} // namespace

// Entries of the page base come first, with the base view's map linked behind them. The statics
// are built on the first call and live on, so the returned address stays valid.
const CCmdMap* CViewMain::GetCmdMap() const {
    // A pointer to a virtual member calls the override, so the rename entry for the timbre reaches
    // a page's own OnRenameTimbre.
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(ID_EDIT_PERFORMANCE, &CViewMain::OnEditPerformance),
        CmdEntry::Command(ID_EDIT_DRUMKIT, &CViewMain::OnEditDrumkit),
        CmdEntry::Command(ID_RENAME_PERFORMANCE, &CViewMain::OnRenamePerformance),
        CmdEntry::Command(ID_RENAME_PART, &CViewMain::OnRenamePart),
        CmdEntry::Command(ID_RENAME_TIMBRE, &CViewMain::OnRenameTimbre),
        CmdEntry::Command(ID_RENAME_WAVE, &CViewMain::OnRenameWave),
        CmdEntry::Command(ID_WAVE_COPY, &CViewMain::OnWaveCopy),
    };
    static const CCmdMap kMap{CView::GetCmdMap(), kEntries};
    return &kMap;
}

// Without a project or a current timbre the wave bank is left alone and the answer is false, so
// the caller skips the wave refresh.
bool CViewMain::FollowTimbreWave() {
    CProject* pProject = GetProject();
    const CTimbre* pTimbre = GetCurrentTimbre();
    return pProject != nullptr && pTimbre != nullptr &&
           pProject->GetWaveBank().SelectWave(pTimbre->GetWaveA());
}

// Two results: the return value speaks for performance, part and timbre, whose change pulls a wave
// along, while bWaveChanged speaks for a wave chosen directly. Without a project it returns before
// setting bWaveChanged, so the caller must initialise it.
bool CViewMain::RunCommandButton(int nSub, bool& bWaveChanged) {
    CProject* pProject = GetProject();
    if (pProject == nullptr)
        return false;
    CPerformanceBank& performances = pProject->GetPerformanceBank();
    CPerformance* pPerformance = performances.GetCurrentPerformance();
    CPart* pPart = pPerformance != nullptr ? pPerformance->GetCurrentPart() : nullptr;
    // The dialog opens when this is called, not here, and anything but OK counts as no selection.
    const auto selected = [&](EPageDialog dialog) { return RunPageDialog(dialog, *pProject, this) == IDOK; };
    bWaveChanged = false;
    switch (nSub) {
    case kSubPerformancePrevious:
    case kSubPerformanceNext:
    case kSubPerformanceSelect:
        // Select asks the dialog; the other two step by 1 or -1. A cancelled dialog or a step that
        // reports no change leaves before the refresh.
        if (nSub == kSubPerformanceSelect
                ? !selected(EPageDialog::SelectPerformance)
                : !performances.StepPerformance(nSub == kSubPerformanceNext ? 1 : -1))
            return false;
        OnPerformanceChanged();
        return true;
    case kSubPartPrevious:
    case kSubPartNext:
    case kSubPartSelect:
        // Parts are stepped inside the current performance and timbres inside the current part, so
        // each group first checks that its owner exists.
        if (pPerformance == nullptr)
            return false;
        if (nSub == kSubPartSelect ? !selected(EPageDialog::SelectPart)
                                   : !pPerformance->StepPart(nSub == kSubPartNext ? 1 : -1))
            return false;
        OnPartChanged();
        return true;
    case kSubTimbrePrevious:
    case kSubTimbreNext:
    case kSubTimbreSelect:
        if (pPart == nullptr)
            return false;
        if (nSub == kSubTimbreSelect ? !selected(EPageDialog::SelectTimbre)
                                     : !pPart->StepTimbre(nSub == kSubTimbreNext ? 1 : -1))
            return false;
        OnTimbreChanged();
        return true;
    case kSubWavePrevious:
    case kSubWaveNext:
    case kSubWaveSelect:
        if (nSub == kSubWaveSelect ? selected(EPageDialog::SelectWave)
                                   : pProject->GetWaveBank().StepWave(nSub == kSubWaveNext ? 1 : -1))
            bWaveChanged = true;
        return false; // the wave changes alone; nothing follows it
    default:
        return false;
    }
}

// Returns 1 for the command panel even when nothing changed, so that a page's override stops
// there. The order matters: selection first, then the display, then the wave that follows the
// timbre.
LRESULT CViewMain::OnButton(WPARAM wParam, LPARAM /*lParam*/) {
    if (PanelOfPair(wParam) != kIdCommandPanel)
        return 0;
    const int nSub = SubOfPair(wParam);
    bool bWaveChanged = false;
    const bool bSelectionChanged = RunCommandButton(nSub, bWaveChanged);
    if (bWaveChanged)
        OnWaveChanged();
    // The refresh may have turned the display to the part: after a step to the next performance,
    // OnPartChanged has just shown "Current Part". This brings back the lines of the button that
    // was pressed.
    UpdateDisplay(kIdCommandPanel, nSub);
    // A new performance, part or timbre brings its timbre's wave A into the wave bank's selection.
    if (bSelectionChanged && FollowTimbreWave())
        OnWaveChanged();
    return 1;
}

// The dialog's result is not looked at, so the refresh also runs after a cancel. The display call
// comes last because OnPerformanceChanged ends with the part's lines.
void CViewMain::OnEditPerformance() {
    if (CProject* pProject = GetProject())
        RunPageDialog(EPageDialog::EditPerformance, *pProject, this);
    OnPerformanceChanged();
    UpdateDisplay(kIdCommandPanel, kSubPerformanceSelect);
}

void CViewMain::OnEditDrumkit() {
    if (CProject* pProject = GetProject())
        RunPageDialog(EPageDialog::EditDrumkit, *pProject, this);
    OnDrumkitChanged();
}

// The command panel shows numbers, which a new name leaves as they are, so rewriting the display
// is enough here and in the renames below.
void CViewMain::OnRenamePerformance() {
    if (CProject* pProject = GetProject())
        RunPageDialog(EPageDialog::RenamePerformance, *pProject, this);
    UpdateDisplay(kIdCommandPanel, kSubPerformanceSelect);
}

void CViewMain::OnRenamePart() {
    if (CProject* pProject = GetProject())
        RunPageDialog(EPageDialog::RenamePart, *pProject, this);
    UpdateDisplay(kIdCommandPanel, kSubPartSelect);
}

void CViewMain::OnRenameTimbre() {
    if (CProject* pProject = GetProject())
        RunPageDialog(EPageDialog::RenameTimbre, *pProject, this);
    UpdateDisplay(kIdCommandPanel, kSubTimbreSelect);
}

void CViewMain::OnRenameWave() {
    if (CProject* pProject = GetProject())
        RunPageDialog(EPageDialog::RenameWave, *pProject, this);
    UpdateDisplay(kIdCommandPanel, kSubWaveSelect);
}

void CViewMain::OnWaveCopy() {
    CProject* pProject = GetProject();
    // Here the result counts: the wave refresh, which pages may extend, runs after OK and not
    // after a cancel.
    if (pProject != nullptr && RunPageDialog(EPageDialog::WaveCopy, *pProject, this) == IDOK)
        OnWaveChanged();
    UpdateDisplay(kIdCommandPanel, kSubWaveSelect);
}
