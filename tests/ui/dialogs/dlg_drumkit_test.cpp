// The drumkit dialog: fields store into a copy of the drumkit, OK writes the copy back (also what is
// still being typed), OK without edits and Cancel change nothing, Choose and Clear set the sample, and
// the label follows the sample where it was empty.
#include "ui/dialogs/dlg_drumkit.h"

#include "model/project.h"
#include "platform/ui/button.h"
#include "resources/dialogs/main/drumkit_dialog.h"
#include "resources/dialogs/main/wave_dialogs.h"
#include "tests/support/dialog_dump.h"
#include "tests/ui/dialogs/dialog_driver.h"
#include "tests/ui/dialogs/test_archive.h"
#include "ui/dialogs/dlg_wave_archive.h"
#include "ui/settings/app_settings.h"

#include <cstring>
#include <functional>

namespace {

// Drum 0 has a sample and the label "Kick"; drum 1 has a sample and note 38 but no label. The
// label tests depend on that difference.
class DrumkitDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The remembered group is static and outlives a dialog, so it is reset here to keep one
        // test's group from deciding which samples the next one lists.
        CDlgWaveArchive::SetRememberedGroup(0);
        CDrumkit& drumkit = Drumkit();
        drumkit.SetDrumWave(0, 21, false);
        drumkit.SetPadLabel(0, "Kick", false);
        drumkit.SetDrumWave(1, 22, false);
        drumkit.SetDrumNote(1, 38, false);
        // Comes last, so that the tests count only the changes made after the preparation.
        m_pDocument->m_nModified = 0;
    }
    CDrumkit& Drumkit() { return m_pProject->GetDrumkit(); }
    // Every definition and the channel, byte for byte.
    bool DrumkitEquals(const CDrumkit& other) {
        // The current drum is not compared here, so a test that cares about it checks it
        // separately.
        if (other.GetChannel() != Drumkit().GetChannel())
            return false;
        for (int i = 0; i < kDrumCount; ++i) {
            // Both definitions are held in named copies because memcmp needs their addresses.
            const tagDrumDefinition a = other.GetDrum(i);
            const tagDrumDefinition b = Drumkit().GetDrum(i);
            if (std::memcmp(&a, &b, sizeof(a)) != 0)
                return false;
        }
        return true;
    }
    // Builds a new dialog for each run, so what a later run shows has come through the project and
    // not through an earlier dialog.
    INT_PTR Run(const DialogAction& action) {
        CDlgDrumkit dialog(*m_pProject, m_archive.Get());
        return RunModal(dialog, action);
    }

    // "Crash" stands last here but comes first in the archive dialog's sorted list, where a test
    // picks it as item 0.
    CTestArchive m_archive{{"Kick Drum", "Drums", 21}, {"Snare Drum", "Drums", 22}, {"Crash", "Cymbals", 23}};
};

