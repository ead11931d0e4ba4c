/*
 * Runs the mixer page's dialogs modally on the shared drumkit archive, or hands the request to a
 * replacement runner when one is set.
 */
#include "ui/pages/mixer/mixer_dialogs.h"

#include "devices/wave_archive.h"
#include "platform/ui/dialog_codes.h"
#include "ui/dialogs/dlg_drum.h"
#include "ui/dialogs/dlg_wave_archive.h"
#include "ui/documents/drumkit_archive.h"

namespace {

MixerDialogRunner s_pfnRunner = nullptr;

tagMixerDialogResult RunWorkstationDialog(EMixerDialog dialog, CProject& project, CWnd* pParent) {
    if (dialog == EMixerDialog::SelectDrum) {
        CDlgDrum dlg(project, &g_DrumkitArchive, pParent);
        return {dlg.DoModal(), 0};
    }
    CDlgWaveArchive dlg(&g_DrumkitArchive, pParent);
    const INT_PTR nResult = dlg.DoModal();
    const int nIndex = dlg.GetChosenIndex();
    // The index is looked up in the archive only after OK with a row chosen. OK without one still
    // returns IDOK, with id 0, so callers must check both.
    if (nResult != IDOK || nIndex < 0)
        return {nResult, 0};
    return {nResult, g_DrumkitArchive.GetID(nIndex)};
}

} // namespace

tagMixerDialogResult RunMixerDialog(EMixerDialog dialog, CProject& project, CWnd* pParent) {
    return (s_pfnRunner != nullptr ? s_pfnRunner : RunWorkstationDialog)(dialog, project, pParent);
}

void SetMixerDialogRunner(MixerDialogRunner pfnRunner) {
    s_pfnRunner = pfnRunner;
}
