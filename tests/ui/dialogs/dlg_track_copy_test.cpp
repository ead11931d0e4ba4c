// The track copy and paste dialogs: the " All" rule of the status list, the filter bits the copy
// takes, the range fields that push each other, cut mode, and Cancel that forgets what was changed.
#include "ui/dialogs/dlg_track_copy.h"

#include "model/project.h"
#include "platform/ui/app.h"
#include "platform/ui/button.h"
#include "resources/dialogs/main/track_copy_ids.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/dialog_template_check.h"
#include "tests/support/ui_test_fixture.h"
#include "tests/ui/dialogs/dialog_driver.h"

#include <string>

namespace {

// Places in the status list: " All" comes first and the six kinds follow, which makes seven
// entries.
constexpr int kAll = 0;
constexpr int kNote = 1;
constexpr int kStatusEntries = 7;
constexpr std::int32_t kBar = 768; // 4/4 at 768 ticks per whole note

// Both dialogs keep their settings in globals that outlive them. Each test therefore looks at
// those globals after the dialog has closed, and never at a dialog that is gone.
class TrackCopyDialogTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        // Back to the defaults before each test; otherwise a test would start with whatever the
        // one before confirmed with OK.
        g_TrackCopy = tagTrackCopySettings();
        g_TrackPaste = tagTrackPasteSettings();
    }
    // Works only while the dialog's window exists. The cast is not checked, so it relies on this
    // item being a check list box.
    static CCheckListBox& StatusList(CDialog& dialog) {
        return *static_cast<CCheckListBox*>(dialog.GetDlgItem(IDC_TRACK_COPY_STATUS));
    }
    CProject m_project;
    CDocumentProbe m_document;
};

TEST_F(TrackCopyDialogTest, TheFirstUseCopiesTheWholeTrackWithEveryKindUnderAll) {
    CDlgTrackCopy dialog(m_project, false, m_pTop.get());
    EXPECT_EQ(RunModal(dialog,
                       [](CDlgTrackCopy& d) {
                           EXPECT_TRUE(IsItemChecked(d, IDC_TRACK_COPY_WHOLE));
                           // Copying the whole track needs no range, so the range fields and their
                           // labels are greyed.
                           EXPECT_FALSE(IsItemEnabled(d, IDC_TRACK_COPY_FROM));
                           EXPECT_FALSE(IsItemEnabled(d, IDC_TRACK_COPY_TO_LABEL));
                           CCheckListBox& list = StatusList(d);
                           ASSERT_EQ(list.GetCount(), kStatusEntries);
                           EXPECT_EQ(list.GetCheck(kAll), BST_CHECKED);
                           EXPECT_TRUE(list.IsEnabled(kAll));
                           // Starts at 1 to skip " All" itself. While that is checked, the single
                           // kinds have no say and are greyed.
                           for (int i = 1; i < kStatusEntries; ++i)
                               EXPECT_FALSE(list.IsEnabled(i)) << i;
                           EXPECT_EQ(list.GetCurSel(), LB_ERR);
                           EXPECT_TRUE(IsItemEnabled(d, IDOK));
                           ClickButton(d, IDOK);
                       }),
              IDOK);
    EXPECT_TRUE(g_TrackCopy.bWholeTrack);
    // Seven bits, one for each entry of the list: " All" and the six kinds.
    EXPECT_EQ(g_TrackCopy.dwFilter, 0x7Fu);
    EXPECT_EQ(m_document.m_nModified, 0);
}