TEST_F(DrumkitDialogTest, TheListNamesEveryDrumAndItsPad) {
    // The pad is the drum index modulo 10, plus 1, and indexes from 10 on are the shifted pads:
    // index 10 is pad 1 (shift), index 19 pad 10 (shift). One-digit numbers have two more blanks
    // before them than two-digit ones.
    const struct {
        int nDrum;
        const char* pszEntry;
    } cases[] = {
        {0, " Drum:   1 - Drum Pad:   1 (normal)"},
        {9, " Drum: 10 - Drum Pad: 10 (normal)"},
        {10, " Drum: 11 - Drum Pad:   1 (shift)"},
        {19, " Drum: 20 - Drum Pad: 10 (shift)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDlgDrumkit::FormatDrumEntry(c.nDrum), c.pszEntry) << c.nDrum;
}

TEST_F(DrumkitDialogTest, TheFieldsShowTheCurrentDrum) {
    // The dialog opens on the current drum, so no list entry has to be picked.
    Drumkit().SelectDrum(1);
    // Level and panning are shown in thousandths and the velocity range in hundredths: 0.7505
    // shows 751, -0.3336 shows -334 and 0.256 shows 26.
    Drumkit().SetDrumLevel(1, 0.7505f, false);
    Drumkit().SetDrumPan(1, -0.3336f, false);
    Drumkit().SetDrumVelocityRange(1, 0.256f, false);
    // The channel is stored from 0 and shown from 1, so 15 reads "16".
    Drumkit().SetChannel(15, false);
    std::vector<CString> shown;
    Run([&](CDialog& d) {
        for (int id :
             {IDC_DRUMKIT_CHANNEL, IDC_DRUMKIT_LEVEL, IDC_DRUMKIT_PAN, IDC_DRUMKIT_NOTE,
              IDC_DRUMKIT_VELOCITY_RANGE, IDC_DRUMKIT_WAVE, IDC_DRUMKIT_LABEL, IDC_DRUMKIT_PAD_VELOCITY})
            shown.push_back(TextOf(d, id).Trim());
        ClickButton(d, IDCANCEL);
    });
    // Floats show their nearest step.
    EXPECT_EQ(shown, (std::vector<CString>{"16", "751", "-334", "D1", "26", "Snare Drum", "", "80"}));
}

TEST_F(DrumkitDialogTest, OkWithoutEditsAndCancelAfterEditsChangeNothing) {
    // Levels that no whole step shows exactly.
    Drumkit().SetDrumLevel(0, 0.7505f, false);
    Drumkit().SetDrumPan(0, 0.3336f, false);
    // If the dialog wrote back what it shows, a panning of 0.3336 would return as 0.334 and the
    // byte comparison would notice.
    Drumkit().SetDrumVelocityRange(0, 0.255f, false);
    // Copied after the values above are set. All cases share this copy, which works because each
    // of them has to leave the drumkit as it was.
    const CDrumkit before(Drumkit());
    const struct {
        const char* pszCase;
        DialogAction action;
        INT_PTR nResult;
    } cases[] = {
        {"OK at once", [](CDialog& d) { ClickButton(d, IDOK); }, IDOK},
        {"OK after tabbing through every field",
         [](CDialog& d) {
             // Every field gains and loses the focus, which is when a typed number is committed; a
             // field that was only visited must not store its rounded value.
             for (int id : {IDC_DRUMKIT_CHANNEL, IDC_DRUMKIT_LEVEL, IDC_DRUMKIT_PAN, IDC_DRUMKIT_NOTE,
                            IDC_DRUMKIT_VELOCITY_RANGE, IDC_DRUMKIT_LABEL, IDC_DRUMKIT_PAD_VELOCITY})
                 d.GotoDlgCtrl(d.GetDlgItem(id));
             PressEnter(d);
         },
         IDOK},
        {"Cancel after edits",
         [](CDialog& d) {
             TypeInto(d, IDC_DRUMKIT_LEVEL, "200");
             TypeInto(d, IDC_DRUMKIT_CHANNEL, "3");
             ClickButton(d, IDC_DRUMKIT_CLEAR);
             TypeInto(d, IDC_DRUMKIT_LABEL, "Other");
             // Changes the drum halfway, so there are edits to both drum 0 and drum 4 for Cancel
             // to drop, and a chosen drum that must not become current.
             ChooseEntry(d, IDC_DRUMKIT_DRUM, 4);
             TypeInto(d, IDC_DRUMKIT_NOTE, "40");
             ClickButton(d, IDCANCEL);
         },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Reset for each case, so that a count left by one case is not blamed on the next.
        m_pDocument->m_nModified = 0;
        EXPECT_EQ(Run(c.action), c.nResult);
        EXPECT_TRUE(DrumkitEquals(before));
        EXPECT_EQ(Drumkit().GetCurrentDrumIndex(), before.GetCurrentDrumIndex());
        EXPECT_EQ(m_pDocument->m_nModified, 0);
    }
}

TEST_F(DrumkitDialogTest, EditedFieldsReachTheDrumkitOnOk) {
    // Each case types in the field's own unit and checks the stored value: 500 thousandths are
    // 0.5, -250 are -0.25, 40 hundredths are 0.4. The floats are compared exactly, so the
    // conversion has to give the very float of the literal.
    const struct {
        const char* pszCase;
        int nID;
        const char* pszTyped;
        std::function<bool(CDrumkit&)> check;
    } cases[] = {
        {"a channel typed as 16 is 15", IDC_DRUMKIT_CHANNEL, "16",
         [](CDrumkit& k) { return k.GetChannel() == 15; }},
        {"level 500", IDC_DRUMKIT_LEVEL, "500", [](CDrumkit& k) { return k.GetDrumLevel(0) == 0.5f; }},
        {"panning -250", IDC_DRUMKIT_PAN, "-250", [](CDrumkit& k) { return k.GetDrumPan(0) == -0.25f; }},
        {"velocity range 40", IDC_DRUMKIT_VELOCITY_RANGE, "40",
         [](CDrumkit& k) { return k.GetDrumVelocityRange(0) == 0.4f; }},
        {"note 60", IDC_DRUMKIT_NOTE, "60", [](CDrumkit& k) { return k.GetDrumNote(0) == 60; }},
        {"pad velocity 127", IDC_DRUMKIT_PAD_VELOCITY, "127",
         [](CDrumkit& k) { return k.GetPadVelocity(0) == 127; }},
        {"label", IDC_DRUMKIT_LABEL, "Big Kick", [](CDrumkit& k) { return k.GetPadLabel(0) == "Big Kick"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Taken before the run, both to show that the definition changed and to put it back
        // afterwards.
        const tagDrumDefinition drumBefore = Drumkit().GetDrum(0);
        // Enter presses OK while the number is still being typed.
        EXPECT_EQ(Run([&](CDialog& d) {
                      TypeInto(d, c.nID, c.pszTyped);
                      PressEnter(d);
                  }),
                  IDOK);
        EXPECT_TRUE(c.check(Drumkit()));
        EXPECT_GT(m_pDocument->m_nModified, 0);
        // Only the edited field changed.
        tagDrumDefinition drumAfter = Drumkit().GetDrum(0);
        // The channel belongs to the whole drumkit and not to a drum's definition, so its case has
        // no changed definition to look for.
        if (c.nID != IDC_DRUMKIT_CHANNEL) {
            EXPECT_NE(std::memcmp(&drumBefore, &drumAfter, sizeof(drumAfter)), 0);
            // Puts drum 0 back, so that each case starts from the same definition and edits do not
            // pile up.
            Drumkit().SetDrum(0, drumBefore, false);
        }
        // Sets the channel again after each case, so the 15 of the first one does not stay for the
        // others.
        Drumkit().SetChannel(9, false);
    }
}

TEST_F(DrumkitDialogTest, EachDrumKeepsItsOwnEditsAndTheChosenDrumBecomesCurrent) {
    EXPECT_EQ(Run([](CDialog& d) {
                  TypeInto(d, IDC_DRUMKIT_LEVEL, "100");
                  // Level 100 is still being typed at this point. It has to be stored for drum 0
                  // before the fields change to drum 5, or it would be lost or end up in the wrong
                  // drum.
                  ChooseEntry(d, IDC_DRUMKIT_DRUM, 5);
                  TypeInto(d, IDC_DRUMKIT_LEVEL, "900");
                  // Moving on to the velocity commits the level 900; the 33 itself is still being
                  // typed when OK is clicked.
                  TypeInto(d, IDC_DRUMKIT_PAD_VELOCITY, "33");
                  ClickButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Drumkit().GetDrumLevel(0), 0.1f);
    EXPECT_EQ(Drumkit().GetDrumLevel(5), 0.9f);
    EXPECT_EQ(Drumkit().GetPadVelocity(5), 33);
    // Drum 0 keeps the velocity it had, so the 33 typed for drum 5 has not spilled over.
    EXPECT_EQ(Drumkit().GetPadVelocity(0), 80);
    EXPECT_EQ(Drumkit().GetCurrentDrumIndex(), 5);
}

TEST_F(DrumkitDialogTest, CancelAfterClearLeavesTheSampleAndTheModifiedState) {
    // Starts with a text that differs from the expected empty one, so the check fails if the steps
    // never ran.
    CString shownAfterClear = "?";
    EXPECT_EQ(Run([&](CDialog& d) {
                  ClickButton(d, IDC_DRUMKIT_CLEAR);
                  shownAfterClear = TextOf(d, IDC_DRUMKIT_WAVE);
                  ClickButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(shownAfterClear, "");
    // Clear had already emptied the shown name, but only in the dialog's copy, so the project
    // still has sample 21.
    EXPECT_EQ(Drumkit().GetDrumWave(0), 21u);
    EXPECT_EQ(m_pDocument->m_nModified, 0);
    // Clear and OK takes the sample away.
    Run([](CDialog& d) {
        ClickButton(d, IDC_DRUMKIT_CLEAR);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(Drumkit().GetDrumWave(0), 0u);
}

TEST_F(DrumkitDialogTest, ChoosingASampleSetsAnEmptyLabelAndKeepsAnother) {
    // Drum 1 has no label, drum 0 has "Kick"; both get "Crash" (the first sample of all, sorted).
    for (int drum : {1, 0}) {
        SCOPED_TRACE(drum);
        CString wave;
        CString label;
        EXPECT_EQ(Run([&](CDialog& d) {
                      ChooseEntry(d, IDC_DRUMKIT_DRUM, drum);
                      // Has to be registered before the click on Choose, which runs the archive
                      // dialog modally and returns when it has closed.
                      WhenDialogOpens(IDD_WAVE_ARCHIVE, [](CDialog& archive) {
                          SelectListItem(archive, IDC_ARCHIVE_WAVES, 0);
                          ClickButton(archive, IDOK);
                      });
                      ClickButton(d, IDC_DRUMKIT_CHOOSE);
                      // Both texts are read before OK, as the label must follow the sample at once
                      // and not only when the drumkit is written back.
                      wave = TextOf(d, IDC_DRUMKIT_WAVE);
                      label = TextOf(d, IDC_DRUMKIT_LABEL);
                      ClickButton(d, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(wave, "Crash");
        EXPECT_EQ(Drumkit().GetDrumWave(drum), 23u);
        // The empty label of drum 1 takes the sample's name, while "Kick" on drum 0 stays although
        // its sample changes to the same "Crash".
        const char* pszLabel = drum == 1 ? "Crash" : "Kick";
        EXPECT_EQ(label, pszLabel);
        EXPECT_EQ(Drumkit().GetPadLabel(drum), pszLabel);
    }
}

TEST_F(DrumkitDialogTest, CopyWaveNameCopiesTheDescriptionIntoTheLabel) {
    Run([](CDialog& d) {
        // In contrast to choosing a sample, this button replaces a label that is already there:
        // "Kick" becomes "Kick Drum".
        ClickButton(d, IDC_DRUMKIT_COPY_NAME);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(Drumkit().GetPadLabel(0), "Kick Drum");
}

// A global, because the callback captures nothing and has no other place to store the channel. -1
// is not a channel and means that the callback was not called.
int g_nDefaultChannel = -1;

TEST_F(DrumkitDialogTest, SaveAsDefaultStoresTheChannelAsTheDrumkitChannelSetting) {
    tagSettingsActions actions;
    actions.pfnDrumkitMidiChannelChanged = [](int nChannel) { g_nDefaultChannel = nChannel; };
    // The actions are shared by the whole program, so the test takes its callback out again at the
    // end.
    CAppSettings::SetActions(actions);
    g_nDefaultChannel = -1;
    Run([](CDialog& d) {
        // OK alone stores channel 11 (shown as 12) in the drumkit and must leave the default
        // setting untouched.
        TypeInto(d, IDC_DRUMKIT_CHANNEL, "12");
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(g_nDefaultChannel, -1);
    Run([](CDialog& d) {
        // Nothing is typed in this run: the 11 expected below is the channel that the first run
        // left in the drumkit.
        ClickButton(d, IDC_DRUMKIT_SAVE_DEFAULT);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(g_nDefaultChannel, 11);
    CAppSettings::SetActions({});
}

TEST_F(DrumkitDialogTest, PictureOfTheDrumkitDialog) {
    CDlgDrumkit dialog(*m_pProject, m_archive.Get());
    EXPECT_TRUE(DumpDialog(dialog, "dialog_drumkit"));
}

} // namespace
