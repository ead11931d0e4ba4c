// The name dialogs: the object's number and name, a rename through the field, IDOK only for a changed
// name, index -1 for the current object and no dialog at all when there is no object.
#include "ui/dialogs/dlg_name.h"

#include "model/project.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "tests/support/dialog_dump.h"
#include "tests/ui/dialogs/dialog_driver.h"

#include <functional>
#include <memory>

namespace {

using NameDialogTest = DialogTest;

// Each kind with index -1 after its current object was moved away from the first: the dialog finds the
// current one.
struct tagNameKind {
    const char* pszKind;
    std::function<void(CProject&)> makeCurrent; // makes object 5 (the sixth) current
    // The index goes to the constructor untouched, so -1 reaches the dialog itself, which has to
    // find the current object on its own.
    std::function<std::unique_ptr<CDlgName>(CProject&, int)> make;
    // Looks the object up in the project by a plain index and never asks the dialog, so the
    // expected object is found independently of the code under test.
    std::function<CName*(CProject&, int)> object;
};

// The lambdas capture nothing and take the project as an argument, so the table holds no state of
// a test and can be built anew by each caller.
std::vector<tagNameKind> Kinds() {
    return {
        {"timbre",
         [](CProject& p) {
             // A timbre is made current through the current part of the current performance, not
             // through the timbre bank. Index -1 therefore has to follow that chain.
             p.GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart()->SelectTimbre(5);
         },
         [](CProject& p, int i) { return std::make_unique<CDlgTimbreName>(p, i); },
         [](CProject& p, int i) -> CName* { return p.GetTimbreBank().GetTimbre(i); }},
        {"wave", [](CProject& p) { p.GetWaveBank().SelectWave(5); },
         [](CProject& p, int i) { return std::make_unique<CDlgWaveName>(p, i); },
         [](CProject& p, int i) -> CName* { return p.GetWaveBank().GetWave(i); }},
        {"performance", [](CProject& p) { p.GetPerformanceBank().SelectPerformance(5); },
         [](CProject& p, int i) { return std::make_unique<CDlgPerformanceName>(p, i); },
         [](CProject& p, int i) -> CName* { return p.GetPerformanceBank().GetPerformance(i); }},
        {"part", [](CProject& p) { p.GetPerformanceBank().GetCurrentPerformance()->SelectPart(5); },
         [](CProject& p, int i) { return std::make_unique<CDlgPartName>(p, i); },
         [](CProject& p, int i) -> CName* {
             // Parts are numbered within the current performance, as tracks are within the current
             // pattern, so this lookup gives the expected part only while the same performance
             // stays current.
             return p.GetPerformanceBank().GetCurrentPerformance()->GetPart(i);
         }},
        {"track", [](CProject& p) { p.GetPatternBank().GetCurrentPattern()->SelectTrack(5); },
         [](CProject& p, int i) { return std::make_unique<CDlgTrackName>(p, i); },
         [](CProject& p, int i) -> CName* { return p.GetPatternBank().GetCurrentPattern()->GetTrack(i); }},
        {"pattern", [](CProject& p) { p.GetPatternBank().SelectPattern(5); },
         [](CProject& p, int i) { return std::make_unique<CDlgPatternName>(p, i); },
         [](CProject& p, int i) -> CName* { return p.GetPatternBank().GetPattern(i); }},
    };
}

TEST_F(NameDialogTest, IndexMinusOneRenamesTheCurrentObjectOfEachKind) {
    for (const tagNameKind& kind : Kinds()) {
        SCOPED_TRACE(kind.pszKind);
        kind.makeCurrent(*m_pProject);
        CName* pExpected = kind.object(*m_pProject, 5);
        // The old name is kept before the dialog runs, because the rename below overwrites it and
        // the field's first text is compared with it afterwards.
        const CString before = pExpected->GetName();
        auto dialog = kind.make(*m_pProject, -1);
        // The constructor has already turned -1 into the real index; this is checked before any
        // window is opened.
        EXPECT_EQ(dialog->GetIndex(), 5);
        EXPECT_EQ(dialog->GetObject(), pExpected);
        CString number;
        CString shownName;
        bool nameFocused = false;
        // The steps run while the dialog is open, so what the controls show is copied into locals
        // there and checked after RunModal has returned.
        const INT_PTR result = RunModal(*dialog, [&](CDialog& d) {
            number = TextOf(d, IDC_NUMBER);
            shownName = TextOf(d, IDC_NAME);
            nameFocused = CWnd::GetFocus() == d.GetDlgItem(IDC_NAME);
            TypeInto(d, IDC_NAME, "Renamed");
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        // The number shown counts from one: index 5 reads as 6.
        EXPECT_EQ(number, "6");
        EXPECT_EQ(shownName, before);
        EXPECT_TRUE(nameFocused);
        EXPECT_EQ(pExpected->GetName(), "Renamed");
        // Object 0 must keep its name. A dialog that took -1 for the first object instead of the
        // current one would be caught here.
        EXPECT_NE(kind.object(*m_pProject, 0)->GetName(), "Renamed");
    }
}

TEST_F(NameDialogTest, AnUnchangedNameAnswersCancelAndLeavesTheProjectUnmodified) {
    const CString before = m_pProject->GetPatternBank().GetPattern(7)->GetName();
    CDlgPatternName dialog(*m_pProject, 7);
    // Enter is pressed with the field untouched. The dialog closes, but the result is IDCANCEL, so
    // a caller that acts on IDOK does nothing for an unchanged name.
    EXPECT_EQ(RunModal(dialog, [](CDialog& d) { PressEnter(d); }), IDCANCEL);
    EXPECT_EQ(m_pProject->GetPatternBank().GetPattern(7)->GetName(), before);
    EXPECT_EQ(m_pDocument->m_nModified, 0);
}

TEST_F(NameDialogTest, CancelAfterTypingKeepsTheName) {
    const CString before = m_pProject->GetWaveBank().GetWave(3)->GetName();
    CDlgWaveName dialog(*m_pProject, 3);
    EXPECT_EQ(RunModal(dialog,
                       [](CDialog& d) {
                           // The text must really differ before Cancel is clicked; otherwise the
                           // test would only repeat the case of the unchanged name.
                           TypeInto(d, IDC_NAME, "Other");
                           ClickButton(d, IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_EQ(m_pProject->GetWaveBank().GetWave(3)->GetName(), before);
    EXPECT_EQ(m_pDocument->m_nModified, 0);
}

TEST_F(NameDialogTest, EnterRenamesAndMarksTheProjectModified) {
    // Index 15 is the highest valid track, as 16 is refused in the test of the missing objects
    // below.
    CDlgTrackName dialog(*m_pProject, 15);
    EXPECT_EQ(RunModal(dialog,
                       [](CDialog& d) {
                           TypeInto(d, IDC_NAME, "Bass line");
                           PressEnter(d);
                       }),
              IDOK);
    EXPECT_EQ(m_pProject->GetPatternBank().GetCurrentPattern()->GetTrack(15)->GetName(), "Bass line");
    // Only a count above 0 is asked for, so the test does not depend on how many notifications one
    // rename sends.
    EXPECT_GT(m_pDocument->m_nModified, 0);
}

TEST_F(NameDialogTest, WithoutAnObjectNoDialogOpens) {
    const struct {
        const char* pszCase;
        // Construction is put off until the loop, so that it happens under the SCOPED_TRACE of its
        // own case.
        std::function<std::unique_ptr<CDlgName>()> make;
    } cases[] = {
        {"timbre past the bank", [this] { return std::make_unique<CDlgTimbreName>(*m_pProject, 128); }},
        {"wave below -1", [this] { return std::make_unique<CDlgWaveName>(*m_pProject, -2); }},
        {"part past the performance", [this] { return std::make_unique<CDlgPartName>(*m_pProject, 16); }},
        {"track past the pattern", [this] { return std::make_unique<CDlgTrackName>(*m_pProject, 16); }},
        {"pattern past the bank", [this] { return std::make_unique<CDlgPatternName>(*m_pProject, 128); }},
        {"performance past the bank",
         [this] { return std::make_unique<CDlgPerformanceName>(*m_pProject, 128); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        auto dialog = c.make();
        EXPECT_EQ(dialog->GetObject(), nullptr);
        // On input -1 asks for the current object, but as a result it means that there is none.
        // GetObject returning null tells the two apart.
        EXPECT_EQ(dialog->GetIndex(), -1);
        // DoModal is called directly and without steps, so it has to return by itself. If a window
        // did open, nothing here would close it.
        EXPECT_EQ(dialog->DoModal(), IDCANCEL);
        EXPECT_EQ(dialog->m_hWnd, kNoWindow);
    }
}

TEST_F(NameDialogTest, PictureOfANameDialog) {
    // Index 41 makes the number field read 42.
    CDlgPerformanceName dialog(*m_pProject, 41);
    EXPECT_TRUE(DumpDialog(dialog, "dialog_performance_name"));
}

} // namespace