TEST_F(TrackCopyDialogTest, UncheckingAllShowsTheKindsWithTheirBits) {
    CDlgTrackCopy dialog(m_project, false, m_pTop.get());
    EXPECT_EQ(RunModal(dialog,
                       [](CDlgTrackCopy& d) {
                           // Releases the kinds. They show up checked, because their bits were set
                           // all the time under " All".
                           ClickCheckOf(d, IDC_TRACK_COPY_STATUS, kAll);
                           CCheckListBox& list = StatusList(d);
                           EXPECT_EQ(list.GetCheck(kAll), BST_UNCHECKED);
                           for (int i = 1; i < kStatusEntries; ++i) {
                               EXPECT_TRUE(list.IsEnabled(i)) << i;
                               EXPECT_EQ(list.GetCheck(i), BST_CHECKED) << i;
                           }
                           ClickCheckOf(d, IDC_TRACK_COPY_STATUS, kNote);
                           EXPECT_EQ(list.GetCheck(kNote), BST_UNCHECKED);
                           EXPECT_EQ(list.GetCurSel(), LB_ERR); // entries never show selected
                           // Checking " All" again greys the kinds; the note's bit stays as it was.
                           ClickCheckOf(d, IDC_TRACK_COPY_STATUS, kAll);
                           EXPECT_FALSE(list.IsEnabled(kNote));
                           // A second round through " All" shows that greying kept the single
                           // choices: the note is still unchecked and its neighbour still checked.
                           ClickCheckOf(d, IDC_TRACK_COPY_STATUS, kAll);
                           EXPECT_EQ(list.GetCheck(kNote), BST_UNCHECKED);
                           EXPECT_EQ(list.GetCheck(kNote + 1), BST_CHECKED);
                           ClickButton(d, IDOK);
                       }),
              IDOK);
    // Both " All" and the note end up unchecked, so these two bits are missing and the other five
    // remain.
    EXPECT_EQ(g_TrackCopy.dwFilter, 0x7Fu & ~(kFilterAll | kFilterNotes));
}

// Each entry stands for the copy filter of its kind: unchecking it leaves only that kind out.
TEST_F(TrackCopyDialogTest, EachKindLeftOutIsLeftOutOfTheCopy) {
    // In the order of the list entries, without " All". Entry n therefore stands for kinds[n - 1],
    // which the last check uses.
    const DWORD kinds[] = {kStatusNoteOn,     kStatusKeyPressure,   kStatusChannelPressure,
                           kStatusController, kStatusProgramChange, kStatusPitchBend};
    CTrack source;
    // One event of each kind, so leaving out one kind must leave exactly five of the six.
    for (DWORD kind : kinds)
        source.AppendEvent(MakeShortMessage(kind, 60, 64), 0, 10);
    source.SortEvents();
    for (int nEntry = 1; nEntry < kStatusEntries; ++nEntry) {
        // OK stores the filter, so without this the next round would start with the kind left out
        // before.
        g_TrackCopy = tagTrackCopySettings();
        CDlgTrackCopy dialog(m_project, false, m_pTop.get());
        CString text;
        EXPECT_EQ(RunModal(dialog,
                           [&](CDlgTrackCopy& d) {
                               // The kinds are greyed as long as " All" is checked, so it has to
                               // be unchecked before the entry can be.
                               ClickCheckOf(d, IDC_TRACK_COPY_STATUS, kAll);
                               ClickCheckOf(d, IDC_TRACK_COPY_STATUS, nEntry);
                               // The entry's text is fetched while the list exists, and serves to
                               // name the kind when a check fails.
                               StatusList(d).GetText(nEntry, text);
                               ClickButton(d, IDOK);
                           }),
                  IDOK);
        CTrack copy;
        source.CopyEvents(copy, -1, 0, g_TrackCopy.dwFilter);
        // The count shows that one event is missing, and the loop below shows that it is the right
        // one. The test stops here on a wrong count.
        ASSERT_EQ(copy.GetEventCount(), 5) << text.GetString();
        for (int i = 0; i < copy.GetEventCount(); ++i)
            EXPECT_NE(copy.GetEvent(i)->GetStatus(), kinds[nEntry - 1]) << text.GetString();
    }
}

