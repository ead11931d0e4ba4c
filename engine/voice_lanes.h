#pragma once
// The common path of up to kDspLanes held-back voices side by side, one vector lane each: both
// oscillators and their high-passes, the mix of the plain oscillators and the low-pass or high-pass chain
// without feedback.
// Every lane does the operations of CSynthVoice::RenderPlainPath in the same order, so each voice gets
// the bits it would have rendered alone; the lanes of absent voices run on zeros and are dropped.

#include "dsp/dsp_vector.h"

class CSynthVoice;
struct tagVoiceLane;

// The lanes must agree on oscillator modes, filter type and mix (tagVoiceLane's key) and hold frames samples
// each; a null voice is an absent lane. Each voice's states go back to it, and each lane's output fills
// m_fOutput.
void RenderVoiceLanes(CSynthVoice* const voices[kDspLanes], tagVoiceLane* const lanes[kDspLanes], int frames);
