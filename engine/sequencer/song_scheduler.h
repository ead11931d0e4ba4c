#pragma once
// Expansion of the song into playback records: each track of each referenced pattern becomes messages
// at absolute ticks with the track's channel, transposition and velocity applied, its times quantised
// and swung, its loop section repeated, and a note-off for every note-on. Pure functions of the model:
// the player runs them outside its lock and swaps the result in.

#include "engine/sequencer/sequencer_event.h"

#include <cstdint>

class CPatternBank;
class CReference;
class CSong;
class CTrack;

// What every expansion of one schedule reads from the song and the bank.
struct tagScheduleContext {
    int m_nResolution = 768;
    int m_nNumerator = 4;
    int m_nDenominator = 4;
    // Whether any track of any pattern is soloed, which mutes every track that is not.
    bool m_bAnySolo = false;
};

tagScheduleContext MakeScheduleContext(const CSong& song, const CPatternBank& bank);

bool AnyTrackSoloed(const CPatternBank& bank);
// 0 for a muted track; 1 for a soloed one; otherwise 1 unless another track is soloed.
std::uint8_t IsTrackEnabled(const CTrack& track, bool bAnySolo);
// The track's pattern in the bank and its place in that pattern; kNoIndex each when outside.
void FindTrack(const CPatternBank& bank, const CTrack& track, std::uint8_t& nPattern, std::uint8_t& nTrack);

// Quantisation 1..10 onto the absolute grid of the note value; 0 leaves the time.
double QuantizeTime(double dTime, int nQuantize, int nResolution);
// Shuffle 0..100 (50 none) of the middle half of each beat.
double SwingTime(double dTime, int nShuffle, int nResolution, int nDenominator);
// The note-on velocity after fixed velocity, dynamic and offset, 1..127.
int ScheduledVelocity(int nVelocity, const CTrack& track);
// The message with the track's channel and transposition (and, for note-ons, velocity).
DWORD ScheduledMessage(DWORD dwMessage, const CTrack& track);

// Appends the records of one track played by one reference.
void ExpandTrack(CSequencerEventArray& out, const CReference& reference, const CTrack& track,
                 const tagScheduleContext& context, const CPatternBank& bank);
// Appends the records of all sixteen tracks of the reference's pattern.
void ExpandReference(CSequencerEventArray& out, const CReference& reference,
                     const tagScheduleContext& context, const CPatternBank& bank);
