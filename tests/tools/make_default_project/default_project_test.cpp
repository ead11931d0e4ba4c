/*
 * Loads the default project that the build made and checks its names, stored bytes, timbres, drums
 * and song, partly by rendering the sound and measuring it. The fixture gives each test its own
 * project, wave archive and listener; the listener is built on the other two, so it is made after
 * them and released first. The timbre and drum tests have the listener play single notes, while
 * the last test starts a sequencer player and lets the listener render what it plays.
 */
#include "engine/sequencer/sequencer_player.h"
#include "model/project.h"
#include "model/project_file.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/tools/make_default_project/offline_listener.h"
#include "tools/make_default_project/default_project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

namespace {

// The build writes default.qv7 and drumkit.vwa beside the programs, this test among them.
std::string BesideThisProgram(const char* pszName) {
    // On Linux this link leads to the running executable, so the files are found whatever the
    // working directory is.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / pszName).string();
}

// MIDI note 69 is the A at 440 Hz, the pitch the timbres are measured against.
constexpr int kConcertA = 69;

// An octave is 1200 cents and a semitone 100. 442 Hz against 440 Hz gives about 7.9. A pitch of 0
// Hz gives minus infinity, which fails a tolerance check as it should.
double CentsOff(double dHz, double dTarget) {
    return 1200.0 * std::log2(dHz / dTarget);
}

class DefaultProjectTest : public testing::Test {
protected:
    void SetUp() override {
        m_pProject = std::make_unique<CProject>();
        // A failed assertion here leaves the listener null and skips the test body; TearDown still
        // runs and copes with the null pointer.
        ASSERT_TRUE(m_Archive.Open(BesideThisProgram("drumkit.vwa").c_str()));
        // The engine runs while the default project loads, as at start-up.
        m_pListener = std::make_unique<COfflineListener>(*m_pProject, m_Archive);
        const tagDocumentResult result =
            LoadDefaultProject(*m_pProject, BesideThisProgram("default.qv7").c_str(), 15);
        ASSERT_TRUE(result.Succeeded()) << result.m_pszMessage;
    }
    void TearDown() override {
        m_pListener.reset();
        m_pProject.reset();
    }

    std::unique_ptr<CProject> m_pProject;
    CWaveArchive m_Archive;
    std::unique_ptr<COfflineListener> m_pListener;
};

} // namespace

TEST_F(DefaultProjectTest, LoadsWithItsFactoryNamesAndSavesBackTheSameBytes) {
    const int nFactory = GetFactoryTimbreCount();
    ASSERT_GE(nFactory, 13);
    std::set<std::string> names;
    // The set drops repeated names: 13 timbres of which two share a name would leave 12 entries.
    for (int i = 0; i < nFactory; ++i)
        names.insert(m_pProject->GetTimbreBank().GetTimbre(i)->GetName().GetString());
    EXPECT_EQ(static_cast<int>(names.size()), nFactory) << "every factory timbre has a name of its own";
    EXPECT_EQ(m_pProject->GetPerformanceBank().GetPerformance(0)->GetName(), "Factory Set");

    // What the tool wrote is what the model writes for it.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    m_pProject->Store(ar);
    // Closed before the bytes are taken, because an archive may hold buffered data until then.
    ar.Close();
    const std::vector<BYTE> stored = file.Detach();
    std::ifstream in(BesideThisProgram("default.qv7"), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened gives an empty vector, and the comparison fails.
    const std::vector<BYTE> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, written);
}

TEST_F(DefaultProjectTest, EveryTimbreSoundsAtConcertPitchAndFollowsVelocity) {
    std::map<std::string, int> heard; // one take per distinct sound
    for (int i = 0; i < kTimbreCount; ++i) {
        const CTimbre& timbre = *m_pProject->GetTimbreBank().GetTimbre(i);
        const std::string name = timbre.GetName().GetString();
        // Factory timbres are played without exception. A later slot is skipped when its name has
        // been heard, the name standing for the sound.
        if (i >= GetFactoryTimbreCount() && heard.count(name) != 0)
            continue;
        heard[name] = i;
        const tagSoundMeasure loud = m_pListener->PlayTimbre(i, kConcertA, 120);
        // The same note at a third of the velocity, only for comparing the level.
        const tagSoundMeasure soft = m_pListener->PlayTimbre(i, kConcertA, 40);
        std::printf("%-18s rms %6.1f dB  peak %5.3f  pitch %7.2f Hz  velocity %+5.1f dB\n", name.c_str(),
                    loud.m_dRmsDb, loud.m_dPeak, loud.m_dPitchHz, loud.m_dRmsDb - soft.m_dRmsDb);
        EXPECT_TRUE(loud.m_bFinite && soft.m_bFinite) << name;
        EXPECT_GT(loud.m_dRmsDb, -40.0) << name << " is silent";
        EXPECT_LT(loud.m_dPeak, 1.0) << name << " clips";
        // With 8 cents allowed, 442 Hz passes and 443 Hz, almost 12 cents sharp, does not.
        EXPECT_NEAR(CentsOff(loud.m_dPitchHz, 440.0), 0.0, 8.0) << name << " at " << loud.m_dPitchHz << " Hz";
        // 1.5 dB is a factor of about 1.19 in amplitude between velocities 120 and 40.
        EXPECT_GT(loud.m_dRmsDb - soft.m_dRmsDb, 1.5) << name << " does not follow velocity";
    }
}

