// The mixer page's commands: the timbre menu's choices, resetting the current performance, and copy,
// cut and paste of whole performances.
#include "ui/pages/mixer/view_mixer.h"

#include "model/project.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/message_box.h"
#include "ui/pages/mixer/mixer_ids.h"
#include "ui/pages/mixer/performance_clipboard.h"
#include "ui/pages/mixer/timbre_menu.h"

namespace {

// The command map finds its handlers by these numbers, so they have to equal the ids of the menu
// entries.
enum : UINT {
    ID_EDIT_RESET_ALL = 57633,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
};

constexpr const char* kResetQuestion = "Would you like to reset all parameters?";

} // namespace

// The tables are static because the returned pointer outlives the call. The map is chained to the
// base's map, so commands without an entry here can still be found there. Paste has two entries,
// one to run it and one to enable its menu item.
const CCmdMap* CViewMixer::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::CommandRange(kTimbreCommandFirst, kTimbreCommandLast, &CViewMixer::OnTimbreMenu),
        CmdEntry::Command(ID_EDIT_RESET_ALL, &CViewMixer::OnResetAllParameters),
        CmdEntry::Command(ID_EDIT_COPY, &CViewMixer::OnEditCopy),
        CmdEntry::Command(ID_EDIT_CUT, &CViewMixer::OnEditCut),
        CmdEntry::Command(ID_EDIT_PASTE, &CViewMixer::OnEditPaste),
        CmdEntry::UpdateUI(ID_EDIT_PASTE, &CViewMixer::OnUpdateEditPaste),
    };
    static const CCmdMap kMap{CViewMain::GetCmdMap(), kEntries};
    return &kMap;
}

void CViewMixer::OnTimbreMenu(UINT nId) {
    // A command that is not applied leaves the page untouched. Otherwise the part is refreshed
    // first and the display then shows the timbre number.
    if (!ApplyTimbreCommand(Model(), nId))
        return;
    OnPartChanged();
    UpdateDisplay(kIdCommandPanel, kSubTimbreNumber);
}

void CViewMixer::OnRenameTimbre() {
    CViewMain::OnRenameTimbre();
    // The names are drawn, not held in controls, so they have to be redrawn after the base has
    // done the renaming.
    m_timbre.Refresh();
}

void CViewMixer::OnResetAllParameters() {
    CPerformance* pPerformance = Model().m_pPerformance;
    if (pPerformance == nullptr)
        return;
    // Only Yes goes on; any other answer leaves the performance as it is.
    if (MessageBox(this, kResetQuestion, nullptr, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    pPerformance->Reset(true);
    UpdateAll();
}

void CViewMixer::OnEditCopy() {
    if (CPerformance* pPerformance = Model().m_pPerformance)
        CopyPerformance(m_clipboard, *pPerformance);
}

void CViewMixer::OnEditCut() {
    CPerformance* pPerformance = Model().m_pPerformance;
    if (pPerformance == nullptr)
        return;
    // The copy has to come before the reset, or the clipboard would receive the reset performance.
    // Unlike the reset command, cutting asks no question.
    CopyPerformance(m_clipboard, *pPerformance);
    pPerformance->Reset(true);
    UpdateAll();
}

void CViewMixer::OnEditPaste() {
    CPerformance* pPerformance = Model().m_pPerformance;
    // The page is refreshed only when the paste reports success.
    if (pPerformance != nullptr && PastePerformance(m_clipboard, *pPerformance))
        UpdateAll();
}

void CViewMixer::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanPastePerformance(m_clipboard));
}
