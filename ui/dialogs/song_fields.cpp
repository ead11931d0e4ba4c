#include "ui/dialogs/song_fields.h"

#include "framework/controls/edit_signature.h"
#include "model/song.h"

void SetSongSignature(CEditSignature& edit, const CSong& song) {
    int nNumerator = 0;
    int nDenominator = 0;
    int nGrid = 0;
    int nResolution = 0;
    song.GetTimeSignature(nNumerator, nDenominator, nGrid, nResolution);
    // The beat and the steps are limited to the ticks per whole note the field has, so the resolution
    // goes first.
    edit.SetSignature(nNumerator, 1, 1, nResolution);
    edit.SetSignature(nNumerator, nDenominator, nGrid, nResolution);
}

void SetSongPosition(CEditSignature& edit, const CSong& song, int nTicks) {
    SetSongSignature(edit, song);
    edit.SetRangeAndValue(nTicks, 0, song.GetLength());
}
