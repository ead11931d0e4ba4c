// The factory performances, the drumkit on the General MIDI drum notes and the slider lanes.

#include "model/project.h"
#include "tools/make_default_project/default_project.h"
#include "tools/make_drumkit/drumkit_table.h"

#include <iterator>

namespace {

// A row's position in its table is the number of the part it sets up, so reordering rows moves
// sounds to other parts.
struct tagPartSetup {
    const char* m_pszName;
    int m_nTimbre;
    int m_nChannel; // counted from 0
    float m_fLevel;
    float m_fPan;
    float m_fEffectA;
    float m_fEffectB;
};

// Part 10 stays muted: channel 10 belongs to the drumkit.
constexpr tagPartSetup kFactorySet[kPartCount] = {
    {"Keys", 0, 0, 0.8f, -0.1f, 0.1f, 0.15f},         {"Bass", 2, 1, 0.85f, 0.0f, 0.0f, 0.0f},
    {"Pad", 6, 2, 0.7f, 0.2f, 0.25f, 0.3f},           {"Lead", 4, 3, 0.75f, 0.1f, 0.3f, 0.1f},
    {"Strings", 10, 4, 0.7f, -0.3f, 0.1f, 0.35f},     {"Brass", 9, 5, 0.75f, 0.25f, 0.1f, 0.2f},
    {"Pluck", 8, 6, 0.75f, -0.2f, 0.35f, 0.1f},       {"Bell", 11, 7, 0.7f, 0.3f, 0.2f, 0.4f},
    {"Organ", 12, 8, 0.75f, 0.0f, 0.05f, 0.15f},      {"Part 10", 0, 9, 0.75f, 0.0f, 0.0f, 0.0f},
    {"Tine Piano", 1, 10, 0.75f, -0.15f, 0.1f, 0.2f}, {"Acid Bass", 3, 11, 0.75f, 0.0f, 0.1f, 0.0f},
    {"Square Lead", 5, 12, 0.7f, 0.15f, 0.3f, 0.1f},  {"Glass Pad", 7, 13, 0.7f, -0.2f, 0.2f, 0.35f},
    {"Rock Organ", 13, 14, 0.7f, 0.1f, 0.05f, 0.15f}, {"Sync Sweep", 14, 15, 0.65f, 0.0f, 0.3f, 0.2f},
};

// Four rows set up parts 0 to 3; the remaining parts of this performance keep what the reset
// project gave them.
constexpr tagPartSetup kEffects[] = {
    {"Ring Space", 15, 0, 0.7f, 0.0f, 0.3f, 0.4f},
    {"Breath Pipe", 16, 1, 0.75f, -0.2f, 0.2f, 0.3f},
    {"Formant Choir", 17, 2, 0.75f, 0.2f, 0.1f, 0.4f},
    {"Sync Sweep", 14, 3, 0.65f, 0.0f, 0.3f, 0.2f},
};

// N is deduced from the table's size, so the same code serves the full set of kPartCount rows and
// the shorter effects table. A table must not have more rows than the performance has parts.
template <std::size_t N> void SetUpParts(CPerformance& performance, const tagPartSetup (&parts)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const tagPartSetup& s = parts[i];
        CPart& part = *performance.GetPart(static_cast<int>(i));
        part.SetName(s.m_pszName);
        part.SelectTimbre(s.m_nTimbre);
        part.SetChannel(s.m_nChannel);
        part.SetLevel(s.m_fLevel);
        part.SetPan(s.m_fPan);
        part.SetEffectA(s.m_fEffectA);
        part.SetEffectB(s.m_fEffectB);
    }
}

// Delay A a short echo, delay B a longer, darker one; the level leaves room for the whole band.
void SetUpMaster(CPerformance& performance) {
    performance.SetLevel(0.62f);
    // Both flags go into one mask, so a single call switches on the two delays whose settings
    // follow.
    performance.SetEffectFlags(kEffectDelayAOn | kEffectDelayBOn, true);
    performance.SetEffectA(0.7f);
    performance.SetEffectB(0.7f);
    performance.SetDelayTimeA(0.4f);
    performance.SetDelayFeedbackA(0.35f);
    performance.SetDelayDampA(0.3f);
    performance.SetDelayTimeB(0.55f);
    performance.SetDelayFeedbackB(0.5f);
    performance.SetDelayDampB(0.55f);
    performance.SetDelayEmphasisB(0.2f);
}

struct tagDrumSetup {
    DrumSound m_Sound;
    int m_nNote; // General MIDI drum note
    const char* m_pszLabel;
    float m_fLevel;
    float m_fPan;
};

