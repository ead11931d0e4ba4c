#pragma once
// The song's metre in the musical position fields of the dialogs: bars and beats of the song's time
// signature, steps of its grid, ticks of its resolution, and positions from the start to the end of
// the song.

class CEditSignature;
class CSong;

// The song's numerator, denominator, grid and resolution.
void SetSongSignature(CEditSignature& edit, const CSong& song);
// The signature, the range 0..song length and the value (clamped into it).
void SetSongPosition(CEditSignature& edit, const CSong& song, int nTicks);
