#pragma once
// The addresses of the pages' controls. Every control of a page is named by a pair: the window id of its
// panel (or of another child window of the page) and its own id inside that panel. Panels of one class
// share their control ids, so the pair, not the control id alone, tells which control spoke. Bitmap ids
// are a number space of their own (resources/bitmaps.h).

#include "platform/base/types.h"

// The page command ids, also what g_nCurrentPage holds while that page is shown.
enum : int {
    kPageNone = 0,
    kPageSynthesizer = 40201,
    kPageMixer = 40202,
    kPageSequencer = 40203,
};

// Window ids of the pages' panels and shared windows.
enum : int {
    kIdDisplay = 4000,
    kIdCommandPanel = 4001,
    kIdStatusPanel = 4002,
    kIdWheelsPanel = 4003,
    kIdDrumPads = 4004,
    // The synthesizer page.
    kIdOscillatorA = 4005,
    kIdOscillatorB = 4006,
    kIdWaveshaperA = 4007,
    kIdWaveshaperB = 4008,
    kIdWavePanel = 4009,
    kIdFilter = 4010,
    kIdAttenuator = 4011,
    kIdEnvelope1 = 4012,
    kIdEnvelope2 = 4013,
    kIdEnvelope3 = 4014,
    kIdRingModulator = 4015,
    kIdNoise = 4016,
    kIdLfo1 = 4017,
    kIdLfo2 = 4018,
    kIdLfo3 = 4019,
    kIdMastertune = 4020,
    kIdSynthMixer = 4021,
    kIdSineButton = 4022,
    kIdCosineButton = 4023,
    // The mixer page.
    kIdTimbrePanel = 4024,
    kIdDelayA = 4025,
    kIdDelayB = 4026,
    kIdRouting = 4027,
    kIdDrumkitPanel = 4028,
    kIdMaster = 4029,
    kIdDrumPanel = 4030,
    kIdFirstChannel = 4031, // part i's channel panel is 4031 + i
    kIdLastChannel = 4046,
    // The sequencer page.
    kIdPatternPanel = 4047,
    kIdTrackPanel = 4048,
    kIdSequencerPanel = 4049,
};

// Control ids of the panels every page shows.
enum : int {
    // Command panel: previous, next, select dialog and number of each group.
    kSubPerformancePrevious = 4050,
    kSubPerformanceNext = 4051,
    kSubPerformanceSelect = 4052,
    kSubPerformanceNumber = 4053,
    kSubPartPrevious = 4054,
    kSubPartNext = 4055,
    kSubPartSelect = 4056,
    kSubPartNumber = 4057,
    kSubTimbrePrevious = 4058,
    kSubTimbreNext = 4059,
    kSubTimbreSelect = 4060,
    kSubTimbreNumber = 4061,
    kSubWavePrevious = 4062,
    kSubWaveNext = 4063,
    kSubWaveSelect = 4064,
    kSubWaveNumber = 4065,
    // Status panel lamps.
    kSubLampPlay = 4066,
    kSubLampStep = 4067,
    kSubLampPause = 4068,
    // Wheels panel.
    kSubPitchWheel = 4069,
    kSubModulationWheel = 4070,
};

// A control pair as the notifications carry it: panel id in the low word, control id in the high word.
constexpr int PanelOfPair(WPARAM wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}
constexpr int SubOfPair(WPARAM wParam) {
    return static_cast<int>((wParam >> 16) & 0xFFFF);
}
constexpr WPARAM MakePair(int nPanel, int nSub) {
    return (static_cast<WPARAM>(nSub & 0xFFFF) << 16) | static_cast<WPARAM>(nPanel & 0xFFFF);
}
