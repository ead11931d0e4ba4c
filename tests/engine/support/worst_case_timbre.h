#pragma once
// The costliest timbre to render: both shapers, ring, noise, ladder, overdrive, hard sync and
// modulated distortion. The engine benchmark and the golden renders share it.

#include "dsp/dsp_filter.h"
#include "model/timbre.h"

inline void MakeWorstCaseTimbre(CTimbre& t) {
    t.SetFlags(kSwitchWaveshaperA | kSwitchWaveshaperB | kSwitchHardSyncB, true);
    t.SetParameter(5, 0.4f);  // distortion A
    t.SetParameter(6, 0.5f);  // modulated by envelope 1
    t.SetParameter(7, 0.3f);  // and LFO 2
    t.SetParameter(13, 0.6f); // distortion B
    t.SetParameter(14, -0.4f);
    t.SetParameter(15, 0.5f);
    t.SetParameter(17, 0.6f); // waveshaper limits and slopes
    t.SetParameter(20, 0.3f);
    t.SetParameter(21, 0.2f);
    t.SetParameter(26, 0.5f);
    t.SetParameter(29, -0.3f);
    t.SetParameter(70, 0.4f); // ring inputs clipped
    t.SetParameter(71, 0.4f);
    t.SetParameter(72, -0.6f); // pink noise
    t.SetParameter(37, 0.5f);  // overdrive
    t.SetParameter(38, 0.6f);  // emphasis
    t.SetParameter(39, 0.5f);  // cutoff modulated by envelope 2
    t.SetParameter(89, 0.3f);  // ring level
    t.SetParameter(90, 0.2f);  // noise level
    t.SetFilterType(kFilterMoogLowpass);
    t.SetShapeA(2);
    t.SetShapeB(4);
}