TEST_F(TrackCopyDialogTest, UncheckingEveryEntryDisablesCopy) {
    CDlgTrackCopy dialog(m_project, false, m_pTop.get());
    EXPECT_EQ(RunModal(dialog,
                       [](CDlgTrackCopy& d) {
                           ClickCheckOf(d, IDC_TRACK_COPY_STATUS, kAll);
                           for (int i = 1; i < kStatusEntries; ++i)
                               ClickCheckOf(d, IDC_TRACK_COPY_STATUS, i);
                           // The state of the button is brought up to date while messages are
                           // handled, so it is checked only after that.
                           PumpWaitingMessages();
                           EXPECT_FALSE(IsItemEnabled(d, IDOK));
                           // A single kind is enough to make copying possible again.
                           ClickCheckOf(d, IDC_TRACK_COPY_STATUS, kNote);
                           PumpWaitingMessages();
                           EXPECT_TRUE(IsItemEnabled(d, IDOK));
                           ClickButton(d, IDCANCEL);
                       }),
              IDCANCEL);
}

TEST_F(TrackCopyDialogTest, APositionTypedPastTheOtherMovesItAlong) {
    CDlgTrackCopy dialog(m_project, false, m_pTop.get());
    EXPECT_EQ(RunModal(dialog,
                       [](CDlgTrackCopy& d) {
                           // Switches from the whole track to a range, which enables the position
                           // fields.
                           ClickButton(d, IDC_TRACK_COPY_LIMIT);
                           PumpWaitingMessages();
                           EXPECT_TRUE(IsItemEnabled(d, IDC_TRACK_COPY_FROM));
                           EXPECT_TRUE(IsItemEnabled(d, IDC_TRACK_COPY_FROM_LABEL));
                           // Part 0 is the bar. The end goes to bar 5 first, so that bar 9 as the
                           // start lies behind it and pushes it along.
                           TypePartAndTab(d, IDC_TRACK_COPY_TO, 0, "5");
                           TypePartAndTab(d, IDC_TRACK_COPY_FROM, 0, "9"); // after the end: the end follows
                           EXPECT_EQ(std::string(TextOf(d, IDC_TRACK_COPY_TO)), " 0009 01 01 001 ");
                           TypePartAndTab(d, IDC_TRACK_COPY_TO, 0,
                                          "2"); // before the start: the start follows
                           EXPECT_EQ(std::string(TextOf(d, IDC_TRACK_COPY_FROM)), " 0002 01 01 001 ");
                           ClickButton(d, IDOK);
                       }),
              IDOK);
    EXPECT_FALSE(g_TrackCopy.bWholeTrack);
    // Bar 2 was typed last and took the start with it, so both ends are at 1 * 768 ticks.
    EXPECT_EQ(g_TrackCopy.nFrom, kBar);
    EXPECT_EQ(g_TrackCopy.nTo, kBar);
}

TEST_F(TrackCopyDialogTest, CancelForgetsWhatWasChanged) {
    CDlgTrackCopy dialog(m_project, false, m_pTop.get());
    EXPECT_EQ(RunModal(dialog,
                       [](CDlgTrackCopy& d) {
                           ClickButton(d, IDC_TRACK_COPY_LIMIT);
                           TypePartAndTab(d, IDC_TRACK_COPY_TO, 0, "5");
                           ClickCheckOf(d, IDC_TRACK_COPY_STATUS, kAll);
                           ClickButton(d, IDCANCEL);
                       }),
              IDCANCEL);
    // The three changes, range, end and filter, were made in the dialog alone; the globals still
    // hold their defaults.
    EXPECT_TRUE(g_TrackCopy.bWholeTrack);
    EXPECT_EQ(g_TrackCopy.nTo, 0);
    EXPECT_EQ(g_TrackCopy.dwFilter, 0x7Fu);
}

