// The performance selection: OK makes the chosen performance current; "&Edit..." opens its properties
// and a new name shows in the list at once.
#include "ui/dialogs/dlg_performance.h"

#include "model/project.h"
#include "platform/ui/combo_box.h"
#include "resources/dialogs/main/performance_dialog.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "tests/ui/dialogs/dialog_driver.h"
#include "ui/dialogs/selection_entry.h"

namespace {

using PerformanceSelectionTest = DialogTest;

// Cancel comes before OK because both passes share one project: the Cancel pass expects index 0,
// which would no longer hold after OK had stored 100.
TEST_F(PerformanceSelectionTest, OkMakesTheChosenPerformanceCurrentAndCancelKeepsIt) {
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        // Reset in each pass so that the last check sees just what this pass's button did to the
        // project.
        m_pDocument->m_nModified = 0;
        CDlgPerformance dialog(*m_pProject);
        EXPECT_EQ(RunModal(dialog,
                           [&](CDialog& d) {
                               ChooseEntry(d, IDC_PERFORMANCE_LIST, 100);
                               ClickButton(d, button);
                           }),
                  button);
        EXPECT_EQ(m_pProject->GetPerformanceBank().GetCurrentIndex(), button == IDOK ? 100 : 0);
        EXPECT_EQ(m_pDocument->m_nModified > 0, button == IDOK);
    }
}

TEST_F(PerformanceSelectionTest, EditOpensTheChosenPerformanceAndItsNewNameShowsAtOnce) {
    CDlgPerformance dialog(*m_pProject);
    CString number;
    CString entry;
    RunModal(dialog, [&](CDialog& d) {
        ChooseEntry(d, IDC_PERFORMANCE_LIST, 9);
        // The steps for the properties dialog are handed over before the click that opens it,
        // since it runs nested inside that click.
        WhenDialogOpens(IDD_PERFORMANCE_EDIT, [&](CDialog& edit) {
            number = TextOf(edit, IDC_NUMBER);
            TypeInto(edit, IDC_NAME, "Strings");
            ClickButton(edit, IDOK);
        });
        ClickButton(d, IDC_EDIT_OBJECT);
        // Read while the selection dialog is still open, so the text comes from its live list.
        entry = EntryOf(d, IDC_PERFORMANCE_LIST, 9);
        ClickButton(d, IDCANCEL);
    });
    // Index 9 is shown as number 10, as the display counts from 1.
    EXPECT_EQ(number, "10");
    EXPECT_EQ(entry, "   10   Strings");
    EXPECT_EQ(m_pProject->GetPerformanceBank().GetPerformance(9)->GetName(), "Strings");
    // Renaming entry 9 does not select it, and Cancel leaves index 0 current.
    EXPECT_EQ(m_pProject->GetPerformanceBank().GetCurrentIndex(), 0);
}

} // namespace
