// The demonstration song in the first four patterns: an intro, a groove, a lead line laid over the
// groove on the second row, and an ending. A minor, 112 beats per minute, 768 ticks per whole note.

#include "model/project.h"
#include "tools/make_default_project/default_project.h"

#include <initializer_list>

namespace {

// In thousandths of a beat per minute: 112000 plays at 112.
constexpr int kTempo = 112000;
constexpr int kBar = kDefaultResolution; // 4/4
constexpr int kQuarter = kBar / 4;
constexpr int kEighth = kBar / 8;
// With 768 ticks in a bar, a quarter is 192, an eighth 96 and a sixteenth 48.
constexpr int kSixteenth = kBar / 16;

// The channels of the factory performance's parts, counted from 0.
constexpr int kKeysChannel = 0;
// These have to match m_nChannel in kFactorySet, or a track plays with another part's sound: the
// bell track uses 7, the channel of the part "Bell".
constexpr int kBassChannel = 1;
constexpr int kPadChannel = 2;
constexpr int kLeadChannel = 3;
constexpr int kBellChannel = 7;

// The values are the pattern numbers in the bank, and the song's references use the same ones.
enum EPattern { kIntro, kGroove, kLead, kEnding };

// GM drum notes.
constexpr int kKick = 36;
constexpr int kSnare = 38;
constexpr int kClosedHat = 42;
constexpr int kOpenHat = 46;
constexpr int kCrash = 49;

// Am, F, C, G: the chord tones and the bass root of each bar.
struct tagChord {
    int m_nNotes[3];
    int m_nRoot;
};
// The chord tones are placed so that they move little between bars: from Am to F just 64 rises to
// 65. BellArpeggio picks them by position, so their order matters.
constexpr tagChord kProgression[4] = {
    {{57, 60, 64}, 45},
    {{57, 60, 65}, 41},
    {{55, 60, 64}, 48},
    {{55, 59, 62}, 43},
};

// The channel has to be set before the first note, because Note reads it back from the track to
// build the status byte.
CTrack& SetUpTrack(CPattern& pattern, int nTrack, const char* pszName, int nChannel) {
    CTrack& track = *pattern.GetTrack(nTrack);
    track.SetName(pszName);
    track.SetChannel(nChannel);
    return track;
}

void Note(CTrack& track, int nNote, int nTime, int nLength, int nVelocity) {
    track.AppendEvent(
        MakeShortMessage(kStatusNoteOn | static_cast<DWORD>(track.GetChannel()), nNote, nVelocity), nTime,
        nLength);
}

void PadChords(CTrack& track, int nBars) {
    for (int bar = 0; bar < nBars; ++bar)
        for (const int note : kProgression[bar % 4].m_nNotes)
            Note(track, note, bar * kBar, kBar - kSixteenth / 2, 72);
}

void Drums(CTrack& track, int nBars, bool bHatsOnly) {
    for (int bar = 0; bar < nBars; ++bar) {
        const int t0 = bar * kBar;
        // Steps are sixteenths, so the hats play eighths, louder on the beat (96) than between
        // beats (70). In the full pattern an open hat replaces the closed one at step 14 of the
        // last bar.
        for (int step = 0; step < 16; step += 2) {
            const bool bOpen = !bHatsOnly && bar == nBars - 1 && step == 14;
            Note(track, bOpen ? kOpenHat : kClosedHat, t0 + step * kSixteenth, kSixteenth,
                 step % 4 == 0 ? 96 : 70);
        }
        if (bHatsOnly)
            continue;
        for (const int step : {0, 6, 8, 10})
            Note(track, kKick, t0 + step * kSixteenth, kSixteenth, step == 0 ? 112 : 96);
        for (const int step : {4, 12})
            Note(track, kSnare, t0 + step * kSixteenth, kSixteenth, 104);
    }
}

void BassLine(CTrack& track, int nBars) {
    for (int bar = 0; bar < nBars; ++bar) {
        const int root = kProgression[bar % 4].m_nRoot;
        // A note lasts 88 ticks, 8 short of an eighth, so notes two steps apart don't touch. Step
        // 14 jumps up an octave: in the Am bar 45 becomes 57.
        for (const int step : {0, 3, 6, 8, 10, 12, 14})
            Note(track, step == 14 ? root + 12 : root, bar * kBar + step * kSixteenth, kSixteenth * 2 - 8,
                 step % 4 == 0 ? 108 : 88);
    }
}

void KeyStabs(CTrack& track, int nBars) {
    for (int bar = 0; bar < nBars; ++bar)
        for (const int step : {2, 6, 10, 14})
            for (const int note : kProgression[bar % 4].m_nNotes)
                Note(track, note + 12, bar * kBar + step * kSixteenth, kSixteenth + kSixteenth / 2, 80);
}

void BellArpeggio(CTrack& track, int nBars) {
    for (int bar = 0; bar < nBars; ++bar) {
        const tagChord& chord = kProgression[bar % 4];
        // For Am (57, 60, 64) this gives 81, 76, 72, 76: the lowest chord tone, raised two
        // octaves, starts the bar as its highest note.
        const int notes[4] = {chord.m_nNotes[0] + 24, chord.m_nNotes[2] + 12, chord.m_nNotes[1] + 12,
                              chord.m_nNotes[2] + 12};
        for (int beat = 0; beat < 4; ++beat)
            Note(track, notes[beat], bar * kBar + beat * kQuarter, kQuarter, beat == 0 ? 90 : 70);
    }
}

struct tagMelodyNote {
    int m_nNote;
    int m_nLength;
};

void LeadMelody(CTrack& track) {
    // The lengths add up to 16 quarters, or 3072 ticks, the four bars that the song gives the
    // lead. Start times aren't stored, so changing one length moves the notes after it.
    constexpr tagMelodyNote kMelody[] = {
        {76, kQuarter},
        {74, kEighth},
        {72, kEighth},
        {69, 2 * kQuarter},
        {72, kQuarter},
        {74, kQuarter},
        {76, kQuarter + kEighth},
        {79, kEighth},
        {81, 2 * kQuarter},
        {79, kQuarter},
        {76, kQuarter},
        {74, kQuarter},
        {72, kEighth},
        {74, kEighth},
        {76, 2 * kQuarter},
    };
    int t = 0;
    for (const tagMelodyNote& n : kMelody) {
        // The note stops 24 ticks early while t moves on by the full length: a quarter sounds for
        // 168 ticks and the next note starts at 192.
        Note(track, n.m_nNote, t, n.m_nLength - kSixteenth / 2, 100);
        t += n.m_nLength;
    }
}

void SortTracks(CPattern& pattern) {
    for (int i = 0; i < kTrackCount; ++i)
        pattern.GetTrack(i)->SortEvents();
}

} // namespace

