// The wave archive selection: the group list («All Groups» first, «Not assigned» second, then the sorted
// names), the samples of the chosen group, OK only with a sample chosen, the group remembered (and
// clamped) between uses, and the preview through the engine.
#include "ui/dialogs/dlg_wave_archive.h"

#include "engine/drum_wave_source.h"
#include "engine/synth_engine.h"
#include "platform/ui/combo_box.h"
#include "resources/dialogs/main/wave_dialogs.h"
#include "tests/support/dialog_dump.h"
#include "tests/ui/dialogs/dialog_driver.h"
#include "tests/ui/dialogs/test_archive.h"

#include <string>
#include <vector>

namespace {

// The tests run the archive dialog modally on a small scratch archive. Each hands RunModal a
// lambda that works the controls and copies what they show into locals, which are checked once the
// dialog has ended. The remembered group belongs to the dialog class and not to one object, so the
// fixture resets it before each test. The preview test also installs the archive as the global
// drum wave source and reads from a running engine which sample was played.
const std::string kAll = "\xC2\xAB"
                         "All Groups\xC2\xBB";
// The bytes C2 AB and C2 BB are « and » in UTF-8. kAll has to be split after its first escape,
// because a hex escape takes every hex digit that follows and would swallow the A of "All".
const std::string kNone = "\xC2\xAB"
                          "Not assigned\xC2\xBB";

class WaveArchiveDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A group left over from an earlier test would otherwise decide which samples the next
        // dialog shows first.
        CDlgWaveArchive::SetRememberedGroup(0);
    }
    // The texts (and item values) of the group list and the wave list as the dialog shows them.
    static std::vector<std::string> Groups(CDialog& d, std::vector<DWORD_PTR>* pValues = nullptr) {
        // Entry i of the result is row i of the list. Values are appended to pValues, so the
        // caller passes an empty vector to keep the two in step.
        std::vector<std::string> texts;
        for (int i = 0; i < EntryCountOf(d, IDC_ARCHIVE_GROUP); ++i) {
            texts.push_back(EntryOf(d, IDC_ARCHIVE_GROUP, i).GetString());
            if (pValues)
                pValues->push_back(static_cast<DWORD_PTR>(
                    d.SendDlgItemMessage(IDC_ARCHIVE_GROUP, CB_GETITEMDATA, static_cast<WPARAM>(i))));
        }
        return texts;
    }
    static std::vector<std::string> Waves(CDialog& d) { return ListItemsOf(d, IDC_ARCHIVE_WAVES); }
    // The idle message is sent by hand so that the enabled states match the new selection before
    // the test reads them.
    static void SelectWave(CDialog& d, int nIndex) {
        SelectListItem(d, IDC_ARCHIVE_WAVES, nIndex);
        d.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    }

    // The samples are added out of alphabetical order, so a row in the dialog's sorted list is in
    // general not an archive index: "Kick" is added first but shows in row 2. The leading space of
    // " Cymbals" and the two empty groups are deliberate cases for the group list.
    CTestArchive m_archive{
        {"Kick", "Drums", 11}, {"Snare", "Drums", 12}, {"Ride", " Cymbals", 13},
        {"Noise", "", 14},     {"Clap", "Claps", 15},  {"Bell", "", 16},
    };
};

