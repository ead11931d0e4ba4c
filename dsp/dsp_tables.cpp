/*
 * Fills the shared lookup tables for pitch, filter cutoff and ladder values. The pitch and cutoff
 * builders look their coefficients up in the allpass table, so they make sure it exists first; the
 * ladder table stands alone. The Ensure functions rebuild only when a flag or the remembered rate
 * says so, and must run before a table is read, since it holds zeros until then.
 */
#include "dsp/dsp_tables.h"

#include "dsp/dsp_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

alignas(64) float g_AllpassTable[kDspTableSize];
alignas(64) float g_PitchIncrementTable[kDspPitchTableSize];
alignas(64) float g_PitchInverseTable[kDspPitchTableSize];
alignas(64) float g_PitchCoefficientTable[kDspPitchTableSize];
alignas(64) float g_CutoffTable[kDspTableSize];
alignas(64) float g_LadderTable[kDspTableSize];

namespace {

// The rate each rate-dependent table was last filled for; 0 = not filled.
bool g_bAllpassFilled = false;
bool g_bLadderFilled = false;
float g_fPitchTablesRate = 0.0f;
float g_fCutoffTableRate = 0.0f;

// Every table index is formed as trunc(v + 0.5) of the scaled value, clamped to the table.
int RoundedIndex(double scaled) {
    // Clamping before the cast keeps huge scaled values from overflowing the int.
    return static_cast<int>(std::clamp(scaled + 0.5, 0.0, static_cast<double>(kDspTableLast)));
}

} // namespace

// 1200 entries make an octave: entry 12100 gives 55 / 1024 x 2^11 = 110 Hz.
double DspPitchFrequency(int entry) {
    return 55.0 / 1024.0 * std::exp2((entry + 1100) / 1200.0);
}

void BuildAllpassTable() {
    for (int i = 0; i < kDspTableSize; ++i) {
        // The coefficient rises from -1 at entry 0 through 0 at entry 5000, where the tangent is
        // 1.
        const double t = std::tan(i * std::numbers::pi / 20000.0);
        g_AllpassTable[i] = static_cast<float>((t - 1.0) / (t + 1.0));
    }
    g_bAllpassFilled = true;
}

void BuildPitchTables(float sampleRate) {
    EnsureAllpassTable();
    const double sr = sampleRate;
    // Increments stop at 20 kHz or half a cycle per sample, whichever is lower: about 0.4535 at
    // 44100 Hz, 0.5 at 32000 Hz.
    const double cap = std::min(20000.0 / sr, 0.5);
    const double fmax = cap * sr;
    for (int i = 0; i < kDspPitchTableSize; ++i) {
        const double f = DspPitchFrequency(i);
        const double inc = std::min(f / sr, cap);
        g_PitchIncrementTable[i] = static_cast<float>(inc);
        // Taken from the capped increment, so the two tables stay reciprocal at the top too.
        g_PitchInverseTable[i] = static_cast<float>(1.0 / inc);
        g_PitchCoefficientTable[i] = g_AllpassTable[RoundedIndex(std::min(f, fmax) / fmax * 10000.0)];
    }
    g_fPitchTablesRate = sampleRate;
}

void BuildCutoffTable() {
    EnsureAllpassTable();
    // This table follows the global engine rate, whereas the pitch tables take theirs as an
    // argument.
    const double sr = g_fDspSampleRate;
    for (int i = 0; i < kDspTableSize; ++i) {
        // Corners at or above half the sample rate take the last entry, coefficient 1.
        const double scaled = std::exp2(i / 1000.0) / 1024.0 * 40000.0 / sr * 10000.0;
        g_CutoffTable[i] = g_AllpassTable[RoundedIndex(scaled)];
    }
    g_fCutoffTableRate = g_fDspSampleRate;
}

void BuildLadderTable() {
    for (int i = 0; i < kDspTableSize; ++i)
        g_LadderTable[i] = static_cast<float>(std::exp2(i / 1000.0) / 1024.0);
    g_bLadderFilled = true;
}

void EnsureAllpassTable() {
    if (!g_bAllpassFilled)
        BuildAllpassTable();
}

void EnsurePitchTables(float sampleRate) {
    if (g_fPitchTablesRate != sampleRate)
        BuildPitchTables(sampleRate);
}

void EnsureCutoffTable() {
    if (g_fCutoffTableRate != g_fDspSampleRate)
        BuildCutoffTable();
}

void EnsureLadderTable() {
    if (!g_bLadderFilled)
        BuildLadderTable();
}
