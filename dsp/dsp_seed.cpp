/*
 * Draws generator seeds through a replaceable function pointer that is never left null.
 */
#include "dsp/dsp_seed.h"

#include "platform/base/clock.h"

namespace {
DspSeedSource g_pfnSeedSource = &GetTickCount;
}

DWORD DspSeed() {
    return g_pfnSeedSource();
}

void SetDspSeedSource(DspSeedSource source) {
    g_pfnSeedSource = source != nullptr ? source : &GetTickCount;
}