void BuildDemoSong(CProject& project) {
    CPatternBank& patterns = project.GetPatternBank();

    CPattern& intro = *patterns.GetPattern(kIntro);
    intro.SetName("Intro");
    PadChords(SetUpTrack(intro, 0, "Pad", kPadChannel), 4);
    BellArpeggio(SetUpTrack(intro, 1, "Bell", kBellChannel), 4);
    CTrack& introHats = SetUpTrack(intro, 2, "Drums", kFactoryDrumChannel);
    Drums(introHats, 4, true);

    CPattern& groove = *patterns.GetPattern(kGroove);
    groove.SetName("Groove");
    Drums(SetUpTrack(groove, 0, "Drums", kFactoryDrumChannel), 4, false);
    BassLine(SetUpTrack(groove, 1, "Bass", kBassChannel), 4);
    KeyStabs(SetUpTrack(groove, 2, "Keys", kKeysChannel), 4);
    PadChords(SetUpTrack(groove, 3, "Pad", kPadChannel), 4);

    CPattern& lead = *patterns.GetPattern(kLead);
    lead.SetName("Lead");
    LeadMelody(SetUpTrack(lead, 0, "Lead", kLeadChannel));

    CPattern& ending = *patterns.GetPattern(kEnding);
    ending.SetName("Ending");
    CTrack& endPad = SetUpTrack(ending, 0, "Pad", kPadChannel);
    // The pad holds for 1488 ticks, two bars less a sixteenth, and so rings on after the bass and
    // bell, which stop after one bar.
    for (const int note : kProgression[0].m_nNotes)
        Note(endPad, note, 0, 2 * kBar - kSixteenth, 80);
    CTrack& endBass = SetUpTrack(ending, 1, "Bass", kBassChannel);
    Note(endBass, kProgression[0].m_nRoot, 0, kBar, 100);
    CTrack& endDrums = SetUpTrack(ending, 2, "Drums", kFactoryDrumChannel);
    Note(endDrums, kKick, 0, kSixteenth, 112);
    Note(endDrums, kCrash, 0, kSixteenth, 100);
    BellArpeggio(SetUpTrack(ending, 3, "Bell", kBellChannel), 1);

    // Sorting waits until the last note is in, because notes are appended by voice and not by
    // time: Drums adds a bar's eight hats before the kick on its first step.
    for (const EPattern pattern : {kIntro, kGroove, kLead, kEnding})
        SortTracks(*patterns.GetPattern(pattern));

    CSong& song = project.GetSong();
    song.SetTempo(kTempo);
    // The arguments are pattern, row, start and length. Counted from 0, bars 0 to 3 hold the
    // intro, 4 to 15 the groove, joined by the lead from bar 8, and 16 and 17 the ending.
    song.AddReference(kIntro, 0, 0, 4 * kBar);
    song.AddReference(kGroove, 0, 4 * kBar, 4 * kBar);
    song.AddReference(kGroove, 0, 8 * kBar, 4 * kBar);
    song.AddReference(kLead, 1, 8 * kBar, 4 * kBar);
    song.AddReference(kGroove, 0, 12 * kBar, 4 * kBar);
    song.AddReference(kLead, 1, 12 * kBar, 4 * kBar);
    song.AddReference(kEnding, 0, 16 * kBar, 2 * kBar);
    // The end of the last reference, 16 + 2 bars or 13824 ticks; it has to move when the ending
    // does.
    song.SetLength(18 * kBar);
}