TEST_F(DefaultProjectTest, EveryDrumSoundsOnItsGeneralMidiNoteOnChannel10) {
    const CDrumkit& drumkit = m_pProject->GetDrumkit();
    // Channels are counted from 0 here, so 9 is the channel that musicians call 10.
    EXPECT_EQ(drumkit.GetChannel(), 9);
    for (int i = 0; i < kDrumCount; ++i) {
        const int note = drumkit.GetDrumNote(i);
        // General MIDI assigns its percussion sounds to notes 35 to 81.
        EXPECT_GE(note, 35) << i;
        EXPECT_LE(note, 81) << i;
        EXPECT_GE(m_Archive.GetWaveIndex(drumkit.GetDrumWave(i)), 0) << i;
        EXPECT_FALSE(drumkit.GetPadLabel(i).IsEmpty()) << i;
        // Looking the note up has to lead back to the same drum; if two drums shared a note, one
        // of them would fail.
        EXPECT_EQ(drumkit.FindDrum(note), i) << "one drum per note";
        const tagSoundMeasure hit = m_pListener->PlayDrum(9, note, 110);
        EXPECT_TRUE(hit.m_bFinite) << i;
        EXPECT_GT(hit.m_dRmsDb, -45.0) << drumkit.GetPadLabel(i).GetString() << " is silent";
        EXPECT_LT(hit.m_dPeak, 1.0) << drumkit.GetPadLabel(i).GetString() << " clips";
    }
}

TEST_F(DefaultProjectTest, TheSongPlaysPartsOfTheFirstPerformanceAndTheDrums) {
    const CPerformance& performance = *m_pProject->GetPerformanceBank().GetPerformance(0);
    std::set<int> channels;
    for (int i = 0; i < kPartCount; ++i) {
        if (!performance.GetPart(i)->IsMuted())
            channels.insert(performance.GetPart(i)->GetChannel());
    }
    // The set holds each channel once. It is used again below to check that the song's notes reach
    // a part that sounds.
    EXPECT_EQ(channels.size(), 15u) << "the unmuted parts listen on channels of their own";
    EXPECT_EQ(channels.count(kFactoryDrumChannel), 0u) << "channel 10 is the drumkit's";

    const CSong& song = m_pProject->GetSong();
    ASSERT_GT(song.GetReferenceCount(), 0);
    int nNotes = 0;
    for (const CReference* pReference : song.GetReferences()) {
        ASSERT_NE(pReference->GetPattern(), nullptr);
        // A pattern placed in the song may end exactly at the song's end but not beyond it.
        EXPECT_LE(pReference->GetEnd(), song.GetLength());
        for (int t = 0; t < kTrackCount; ++t) {
            const CTrack& track = *pReference->GetPattern()->GetTrack(t);
            for (const MidiEvent* pEvent : track.GetEvents()) {
                ++nNotes;
                // A track channel of 0 or more overrides the events' own. With the track on 3 an
                // event marked 0 counts as 3; with the track at -1 it stays 0.
                const int channel = track.GetChannel() >= 0 ? track.GetChannel() : pEvent->GetChannel();
                // On the drum channel the note has to belong to a drum; on another channel an
                // unmuted part has to listen.
                if (channel == kFactoryDrumChannel)
                    EXPECT_GE(m_pProject->GetDrumkit().FindDrum(pEvent->GetData1()), 0);
                else
                    EXPECT_EQ(channels.count(channel), 1u) << "track " << track.GetName().GetString();
            }
        }
    }
    EXPECT_GT(nNotes, 100);
}

TEST_F(DefaultProjectTest, TheDemonstrationSongPlaysWithoutClipping) {
    CSequencerPlayer player(m_pProject->GetSong(), m_pProject->GetPatternBank());
    ASSERT_TRUE(player.Play(true));
    // Tempo is in thousandths of a beat per minute, and length divided by resolution counts units
    // of four beats, each lasting 240 / bpm seconds. A length of 1920 at resolution 192 and tempo
    // 120000 gives 10 units of 2 seconds, 20 in all.
    const double dSeconds =
        m_pProject->GetSong().GetLength() * 240.0 /
        (m_pProject->GetSong().GetTempo() * 0.001 * m_pProject->GetSong().GetResolution());
    // Rendered between Play and Stop, so the take holds the song as the player runs it.
    const std::vector<float> take = m_pListener->Render(static_cast<int>(dSeconds * kListenRate));
    player.Stop(true);
    const tagSoundMeasure mix = COfflineListener::Measure(take, false);
    std::printf("song %.1f s  rms %.1f dB  peak %.3f\n", dSeconds, mix.m_dRmsDb, mix.m_dPeak);
    EXPECT_TRUE(mix.m_bFinite);
    // The mix has a higher floor than the single timbres, -30 dB against -40.
    EXPECT_GT(mix.m_dRmsDb, -30.0);
    EXPECT_LT(mix.m_dPeak, 1.0);
}
