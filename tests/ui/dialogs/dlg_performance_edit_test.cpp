// The performance properties: the performance and its parts shown, a muted part's row greyed out, OK
// writes what was changed (a channel shown empty is none), OK without edits and Cancel change nothing.
#include "ui/dialogs/dlg_performance_edit.h"

#include "model/project.h"
#include "platform/ui/button.h"
#include "tests/support/dialog_dump.h"
#include "tests/ui/dialogs/dialog_driver.h"

#include <functional>

namespace {

class PerformanceEditTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Levels and pannings that no whole step shows exactly.
        CPerformance& p = Performance();
        // Levels and pannings are shown in thousandths: 0.7505 appears as 751 and -0.3336 as -334.
        // Storing the shown number would change the value, which the exact comparisons in the
        // tests detect.
        p.SetLevel(0.7505f);
        p.SetPan(-0.3336f);
        p.SetChannel(4);
        for (int i = 0; i < kPartCount; ++i) {
            // The remainder keeps the levels of all parts below 1, from 0.0007 to 0.9007. Part 1
            // gets 0.1007, shown as 101.
            p.GetPart(i)->SetLevel(0.1f * static_cast<float>(i % 10) + 0.0007f);
            // Pannings run from -0.5 for part 0 to about 0.42 for part 15. Part 1 gets -0.4387,
            // shown as -439.
            p.GetPart(i)->SetPan(-0.5f + 0.0613f * static_cast<float>(i));
        }
        // Mute, solo and the chosen timbre are put on different rows, so a control wired to the
        // wrong row shows up.
        p.GetPart(4)->SetMute(true);
        p.GetPart(6)->SetSolo(true);
        p.GetPart(2)->SelectTimbre(17);
        // Cleared after the setters above, so that the count starts from the dialog's own changes.
        m_pDocument->m_nModified = 0;
    }
    // Index 3 is the default used by the tests. The pointer is dereferenced unchecked, so the
    // index must be one that the bank has.
    CPerformance& Performance(int nIndex = 3) {
        return *m_pProject->GetPerformanceBank().GetPerformance(nIndex);
    }
    // A new dialog is built for each run and reads the performance as it stands then, so cases in
    // a loop do not share control contents.
    INT_PTR Run(const DialogAction& action, int nIndex = 3) {
        CDlgPerformanceEdit dialog(*m_pProject, nIndex);
        return RunModal(dialog, action);
    }
    // What a performance holds that the dialog edits.
    struct tagState {
        int nChannel;
        float fLevel;
        float fPan;
        CString name;
        DWORD dwFlags[kPartCount];
        int nPartChannel[kPartCount];
        float fPartLevel[kPartCount];
        float fPartPan[kPartCount];
        CString partName[kPartCount];
        int nTimbre[kPartCount];
        // Floats are compared exactly on purpose. With a tolerance, a level of 0.7505 written back
        // as the shown 0.751 could pass as unchanged.
        bool operator==(const tagState& o) const {
            for (int i = 0; i < kPartCount; ++i)
                if (dwFlags[i] != o.dwFlags[i] || nPartChannel[i] != o.nPartChannel[i] ||
                    fPartLevel[i] != o.fPartLevel[i] || fPartPan[i] != o.fPartPan[i] ||
                    partName[i] != o.partName[i] || nTimbre[i] != o.nTimbre[i])
                    return false;
            return nChannel == o.nChannel && fLevel == o.fLevel && fPan == o.fPan && name == o.name;
        }
    };
    tagState State(int nIndex = 3) {
        CPerformance& p = Performance(nIndex);
        // The arrays start zeroed and are filled by the loop below. The initial values follow the
        // order of the members, so a new member has to be added in both places.
        tagState s{p.GetChannel(), p.GetLevel(), p.GetPan(), p.GetName(), {}, {}, {}, {}, {}, {}};
        for (int i = 0; i < kPartCount; ++i) {
            const CPart& part = *p.GetPart(i);
            // The whole flag word is kept, so a change of any flag counts, not just of mute and
            // solo.
            s.dwFlags[i] = part.GetFlagWord();
            s.nPartChannel[i] = part.GetChannel();
            s.fPartLevel[i] = part.GetLevel();
            s.fPartPan[i] = part.GetPan();
            s.partName[i] = part.GetName();
            s.nTimbre[i] = part.GetTimbreIndex();
        }
        return s;
    }
};

