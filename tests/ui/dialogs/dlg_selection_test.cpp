// The selection dialogs: numbered entries, the current object selected at the start, OK makes the
// chosen one current, Cancel changes nothing, and a rename from the left button shows the new name in
// the list at once; the performance selection opens the performance properties.
#include "ui/dialogs/dlg_selection.h"

#include "model/project.h"
#include "resources/dialogs/main/performance_dialog.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "tests/support/dialog_dump.h"
#include "tests/ui/dialogs/dialog_driver.h"
#include "ui/dialogs/selection_entry.h"

#include <functional>
#include <memory>

namespace {

using SelectionDialogTest = DialogTest;

// Describes one selection dialog for the shared test. The functions read the model directly, so
// the expected values do not pass through the dialog under test.
struct tagSelectionKind {
    const char* pszKind;
    int nListID;
    // The number of entries also decides the width of the numbers and which entries the test
    // chooses and reads.
    int nCount;
    // Makes a new dialog for each run, owned by the caller, so nothing carries over from the
    // Cancel pass to the OK pass.
    std::function<std::unique_ptr<CDlgSelection>(CProject&)> make;
    // Looks the value up again on each call, so the same function serves before and after the
    // dialog has run.
    std::function<int(CProject&)> current;
    std::function<CString(CProject&, int)> name;
};

// The five kinds do not keep their current index in the same place. Waves and patterns keep it in
// their bank, parts in the current performance and tracks in the current pattern. For timbres it
// is the index stored in the current part.
std::vector<tagSelectionKind> Kinds() {
    return {
        {"timbre", IDC_TIMBRE_LIST, 128, [](CProject& p) { return std::make_unique<CDlgTimbre>(p); },
         [](CProject& p) {
             // Choosing a timbre assigns it to the current part, so this reads the part and not
             // the timbre bank.
             return p.GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart()->GetTimbreIndex();
         },
         [](CProject& p, int i) { return p.GetTimbreBank().GetTimbre(i)->GetName(); }},
        {"wave", IDC_WAVE_LIST, 256, [](CProject& p) { return std::make_unique<CDlgWave>(p); },
         [](CProject& p) { return p.GetWaveBank().GetCurrentIndex(); },
         [](CProject& p, int i) { return p.GetWaveBank().GetWave(i)->GetName(); }},
        {"part", IDC_PART_LIST, 16, [](CProject& p) { return std::make_unique<CDlgPart>(p); },
         [](CProject& p) { return p.GetPerformanceBank().GetCurrentPerformance()->GetCurrentPartIndex(); },
         [](CProject& p, int i) {
             return p.GetPerformanceBank().GetCurrentPerformance()->GetPart(i)->GetName();
         }},
        {"track", IDC_TRACK_LIST, 16, [](CProject& p) { return std::make_unique<CDlgTrack>(p); },
         [](CProject& p) { return p.GetPatternBank().GetCurrentPattern()->GetCurrentTrackIndex(); },
         [](CProject& p, int i) { return p.GetPatternBank().GetCurrentPattern()->GetTrack(i)->GetName(); }},
        {"pattern", IDC_PATTERN_LIST, 128, [](CProject& p) { return std::make_unique<CDlgPattern>(p); },
         [](CProject& p) { return p.GetPatternBank().GetCurrentIndex(); },
         [](CProject& p, int i) { return p.GetPatternBank().GetPattern(i)->GetName(); }},
    };
}

TEST_F(SelectionDialogTest, OkMakesTheChosenEntryCurrentAndCancelChangesNothing) {
    for (const tagSelectionKind& kind : Kinds()) {
        SCOPED_TRACE(kind.pszKind);
        // Read once for both passes. This holds because Cancel runs first and must leave the index
        // alone; the OK pass then still starts from the same value.
        const int before = kind.current(*m_pProject);
        // The entry before the last one: 126 of 128, 254 of 256 or 14 of 16. It lies near the end
        // of the list, so a list that is filled too short would show up.
        const int chosen = kind.nCount - 2;
        for (int button : {IDCANCEL, IDOK}) {
            SCOPED_TRACE(button);
            // The project is shared by the kinds and both passes, so the count has to start at
            // zero for each run.
            m_pDocument->m_nModified = 0;
            auto dialog = kind.make(*m_pProject);
            int count = 0;
            // Starts at a value that is no valid entry, so steps that never ran cannot look like a
            // match with index 0.
            int selectedAtStart = -1;
            CString lastEntry;
            const INT_PTR result = RunModal(*dialog, [&](CDialog& d) {
                // The list is read before anything is chosen, and the results are kept for checks
                // after the dialog has closed.
                count = EntryCountOf(d, kind.nListID);
                selectedAtStart = SelectionOf(d, kind.nListID);
                lastEntry = EntryOf(d, kind.nListID, kind.nCount - 1);
                ChooseEntry(d, kind.nListID, chosen);
                ClickButton(d, button);
            });
            EXPECT_EQ(result, button);
            EXPECT_EQ(count, kind.nCount);
            EXPECT_EQ(selectedAtStart, before);
            // Three digits for lists of 128 or 256 entries and two for those of 16, wide enough
            // for the highest number.
            const int nDigits = kind.nCount > 99 ? 3 : 2;
            // The expected text comes from the same formatting function the list entries follow.
            // This checks number, width and name; the exact spacing has its own test below.
            EXPECT_EQ(lastEntry, FormatSelectionEntry(kind.nCount - 1, nDigits,
                                                      kind.name(*m_pProject, kind.nCount - 1)));
            EXPECT_EQ(kind.current(*m_pProject), button == IDOK ? chosen : before);
            // Only Cancel is held to a count here. The OK case for a timbre, which does mark the
            // project, is tested separately.
            if (button == IDCANCEL) {
                EXPECT_EQ(m_pDocument->m_nModified, 0);
            }
        }
    }
}

TEST_F(SelectionDialogTest, ChoosingTheTimbreOfTheCurrentPartMarksTheProjectModified) {
    CDlgTimbre dialog(*m_pProject);
    EXPECT_EQ(RunModal(dialog,
                       [](CDialog& d) {
                           ChooseEntry(d, IDC_TIMBRE_LIST, 20);
                           // Closes the dialog by keyboard, and the result must be the same as for
                           // a click on OK.
                           PressEnter(d);
                       }),
              IDOK);
    EXPECT_EQ(m_pProject->GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart()->GetTimbreIndex(),
              20);
    // The timbre index is part of the stored performance, so choosing another one is a change of
    // the project.
    EXPECT_GT(m_pDocument->m_nModified, 0);
}

TEST_F(SelectionDialogTest, EntriesNumberTheObjectsWithAlignedNumbers) {
    // An entry starts with one space and two more for each digit the number lacks. Number 5 in
    // three digits gets 1 + 2 * 2 = 5 spaces, 10 gets 3 and 100 gets 1. In two digits, 1 gets 3
    // spaces and 16 gets 1. Three spaces follow before the name.
    const struct {
        int nIndex;
        int nDigits;
        const char* pszExpected;
    } cases[] = {
        {4, 3, "     5   Name"}, {9, 3, "   10   Name"}, {99, 3, " 100   Name"},
        {0, 2, "   1   Name"},   {15, 2, " 16   Name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSelectionEntry(c.nIndex, c.nDigits, "Name"), c.pszExpected) << c.nIndex;
}

TEST_F(SelectionDialogTest, RenamingAnEntryShowsTheNewNameInTheListAtOnce) {
    // The current pattern is neither the first one nor the one renamed. So the last check can tell
    // an untouched index from one that was reset to 0 or moved to 7.
    m_pProject->GetPatternBank().SelectPattern(2);
    CDlgPattern dialog(*m_pProject);
    int count = 0;
    int selected = -1;
    CString entry;
    CString otherEntry;
    const INT_PTR result = RunModal(dialog, [&](CDialog& d) {
        ChooseEntry(d, IDC_PATTERN_LIST, 7);
        // Must be in place before the click on the rename button, which runs the name dialog to
        // its end.
        WhenDialogOpens(IDD_PATTERN_NAME, [](CDialog& name) {
            TypeInto(name, IDC_NAME, "Chorus");
            ClickButton(name, IDOK);
        });
        ClickButton(d, IDC_RENAME);
        // Count, selection and the neighbouring entry together show that the line was exchanged in
        // place. A removed line would shift entry 8, and an added one would change the count.
        count = EntryCountOf(d, IDC_PATTERN_LIST);
        selected = SelectionOf(d, IDC_PATTERN_LIST);
        entry = EntryOf(d, IDC_PATTERN_LIST, 7);
        otherEntry = EntryOf(d, IDC_PATTERN_LIST, 8);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(count, 128);
    EXPECT_EQ(selected, 7);
    EXPECT_EQ(entry, "     8   Chorus");
    EXPECT_EQ(otherEntry, FormatSelectionEntry(8, 3, m_pProject->GetPatternBank().GetPattern(8)->GetName()));
    EXPECT_EQ(m_pProject->GetPatternBank().GetPattern(7)->GetName(), "Chorus");
    // The rename stands although the selection was cancelled; the current pattern stays.
    EXPECT_EQ(m_pProject->GetPatternBank().GetCurrentIndex(), 2);
}

TEST_F(SelectionDialogTest, ARenameWithoutChangeLeavesTheListAsItWas) {
    CDlgWave dialog(*m_pProject);
    int nameResult = 0;
    CString entry;
    RunModal(dialog, [&](CDialog& d) {
        ChooseEntry(d, IDC_WAVE_LIST, 3);
        // Confirms the name dialog without typing, so the old name is handed back unchanged.
        WhenDialogOpens(IDD_WAVE_NAME, [](CDialog& name) { ClickButton(name, IDOK); });
        ClickButton(d, IDC_RENAME);
        entry = EntryOf(d, IDC_WAVE_LIST, 3);
        // This is the selected entry after the rename; it must still be the one that was chosen.
        nameResult = SelectionOf(d, IDC_WAVE_LIST);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(entry, FormatSelectionEntry(3, 3, m_pProject->GetWaveBank().GetWave(3)->GetName()));
    EXPECT_EQ(nameResult, 3);
    EXPECT_EQ(m_pDocument->m_nModified, 0);
}

TEST_F(SelectionDialogTest, OkMakesTheChosenPerformanceCurrentAndCancelKeepsIt) {
    // Cancel first, since both passes use the same project and the Cancel pass expects index 0 to
    // be still current.
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        m_pDocument->m_nModified = 0;
        CDlgPerformance dialog(*m_pProject);
        EXPECT_EQ(RunModal(dialog,
                           [&](CDialog& d) {
                               ChooseEntry(d, IDC_PERFORMANCE_LIST, 100);
                               ClickButton(d, button);
                           }),
                  button);
        EXPECT_EQ(m_pProject->GetPerformanceBank().GetCurrentIndex(), button == IDOK ? 100 : 0);
        // Choosing a performance with OK marks the project modified, and cancelling does not.
        EXPECT_EQ(m_pDocument->m_nModified > 0, button == IDOK);
    }
}

TEST_F(SelectionDialogTest, EditOpensTheChosenPerformanceAndItsNewNameShowsAtOnce) {
    CDlgPerformance dialog(*m_pProject);
    CString number;
    CString entry;
    RunModal(dialog, [&](CDialog& d) {
        ChooseEntry(d, IDC_PERFORMANCE_LIST, 9);
        // The properties dialog opens inside the click on the edit button, so its steps are set up
        // beforehand.
        WhenDialogOpens(IDD_PERFORMANCE_EDIT, [&](CDialog& edit) {
            number = TextOf(edit, IDC_NUMBER);
            TypeInto(edit, IDC_NAME, "Strings");
            ClickButton(edit, IDOK);
        });
        ClickButton(d, IDC_EDIT_OBJECT);
        // By now the properties dialog has closed with OK, and the list must show the new name
        // without being opened again.
        entry = EntryOf(d, IDC_PERFORMANCE_LIST, 9);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(number, "10");
    EXPECT_EQ(entry, "   10   Strings");
    EXPECT_EQ(m_pProject->GetPerformanceBank().GetPerformance(9)->GetName(), "Strings");
    // Index 9 was edited but never confirmed as the selection, so the current performance stays at
    // 0.
    EXPECT_EQ(m_pProject->GetPerformanceBank().GetCurrentIndex(), 0);
}

// One list with three-digit numbers and one with two-digit numbers, so both widths appear in a
// picture.
TEST_F(SelectionDialogTest, PicturesOfTheSelectionDialogs) {
    CDlgTimbre timbre(*m_pProject);
    EXPECT_TRUE(DumpDialog(timbre, "dialog_timbre_selection"));
    CDlgPart part(*m_pProject);
    EXPECT_TRUE(DumpDialog(part, "dialog_part_selection"));
}

} // namespace
