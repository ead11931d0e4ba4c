#pragma once
// The series of MIDI events that "Insert Multiple Events" puts into a stretch of a track: all with the
// same values (fixed values), one data byte fading from a start to an end value, or one data byte at
// random within a range. The settings are program-wide and survive from one use of the dialog to the
// next while the program runs; the dialog edits them and these functions turn them into events.
//
// Times are ticks of the song's resolution; the stretch is [start, end). Intermediate products are
// 64-bit, so long stretches at fine rasters neither overflow nor lose the last event.

#include "platform/base/types.h"

#include <cstdint>
#include <functional>
#include <vector>

class CTrack;

// The event kinds of the status lists (this dialog's and the slider editor's), in list order.
constexpr int kMultipleEventStatusCount = 6;
constexpr DWORD kMultipleEventStatuses[kMultipleEventStatusCount] = {0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0};
constexpr const char* kEventStatusNames[kMultipleEventStatusCount] = {
    " Note", " Poly Aftertouch", " Control", " Program", " Channel Aftertouch", " Pitch Wheel"};
// The list entry of a status byte (a note-off counts as a note), -1 for none of them.
int GetEventStatusIndex(int nStatus);
constexpr int kEventStatusNote = 0;
constexpr int kEventStatusPolyAftertouch = 1;
constexpr int kEventStatusControl = 2;
constexpr int kEventStatusProgram = 3;
constexpr int kEventStatusChannelAftertouch = 4;
constexpr int kEventStatusPitchWheel = 5;

// Generators.
constexpr int kEventsFixedValues = 0;
constexpr int kEventsFade = 1;
constexpr int kEventsRandom = 2;
// The data byte that varies.
constexpr int kVaryData1 = 0;
constexpr int kVaryData2 = 1;
// Where a fade puts its events: one per value, spread evenly, or one per raster step.
constexpr int kPlaceLinearValues = 0;
constexpr int kPlaceQuantizedPositions = 1;
// The raster is the song's ticks per whole note divided by one of these note values.
constexpr int kEventQuantizeCount = 10;
constexpr int kEventQuantizeNoteValues[kEventQuantizeCount] = {96, 64, 48, 32, 24, 16, 12, 8, 4, 2};
// Lengths of generated notes: the whole step, a part of the raster, or one tick.
constexpr int kNoteLengthLegato = 0;
constexpr int kNoteLengthHalf = 1;
constexpr int kNoteLengthQuarter = 2;
constexpr int kNoteLengthEighth = 3;
constexpr int kNoteLengthStaccato = 4;
constexpr int kNoteLengthCount = 5;

// A program run generates at most this many events into one track, the most a project file may hold.
constexpr int kMaxGeneratedTrackEvents = 1 << 24;

struct tagMultipleEventsSettings {
    int nStatus = kEventStatusControl; // index into kMultipleEventStatuses
    int nChannel = 1;                  // MIDI channel + 1, 1..16
    int nData1 = 7;                    // first data byte, or its start value when it varies
    int nData2 = 0;                    // second data byte, or its start value when it varies
    int nMode = kEventsFade;
    int nVariable = kVaryData2;
    int nTargetData1 = 7; // end value (fade) or other bound (random) of data 1
    int nTargetData2 = 127;
    std::int32_t nStart = 0;
    std::int32_t nEnd = 0; // not included
    int nPlacement = kPlaceLinearValues;
    int nQuantize = 5; // 1 / 16
    int nNoteLength = kNoteLengthLegato;
    bool bReplace = false; // delete the events of the stretch first

    bool operator==(const tagMultipleEventsSettings&) const = default;
};

// The settings of this program run.
extern tagMultipleEventsSettings g_MultipleEvents;
// The first call in a program run sets the end to four whole notes; false for every later one.
bool InitMultipleEventsEnd(int nResolution);

DWORD GetMultipleEventStatus(const tagMultipleEventsSettings& settings);
// Program change and channel aftertouch carry one data byte; only it can vary.
bool HasSecondDataByte(const tagMultipleEventsSettings& settings);
bool VariesData1(const tagMultipleEventsSettings& settings);
// Fixed values and random values always go to the raster; only a fade may spread its values.
bool UsesQuantizedPositions(const tagMultipleEventsSettings& settings);
// A note's velocity is at least 1 whatever the generator: velocity 0 would make note-offs.
int GetMinimumData2(const tagMultipleEventsSettings& settings);
// Raises the second data bytes to their minimum and puts every generator but the fade on the raster;
// true when a setting changed.
bool NormalizeMultipleEvents(tagMultipleEventsSettings& settings);

// Resolution / note value, at least one tick.
std::int32_t GetQuantizeRaster(int nResolution, int nQuantize);
// The length of a generated event whose step is nStep ticks: 0 for everything but notes.
std::int32_t GetGeneratedNoteLength(const tagMultipleEventsSettings& settings, std::int64_t nStep);
// Status | channel (1..16 given, clamped) | data bytes (clamped to 0..127).
DWORD MakeMultipleEventMessage(DWORD dwStatus, int nChannel, int nData1, int nData2);

struct tagGeneratedEvent {
    DWORD dwMessage = 0;
    std::int32_t nTime = 0;
    std::int32_t nLength = 0;
    bool operator==(const tagGeneratedEvent&) const = default;
};

// Returns a value from 0 up; random values take it modulo the size of their range.
using EventRandomSource = std::function<int()>;
// The C library's generator, which the program seeds at start-up.
int LibraryRandom();

// The events of the settings, in time order, at most nLimit of them.
std::vector<tagGeneratedEvent> GenerateMultipleEvents(const tagMultipleEventsSettings& settings,
                                                      int nResolution,
                                                      const EventRandomSource& random = LibraryRandom,
                                                      std::size_t nLimit = kMaxGeneratedTrackEvents);

// With replace set, deletes the track's events of the stretch; then appends the generated events (as
// many as the track can take up to kMaxGeneratedTrackEvents), sorts the track and tells the views.
// Returns the number of events inserted.
int InsertMultipleEvents(CTrack& track, const tagMultipleEventsSettings& settings, int nResolution,
                         const EventRandomSource& random = LibraryRandom);