TEST_F(PerformanceEditTest, TheDialogShowsThePerformanceAndItsParts) {
    std::vector<CString> shown;
    int timbre = -1;
    bool muted = false;
    bool soloed = false;
    bool channelFocused = false;
    Run([&](CDialog& d) {
        // The blanks around the texts are trimmed, so the expected values below are the bare
        // numbers.
        for (int id : {IDC_NUMBER, IDC_PERFORMANCE_CHANNEL, IDC_PERFORMANCE_LEVEL, IDC_PERFORMANCE_PAN,
                       kPartChannelIds[1], kPartLevelIds[1], kPartPanIds[1], kPartNameIds[1]})
            shown.push_back(TextOf(d, id).Trim());
        timbre = SelectionOf(d, kPartTimbreIds[2]);
        muted = d.IsDlgButtonChecked(kPartMuteIds[4]) == BST_CHECKED;
        soloed = d.IsDlgButtonChecked(kPartSoloIds[6]) == BST_CHECKED;
        channelFocused = CWnd::GetFocus() == d.GetDlgItem(IDC_PERFORMANCE_CHANNEL);
        ClickButton(d, IDCANCEL);
    });
    // Number and channels are one above the stored values, so index 3 reads 4 and channel 4 reads
    // 5. The levels and pannings are the rounded thousandths of what SetUp stored.
    EXPECT_EQ(shown, (std::vector<CString>{"4", "5", "751", "-334", "2", "101", "-439", "Part 2"}));
    // The position in the timbre list equals the timbre's index, here the 17 chosen in SetUp.
    EXPECT_EQ(timbre, 17);
    EXPECT_TRUE(muted);
    EXPECT_TRUE(soloed);
    EXPECT_TRUE(channelFocused);
}