TEST_F(WaveArchiveDialogTest, TheGroupsLeadWithAllAndNotAssignedThenTheSortedNames) {
    CDlgWaveArchive dialog(m_archive.Get());
    std::vector<std::string> groups;
    std::vector<DWORD_PTR> values;
    std::vector<std::string> all;
    std::vector<std::string> drums;
    std::vector<std::string> unassigned;
    RunModal(dialog, [&](CDialog& d) {
        groups = Groups(d, &values);
        all = Waves(d);
        // Rows 0 and 1 are the two fixed entries, then come " Cymbals", "Claps" and "Drums", so
        // row 4 is "Drums".
        ChooseEntry(d, IDC_ARCHIVE_GROUP, 4);
        drums = Waves(d);
        ChooseEntry(d, IDC_ARCHIVE_GROUP, 1);
        unassigned = Waves(d);
        ClickButton(d, IDCANCEL);
    });
    // The space sorts before the letters, which puts " Cymbals" ahead of "Claps", and the name
    // keeps its space.
    EXPECT_EQ(groups, (std::vector<std::string>{kAll, kNone, " Cymbals", "Claps", "Drums"}));
    // The item value tells the fixed entries (1 and 2) from real group names (0), whatever their
    // texts are.
    EXPECT_EQ(values, (std::vector<DWORD_PTR>{1, 2, 0, 0, 0}));
    EXPECT_EQ(all, (std::vector<std::string>{"Bell", "Clap", "Kick", "Noise", "Ride", "Snare"}));
    EXPECT_EQ(drums, (std::vector<std::string>{"Kick", "Snare"}));
    EXPECT_EQ(unassigned, (std::vector<std::string>{"Bell", "Noise"}));
    // No sample was selected before Cancel, so the index stays at -1.
    EXPECT_EQ(dialog.GetChosenIndex(), -1);
}

