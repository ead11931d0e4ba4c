#pragma once
// The sequencer page and its three panel pictures.

#include "tools/make_bitmaps/artwork_common.h"

namespace art::layout {

// Pattern 4022 (148 x 253): the pattern's number and its 16 tracks with channel, name, mute and solo.
constexpr int kTracks = 16;
constexpr int TrackRowTop(int track) {
    return 26 + 14 * track;
}
inline constexpr auto kPatternTexts = std::to_array<ArtText>({
    LeftAt("Pattern", 2, 0),
    Heading("Ch", 12, 13),
    Heading("Track", 27, 13, TextAlign::Left),
    Heading("M", 126, 13),
    Heading("S", 140, 13),
});
inline constexpr auto kPatternControls = [] {
    std::array<ArtControl, 4 + 4 * kTracks> controls{};
    controls[0] = ValueBox(43, 0, 68, 11);
    controls[1] = Push(69, 0, IDB_PREVIOUS);
    controls[2] = Push(95, 0, IDB_NEXT);
    controls[3] = Push(121, 0, IDB_SELECT);
    for (int track = 0; track < kTracks; ++track) {
        const int top = TrackRowTop(track);
        controls[4 + 4 * track] = ValueBox(1, top, 23, top + 13);
        controls[5 + 4 * track] = TextArea(25, top, 117, top + 13);
        controls[6 + 4 * track] = Toggle(119, top + 2, IDB_TRACK_SWITCH, IDB_TRACK_SWITCH_CHECKED);
        controls[7 + 4 * track] = Toggle(133, top + 2, IDB_TRACK_SWITCH, IDB_TRACK_SWITCH_CHECKED);
    }
    return controls;
}();

// Track 4023 (148 x 201): the current track's number, name and nine playback settings.
inline constexpr auto kTrackTexts = std::to_array<ArtText>({
    LeftAt("Track", 2, 0),
    Above("Fixed Vel.", 9, 51),
    Above("Velocity", 58, 51),
    Above("Dynamic", 107, 51),
    Above("Transpose", 9, 107),
    Above("Quantize", 58, 107),
    Above("Shuffle", 107, 107),
    Above("Loop Start", 9, 163),
    Above("Loop End", 58, 163),
    Above("Loop Count", 107, 163),
});
inline constexpr auto kTrackControls = std::to_array<ArtControl>({
    ValueBox(43, 0, 68, 11),
    Push(69, 0, IDB_PREVIOUS),
    Push(95, 0, IDB_NEXT),
    Push(121, 0, IDB_SELECT),
    TextArea(5, 16, 143, 29),
    Knob(9, 51),
    Knob(58, 51),
    Knob(107, 51),
    Knob(9, 107),
    Knob(58, 107),
    Knob(107, 107),
    Knob(9, 163),
    Knob(58, 163),
    Knob(107, 163),
});

// Sequencer 4024 (148 x 144): tempo, signature and grid, the song position and time, the transport.
inline constexpr auto kSequencerTexts = std::to_array<ArtText>({
    Above("Tempo", 9, 20),
    LeftAt("Position", 55, 2),
    LeftAt("Time", 55, 28),
    Group("SIGNATURE", 9, 90, 76 - 3),
    Symbol("slash", 49, 84, 8, 16),
    Above("Grid", 107, 76),
});
inline constexpr auto kSequencerControls = std::to_array<ArtControl>({
    Knob(9, 20),
    ValueBox(55, 14, 141, 25), // the position and the time: texts on the value boxes' colour
    ValueBox(55, 40, 141, 51),
    Knob(9, 76),
    Knob(58, 76),
    Knob(107, 76),
    Toggle(0, 114, IDB_STOP, IDB_STOP_CHECKED),
    Toggle(28, 114, IDB_PLAY, IDB_PLAY_CHECKED),
    Toggle(64, 114, IDB_RECORD, IDB_RECORD_CHECKED),
    Toggle(92, 114, IDB_STEP_RECORD, IDB_STEP_RECORD_CHECKED),
    Toggle(120, 114, IDB_PAUSE, IDB_PAUSE_CHECKED),
});

// The sequencer page 4004 (982 x 692).
inline constexpr auto kSequencerOwnTexts = std::to_array<ArtText>({
    Symbol("logo:SEQUENCER", 165, 8, 310, 38),
    Title("PATTERN", 10, 59, 158),
    Title("ARRANGEMENT", 162, 71, 976),
    Title("TRANSPORT", 10, 534, 158),
    RightAt("Bar", 200, 71),
    RightAt("Song", 200, 133),
    RightAt("Bar", 200, 208),
});
inline constexpr auto kSequencerPageTexts = Join(kPageSharedTexts, kSequencerOwnTexts);

inline constexpr auto kSequencerOwnControls = std::to_array<ArtControl>({
    Push(167, 213, IDB_OCTAVE_UP),
    Push(167, 512, IDB_OCTAVE_DOWN),
    Window(204, 71, 971, 82),   // arrangement ruler
    Window(204, 85, 971, 192),  // arrangement grid
    Window(204, 193, 971, 200), // its scroll bar
    Window(204, 208, 971, 219), // track ruler
    Window(166, 221, 198, 510, IDB_VERTICAL_KEYBOARD),
    Window(204, 222, 971, 509), // matrix or slider grid (the event list spans 208 to 517)
    Window(204, 510, 971, 517), // track scroll bar
    TextArea(181, 516, 197, 523),
});
inline constexpr auto kSequencerPageControls = Join(kPageSharedControls, kSequencerOwnControls);

// The song's plate lies behind the rulers, grids and strips.
inline constexpr auto kSequencerOwnPanels = std::to_array<ArtPlacement>({
    {IDB_PANEL_PATTERN, {10, 59, 148, 253}},
    {IDB_PANEL_TRACK, {10, 317, 148, 201}},
    {IDB_PANEL_SEQUENCER, {10, 534, 148, 144}},
    {0, {162, 71, 814, 454}},
    kPerformancePlate,
});
inline constexpr auto kSequencerPagePanels = Join(kPageSharedPanels, kSequencerOwnPanels);

} // namespace art::layout
