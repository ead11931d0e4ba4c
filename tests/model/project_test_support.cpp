/*
 * Builds the state the project tests start from: a new project, a scratch folder named after the
 * test and, on request, content whose exact values the tests look for again after a load. SetUp
 * and TearDown also change model-wide state, so the order of their steps matters.
 */
#include "tests/model/project_test_support.h"

#include "model/model_context.h"

void FillWithContent(CProject& project) {
    project.SetGlobalChannel(-1);

    CWave& wave = *project.GetWaveBank().GetWave(20);
    wave.SetSawtooth();
    wave.SetName("Säge ✓"); // a character outside Windows-1252
    project.GetWaveBank().SelectWave(21);

    CTimbre& timbre = *project.GetTimbreBank().GetTimbre(10);
    timbre.SetName("Ωmega Bass");
    timbre.SetParameter(35, 0.3125f);
    timbre.SetParameter(0, -0.12f);
    timbre.SetModulationSource(12, 11 + 74);
    timbre.SetFlags(kSwitchWaveshaperA, true);
    timbre.SetFilterType(3);

    CPerformanceBank& performances = project.GetPerformanceBank();
    performances.SelectPerformance(2);
    CPerformance& performance = *performances.GetPerformance(2);
    performance.SetName("Live Set");
    performance.SetDelayTimeA(0.375f);
    performance.SetEffectFlags(kEffectDelayAOn, true);
    CPart& part = *performance.GetPart(3);
    part.SelectTimbre(10);
    part.SetSolo(true);
    part.SetLevel(0.6f);
    part.SetPan(-0.25f);
    performance.SelectPart(3);

    CDrumkit& drumkit = project.GetDrumkit();
    drumkit.SetDrumNote(0, 36);
    drumkit.SetDrumWave(0, 0x5156374B00000001ull);
    drumkit.SetPadLabel(0, "Kick");
    drumkit.SetDrumPan(1, 0.5f);
    drumkit.SelectDrum(4);

    CPatternBank& patterns = project.GetPatternBank();
    patterns.SelectPattern(5);
    CPattern& pattern = *patterns.GetPattern(5);
    // Five letters, like the "Empty" of a fresh pattern: the name outlives a reset, and the test
    // of the saved size counts on equal lengths.
    pattern.SetName("Verse");
    pattern.SelectTrack(2);
    CTrack& track = *pattern.GetTrack(2);
    track.SetName("Bass line");
    // A controller stored before a note on one tick: the stored order must survive.
    track.AppendEvent(MakeShortMessage(0xB1, 7, 100), 0, 0);
    track.AppendEvent(MakeShortMessage(0x91, 36, 100), 0, 192);
    track.AppendEvent(MakeShortMessage(0x91, 43, 90), 192, 96);
    track.SetChannel(1);
    track.SetTranspose(-12);
    track.SetMute(true);

    CSong& song = project.GetSong();
    song.SetTempo(98000);
    song.AddReference(5, 0, 0, 3072);
    song.AddReference(5, 1, 3072, 3072);

    CSliderTrack& lane = *project.GetSliderTracks().GetSliderTrack(7);
    lane.SetEnabled(true);
    lane.SetName("Cutoff");
    lane.SetStatus(0xB0);
    lane.SetData1(74);
}

void ProjectTest::SetUp() {
    ModelTest::SetUp();
    // Opening a project also changes the model-wide channel, so it is brought to the default
    // before the project is built.
    SetGlobalMidiChannel(kDefaultGlobalMidiChannel);
    m_pProject = std::make_unique<CProject>();
    m_folder = std::filesystem::temp_directory_path() /
               (std::string("qv7-project-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short leaves its folder behind, and old files would defeat the tests that
    // need a missing one.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
}

void ProjectTest::TearDown() {
    // m_Player is a member of the fixture, so the model must drop it before the fixture is
    // destroyed.
    SetSongPlayer(nullptr);
    m_pProject.reset();
    SetGlobalMidiChannel(kDefaultGlobalMidiChannel);
    std::filesystem::remove_all(m_folder);
    ModelTest::TearDown();
}

void ProjectTest::WriteFile(const CString& path, const Bytes& bytes) {
    // Binary mode keeps the bytes as they are. The stream flushes and closes when the function
    // returns, before a test opens the file again.
    std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ProjectTest::ReadFile(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
