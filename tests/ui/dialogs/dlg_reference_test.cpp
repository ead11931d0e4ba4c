// The reference dialog: each field reaches the reference on OK and only then, the automatic name that
// follows the pattern, the length that keeps one beat, and the pattern renamed from the dialog.
#include "ui/dialogs/dlg_reference.h"

#include "model/project.h"
#include "platform/ui/testing/simulation.h"
#include "resources/dialogs/main/reference_ids.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/ui_test_fixture.h"
#include "tests/ui/dialogs/dialog_driver.h"

#include <functional>
#include <string>

namespace {

// A beat is a quarter of a bar here: 768 / 4 = 192 ticks. Expected positions and lengths below are
// built from these two values.
constexpr std::int32_t kBar = 768; // 4/4 at 768 ticks per whole note
constexpr std::int32_t kBeat = 192;

// Holds a project with one reference, and a probe that counts modifications. Tests change the
// reference through Run() or directly, then check the model rather than the dialog, which is gone
// once Run() returns.
class ReferenceDialogTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        AddReference();
    }
    // Pattern 3 on row B from bar 2, four bars long.
    void AddReference() {
        // Indexes count from 0: pattern 2 is "Pattern 3" and row 1 is the second row. The start is
        // tick 768, the first tick of bar 2, and the length is 4 * 768 = 3072 ticks.
        CSong& song = m_project.GetSong();
        m_pReference = song.GetReference(song.AddReference(2, 1, kBar, 4 * kBar));
        // Cleared after the reference is added, so a later count above zero comes from the dialog
        // and not from this preparation.
        m_document.m_nModified = 0;
    }
    // Builds a new dialog on the reference m_pReference points to at the time of the call, and
    // returns the ID that closed it. The steps passed in therefore end with a click on OK or
    // Cancel.
    INT_PTR Run(std::function<void(CDlgReference&)> steps) {
        CDlgReference dialog(m_project, *m_pReference, m_pTop.get());
        return RunModal(dialog, std::move(steps));
    }
    // Returns a copy, so a snapshot taken before a run keeps the old values to compare with.
    tagReferenceFields Fields() const { return m_pReference->GetFields(); }

    CProject m_project;
    CReference* m_pReference = nullptr;
    CDocumentProbe m_document;
};

