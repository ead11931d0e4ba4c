/*
 * Lays out the synthesizer page as compile-time tables, with texts and controls for each panel in
 * coordinates counted from that panel's corner. The page tables at the end put the panels, titles
 * and monitor controls in page coordinates, and the artwork table in artwork_table.cpp views all
 * of them through spans. Modules that look alike share one picture: the waveshaper is placed
 * twice, the envelope and the LFO three times each. The oscillators need two pictures, since B is
 * built by joining an extra switch and its caption to A's tables.
 */
#pragma once
// The synthesizer page and its eleven panel pictures.

#include "tools/make_bitmaps/artwork_common.h"

namespace art::layout {

// Oscillator A 4009 and B 4010 (296 x 114); B adds the Hard Sync switch.
inline constexpr auto kOscillatorTexts = std::to_array<ArtText>({
    LeftAt("Low\nFreq.", 2, 31),
    LeftAt("Keytrack", 2, 66),
    Above("Semitone", 33, 20),
    Above("Fine", 77, 20),
    Above("Wave", 129, 20),
    Above("Distortion", 181, 20),
    Below("Type", 227, 15),
    Group("PITCH MODULATION", 59, 187, 60),
    Group("DISTORTION MOD.", 207, 291, 60),
});
// An array of one element, not a bare text, so that it can be joined with the oscillator's array.
// The caption at y 100 clears the switch, which covers y 83 to 99.
inline constexpr auto kHardSyncText = std::to_array<ArtText>({LeftAt("Hard Sync", 2, 100)});
inline constexpr auto kOscillatorBTexts = Join(kOscillatorTexts, kHardSyncText);
// Modulation knobs pair with selectors: each selector stands 4 pixels left of and 16 above its
// knob, such as 59, 60 over 63, 76. Moving a knob in the lower row means moving its selector too,
// and the group label if the outer edges change.
inline constexpr auto kOscillatorControls = std::to_array<ArtControl>({
    Toggle(6, 15),
    Toggle(6, 49),
    Toggle(227, 15),
    Knob(33, 20),
    Knob(77, 20),
    Knob(63, 76),
    Knob(107, 76),
    Knob(151, 76),
    Knob(129, 20),
    Knob(181, 20),
    Knob(211, 76),
    Knob(255, 76),
    Selector(59, 60),
    Selector(103, 60),
    Selector(147, 60),
    Selector(207, 60),
    Selector(251, 60),
});
inline constexpr auto kHardSyncSwitch = std::to_array<ArtControl>({Toggle(6, 83)});
// Everything changed in oscillator A's controls reaches B through this join; only the Hard Sync
// switch is separate. It uses the free space under the two switches at x 6.
inline constexpr auto kOscillatorBControls = Join(kOscillatorControls, kHardSyncSwitch);

// Waveshaper 4011 (282 x 114), for A and B.
inline constexpr auto kWaveshaperTexts = std::to_array<ArtText>({
    Above("Level", 9, 20),
    Above("Limit", 53, 20),
    Above("Center", 53, 76),
    Below("On", 17, 71),
    Heading("POSITIVE", 146, 31, TextAlign::Right),
    Heading("NEGATIVE", 146, 87, TextAlign::Right),
    Above("Threshold", 153, 20),
    Above("Lower", 197, 20),
    Above("Upper", 241, 20),
    Above("Threshold", 153, 76),
    Above("Lower", 197, 76),
    Above("Upper", 241, 76),
});
// The switch is 16 wide and the knobs 32, so x 17 centres it under the Level knob at x 9: both
// have their middle at 25. The threshold, lower and upper knobs repeat the same three columns for
// the positive row at y 20 and the negative row at y 76.
inline constexpr auto kWaveshaperControls = std::to_array<ArtControl>({
    Toggle(17, 71),
    Knob(9, 20),
    Knob(53, 20),
    Knob(53, 76),
    Knob(153, 20),
    Knob(197, 20),
    Knob(241, 20),
    Knob(153, 76),
    Knob(197, 76),
    Knob(241, 76),
});

// Wave 4012 (586 x 114): 32 columns of a harmonic-number box over an amplitude slider.
constexpr int kWaveColumns = 32;
constexpr int WaveColumnLeft(int slot) {
    // Slots count from 0, with 2 pixels between the 16-pixel columns. Slot 31 starts at 564 and
    // ends at 580, which leaves the same 6-pixel margin on the right of the 586-pixel panel as on
    // the left.
    return 6 + 18 * slot;
}
inline constexpr auto kWaveControls = [] {
    std::array<ArtControl, 2 * kWaveColumns> controls{};
    for (int slot = 0; slot < kWaveColumns; ++slot) {
        const int x = WaveColumnLeft(slot);
        // Each slot takes two neighbouring entries, the box at the even index and its slider after
        // it: slot 5 fills entries 10 and 11 at x 96. The box ends at y 12 and the 95-pixel slider
        // runs from 14 to 109, inside the panel's 114.
        controls[2 * slot] = ValueBox(x, 3, x + 16, 12);
        controls[2 * slot + 1] = Slider(x, 14, IDB_SLIDER_SMALL_BACK, IDB_SLIDER_SMALL_THUMB);
    }
    return controls;
}();

// Filter 4013 (180 x 114).
inline constexpr auto kFilterTexts = std::to_array<ArtText>({
    Above("Cutoff", 8, 20),
    Above("Keytrack", 52, 20),
    Above("Overdrive", 96, 20),
    Above("Emphasis", 140, 20),
    Group("CUTOFF MODULATION", 18, 146, 60),
    Below("Type", 154, 71),
});
// The three modulation knobs keep the oscillator's spacing of 44 and the same offset from their
// selectors, here starting at x 18 for the selector and 22 for the knob.
inline constexpr auto kFilterControls = std::to_array<ArtControl>({
    Toggle(154, 71),
    Knob(8, 20),
    Knob(52, 20),
    Knob(96, 20),
    Knob(140, 20),
    Knob(22, 76),
    Knob(66, 76),
    Knob(110, 76),
    Selector(18, 60),
    Selector(62, 60),
    Selector(106, 60),
});

// Attenuator 4014 (180 x 114); the panning modulation's selector stands above its knob.
inline constexpr auto kAttenuatorTexts = std::to_array<ArtText>({
    Above("Gain", 8, 20),
    Above("Keytrack", 52, 20),
    Above("Panning", 96, 20),
    Group("GAIN MODULATION", 34, 162, 60),
});
// The knob at 140, 20 has no caption of its own, since its selector at 136, 4 takes that place.
// The offset between them is the same as in the gain modulation row below.
inline constexpr auto kAttenuatorControls = std::to_array<ArtControl>({
    Knob(8, 20),
    Knob(52, 20),
    Knob(38, 76),
    Knob(82, 76),
    Knob(126, 76),
    Knob(96, 20),
    Knob(140, 20),
    Selector(34, 60),
    Selector(78, 60),
    Selector(122, 60),
    Selector(136, 4),
});

// Envelope 4015 (180 x 114), for envelopes 1 to 3.
inline constexpr auto kEnvelopeTexts = std::to_array<ArtText>({
    Above("Attack", 8, 20),
    Above("Decay", 52, 20),
    Above("Sustain", 96, 20),
    Above("Release", 140, 20),
    Above("Delay", 8, 76),
    Above("Keytrack", 52, 76),
    Above("Stretch", 140, 76),
    Below("ADR", 104, 71),
});
// The lower row has no knob in the third column: the switch stands there, with its middle at x 112
// like that of the Sustain knob above. All three envelopes share this picture, so a change here
// moves the controls of each.
inline constexpr auto kEnvelopeControls = std::to_array<ArtControl>({
    Toggle(104, 71),
    Knob(8, 20),
    Knob(52, 20),
    Knob(96, 20),
    Knob(140, 20),
    Knob(8, 76),
    Knob(52, 76),
    Knob(140, 76),
});

// Ring modulator 4016 (92 x 58) and noise 4017 (48 x 58).
inline constexpr auto kRingModulatorTexts =
    std::to_array<ArtText>({Above("Osc A", 8, 20), Above("Osc B", 52, 20)});
inline constexpr auto kRingModulatorControls = std::to_array<ArtControl>({Knob(8, 20), Knob(52, 20)});
inline constexpr auto kNoiseTexts = std::to_array<ArtText>({Above("Color", 8, 20)});
inline constexpr auto kNoiseControls = std::to_array<ArtControl>({Knob(8, 20)});

// LFO 4018 (223 x 58), for LFOs 1 to 3: the three shape switches carry their shapes' signs.
inline constexpr auto kLfoTexts = std::to_array<ArtText>({
    Below("Sync", 6, 17),
    Above("Rate", 33, 20),
    Above("Keytrack", 77, 20),
    CentreAt("Shape", 146, 6),
    Symbol("triangle", 126, 37, 14, 9),
    Symbol("square", 146, 37, 14, 9),
    Symbol("random", 166, 37, 14, 9),
    Above("Symmetry", 183, 20),
});
// The shape switches are 16 wide, so their middles fall at x 126, 146 and 166, the anchors of the
// three signs. The signs start at y 37, below the switches' end at 33.
inline constexpr auto kLfoControls = std::to_array<ArtControl>({
    Toggle(6, 17),
    Toggle(118, 17),
    Toggle(138, 17),
    Toggle(158, 17),
    Knob(33, 20),
    Knob(77, 20),
    Knob(183, 20),
});

// Mastertune 4019 (116 x 58).
inline constexpr auto kMastertuneTexts = std::to_array<ArtText>({
    Above("Tune", 7, 20),
    Below("440 Hz", 53, 17),
    Above("Level", 77, 20),
});
// With 32-pixel knobs the margins are 7 on both sides: the right knob ends at 109 of 116.
inline constexpr auto kMastertuneControls =
    std::to_array<ArtControl>({Toggle(53, 17), Knob(7, 20), Knob(77, 20)});

// Mixer 4020 (148 x 144): the four source levels.
inline constexpr auto kSynthMixerTexts = std::to_array<ArtText>({
    Above("Osc A", 10, 16, 26),
    Above("Osc B", 44, 16, 26),
    Above("Ring", 78, 16, 26),
    Above("Noise", 112, 16, 26),
});
// Sliders of 26 pixels stand 34 apart, which leaves margins of 10 on both sides of the 148-pixel
// panel. The captions are given the same width of 26, so a different slider bitmap means changing
// both tables.
inline constexpr auto kSynthMixerControls = std::to_array<ArtControl>({
    Slider(10, 16, IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB),
    Slider(44, 16, IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB),
    Slider(78, 16, IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB),
    Slider(112, 16, IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB),
});

// The synthesizer page 4002 (982 x 692).
inline constexpr auto kSynthesizerOwnTexts = std::to_array<ArtText>({
    Symbol("logo:SYNTHESIZER", 165, 8, 310, 38),
    Title("OSCILLATOR A", 10, 70, 306),
    Title("WAVESHAPER A", 314, 70, 596),
    Title("FILTER", 604, 70, 784),
    Title("ATTENUATOR", 792, 70, 972),
    Title("ADDITIVE WAVE", 10, 200, 596),
    RightAt("Partials 1\u201332: harmonic number over amplitude", 588, 187),
    Title("MONITOR", 604, 200, 784),
    Title("ENVELOPE 1", 792, 200, 972),
    Title("OSCILLATOR B", 10, 330, 306),
    Title("WAVESHAPER B", 314, 330, 596),
    Title("ENVELOPE 2", 604, 330, 784),
    Title("ENVELOPE 3", 792, 330, 972),
    Title("RING MOD.", 10, 460, 102),
    Title("NOISE", 110, 460, 158),
    Title("LFO 1", 166, 460, 389),
    Title("LFO 2", 396, 460, 619),
    Title("LFO 3", 626, 460, 849),
    Title("MASTERTUNE", 856, 460, 972),
    Title("MIXER", 10, 534, 158),
});
inline constexpr auto kSynthesizerPageTexts = Join(kPageSharedTexts, kSynthesizerOwnTexts);

// The window is given by its edges, and 774 - 613 by 307 - 206 makes 161 x 101, the size of the
// monitor bitmap and of its placement below. The sine and cosine switches are 14 high and end at y
// 204, just clear of the window's top at 206.
inline constexpr auto kSynthesizerOwnControls = std::to_array<ArtControl>({
    Window(613, 206, 774, 307, IDB_MONITOR),
    Toggle(706, 190, IDB_SINE, IDB_SINE_CHECKED),
    Toggle(745, 190, IDB_COSINE, IDB_COSINE_CHECKED),
});
inline constexpr auto kSynthesizerPageControls = Join(kPageSharedControls, kSynthesizerOwnControls);

// Plates (bitmap 0) lie under the panels: the wave monitor's, and the keyboard's bed.
inline constexpr auto kSynthesizerOwnPanels = std::to_array<ArtPlacement>({
    {IDB_PANEL_OSCILLATOR_A, {10, 70, 296, 114}},  {IDB_PANEL_OSCILLATOR_B, {10, 330, 296, 114}},
    {IDB_PANEL_WAVESHAPER, {314, 70, 282, 114}},   {IDB_PANEL_WAVESHAPER, {314, 330, 282, 114}},
    {IDB_PANEL_WAVE, {10, 200, 586, 114}},         {IDB_PANEL_FILTER, {604, 70, 180, 114}},
    {IDB_PANEL_ATTENUATOR, {792, 70, 180, 114}},   {IDB_PANEL_ENVELOPE, {792, 200, 180, 114}},
    {IDB_PANEL_ENVELOPE, {604, 330, 180, 114}},    {IDB_PANEL_ENVELOPE, {792, 330, 180, 114}},
    {IDB_PANEL_RING_MODULATOR, {10, 460, 92, 58}}, {IDB_PANEL_NOISE, {110, 460, 48, 58}},
    {IDB_PANEL_LFO, {166, 460, 223, 58}},          {IDB_PANEL_LFO, {396, 460, 223, 58}},
    {IDB_PANEL_LFO, {626, 460, 223, 58}},          {IDB_PANEL_MASTERTUNE, {856, 460, 116, 58}},
    {IDB_PANEL_MIXER, {10, 534, 148, 144}},        {0, {604, 200, 180, 114}},
    {IDB_MONITOR, {613, 206, 161, 101}},           kPerformancePlate,
});
// Each placement repeats the size its bitmap has in the artwork table, such as 223 x 58 three
// times for the LFO, so resizing a panel means changing its row there and every placement here.
inline constexpr auto kSynthesizerPagePanels = Join(kPageSharedPanels, kSynthesizerOwnPanels);

} // namespace art::layout
