/*
 * Lays out the mixer page as compile-time tables: each panel picture has an array of controls and,
 * except for the timbre names, one of texts, in coordinates counted from the panel's own corner.
 * The page tables then place those panels in page coordinates, using the delay picture twice and
 * the channel picture 16 times. The artwork table in artwork_table.cpp views these arrays through
 * spans, and ControlRect there fills in the sizes that controls leave empty. Many captions repeat
 * their control's coordinates, so the two have to be moved together.
 */
#pragma once
// The mixer page and its seven panel pictures.

#include "tools/make_bitmaps/artwork_common.h"

namespace art::layout {

// Delay 4028 (129 x 114), for delays A and B.
inline constexpr auto kDelayTexts = std::to_array<ArtText>({
    Below("On", 13, 16),
    Below("Cross", 13, 82),
    Above("Time", 45, 20),
    Above("Feedback", 89, 20),
    Above("Damp", 45, 76),
    Above("Emphasis", 89, 76),
});
// Same order and coordinates as the captions above. A change shows in both delays, because the
// page places this one picture at y 100 and y 230.
inline constexpr auto kDelayControls = std::to_array<ArtControl>({
    Toggle(13, 16),
    Toggle(13, 82),
    Knob(45, 20),
    Knob(89, 20),
    Knob(45, 76),
    Knob(89, 76),
});

// Routing 4029 (77 x 158): serial above, parallel below, each with its signal path drawn.
inline constexpr auto kRoutingTexts = std::to_array<ArtText>({
    LeftAt("Serial", 24, 31),
    Symbol("serial", 38, 54, 66, 22),
    Symbol("parallel", 38, 80, 66, 30),
    LeftAt("Parallel", 24, 119),
});
inline constexpr auto kRoutingControls = std::to_array<ArtControl>({Toggle(4, 28), Toggle(4, 116)});

// Drumkit 4030 (44 x 158): the drums' level and meter.
inline constexpr auto kDrumkitTexts = std::to_array<ArtText>({Above("Level", 10, 25)});
// A meter shows half of its 8-pixel bitmap, so it covers x 3 to 7; the 32-pixel slider then runs
// from 10 to 42 of the panel's 44.
inline constexpr auto kDrumkitControls = std::to_array<ArtControl>({
    Meter(3, 24),
    Slider(10, 25, IDB_SLIDER_LARGE_BACK, IDB_SLIDER_LARGE_THUMB),
});

// Master 205 (52 x 418).
inline constexpr auto kMasterTexts = std::to_array<ArtText>({
    Above("Output", 10, 20),
    RightAt("MIDI", 29, 60),
    Above("Effect A", 10, 93),
    Above("Effect B", 10, 149),
    Above("Panning", 10, 207),
    Above("Level", 18, 285),
    CentreAt("L", 5, 389),
    CentreAt("R", 13, 389),
});
// The 4-pixel meters have their centres at x 5 and 13, where the L and R texts are anchored, and
// end at y 284 + 102 = 386, just above those letters at 389.
inline constexpr auto kMasterControls = std::to_array<ArtControl>({
    Knob(10, 20),
    ValueBox(31, 61, 45, 70),
    Knob(10, 93),
    Knob(10, 149),
    Knob(10, 207),
    Slider(18, 285, IDB_SLIDER_LARGE_BACK, IDB_SLIDER_LARGE_THUMB),
    Meter(3, 284),
    Meter(11, 284),
});

// Drum 204 (148 x 144): the current drum definition and the name of its sample.
inline constexpr auto kDrumTexts = std::to_array<ArtText>({
    Above("Level", 10, 16, 26),
    LeftAt("Sample", 45, 2),
    Above("Panning", 54, 53),
    Above("Note", 104, 53),
    RightAt("Vel. Range", 117, 97),
    LeftAt("Drum", 45, 116),
});
inline constexpr auto kDrumControls = std::to_array<ArtControl>({
    Push(45, 129, IDB_PREVIOUS),
    Push(71, 129, IDB_NEXT),
    Push(97, 129, IDB_SELECT),
    Slider(10, 16, IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB),
    Knob(54, 53),
    Knob(104, 53),
    ValueBox(120, 98, 141, 107),
    ValueBox(127, 130, 141, 139),
    TextArea(45, 16, 143, 29),
});

// Timbre 206 (812 x 30): the 16 parts' timbre names in two staggered rows, each cell starting over its
// channel strip.
inline constexpr auto kTimbreControls = [] {
    std::array<ArtControl, 16> controls{};
    for (int part = 0; part < 16; ++part) {
        // A name is 92 wide but the strips are 48 apart, so neighbours would overlap in one row.
        // Alternating rows puts cells of a row 96 apart, which leaves 4 pixels between them. Part
        // 15 spans 720 to 812, exactly the panel's right edge.
        const int top = part % 2 == 0 ? 17 : 0;
        controls[part] = TextArea(48 * part, top, 48 * part + 92, top + 13);
    }
    return controls;
}();

// Channel 207 (44 x 418), one for each part.
inline constexpr auto kChannelTexts = std::to_array<ArtText>({
    Above("Input", 6, 20),
    RightAt("MIDI", 25, 60),
    Above("Effect A", 6, 93),
    Above("Effect B", 6, 149),
    Above("Panning", 6, 207),
    LeftAt("Mute", 2, 248),
    RightAt("Solo", 42, 248),
    Above("Level", 10, 285),
});
// The knob, slider and meter rows use the same y values as the master panel; both panels stand at
// y 100 on the page, so their controls line up.
inline constexpr auto kChannelControls = std::to_array<ArtControl>({
    Toggle(3, 260, IDB_MUTE_SOLO, IDB_MUTE_SOLO_CHECKED),
    Toggle(23, 260, IDB_MUTE_SOLO, IDB_MUTE_SOLO_CHECKED),
    Knob(6, 20),
    ValueBox(27, 61, 41, 70),
    Knob(6, 93),
    Knob(6, 149),
    Knob(6, 207),
    Slider(10, 285, IDB_SLIDER_LARGE_BACK, IDB_SLIDER_LARGE_THUMB),
    Meter(3, 284),
});

// The mixer page 4003 (982 x 692).
constexpr int ChannelLeft(int part) {
    // Parts count from 0: part 0 starts at 10, part 15 at 730. The step of 48 must equal that of
    // the timbre cells, whose panel also starts at x 10.
    return 10 + 48 * part;
}
// ArtText keeps only a pointer, so the numbers are string literals, which live as long as the
// program.
inline constexpr const char* kPartNumbers[16] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                 "9", "10", "11", "12", "13", "14", "15", "16"};
inline constexpr auto kMixerPageOwnTexts = [] {
    // Slots 0 to 15 hold the part numbers, 16 to 23 the rest. A slot left unfilled would keep a
    // null text, so the size must follow the entries.
    std::array<ArtText, 24> texts{};
    for (int part = 0; part < 16; ++part) {
        texts[part] =
            Title(kPartNumbers[part], ChannelLeft(part), 100, ChannelLeft(part) + 44, TextAlign::Centre);
    }
    texts[16] = Symbol("logo:MIXER", 165, 8, 310, 38);
    texts[17] = Title("DELAY A", 782, 100, 911);
    texts[18] = Title("DELAY B", 782, 230, 911);
    texts[19] = Title("ROUTING", 782, 360, 859);
    texts[20] = Title("KIT", 867, 360, 911, TextAlign::Centre);
    texts[21] = Title("MASTER", 919, 100, 971, TextAlign::Centre);
    texts[22] = Title("DRUM SOUND", 10, 534, 158);
    texts[23] = Heading("PART TIMBRES", 896, 63);
    return texts;
}();
inline constexpr auto kMixerPageTexts = Join(kPageSharedTexts, kMixerPageOwnTexts);
inline constexpr auto kMixerPageControls = kPageSharedControls;
inline constexpr auto kMixerPagePanels = [] {
    // Nine single placements come first, then the 16 strips from index 9.
    std::array<ArtPlacement, 9 + 16> panels{};
    panels[0] = {IDB_PANEL_TIMBRE, {10, 54, 812, 30}};
    panels[1] = {IDB_PANEL_DELAY, {782, 100, 129, 114}};
    panels[2] = {IDB_PANEL_DELAY, {782, 230, 129, 114}};
    panels[3] = {IDB_PANEL_ROUTING, {782, 360, 77, 158}};
    panels[4] = {IDB_PANEL_DRUMKIT, {867, 360, 44, 158}};
    panels[5] = {IDB_PANEL_MASTER, {919, 100, 52, 418}};
    panels[6] = {IDB_PANEL_DRUM, {10, 534, 148, 144}};
    panels[7] = kPerformancePlate;
    panels[8] = {0, {826, 54, 145, 30}}; // beside the timbre names, under the header
    for (int part = 0; part < 16; ++part) {
        panels[9 + part] = {IDB_PANEL_CHANNEL, {ChannelLeft(part), 100, 44, 418}};
    }
    return Join(kPageSharedPanels, panels);
}();

} // namespace art::layout
