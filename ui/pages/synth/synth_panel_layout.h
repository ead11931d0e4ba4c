#pragma once
// The controls of the synthesizer page's eleven panel classes as data: kind, place inside the panel,
// range, default, page step and drag length. The panels build their controls from these rows; what a
// value means is the binding table's business (synth_bindings.h).

#include <climits>
#include <span>

enum class ESynthControlKind {
    kToggle,   // a one-cell toggle button, bitmaps 6000 / 6100 / 6200
    kKnob,     // the application's default knob
    kSlider,   // a vertical slider with the panel's slider defaults
    kValueBox, // a numeric box without a bitmap: the wave panel's harmonic numbers
    kSelector, // a modulation selector (a window of its own, created last)
};

// A value the row leaves to the control's own default.
constexpr int kOwnValue = INT_MIN;

struct tagSynthControl {
    int nSub = 0;
    ESynthControlKind kind = ESynthControlKind::kKnob;
    int x = 0; // top-left corner; a value box's rectangle is (x, y, x + 16, y + 9)
    int y = 0;
    int nMin = 0;
    int nMax = 0;
    int nDefault = kOwnValue;
    int nStep = kOwnValue;
    int nDragLength = kOwnValue;
    bool bEnvelopesOnly = false; // selectors: menu 210 instead of 176
};

// The eleven panel classes.
enum class ESynthPanelClass {
    kOscillatorA,
    kOscillatorB,
    kWaveshaper,
    kWave,
    kFilter,
    kAttenuator,
    kEnvelope,
    kRingModulator,
    kNoise,
    kLfo,
    kMastertune,
    kMixer,
};

struct tagSynthPanelLayout {
    ESynthPanelClass panelClass;
    int nBitmap;
    int nWidth;
    int nHeight;
    std::span<const tagSynthControl> controls; // in creation order; selectors last
};

const tagSynthPanelLayout& GetSynthPanelLayout(ESynthPanelClass panelClass);
// The class of a panel window id (4005..4021); false for other ids.
bool SynthPanelClassOf(int nPanelId, ESynthPanelClass& panelClass);
// The row of a sub in a panel class; null when the class has no such control.
const tagSynthControl* FindSynthControl(ESynthPanelClass panelClass, int nSub);

// The slider defaults the wave and mixer panels set before they create their sliders.
struct tagSliderDefaults {
    int nBack;
    int nThumb;
    int nTrackLeft, nTrackTop, nTrackRight, nTrackBottom;
};
extern const tagSliderDefaults g_WaveSliderDefaults;  // 5002, 5003, (3, 0, 13, 95)
extern const tagSliderDefaults g_MixerSliderDefaults; // 5004, 5005, (5, 0, 21, 124)

// The wave panel's harmonic-number boxes (value_box.h draws them).
constexpr int kWaveBoxWidth = 16;
constexpr int kWaveBoxHeight = 9;