TEST_F(ReferenceDialogTest, OkWithoutEditsAndCancelChangeNothing) {
    const tagReferenceFields before = Fields();
    const CString name = m_pReference->GetName();
    EXPECT_EQ(Run([](CDlgReference& d) {
                  EXPECT_EQ(SelectionOf(d, IDC_REFERENCE_SECTION), 1);
                  // Positions count bars, beats and the smaller parts from 1, so tick 768 reads as
                  // bar 2, beat 1.
                  EXPECT_EQ(std::string(TextOf(d, IDC_REFERENCE_POSITION)), " 0002 01 01 001 ");
                  // Lengths count from 0 instead: 3072 ticks are 4 whole bars and nothing more, so
                  // the other parts are zero.
                  EXPECT_EQ(std::string(TextOf(d, IDC_REFERENCE_LENGTH)), " 0004 00 00 000 ");
                  EXPECT_EQ(std::string(TextOf(d, IDC_REFERENCE_NAME)), "Reference on Pattern 3");
                  EXPECT_EQ(SelectionOf(d, IDC_REFERENCE_PATTERN), 2);
                  ClickButton(d, IDOK);
              }),
              IDOK);
    // OK on unchanged fields must not mark the project modified, or merely looking at a reference
    // would ask for a save.
    EXPECT_EQ(m_document.m_nModified, 0);

    // The second run edits three fields and cancels. It starts from the same reference, which the
    // first run left as it was, so one snapshot serves both.
    EXPECT_EQ(Run([](CDlgReference& d) {
                  ChooseEntry(d, IDC_REFERENCE_SECTION, 3);
                  TypePartAndTab(d, IDC_REFERENCE_POSITION, 0, "9");
                  ChooseEntry(d, IDC_REFERENCE_PATTERN, 40);
                  ClickButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Fields().m_nRow, before.m_nRow);
    EXPECT_EQ(Fields().m_nStart, before.m_nStart);
    EXPECT_EQ(Fields().m_nLength, before.m_nLength);
    EXPECT_EQ(Fields().m_nPatternIndex, before.m_nPatternIndex);
    EXPECT_EQ(m_pReference->GetName(), name);
    EXPECT_EQ(m_document.m_nModified, 0);
}

TEST_F(ReferenceDialogTest, EachFieldReachesTheReferenceOnOk) {
    // Each case pairs one edit with the check of the model value it should reach. Position part 1
    // is the beat: typing 3 gives 768 + 2 * 192 = 1152 ticks. Length part 0 is the bars: typing 7
    // gives 7 * 768 = 5376 ticks.
    const struct {
        const char* pszName;
        std::function<void(CDlgReference&)> edit;
        std::function<void(const CReference&)> check;
    } cases[] = {
        {"section", [](CDlgReference& d) { ChooseEntry(d, IDC_REFERENCE_SECTION, 3); },
         [](const CReference& r) { EXPECT_EQ(r.GetRow(), 3); }},
        {"position", [](CDlgReference& d) { TypePartAndTab(d, IDC_REFERENCE_POSITION, 1, "3"); },
         [](const CReference& r) { EXPECT_EQ(r.GetStart(), kBar + 2 * kBeat); }},
        {"length", [](CDlgReference& d) { TypePartAndTab(d, IDC_REFERENCE_LENGTH, 0, "7"); },
         [](const CReference& r) { EXPECT_EQ(r.GetLength(), 7 * kBar); }},
        {"name", [](CDlgReference& d) { TypeAndTab(d, IDC_REFERENCE_NAME, "Chorus"); },
         [](const CReference& r) { EXPECT_EQ(std::string(r.GetName()), "Chorus"); }},
        {"pattern", [](CDlgReference& d) { ChooseEntry(d, IDC_REFERENCE_PATTERN, 8); },
         [](const CReference& r) { EXPECT_EQ(r.GetPatternIndex(), 8); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A new reference for each case, so no edit of an earlier case is seen by the next one. It
        // also sets the modification count back to zero, which the check at the end of the loop
        // depends on.
        AddReference();
        EXPECT_EQ(Run([&](CDlgReference& d) {
                      c.edit(d);
                      ClickButton(d, IDOK);
                  }),
                  IDOK);
        c.check(*m_pReference);
        EXPECT_GT(m_document.m_nModified, 0); // a changed pattern too, which marks nothing by itself
    }
}

TEST_F(ReferenceDialogTest, TheAutomaticNameFollowsThePatternAndAUsersNameStays) {
    EXPECT_EQ(Run([](CDlgReference& d) {
                  // While the name is automatic, choosing another pattern rewrites it at once:
                  // index 8 gives "Pattern 9".
                  ChooseEntry(d, IDC_REFERENCE_PATTERN, 8);
                  EXPECT_EQ(std::string(TextOf(d, IDC_REFERENCE_NAME)), "Reference on Pattern 9");
                  // From here the name is the user's own, so the next choice of a pattern must not
                  // replace it.
                  TypeAndTab(d, IDC_REFERENCE_NAME, "Verse");
                  ChooseEntry(d, IDC_REFERENCE_PATTERN, 20);
                  EXPECT_EQ(std::string(TextOf(d, IDC_REFERENCE_NAME)), "Verse");
                  TypeInto(d, IDC_REFERENCE_NAME, "");
                  // Emptying the name makes it automatic again. The key stroke goes to whichever
                  // window has the focus, so this relies on the step before leaving the focus in
                  // the name field.
                  SimulateKeyStroke(CWnd::GetFocus(), VK_DELETE);
                  ChooseEntry(d, IDC_REFERENCE_PATTERN, 4);
                  EXPECT_EQ(std::string(TextOf(d, IDC_REFERENCE_NAME)), "Reference on Pattern 5");
                  ClickButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(std::string(m_pReference->GetName()), "Reference on Pattern 5");
    EXPECT_EQ(m_pReference->GetPatternIndex(), 4);
}

TEST_F(ReferenceDialogTest, TheLengthKeepsOneBeat) {
    // Two beats are 384 ticks. Typing 0 into the beats part would leave a length of zero, so the
    // dialog puts one beat back, and OK stores 192.
    m_pReference->SetLength(2 * kBeat);
    EXPECT_EQ(Run([](CDlgReference& d) {
                  TypePartAndTab(d, IDC_REFERENCE_LENGTH, 1, "0");
                  EXPECT_EQ(std::string(TextOf(d, IDC_REFERENCE_LENGTH)), " 0000 01 00 000 ");
                  ClickButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_pReference->GetLength(), kBeat);
}

TEST_F(ReferenceDialogTest, RenamingThePatternShowsTheNewNameAtOnce) {
    EXPECT_EQ(Run([](CDlgReference& d) {
                  ChooseEntry(d, IDC_REFERENCE_PATTERN, 6);
                  // Set up before the click on the rename button, because the name dialog opens
                  // and closes within that click.
                  WhenDialogOpens(IDD_PATTERN_NAME, [](CDialog& name) {
                      EXPECT_EQ(std::string(TextOf(name, IDC_NUMBER)), "7");
                      TypeInto(name, IDC_NAME, "Groove");
                      ClickButton(name, IDOK);
                  });
                  ClickButton(d, IDC_REFERENCE_RENAME_PATTERN);
                  // An unchanged count and selection show that the entry was replaced in place,
                  // not added a second time or moved.
                  EXPECT_EQ(EntryCountOf(d, IDC_REFERENCE_PATTERN), 128);
                  EXPECT_EQ(SelectionOf(d, IDC_REFERENCE_PATTERN), 6);
                  EXPECT_EQ(std::string(EntryOf(d, IDC_REFERENCE_PATTERN, 6)), "     7   Groove");
                  // An entry far from the renamed one still has its number and name, so the rename
                  // touched the right line.
                  EXPECT_EQ(std::string(EntryOf(d, IDC_REFERENCE_PATTERN, 99)), " 100   Empty");
                  // A rename that changes nothing leaves the entry as it is.
                  WhenDialogOpens(IDD_PATTERN_NAME, [](CDialog& name) { ClickButton(name, IDOK); });
                  ClickButton(d, IDC_REFERENCE_RENAME_PATTERN);
                  EXPECT_EQ(std::string(EntryOf(d, IDC_REFERENCE_PATTERN, 6)), "     7   Groove");
                  ClickButton(d, IDCANCEL);
              }),
              IDCANCEL);
    // The rename is the name dialog's own: cancelling the reference keeps it.
    EXPECT_EQ(std::string(m_project.GetPatternBank().GetPattern(6)->GetName()), "Groove");
}

// The picture shows the reference made in SetUp(), so the fields hold the values the first test
// reads.
TEST_F(ReferenceDialogTest, Picture) {
    CDlgReference dialog(m_project, *m_pReference, m_pTop.get());
    EXPECT_TRUE(DumpDialog(dialog, "reference", m_pTop.get()));
}

} // namespace
