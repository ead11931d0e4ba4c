#pragma once
// The texts of song times that the sequencer page, its panels, the event list and the wave recording
// show: a position as bar, beat, grid step and tick counted from 1 ("0002 02 02 006"), a length in the
// same four fields counted from 0, and a duration as "hh : mm : ss.mmm". The texts are written into the
// framework's scratch string and stay valid until its next use.
//
// Negative times read as 0, and a metre whose division would be by zero leaves that field at 0 and
// passes the ticks on to the next, so a damaged value never gives a wrong sign or a fault.

#include "model/song.h"
#include "platform/base/cstring.h"

#include <cstdint>

// The values a song's times are divided by.
struct tagSongMetre {
    int nResolution = kDefaultResolution; // ticks per whole note
    int nNumerator = kDefaultNumerator;
    int nDenominator = kDefaultDenominator;
    int nGrid = kDefaultGrid;
};
tagSongMetre GetSongMetre(const CSong& song);
// The document's song's metre; the defaults while there is no document song.
tagSongMetre GetDocumentSongMetre();

// A tick count split into bar, beat, grid step and tick, each from 0.
struct tagSongTime {
    int nBar = 0;
    int nBeat = 0;
    int nStep = 0;
    int nTick = 0;
};
tagSongTime SplitSongTicks(std::int32_t nTicks, const tagSongMetre& metre);

// Not padded: "%04d %02d %02d %03d". Padded: "%4d %2d %2d %3d"; with double blanks every blank inside a
// field is doubled.
const CString& FormatSongPosition(const tagSongMetre& metre, std::int32_t nTicks, bool bPadded,
                                  bool bDoubleBlanks);
const CString& FormatSongPosition(std::int32_t nTicks, bool bPadded, bool bDoubleBlanks);
// As the position, from 0; padded, the leading zero fields are blank.
const CString& FormatSongLength(const tagSongMetre& metre, std::int32_t nTicks, bool bPadded,
                                bool bDoubleBlanks);
const CString& FormatSongLength(std::int32_t nTicks, bool bPadded, bool bDoubleBlanks);
// "%02d : %02d : %02d.%03d": hours, minutes, seconds and milliseconds.
const CString& FormatMilliseconds(std::int32_t nMilliseconds);
