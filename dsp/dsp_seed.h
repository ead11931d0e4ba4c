#pragma once
// Where the noise source and the random LFO take their starting state. The program seeds them from the
// tick count; tests install a fixed source so that renders are reproducible.

#include "platform/base/types.h"

using DspSeedSource = DWORD (*)();

// The seed for a new generator, from the installed source.
DWORD DspSeed();
// Installs a source; null restores the tick count.
void SetDspSeedSource(DspSeedSource source);
