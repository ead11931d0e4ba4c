// The drum selection: the drums with their samples' descriptions ("«empty»" without one), Cancel gives
// back the drum that was current, and "&Edit..." makes the chosen drum current for the drumkit dialog.
#include "ui/dialogs/dlg_drum.h"

#include "model/model_context.h"
#include "model/project.h"
#include "resources/dialogs/main/drumkit_dialog.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "tests/support/dialog_dump.h"
#include "tests/ui/dialogs/dialog_driver.h"
#include "tests/ui/dialogs/test_archive.h"
#include "ui/dialogs/selection_entry.h"

namespace {

// The archive that DescriptionFromArchive reads. The source is installed as a plain function,
// which has no object to carry the archive, so the fixture sets this pointer. It owns nothing.
CWaveArchive* g_pDescriptions = nullptr;

// An empty string covers both no archive and a sample the archive has no description for; the null
// pointer is never turned into a CString.
CString DescriptionFromArchive(std::uint64_t nWave) {
    const char* pszDescription =
        g_pDescriptions ? g_pDescriptions->GetDescription(ULONGLONG{nWave}) : nullptr;
    return pszDescription ? CString(pszDescription) : CString();
}

class DrumDialogTest : public DialogTest {
protected:
    // The base class goes first, because the drumkit used below belongs to its project. The
    // archive pointer is set before the source that reads it is installed.
    void SetUp() override {
        DialogTest::SetUp();
        g_pDescriptions = m_archive.Get();
        SetWaveDescriptionSource(&DescriptionFromArchive);
        Drumkit().SetDrumWave(0, 31, false);
        Drumkit().SetDrumWave(12, 32, false);
        // Drum 2 is neither a drum with a sample nor one the tests choose (7 and 12), so a kept, a
        // changed and a restored current drum can be told apart.
        Drumkit().SelectDrum(2);
        m_pDocument->m_nModified = 0;
    }
    // Undoes SetUp in reverse: the source is removed before the pointer it reads. The archive is a
    // member and outlives this call, so the pointer does not dangle in between.
    void TearDown() override {
        SetWaveDescriptionSource(nullptr);
        g_pDescriptions = nullptr;
        DialogTest::TearDown();
    }
    CDrumkit& Drumkit() { return m_pProject->GetDrumkit(); }

    // The last number of each entry is the one SetDrumWave stores, which ties drum 0 to "Kick" and
    // drum 12 to "Tom".
    CTestArchive m_archive{{"Kick", "Drums", 31}, {"Tom", "Drums", 32}};
};

TEST_F(DrumDialogTest, EveryDrumShowsItsSampleOrEmpty) {
    CDlgDrum dialog(*m_pProject, m_archive.Get());
    std::vector<CString> entries;
    int selected = -1;
    RunModal(dialog, [&](CDialog& d) {
        // Two drums with a sample and two without. Indexes count from 0 and the shown numbers from
        // 1, so index 12 reads 13.
        for (int i : {0, 1, 12, 19})
            entries.push_back(EntryOf(d, IDC_DRUM_LIST, i));
        selected = SelectionOf(d, IDC_DRUM_LIST);
        ClickButton(d, IDCANCEL);
    });
    // The literals are split after \xAB because a hex escape runs on over every hex digit, and the
    // "e" of "empty" is one.
    EXPECT_EQ(entries, (std::vector<CString>{"     1   Kick",
                                             "     2   \xC2\xAB"
                                             "empty\xC2\xBB",
                                             "   13   Tom",
                                             "   20   \xC2\xAB"
                                             "empty\xC2\xBB"}));
    EXPECT_EQ(selected, 2);
}

TEST_F(DrumDialogTest, OkMakesTheChosenDrumCurrentAndCancelKeepsTheCurrentOne) {
    // Cancel has to run first: it leaves drum 2 current, so the OK run starts from 2 as well. The
    // other way round, Cancel would rightly keep 7 and the check for 2 would fail.
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        CDlgDrum dialog(*m_pProject, m_archive.Get());
        EXPECT_EQ(RunModal(dialog,
                           [&](CDialog& d) {
                               ChooseEntry(d, IDC_DRUM_LIST, 7);
                               ClickButton(d, button);
                           }),
                  button);
        EXPECT_EQ(Drumkit().GetCurrentDrumIndex(), button == IDOK ? 7 : 2);
    }
}

TEST_F(DrumDialogTest, EditMakesTheChosenDrumCurrentUntilTheSelectionIsCancelled) {
    CDlgDrum dialog(*m_pProject, m_archive.Get());
    int currentWhileEditing = -1;
    int drumShownWhileEditing = -1;
    CString entryAfterEdit;
    int selectedAfterEdit = -1;
    RunModal(dialog, [&](CDialog& d) {
        ChooseEntry(d, IDC_DRUM_LIST, 12);
        // Registered before the click on Edit, as that click runs the drumkit dialog modally and
        // returns only once it has closed.
        WhenDialogOpens(IDD_DRUMKIT, [&](CDialog& drumkit) {
            currentWhileEditing = Drumkit().GetCurrentDrumIndex();
            drumShownWhileEditing = SelectionOf(drumkit, IDC_DRUMKIT_DRUM);
            ClickButton(drumkit, IDC_DRUMKIT_CLEAR);
            ClickButton(drumkit, IDOK);
        });
        ClickButton(d, IDC_EDIT_OBJECT);
        // Read after the inner dialog has closed but with the selection still open, which shows
        // that the list was refreshed in place.
        entryAfterEdit = EntryOf(d, IDC_DRUM_LIST, 12);
        selectedAfterEdit = SelectionOf(d, IDC_DRUM_LIST);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(currentWhileEditing, 12);
    EXPECT_EQ(drumShownWhileEditing, 12);
    // The drumkit dialog's OK cleared the sample: the list shows it at once.
    EXPECT_EQ(entryAfterEdit, "   13   \xC2\xAB"
                              "empty\xC2\xBB");
    EXPECT_EQ(selectedAfterEdit, 12);
    // The edit outlives the cancelled selection: Cancel restores which drum is current, not what
    // the drumkit dialog has already stored.
    EXPECT_EQ(Drumkit().GetDrumWave(12), 0u);
    // Cancelling the selection gives back the drum current before.
    EXPECT_EQ(Drumkit().GetCurrentDrumIndex(), 2);
}

TEST_F(DrumDialogTest, PictureOfTheDrumSelection) {
    CDlgDrum dialog(*m_pProject, m_archive.Get());
    EXPECT_TRUE(DumpDialog(dialog, "dialog_drum_selection"));
}

} // namespace
