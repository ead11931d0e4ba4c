/*
 * Defines the settings shared by engine and voices, with their starting values.
 */
#include "dsp/engine_globals.h"

std::int32_t g_nPolyphony = kMaxPolyphony;
std::int32_t g_nControlRateDivisor = 16;
std::int32_t g_nControlRateMask = 15;
CSynthEngine* g_pSynthEngine = nullptr;
