#include "ui/pages/mixer/mixer_dialogs.h"

#include "devices/wave_archive.h"
#include "platform/ui/dialog_codes.h"
#include "ui/dialogs/dlg_drum.h"
#include "ui/dialogs/dlg_wave_archive.h"

namespace {

MixerDialogRunner s_pfnRunner = nullptr;
CWaveArchive* s_pArchive = nullptr;

tagMixerDialogResult RunWorkstationDialog(EMixerDialog dialog, CProject& project, CWnd* pParent) {
    if (dialog == EMixerDialog::SelectDrum) {
        CDlgDrum dlg(project, s_pArchive, pParent);
        return {dlg.DoModal(), 0};
    }
    CDlgWaveArchive dlg(s_pArchive, pParent);
    const INT_PTR nResult = dlg.DoModal();
    const int nIndex = dlg.GetChosenIndex();
    if (nResult != IDOK || nIndex < 0 || s_pArchive == nullptr)
        return {nResult, 0};
    return {nResult, s_pArchive->GetID(nIndex)};
}

} // namespace

tagMixerDialogResult RunMixerDialog(EMixerDialog dialog, CProject& project, CWnd* pParent) {
    return (s_pfnRunner != nullptr ? s_pfnRunner : RunWorkstationDialog)(dialog, project, pParent);
}

void SetMixerDialogRunner(MixerDialogRunner pfnRunner) {
    s_pfnRunner = pfnRunner;
}

void SetMixerWaveArchive(CWaveArchive* pArchive) {
    s_pArchive = pArchive;
}