TEST_F(PerformanceEditTest, OkWithoutEditsAndCancelAfterEditsChangeNothing) {
    // One snapshot serves all cases, because none of them may change the performance.
    const tagState before = State();
    const struct {
        const char* pszCase;
        DialogAction action;
        INT_PTR nResult;
    } cases[] = {
        {"OK at once", [](CDialog& d) { PressEnter(d); }, IDOK},
        {"OK after tabbing through the fields",
         [](CDialog& d) {
             // Each number field gets the focus and loses it again without an edit. A field that
             // stored its rounded text on being left would turn part 1's level of 0.1007 into
             // 0.101.
             for (int i = 0; i < kPartCount; ++i)
                 for (int id : {kPartChannelIds[i], kPartLevelIds[i], kPartPanIds[i]})
                     d.GotoDlgCtrl(d.GetDlgItem(id));
             ClickButton(d, IDOK);
         },
         IDOK},
        {"Cancel after edits",
         [](CDialog& d) {
             // The edits touch the master values, a switch, a part's channel and a timbre list, so
             // Cancel has to hold back every sort of control.
             TypeInto(d, IDC_PERFORMANCE_LEVEL, "100");
             TypeInto(d, IDC_NAME, "Other");
             ClickButton(d, kPartMuteIds[0]);
             TypeInto(d, kPartChannelIds[3], "9");
             ChooseEntry(d, kPartTimbreIds[5], 40);
             ClickButton(d, IDCANCEL);
         },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        m_pDocument->m_nModified = 0;
        // OK without edits still answers IDOK here, unlike in the name dialogs, which answer
        // IDCANCEL for an unchanged name.
        EXPECT_EQ(Run(c.action), c.nResult);
        EXPECT_TRUE(State() == before);
        EXPECT_EQ(m_pDocument->m_nModified, 0);
    }
}

TEST_F(PerformanceEditTest, TypedValuesReachTheModelOnOk) {
    const struct {
        const char* pszCase;
        int nID;
        const char* pszTyped;
        // The checks may compare floats with == because the typed values are exact in binary: 500
        // thousandths are 0.5 and -250 are -0.25.
        std::function<bool(CPerformance&)> check;
    } cases[] = {
        {"a channel shown empty is none", IDC_PERFORMANCE_CHANNEL, "",
         [](CPerformance& p) { return p.GetChannel() == -1; }},
        {"channel 0 is none too", IDC_PERFORMANCE_CHANNEL, "0",
         [](CPerformance& p) { return p.GetChannel() == -1; }},
        {"channel 16", IDC_PERFORMANCE_CHANNEL, "16", [](CPerformance& p) { return p.GetChannel() == 15; }},
        {"master level 500", IDC_PERFORMANCE_LEVEL, "500",
         [](CPerformance& p) { return p.GetLevel() == 0.5f; }},
        {"master panning -250", IDC_PERFORMANCE_PAN, "-250",
         [](CPerformance& p) { return p.GetPan() == -0.25f; }},
        {"name", IDC_NAME, "Live Set", [](CPerformance& p) { return p.GetName() == "Live Set"; }},
        {"part level 500", kPartLevelIds[7], "500",
         [](CPerformance& p) { return p.GetPart(7)->GetLevel() == 0.5f; }},
        {"part panning -250", kPartPanIds[8], "-250",
         [](CPerformance& p) { return p.GetPart(8)->GetPan() == -0.25f; }},
        {"part channel 1", kPartChannelIds[15], "1",
         [](CPerformance& p) { return p.GetPart(15)->GetChannel() == 0; }},
        {"part name", kPartNameIds[0], "Lead",
         [](CPerformance& p) { return p.GetPart(0)->GetName() == "Lead"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Taken anew for each case, both to find the rows that changed and to restore the
        // performance at the end of the loop body.
        const tagState before = State();
        m_pDocument->m_nModified = 0;
        EXPECT_EQ(Run([&](CDialog& d) {
                      TypeInto(d, c.nID, c.pszTyped);
                      PressEnter(d);
                  }),
                  IDOK);
        EXPECT_TRUE(c.check(Performance()));
        EXPECT_GT(m_pDocument->m_nModified, 0);
        // No more than the edited part changed.
        const tagState after = State();
        // Counts the parts whose channel, level, panning or name differs. An edit of a master
        // field gives 0 and an edit of a part gives 1.
        const int changedRows = [&] {
            int n = 0;
            for (int i = 0; i < kPartCount; ++i) {
                // The comparison is exact, so an untouched row whose level was merely rounded on
                // OK would count as changed too.
                const bool same = before.nPartChannel[i] == after.nPartChannel[i] &&
                                  before.fPartLevel[i] == after.fPartLevel[i] &&
                                  before.fPartPan[i] == after.fPartPan[i] &&
                                  before.partName[i] == after.partName[i];
                n += same ? 0 : 1;
            }
            return n;
        }();
        EXPECT_LE(changedRows, 1);
        // Set it back for the next case.
        CPerformance& p = Performance();
        // The restore keeps the cases independent. After the first one the channel is none; if it
        // stayed so, typing 0 in the second would change nothing and the check for a modified
        // project could fail.
        p.SetChannel(before.nChannel);
        p.SetLevel(before.fLevel);
        p.SetPan(before.fPan);
        p.SetName(before.name);
        // Only the part values that some case edits are set back. A new case for a switch or a
        // timbre would need its own line here.
        for (int i = 0; i < kPartCount; ++i) {
            p.GetPart(i)->SetChannel(before.nPartChannel[i]);
            p.GetPart(i)->SetLevel(before.fPartLevel[i]);
            p.GetPart(i)->SetPan(before.fPartPan[i]);
            p.GetPart(i)->SetName(before.partName[i]);
        }
    }
}

TEST_F(PerformanceEditTest, SwitchesAndTimbresReachTheParts) {
    EXPECT_EQ(Run([](CDialog& d) {
                  // A click toggles the box, so the result depends on SetUp: part 4 starts muted
                  // and part 6 soloed, while parts 0 and 11 start without. Both directions of each
                  // switch are covered.
                  ClickButton(d, kPartMuteIds[4]); // unmuted
                  ClickButton(d, kPartMuteIds[0]);
                  ClickButton(d, kPartSoloIds[6]); // no longer soloed
                  ClickButton(d, kPartSoloIds[11]);
                  ChooseEntry(d, kPartTimbreIds[2], 99);
                  ClickButton(d, IDOK);
              }),
              IDOK);
    CPerformance& p = Performance();
    EXPECT_FALSE(p.GetPart(4)->IsMuted());
    EXPECT_TRUE(p.GetPart(0)->IsMuted());
    EXPECT_FALSE(p.GetPart(6)->IsSoloed());
    EXPECT_TRUE(p.GetPart(11)->IsSoloed());
    EXPECT_EQ(p.GetPart(2)->GetTimbreIndex(), 99);
}

TEST_F(PerformanceEditTest, MutingARowGreysItOutAtOnceAndUnmutingEnablesItAgain) {
    // Reads the six controls of a row that follow its mute box. The mute box itself is left out,
    // as it has to stay usable to unmute the row.
    const auto rowEnabled = [](CDialog& d, int row) {
        std::vector<bool> enabled;
        for (int id : {kPartSoloIds[row], kPartChannelIds[row], kPartLevelIds[row], kPartPanIds[row],
                       kPartNameIds[row], kPartTimbreIds[row]})
            enabled.push_back(IsItemEnabled(d, id));
        return enabled;
    };
    // The size 6 matches the number of controls that rowEnabled reads; the two must change
    // together.
    const std::vector<bool> all(6, true);
    const std::vector<bool> none(6, false);
    std::vector<bool> before, muted, unmuted, otherRow, alreadyMuted;
    Run([&](CDialog& d) {
        before = rowEnabled(d, 2);
        // Part 4 is muted in SetUp, so its row must be grey as soon as the dialog opens, before
        // any click.
        alreadyMuted = rowEnabled(d, 4);
        ClickButton(d, kPartMuteIds[2]);
        muted = rowEnabled(d, 2);
        // Read while row 2 is still muted, to show that the greying does not spread to its
        // neighbour.
        otherRow = rowEnabled(d, 3);
        ClickButton(d, kPartMuteIds[2]);
        unmuted = rowEnabled(d, 2);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(before, all);
    EXPECT_EQ(alreadyMuted, none);
    EXPECT_EQ(muted, none);
    EXPECT_EQ(otherRow, all);
    EXPECT_EQ(unmuted, all);
}

TEST_F(PerformanceEditTest, IndexMinusOneIsTheCurrentPerformanceAndAnUnknownOneOpensNothing) {
    m_pProject->GetPerformanceBank().SelectPerformance(3);
    // The index is left out, so the default argument has to lead to the performance selected
    // above.
    CDlgPerformanceEdit current(*m_pProject);
    EXPECT_EQ(current.GetIndex(), 3);
    // The addresses are compared, so the dialog must refer to the bank's own performance and not
    // to a copy.
    EXPECT_EQ(current.GetPerformance(), &Performance());
    CDlgPerformanceEdit unknown(*m_pProject, 128);
    EXPECT_EQ(unknown.GetPerformance(), nullptr);
    // Called without steps, so DoModal has to answer at once by itself, and the missing window
    // handle confirms that nothing was opened.
    EXPECT_EQ(unknown.DoModal(), IDCANCEL);
    EXPECT_EQ(unknown.m_hWnd, kNoWindow);
}

TEST_F(PerformanceEditTest, PictureOfThePerformanceProperties) {
    CDlgPerformanceEdit dialog(*m_pProject, 3);
    EXPECT_TRUE(DumpDialog(dialog, "dialog_performance_properties"));
}

} // namespace
