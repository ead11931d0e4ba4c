#pragma once
// What every page shows: the display, the voice indicator, the command, status and wheels panels, the
// drum pads and the keyboard, at the places the page base gives them.

#include "tools/make_bitmaps/artwork_layout.h"

namespace art::layout {

// Command panel 4006 (342 x 25): four groups of previous, next, select and a number.
inline constexpr auto kCommandTexts = std::to_array<ArtText>({
    LeftAt("Performance", 2, 1),
    LeftAt("Part", 89, 1),
    LeftAt("Timbre", 176, 1),
    LeftAt("Wave", 263, 1),
});
inline constexpr auto kCommandControls = std::to_array<ArtControl>({
    Push(2, 12, IDB_PREVIOUS),
    Push(28, 12, IDB_NEXT),
    Push(54, 12, IDB_SELECT),
    Digits(55, 2, 3),
    Push(89, 12, IDB_PREVIOUS),
    Push(115, 12, IDB_NEXT),
    Push(141, 12, IDB_SELECT),
    Digits(146, 2, 2),
    Push(176, 12, IDB_PREVIOUS),
    Push(202, 12, IDB_NEXT),
    Push(228, 12, IDB_SELECT),
    Digits(229, 2, 3),
    Push(263, 12, IDB_PREVIOUS),
    Push(289, 12, IDB_NEXT),
    Push(315, 12, IDB_SELECT),
    Digits(316, 2, 3),
});

// Status panel 4027 (42 x 25): the transport lamps under their signs.
inline constexpr auto kStatusTexts = std::to_array<ArtText>({
    Symbol("play", 9, 3, 8, 8),
    Symbol("step", 21, 3, 8, 8),
    Symbol("pause", 33, 3, 8, 8),
});
inline constexpr auto kStatusControls = std::to_array<ArtControl>({
    Lamp(5, 13, IDB_LAMP_PLAY),
    Lamp(17, 13, IDB_LAMP_STEP),
    Lamp(29, 13, IDB_LAMP_PAUSE),
});

// Wheels panel 4021 (44 x 64): the page names the two wheels above it.
inline constexpr auto kWheelsControls = std::to_array<ArtControl>({Wheel(1, 1), Wheel(31, 1)});

// On every page.
inline constexpr auto kPageSharedTexts = std::to_array<ArtText>({
    Heading("VOICES", 876, 14),
    CentreAt("Pitch", 190, 589),
    CentreAt("Mod.", 220, 589),
    Heading("DRUM PADS", 206, 538),
    CentreAt("Shift: 11\u201320", 206, 550),
});
inline constexpr auto kPageSharedControls = std::to_array<ArtControl>({
    Window(330, 20, 474, 36),   // the display: 24 x 2 glyphs of 6 x 8
    Window(836, 27, 916, 37),   // the voice indicator: 16 x 2 LEDs of 5 x 5
    Window(252, 579, 972, 691), // the keyboard: 5 octaves and a top C
    {ControlKind::Push, {251, 534, 0, 0}, IDB_DRUM_PADS},
});
inline constexpr auto kPageSharedPanels = std::to_array<ArtPlacement>({
    {IDB_PANEL_COMMAND, {485, 15, 342, 25}},
    {IDB_PANEL_STATUS, {924, 15, 42, 25}},
    {IDB_PANEL_WHEELS, {183, 602, 44, 64}},
});

// The plate behind the drum pads, the wheels and the keyboard; the keyboard runs off its front edge.
constexpr ArtPlacement kPerformancePlate{0, {162, 528, 816, 164}};

} // namespace art::layout