TEST_F(WaveArchiveDialogTest, ArchivesWithoutNamedGroupsOfferOnlyTheProgramsEntries) {
    CTestArchive unnamed{{"Kick", "", 1}, {"Snare", "", 2}};
    CTestArchive empty{};
    // "Not assigned" is offered only if some sample has no group. An empty archive and a null one
    // both leave just the entry for all groups.
    const struct {
        const char* pszCase;
        CWaveArchive* pArchive;
        std::vector<std::string> groups;
        size_t nWaves;
    } cases[] = {
        {"every sample without a group", unnamed.Get(), {kAll, kNone}, 2},
        {"an empty archive", empty.Get(), {kAll}, 0},
        {"no archive", nullptr, {kAll}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        CDlgWaveArchive dialog(c.pArchive);
        std::vector<std::string> groups;
        // No case expects 99, so a lambda that never ran cannot pass for an empty list.
        size_t waves = 99;
        RunModal(dialog, [&](CDialog& d) {
            groups = Groups(d);
            waves = Waves(d).size();
            ClickButton(d, IDCANCEL);
        });
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(waves, c.nWaves);
    }
}

TEST_F(WaveArchiveDialogTest, OkWithoutAChosenSampleKeepsTheDialogOpen) {
    CDlgWaveArchive dialog(m_archive.Get());
    // These three start as the opposite of what is expected, so each check passes only if the
    // lambda really set its flag.
    bool openAfterOk = false;
    bool playEnabledWithout = true;
    bool playEnabledWith = false;
    const INT_PTR result = RunModal(dialog, [&](CDialog& d) {
        d.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
        playEnabledWithout = IsItemEnabled(d, IDC_ARCHIVE_PLAY);
        // Nothing is selected yet, so this OK must not end the dialog; the steps below still need
        // its controls.
        ClickButton(d, IDOK);
        openAfterOk = d.IsWindowVisible() != FALSE;
        SelectWave(d, 3); // "Noise" in the sorted list of all samples
        playEnabledWith = IsItemEnabled(d, IDC_ARCHIVE_PLAY);
        ClickButton(d, IDOK);
    });
    EXPECT_TRUE(openAfterOk);
    EXPECT_FALSE(playEnabledWithout);
    EXPECT_TRUE(playEnabledWith);
    EXPECT_EQ(result, IDOK);
    // The dialog reports the index in the archive, not the row in the sorted list, hence the
    // lookup by description.
    EXPECT_EQ(dialog.GetChosenIndex(), m_archive.IndexOf("Noise"));
}

TEST_F(WaveArchiveDialogTest, ReopeningShowsTheGroupChosenLastClampedToTheGroupsThereAre) {
    {
        // The first dialog object is destroyed before the next is built, so the group has to
        // outlive it.
        CDlgWaveArchive dialog(m_archive.Get());
        RunModal(dialog, [](CDialog& d) {
            ChooseEntry(d, IDC_ARCHIVE_GROUP, 4);
            // The group is remembered even though the dialog is cancelled.
            ClickButton(d, IDCANCEL);
        });
    }
    EXPECT_EQ(CDlgWaveArchive::GetRememberedGroup(), 4);
    CDlgWaveArchive again(m_archive.Get());
    int selected = -1;
    std::vector<std::string> waves;
    RunModal(again, [&](CDialog& d) {
        selected = SelectionOf(d, IDC_ARCHIVE_GROUP);
        waves = Waves(d);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(waves, (std::vector<std::string>{"Kick", "Snare"}));
    // An archive with fewer groups now shows its last one.
    CTestArchive smaller{{"Kick", "", 1}};
    // The remembered group is still 4, but this archive gives only rows 0 and 1, so the selection
    // is clamped to 1, "Not assigned", where the ungrouped "Kick" is listed.
    CDlgWaveArchive smallerDialog(smaller.Get());
    RunModal(smallerDialog, [&](CDialog& d) {
        selected = SelectionOf(d, IDC_ARCHIVE_GROUP);
        waves = Waves(d);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(waves, (std::vector<std::string>{"Kick"}));
}

// The archive as the preview voice's source, as the program hands it over.
class CArchiveSource : public IDrumWaveSource {
public:
    // Only a reference is kept, so the archive must outlive this object.
    explicit CArchiveSource(CWaveArchive& archive) : m_archive(archive) {}
    int GetWaveIndex(ULONGLONG id) const override { return m_archive.GetWaveIndex(id); }
    DWORD GetDataSize(int index) const override { return m_archive.GetDataSize(index); }
    const tWAVEFORMATEX* GetWaveFormat(int index) const override { return m_archive.GetWaveFormat(index); }
    const BYTE* LoadWave(int index) override { return m_archive.LoadWave(index); }
    bool ReleaseWave(int index) override { return m_archive.ReleaseWave(index); }

private:
    CWaveArchive& m_archive;
};

TEST_F(WaveArchiveDialogTest, PlayAndADoubleClickPreviewTheChosenSample) {
    CArchiveSource source(*m_archive);
    // The source is a local object behind a global pointer. The inner block ends the engine first,
    // and the pointer is cleared before the source goes out of scope.
    SetDrumWaveSource(&source);
    {
        CSynthEngine engine(tagEngineModel{});
        ASSERT_TRUE(engine.StartOffline(44100.0f));
        CDlgWaveArchive dialog(m_archive.Get());
        ULONGLONG played = 0;
        ULONGLONG doubleClicked = 0;
        RunModal(dialog, [&](CDialog& d) {
            SelectWave(d, 2); // "Kick"
            ClickButton(d, IDC_ARCHIVE_PLAY);
            played = engine.GetPreviewVoice().GetWaveId();
            SelectWave(d, 5); // "Snare"
            // This is the message a list box sends its parent on a double click: control id in the
            // low word, notification code in the high word, window handle in lParam.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ARCHIVE_WAVES, LBN_DBLCLK),
                          static_cast<LPARAM>(d.GetDlgItem(IDC_ARCHIVE_WAVES)->m_hWnd));
            doubleClicked = engine.GetPreviewVoice().GetWaveId();
            ClickButton(d, IDCANCEL);
        });
        // The voice is identified by wave id, not by row or index: 11 is "Kick" and 12 is "Snare"
        // in the fixture's archive.
        EXPECT_EQ(played, 11u);
        EXPECT_EQ(doubleClicked, 12u);
    }
    SetDrumWaveSource(nullptr);
}

TEST_F(WaveArchiveDialogTest, PictureOfTheWaveArchiveSelection) {
    CDlgWaveArchive dialog(m_archive.Get());
    EXPECT_TRUE(DumpDialog(dialog, "dialog_wave_archive"));
}

} // namespace
