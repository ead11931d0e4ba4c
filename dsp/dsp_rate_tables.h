#pragma once
// Increments per control tick of the LFOs (0.1 Hz .. 40 Hz) and the envelope stages (10 ms .. 10 s),
// indexed by DspTableIndex of the rate or time parameter and capped at half a cycle per tick.
//
// They depend on the control rate, so there is one table per control-rate divisor the engine uses
// (powers of two 1..1024), all filled together: changing the divisor only re-points a block at another
// table and never computes one while notes play. A sample-rate change refills them.

#include "dsp/dsp_math.h"

#include <cstdint>

// The table for a block running at g_fDspSampleRate / divisor; filled on first use and after a rate change.
const float* GetLfoRateTable(std::int32_t divisor);
const float* GetEnvelopeRateTable(std::int32_t divisor);

// Entry i: min(0.1 x 400^(i/10000) / controlRate, 0.5).
void BuildLfoRateTable(float* table, float controlRate);
// Entry i: min(0.1 x 1000^((10000 - i)/10000) / controlRate, 0.5).
void BuildEnvelopeRateTable(float* table, float controlRate);