TEST_F(TrackCopyDialogTest, TheCutDialogSaysCut) {
    CDlgTrackCopy dialog(m_project, true, m_pTop.get());
    // Created without a modal loop, so the texts can be read straight from the window without a
    // set of steps.
    ASSERT_TRUE(dialog.Create(IDD_TRACK_COPY, m_pTop.get()));
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(std::string(title), "Cut Track");
    EXPECT_EQ(std::string(TextOf(dialog, IDOK)), "Cut");
    EXPECT_EQ(std::string(TextOf(dialog, IDC_TRACK_COPY_GROUP)), " Cut and Copy Events to Clipboard ");
    // Each layout problem is reported as a failure of its own, and the test goes on to the
    // picture.
    for (const std::string& problem : CheckDialogLayout(dialog))
        ADD_FAILURE() << problem;
    dialog.ShowWindow(SW_SHOW);
    // Runs the idle work first, so the picture shows the controls in their updated state.
    RunIdle(dialog);
    EXPECT_TRUE(DumpDialog(dialog, "track_cut"));
    // No modal loop ends this window, so the test removes it itself.
    dialog.DestroyWindow();
}

TEST_F(TrackCopyDialogTest, PasteRepositionsAtTheFirstPositionOrKeepsTheOriginalOnes) {
    CDlgTrackPaste dialog(m_project, m_pTop.get());
    EXPECT_EQ(RunModal(dialog,
                       [](CDlgTrackPaste& d) {
                           EXPECT_TRUE(IsItemChecked(d, IDC_TRACK_PASTE_ORIGINAL));
                           EXPECT_FALSE(IsItemEnabled(d, IDC_TRACK_PASTE_FIRST));
                           // Chooses a new position for the events, which is what makes the
                           // position field usable.
                           ClickButton(d, IDC_TRACK_PASTE_REPOSITION);
                           PumpWaitingMessages();
                           EXPECT_TRUE(IsItemEnabled(d, IDC_TRACK_PASTE_FIRST));
                           EXPECT_TRUE(IsItemEnabled(d, IDC_TRACK_PASTE_FIRST_LABEL));
                           TypePartAndTab(d, IDC_TRACK_PASTE_FIRST, 0, "3");
                           ClickButton(d, IDOK);
                       }),
              IDOK);
    EXPECT_FALSE(g_TrackPaste.bKeepPositions);
    // Bar 3 begins after two full bars: 2 * 768 = 1536 ticks.
    EXPECT_EQ(g_TrackPaste.nFirst, 2 * kBar);

    // A new dialog must open with what the first one stored on OK, although the first object took
    // no part in passing it on.
    CDlgTrackPaste again(m_project, m_pTop.get());
    EXPECT_EQ(RunModal(again,
                       [](CDlgTrackPaste& d) {
                           EXPECT_TRUE(IsItemChecked(d, IDC_TRACK_PASTE_REPOSITION));
                           EXPECT_EQ(std::string(TextOf(d, IDC_TRACK_PASTE_FIRST)), " 0003 01 01 001 ");
                           ClickButton(d, IDC_TRACK_PASTE_ORIGINAL);
                           TypePartAndTab(d, IDC_TRACK_PASTE_FIRST, 0, "7");
                           ClickButton(d, IDCANCEL);
                       }),
              IDCANCEL);
    // Cancel leaves both settings as the first dialog stored them, not as the defaults.
    EXPECT_FALSE(g_TrackPaste.bKeepPositions);
    EXPECT_EQ(g_TrackPaste.nFirst, 2 * kBar);
    // The settings belong to the dialogs and not to the project, so changing them leaves the
    // project unmodified.
    EXPECT_EQ(m_document.m_nModified, 0);
}

// Both dialogs appear in their default state, since SetUp() has reset the settings and nothing is
// clicked.
TEST_F(TrackCopyDialogTest, PicturesOfBothDialogs) {
    CDlgTrackCopy copy(m_project, false, m_pTop.get());
    ASSERT_TRUE(copy.Create(IDD_TRACK_COPY, m_pTop.get()));
    copy.ShowWindow(SW_SHOW);
    RunIdle(copy);
    EXPECT_TRUE(DumpDialog(copy, "track_copy"));
    CDlgTrackPaste paste(m_project, m_pTop.get());
    ASSERT_TRUE(paste.Create(IDD_TRACK_PASTE, m_pTop.get()));
    paste.ShowWindow(SW_SHOW);
    RunIdle(paste);
    EXPECT_TRUE(DumpDialog(paste, "track_paste"));
}

} // namespace
