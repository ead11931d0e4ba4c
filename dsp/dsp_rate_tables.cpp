/*
 * Keeps LFO and envelope increments precomputed for each control rate, so a getter normally just
 * returns a pointer. Both getters go through EnsureSlot, which refills the power-of-two slots when
 * the sample rate has changed and then picks the slot for the divisor. The LFO and envelope tables
 * share slot numbers and are filled in pairs.
 */
#include "dsp/dsp_rate_tables.h"

#include "dsp/dsp_object.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPowerSlots = 11; // divisors 1, 2, 4, ..., 1024

struct tagRateTable {
    float m_fControlRate = 0.0f; // the rate the entries were computed for; 0 = empty
    alignas(64) float m_fEntry[kDspTableSize] = {};
};

// The power-of-two slots, plus one shared slot for any other divisor (which the engine never sets).
tagRateTable g_LfoTables[kPowerSlots + 1];
tagRateTable g_EnvelopeTables[kPowerSlots + 1];
float g_fFilledSampleRate = 0.0f;

// The divisor's exponent, so 8 gives slot 3; -1 for zero, negatives, values above 1024 and
// non-powers such as 3.
int PowerSlot(std::int32_t divisor) {
    if (divisor < 1 || divisor > 1024 || (divisor & (divisor - 1)) != 0)
        return -1;
    int slot = 0;
    while ((1 << slot) != divisor)
        ++slot;
    return slot;
}

void Fill(tagRateTable& lfo, tagRateTable& envelope, float controlRate) {
    BuildLfoRateTable(lfo.m_fEntry, controlRate);
    lfo.m_fControlRate = controlRate;
    BuildEnvelopeRateTable(envelope.m_fEntry, controlRate);
    envelope.m_fControlRate = controlRate;
}

// Fills every power-of-two slot at once when the sample rate is new, so later divisor changes are free.
int EnsureSlot(std::int32_t divisor) {
    if (g_fFilledSampleRate != g_fDspSampleRate) {
        for (int slot = 0; slot < kPowerSlots; ++slot)
            Fill(g_LfoTables[slot], g_EnvelopeTables[slot], g_fDspSampleRate / static_cast<float>(1 << slot));
        g_fFilledSampleRate = g_fDspSampleRate;
    }
    const int slot = PowerSlot(divisor);
    if (slot >= 0)
        return slot;
    // Divisors below 1 count as 1. The shared slot holds one rate at a time, so asking for another
    // odd divisor overwrites the entries behind a pointer returned earlier.
    const float controlRate = g_fDspSampleRate / static_cast<float>(std::max(divisor, 1));
    if (g_LfoTables[kPowerSlots].m_fControlRate != controlRate)
        Fill(g_LfoTables[kPowerSlots], g_EnvelopeTables[kPowerSlots], controlRate);
    return kPowerSlots;
}

} // namespace

const float* GetLfoRateTable(std::int32_t divisor) {
    return g_LfoTables[EnsureSlot(divisor)].m_fEntry;
}

const float* GetEnvelopeRateTable(std::int32_t divisor) {
    return g_EnvelopeTables[EnsureSlot(divisor)].m_fEntry;
}

void BuildLfoRateTable(float* table, float controlRate) {
    for (int i = 0; i < kDspTableSize; ++i)
        table[i] = static_cast<float>(std::min(0.1 * std::pow(400.0, i / 10000.0) / controlRate, 0.5));
}

// The exponent runs backwards, so a higher index means a longer stage: entry 0 advances at 100 per
// second, entry 10000 at 0.1.
void BuildEnvelopeRateTable(float* table, float controlRate) {
    for (int i = 0; i < kDspTableSize; ++i)
        table[i] =
            static_cast<float>(std::min(0.1 * std::pow(1000.0, (10000 - i) / 10000.0) / controlRate, 0.5));
}
