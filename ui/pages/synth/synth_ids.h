#pragma once
// The ids of the controls inside the synthesizer page's panels (the panels' window ids are the page
// base's, page_ids.h), its commands and its pop-up menus. Panels of one class share their control ids; a
// control is addressed by the pair (panel id, control id).

#include "ui/pages/base/page_ids.h"

// Oscillator.
constexpr int kSubOscLowFrequency = 4071;
constexpr int kSubOscKeytrack = 4072;
constexpr int kSubOscHardSync = 4073; // oscillator B only
constexpr int kSubOscDistortionType = 4074;
constexpr int kSubOscSemitone = 4075;
constexpr int kSubOscFinePitch = 4076;
constexpr int kSubOscPitchMod1 = 4077; // .. 4079
constexpr int kSubOscWaveSelect = 4080;
constexpr int kSubOscDistortion = 4081;
constexpr int kSubOscDistortionMod1 = 4082;    // 4083
constexpr int kSubOscPitchSource1 = 4084;      // .. 4086
constexpr int kSubOscDistortionSource1 = 4087; // 4088
// Waveshaper.
constexpr int kSubShaperOperation = 4089;
constexpr int kSubShaperSignalLevel = 4090; // .. 4098 in parameter order
constexpr int kSubShaperLast = 4098;
// Wave: the harmonic-number box of slot i (0..31) is kSubWaveHarmonic + i, its amplitude slider
// kSubWaveAmplitude + i.
constexpr int kSubWaveHarmonic = 4099;
constexpr int kSubWaveAmplitude = 4131;
// Filter.
constexpr int kSubFilterType = 4163;
constexpr int kSubFilterCutoff = 4164; // .. 4170 in parameter order
constexpr int kSubFilterLast = 4170;
constexpr int kSubFilterSource1 = 4171; // .. 4173
// Attenuator.
constexpr int kSubAttenuatorGain = 4174; // .. 4180 in parameter order
constexpr int kSubAttenuatorPanning = 4179;
constexpr int kSubAttenuatorLast = 4180;
constexpr int kSubAttenuatorSource1 = 4181; // envelopes only
constexpr int kSubAttenuatorPanningSource = 4184;
// Envelope.
constexpr int kSubEnvelopeMode = 4185;
constexpr int kSubEnvelopeAttack = 4186; // .. 4192 in parameter order
constexpr int kSubEnvelopeLast = 4192;
// Ring modulator and noise.
constexpr int kSubRingLevelA = 4193;
constexpr int kSubRingLevelB = 4194;
constexpr int kSubNoiseColor = 4195;
// LFO.
constexpr int kSubLfoSync = 4196;
constexpr int kSubLfoTriangle = 4197; // square 4198, random 4199
constexpr int kSubLfoRandom = 4199;
constexpr int kSubLfoRate = 4200;
constexpr int kSubLfoKeytrack = 4201;
constexpr int kSubLfoSymmetry = 4202;
// Mastertune.
constexpr int kSubTuneTestTone = 4203;
constexpr int kSubTuneFine = 4204;
constexpr int kSubTuneTestLevel = 4205;
// Mixer.
constexpr int kSubMixerLevelA = 4206; // .. 4209

// Page commands.
constexpr unsigned kCmdWaveFirst = 40300; // .. 40311, the wave presets
constexpr unsigned kCmdWaveLast = 40311;
constexpr unsigned kCmdDistortionFirst = 50000; // .. 50004, menu 171
constexpr unsigned kCmdFilterTypeFirst = 50100; // .. 50108, menu 173
constexpr unsigned kCmdResetAllParameters = 57633;
constexpr unsigned kCmdEditCopy = 57634;
constexpr unsigned kCmdEditCut = 57635;
constexpr unsigned kCmdEditPaste = 57637;

// Pop-up menus of the page's controls.
constexpr unsigned kMenuDistortionType = 171;
constexpr unsigned kMenuFilterType = 173;
constexpr unsigned kMenuModulationSources = 176;
constexpr unsigned kMenuEnvelopeSources = 210;
