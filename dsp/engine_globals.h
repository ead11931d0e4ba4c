#pragma once
// Engine-wide settings shared by the engine and its voices.

#include <cstdint>

class CSynthEngine;

// Voices in use, 1..32.
extern std::int32_t g_nPolyphony;
// Samples per control-rate update of a voice: a power of two 1..1024; the mask is divisor - 1.
extern std::int32_t g_nControlRateDivisor;
extern std::int32_t g_nControlRateMask;
// The live engine; null while none exists.
extern CSynthEngine* g_pSynthEngine;

constexpr std::int32_t kMaxPolyphony = 32;
constexpr std::int32_t kMaxControlRateDivisor = 1024;
