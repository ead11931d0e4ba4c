#pragma once
// The Waves menu's presets (commands 40300..40311) applied to a wave, and the monitor phase each one
// shows its result in.

class CWave;

// False for an id outside the menu. bChanged tells whether the preset changed the wave; only then does
// the page switch the monitor's phase and refresh the wave's controls.
bool ApplyWavePreset(CWave& wave, unsigned nCommand, bool& bChanged);
// The triangle is drawn in cosine phase, every other preset in sine phase.
bool IsCosinePhasePreset(unsigned nCommand);