// The position is the drum's number in the kit and the note is set separately, so reordering rows
// moves pads but not the notes that play them. The array size is fixed: with a row too few, C++
// would fill the last entry with zeros and a null label. The demo song relies on notes 36, 38, 42,
// 46 and 49.
constexpr tagDrumSetup kDrums[kDrumCount] = {
    {DrumSound::Kick, 36, "Kick", 0.9f, 0.0f},
    {DrumSound::KickTight, 35, "Kick 2", 0.85f, 0.0f},
    {DrumSound::Snare, 38, "Snare", 0.8f, 0.0f},
    {DrumSound::SnareBright, 40, "Snare 2", 0.75f, 0.0f},
    {DrumSound::RimShot, 37, "Rim", 0.65f, 0.0f},
    {DrumSound::Clap, 39, "Clap", 0.7f, 0.05f},
    {DrumSound::HiHatClosed, 42, "Hat Closed", 0.55f, 0.25f},
    {DrumSound::HiHatPedal, 44, "Hat Pedal", 0.5f, 0.25f},
    {DrumSound::HiHatOpen, 46, "Hat Open", 0.5f, 0.25f},
    {DrumSound::TomLow, 45, "Tom Low", 0.7f, -0.35f},
    {DrumSound::TomMid, 47, "Tom Mid", 0.7f, -0.1f},
    {DrumSound::TomHigh, 50, "Tom High", 0.7f, 0.2f},
    {DrumSound::Crash, 49, "Crash", 0.55f, -0.3f},
    {DrumSound::Ride, 51, "Ride", 0.5f, 0.35f},
    {DrumSound::RideBell, 53, "Ride Bell", 0.5f, 0.35f},
    {DrumSound::Cowbell, 56, "Cowbell", 0.5f, 0.1f},
    {DrumSound::Tambourine, 54, "Tambourine", 0.5f, -0.2f},
    {DrumSound::Shaker, 70, "Shaker", 0.45f, 0.3f},
    {DrumSound::CongaHigh, 63, "Conga High", 0.6f, 0.4f},
    {DrumSound::CongaLow, 64, "Conga Low", 0.6f, 0.3f},
};

// Searches the drumkit table from the start and returns the id of the first wave made for this
// sound.
std::uint64_t WaveIdOf(DrumSound sound) {
    for (const DrumkitWave& wave : kDrumkitWaves)
        if (wave.sound == sound)
            return wave.id;
    // Reached when the table has no wave for the sound; BuildFactoryDrumkit hands this 0 on to
    // SetDrumWave like any other id.
    return 0;
}

struct tagLaneSetup {
    const char* m_pszName;
    const char* m_pszShortcut;
    int m_nStatus;
    int m_nData1;
};

// The status bytes carry channel 0 in their low four bits. For 0xB0, a control change, m_nData1 is
// the controller number; pitch bend, 0xE0, has no controller number, so it stays 0 there.
constexpr tagLaneSetup kLanes[] = {
    {"Modulation", "Mod", 0xB0, 1},   {"Volume", "Vol", 0xB0, 7},      {"Pan", "Pan", 0xB0, 10},
    {"Expression", "Expr", 0xB0, 11}, {"Pitch Bend", "Bend", 0xE0, 0},
};

} // namespace

void BuildFactoryPerformances(CProject& project) {
    CPerformance& factory = *project.GetPerformanceBank().GetPerformance(0);
    factory.SetName("Factory Set");
    SetUpParts(factory, kFactorySet);
    SetUpMaster(factory);

    CPerformance& effects = *project.GetPerformanceBank().GetPerformance(1);
    effects.SetName("Effects");
    SetUpParts(effects, kEffects);
    SetUpMaster(effects);
}

void BuildFactoryDrumkit(CProject& project) {
    CDrumkit& drumkit = project.GetDrumkit();
    // BuildDemoSong puts its drum tracks on the same constant, so the kit and the song change
    // channel together.
    drumkit.SetChannel(kFactoryDrumChannel);
    for (int i = 0; i < kDrumCount; ++i) {
        const tagDrumSetup& s = kDrums[i];
        drumkit.SetDrumWave(i, WaveIdOf(s.m_Sound));
        drumkit.SetDrumNote(i, s.m_nNote);
        drumkit.SetPadLabel(i, s.m_pszLabel);
        drumkit.SetDrumLevel(i, s.m_fLevel);
        drumkit.SetDrumPan(i, s.m_fPan);
        // Velocity range and pad velocity are the same for the whole kit, so they are set here and
        // have no column in kDrums.
        drumkit.SetDrumVelocityRange(i, 0.75f);
        drumkit.SetPadVelocity(i, 100);
    }
}

void BuildFactorySliderLanes(CProject& project) {
    // The count comes from the table, so a new row needs no change here as long as the project has
    // a slider track with that number.
    for (int i = 0; i < static_cast<int>(std::size(kLanes)); ++i) {
        const tagLaneSetup& s = kLanes[i];
        CSliderTrack& lane = *project.GetSliderTracks().GetSliderTrack(i);
        lane.SetName(s.m_pszName);
        lane.SetShortcut(s.m_pszShortcut);
        lane.SetStatus(s.m_nStatus);
        lane.SetData1(s.m_nData1);
        lane.SetEnabled(true);
    }
}

// Expects a freshly reset project, since the steps set just their own entries and clear nothing
// first. Timbres come before the performances, whose parts select them by number; the song comes
// last and relies on the channels given to the parts and the drumkit.
void BuildDefaultProject(CProject& project) {
    BuildFactoryTimbres(project);
    BuildFactoryPerformances(project);
    BuildFactoryDrumkit(project);
    BuildFactorySliderLanes(project);
    BuildDemoSong(project);
}
