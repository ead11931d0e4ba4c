/*
 * Splits tick counts and milliseconds into units and formats them as text. SplitSongTicks takes
 * bars, beats and steps off the count in turn, each from the remainder the previous one left. The
 * position and length functions share that split and FormatFields, but positions count from 1 and
 * lengths from 0. The overloads without a metre use the document's song. Results are references to
 * the string from GetScratchString, so copy a text that has to outlast further formatting.
 */
#include "ui/texts/song_time_texts.h"

#include "framework/app/app_globals.h"
#include "platform/base/mul_div.h"

#include <algorithm>

namespace {

constexpr int kMillisecondsPerHour = 3600000;
constexpr int kMillisecondsPerMinute = 60000;
constexpr int kMillisecondsPerSecond = 1000;

// The widths of the four fields.
constexpr int kFieldWidths[4] = {4, 2, 2, 3};

// Divides *pnRest by the divisor and keeps the remainder; a divisor below 1 takes nothing.
int TakeUnits(int* pnRest, int nDivisor) {
    // Besides preventing a division by zero, this leaves the rest untouched, so the amount passes
    // on to the next smaller unit.
    if (nDivisor < 1)
        return 0;
    // With 3725000 ms and the hour divisor this gives 1 and leaves 125000 for the minutes.
    const int nUnits = *pnRest / nDivisor;
    *pnRest %= nDivisor;
    return nUnits;
}

CString PaddedField(int nValue, int nWidth, bool bBlank, bool bDoubleBlanks) {
    CString strField;
    if (bBlank)
        strField = CString(' ', nWidth);
    else
        strField.Format("%*d", nWidth, nValue);
    // The width is a minimum: a longer number widens the field and is not cut.
    if (!bDoubleBlanks)
        return strField;
    CString strDoubled;
    // Only the padding grows: 5 in width 2 is one space and the digit, and becomes two spaces and
    // the digit. The separators that FormatFields adds stay single.
    for (int i = 0; i < strField.GetLength(); ++i)
        strDoubled += strField[i] == ' ' ? CString("  ") : CString(strField[i]);
    return strDoubled;
}

// The four values in the fixed form, or padded with the fields that bBlank marks left blank.
const CString& FormatFields(const int (&values)[4], bool bPadded, const bool (&blank)[4],
                            bool bDoubleBlanks) {
    CString& strText = GetScratchString();
    // The fixed form fills with zeros and ignores both the blank marks and bDoubleBlanks.
    if (!bPadded) {
        strText.Format("%04d %02d %02d %03d", values[0], values[1], values[2], values[3]);
        return strText;
    }
    CString fields[4];
    for (int i = 0; i < 4; ++i)
        fields[i] = PaddedField(values[i], kFieldWidths[i], blank[i], bDoubleBlanks);
    strText.Format("%s %s %s %s", fields[0].GetString(), fields[1].GetString(), fields[2].GetString(),
                   fields[3].GetString());
    return strText;
}

} // namespace

tagSongMetre GetSongMetre(const CSong& song) {
    return tagSongMetre{song.GetResolution(), song.GetNumerator(), song.GetDenominator(), song.GetGrid()};
}

tagSongMetre GetDocumentSongMetre() {
    const CSong* pSong = GetDocumentSong();
    // Without a document song the default-built metre is used.
    return pSong != nullptr ? GetSongMetre(*pSong) : tagSongMetre{};
}

tagSongTime SplitSongTicks(std::int32_t nTicks, const tagSongMetre& metre) {
    // Negative counts are treated as 0.
    int nRest = std::max<std::int32_t>(nTicks, 0);
    tagSongTime time;
    // The resolution is the ticks of a whole note. With 384 ticks, 3/4 time and grid 16, a bar is
    // 288 ticks, a beat 96 and a step 24. So 700 ticks are 2 bars (124 left), 1 beat (28 left), 1
    // step and 4 ticks.
    const int nTicksPerBar =
        metre.nDenominator > 0 ? MulDiv(metre.nResolution, metre.nNumerator, metre.nDenominator) : 0;
    time.nBar = TakeUnits(&nRest, nTicksPerBar);
    // A denominator or grid that is not positive gives divisor 0, so that field stays 0 and its
    // ticks end up in the later ones.
    time.nBeat = TakeUnits(&nRest, metre.nDenominator > 0 ? metre.nResolution / metre.nDenominator : 0);
    time.nStep = TakeUnits(&nRest, metre.nGrid > 0 ? metre.nResolution / metre.nGrid : 0);
    time.nTick = nRest;
    return time;
}

const CString& FormatSongPosition(const tagSongMetre& metre, std::int32_t nTicks, bool bPadded,
                                  bool bDoubleBlanks) {
    const tagSongTime time = SplitSongTicks(nTicks, metre);
    // Positions start at 1 in each field: tick 0 reads 0001 01 01 001, and the 700 ticks of the
    // example above read 0003 02 02 005.
    const int values[4] = {time.nBar + 1, time.nBeat + 1, time.nStep + 1, time.nTick + 1};
    // No field of a position can be 0 after the increment, so none is left blank.
    const bool blank[4] = {false, false, false, false};
    return FormatFields(values, bPadded, blank, bDoubleBlanks);
}

const CString& FormatSongPosition(std::int32_t nTicks, bool bPadded, bool bDoubleBlanks) {
    return FormatSongPosition(GetDocumentSongMetre(), nTicks, bPadded, bDoubleBlanks);
}

const CString& FormatSongLength(const tagSongMetre& metre, std::int32_t nTicks, bool bPadded,
                                bool bDoubleBlanks) {
    const tagSongTime time = SplitSongTicks(nTicks, metre);
    const int values[4] = {time.nBar, time.nBeat, time.nStep, time.nTick};
    // A field is blank while it and every field before it are 0.
    bool blank[4] = {};
    // Zeros after the first nonzero field stay visible: one beat exactly leaves the bar blank and
    // shows 1, 0, 0. A length of 0 is wholly blank in the padded form.
    bool bSeenValue = false;
    for (int i = 0; i < 4; ++i) {
        bSeenValue = bSeenValue || values[i] != 0;
        blank[i] = !bSeenValue;
    }
    return FormatFields(values, bPadded, blank, bDoubleBlanks);
}

const CString& FormatSongLength(std::int32_t nTicks, bool bPadded, bool bDoubleBlanks) {
    return FormatSongLength(GetDocumentSongMetre(), nTicks, bPadded, bDoubleBlanks);
}

const CString& FormatMilliseconds(std::int32_t nMilliseconds) {
    // Negative times show as zero.
    int nRest = std::max<std::int32_t>(nMilliseconds, 0);
    const int nHours = TakeUnits(&nRest, kMillisecondsPerHour);
    const int nMinutes = TakeUnits(&nRest, kMillisecondsPerMinute);
    const int nSeconds = TakeUnits(&nRest, kMillisecondsPerSecond);
    CString& strText = GetScratchString();
    // What is left after the seconds is the milliseconds: 3725000 gives 01 : 02 : 05.000. Hours
    // are not wrapped and may take more than two digits.
    strText.Format("%02d : %02d : %02d.%03d", nHours, nMinutes, nSeconds, nRest);
    return strText;
}
