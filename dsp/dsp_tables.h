#pragma once
// The lookup tables that replace exponentials and tangents on the audio path: all-pass coefficients,
// the pitch tables (phase increment, its inverse, the oscillators' high-pass coefficient), the filter
// cutoff table and the ladder tuning table. Fixed arrays, so nothing is ever allocated for them; they are
// filled by the first block that needs them and refilled when the sample rate changes.

#include "dsp/dsp_math.h"

// Entry i: (tan(i pi/20000) - 1) / (tan(i pi/20000) + 1); entry 0 is -1, 5000 is 0, 10000 is 1.
extern float g_AllpassTable[kDspTableSize];
// Indexed by DspPitchIndex: phase advance per sample in cycles, 1 / advance, and the all-pass
// coefficient whose corner follows the note.
extern float g_PitchIncrementTable[kDspPitchTableSize];
extern float g_PitchInverseTable[kDspPitchTableSize];
extern float g_PitchCoefficientTable[kDspPitchTableSize];
// Indexed by DspTableIndex(cutoff): all-pass coefficient for 20000 x 2^(10 cutoff)/1024 Hz.
extern float g_CutoffTable[kDspTableSize];
// Entry i: 2^(i/1000) / 1024.
extern float g_LadderTable[kDspTableSize];

// Frequency of pitch-table entry i: 55/1024 x 2^((i + 1100)/1200) Hz (entry 10000 is 32.70 Hz).
double DspPitchFrequency(int entry);

void BuildAllpassTable();
void BuildPitchTables(float sampleRate);
void BuildCutoffTable(); // at g_fDspSampleRate
void BuildLadderTable();

// Fill a table unless it already holds the values for the present rate; cheap when nothing changed.
void EnsureAllpassTable();
void EnsurePitchTables(float sampleRate);
void EnsureCutoffTable();
void EnsureLadderTable();
