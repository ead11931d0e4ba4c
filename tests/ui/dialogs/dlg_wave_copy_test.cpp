// The wave copy: the names follow the source number until the user types one, OK only while the
// numbers differ and a name is given, and the copy becomes the current wave.
#include "ui/dialogs/dlg_wave_copy.h"

#include "model/project.h"
#include "platform/ui/button.h"
#include "resources/dialogs/main/wave_dialogs.h"
#include "tests/support/dialog_dump.h"
#include "tests/ui/dialogs/dialog_driver.h"

namespace {

// The tests run the copy dialog on the wave bank of the fixture's project and compare the bank
// before and after. Numbers typed into the dialog count from 1 while bank indices count from 0, so
// "9" means GetWave(8). The fixture gives the first twelve waves known names, marks wave 9 with
// one harmonic amplitude and makes wave 5 current, which the dialog then offers as its source. The
// modified counter is cleared last, so that only what the dialog does is counted.
class WaveCopyTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (int i = 0; i < 12; ++i) {
            CString name;
            name.Format("Wave %d", i + 1);
            Waves().GetWave(i)->SetName(name);
        }
        // 0.625 is exact in binary floating point, so the copy can be compared for equality.
        Waves().GetWave(8)->SetHarmonicAmplitude(3, 0.625f);
        Waves().SelectWave(4);
        m_pDocument->m_nModified = 0;
    }
    CWaveBank& Waves() { return m_pProject->GetWaveBank(); }
};

TEST_F(WaveCopyTest, TheNamesFollowTheSourceUntilTheUserTypesOne) {
    CDlgWaveCopy dialog(*m_pProject);
    CString fromName, toName, followed, typedKept, focusName;
    bool toFocused = false;
    RunModal(dialog, [&](CDialog& d) {
        fromName = TextOf(d, IDC_COPY_FROM_NAME);
        toName = TextOf(d, IDC_COPY_TO_NAME);
        toFocused = CWnd::GetFocus() == d.GetDlgItem(IDC_COPY_TO);
        TypeInto(d, IDC_COPY_FROM, "9");
        // Moving the focus away is needed before the names are read, because typing alone does not
        // commit the number.
        d.GotoDlgCtrl(d.GetDlgItem(IDC_COPY_TO)); // the number is committed as the focus leaves
        followed = TextOf(d, IDC_COPY_FROM_NAME) + "|" + TextOf(d, IDC_COPY_TO_NAME);
        TypeInto(d, IDC_COPY_TO_NAME, "Mine");
        // The source changes again after a name was typed: the source's name must follow to "Wave
        // 2" while "Mine" stays.
        TypeInto(d, IDC_COPY_FROM, "2");
        d.GotoDlgCtrl(d.GetDlgItem(IDC_COPY_TO));
        typedKept = TextOf(d, IDC_COPY_FROM_NAME) + "|" + TextOf(d, IDC_COPY_TO_NAME);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(fromName, "Wave 5");
    EXPECT_EQ(toName, "Wave 5");
    EXPECT_TRUE(toFocused);
    EXPECT_EQ(followed, "Wave 9|Wave 9");
    EXPECT_EQ(typedKept, "Wave 2|Mine");
    // Cancel leaves the document unmodified and wave 5 current, in spite of the numbers typed.
    EXPECT_EQ(m_pDocument->m_nModified, 0);
    EXPECT_EQ(Waves().GetCurrentIndex(), 4);
}

TEST_F(WaveCopyTest, OkNeedsTwoDifferentNumbersAndAName) {
    const struct {
        const char* pszCase;
        const char* pszFrom;
        const char* pszTo;
        const char* pszName;
        bool bEnabled;
    } cases[] = {
        {"the same wave", "5", "5", "Copy", false},
        {"an empty name", "5", "6", "", false},
        {"two waves and a name", "5", "6", "Copy", true},
    };
    // The rows share one project, so the accepted copy comes last. Placed earlier, it would leave
    // wave 6 named "Copy" and the refused rows would no longer find "Wave 6".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CDlgWaveCopy dialog(*m_pProject);
        // Starting from the opposite value makes the check fail if the lambda never sets it.
        bool enabled = !c.bEnabled;
        const INT_PTR result = RunModal(dialog, [&](CDialog& d) {
            TypeInto(d, IDC_COPY_FROM, c.pszFrom);
            TypeInto(d, IDC_COPY_TO, c.pszTo);
            // The name is typed after the source number, which fills this field itself until the
            // user has typed one.
            TypeInto(d, IDC_COPY_TO_NAME, c.pszName);
            d.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
            enabled = IsItemEnabled(d, IDOK);
            // Not even Enter copies while OK is disabled: the dialog stays open for Cancel.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // In the enabled case the command above has already ended the dialog with IDOK, so
            // only the refused cases need Cancel.
            if (!c.bEnabled)
                ClickButton(d, IDCANCEL);
        });
        EXPECT_EQ(enabled, c.bEnabled);
        EXPECT_EQ(result, c.bEnabled ? IDOK : IDCANCEL);
        EXPECT_EQ(Waves().GetWave(5)->GetName(), c.bEnabled ? "Copy" : "Wave 6");
    }
}

TEST_F(WaveCopyTest, OkCopiesPartialsAndNameAndMakesTheCopyCurrent) {
    CDlgWaveCopy dialog(*m_pProject);
    EXPECT_EQ(RunModal(dialog,
                       [](CDialog& d) {
                           TypeInto(d, IDC_COPY_FROM, "9");
                           TypeInto(d, IDC_COPY_TO, "12");
                           TypeInto(d, IDC_COPY_TO_NAME, "Bright");
                           ClickButton(d, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(Waves().GetWave(11)->GetName(), "Bright");
    EXPECT_EQ(Waves().GetWave(11)->GetHarmonicAmplitude(3), 0.625f);
    // The source keeps its own name; "Bright" goes to the target alone.
    EXPECT_EQ(Waves().GetWave(8)->GetName(), "Wave 9");
    // Target number 12 is index 11, and the selection moves there from index 4.
    EXPECT_EQ(Waves().GetCurrentIndex(), 11);
    EXPECT_GT(m_pDocument->m_nModified, 0);
}

TEST_F(WaveCopyTest, PictureOfTheWaveCopy) {
    CDlgWaveCopy dialog(*m_pProject);
    EXPECT_TRUE(DumpDialog(dialog, "dialog_wave_copy"));
}

} // namespace
