#pragma once
// Building blocks of the artwork table's rows: the controls at the places the Parts give them, and the
// captions placed by one set of rules, so every panel reads alike:
// - a knob's or a slider's caption stands centred above it, its top line 14 pixels above the control;
// - a switch's caption stands under it, or beside it where the panel leaves room only there;
// - the knobs of a modulation group carry their source selectors instead of captions, and one group
//   label between rules runs over the selectors, just under the knob row above.

#include "resources/bitmaps.h"
#include "tools/make_bitmaps/artwork_table.h"

#include <array>
#include <cstddef>

namespace art::layout {

constexpr int kKnobSide = 32;
constexpr int kSwitchSide = 16;
constexpr int kCaptionRise = 14; // a caption's top line above its control
constexpr int kCaptionDrop = 1;  // a switch's caption's top line below the switch
constexpr int kTitleHeight = 16; // a module's title band on a page
constexpr int kGroupRise = 9;    // a group label's top line above the selectors it spans

// Controls.
constexpr ArtControl Knob(int x, int y) {
    return {ControlKind::Knob, {x, y, 0, 0}, IDB_KNOB_BACK};
}
constexpr ArtControl Toggle(int x, int y, int normal = IDB_TOGGLE, int checked = IDB_TOGGLE_CHECKED) {
    return {ControlKind::Toggle, {x, y, 0, 0}, normal, checked};
}
constexpr ArtControl Push(int x, int y, int normal) {
    return {ControlKind::Push, {x, y, 0, 0}, normal};
}
constexpr ArtControl Slider(int x, int y, int back, int thumb) {
    return {ControlKind::Slider, {x, y, 0, 0}, back, thumb};
}
constexpr ArtControl Wheel(int x, int y) {
    return {ControlKind::Strip, {x, y, 0, 0}, IDB_WHEEL_STRIP, kWheelFrames};
}
constexpr ArtControl Meter(int x, int y) {
    return {ControlKind::Meter, {x, y, 0, 0}, IDB_METER};
}
constexpr ArtControl Lamp(int x, int y, int bitmap) {
    return {ControlKind::Lamp, {x, y, 0, 0}, bitmap};
}
constexpr ArtControl Digits(int x, int y, int count) {
    return {ControlKind::Digits, {x, y, 0, 0}, IDB_DIGITS, count};
}
constexpr ArtControl Selector(int x, int y) {
    return {
        ControlKind::Selector, {x, y, kModulationLabelWidth, kModulationLabelHeight}, IDB_MODULATION_LABELS};
}
// The Parts give these as (left, top, right, bottom).
constexpr ArtControl ValueBox(int left, int top, int right, int bottom) {
    return {ControlKind::ValueBox, {left, top, right - left, bottom - top}};
}
constexpr ArtControl TextArea(int left, int top, int right, int bottom) {
    return {ControlKind::TextArea, {left, top, right - left, bottom - top}};
}
constexpr ArtControl Window(int left, int top, int right, int bottom, int bitmap = 0) {
    return {ControlKind::Window, {left, top, right - left, bottom - top}, bitmap};
}

// Texts. (x, y) is the control's top-left corner unless said otherwise.
constexpr ArtText Above(const char* text, int x, int y, int width = kKnobSide) {
    return {text, x + width / 2, y - kCaptionRise};
}
constexpr ArtText Below(const char* text, int x, int y, int width = kSwitchSide, int height = kSwitchSide) {
    return {text, x + width / 2, y + height + kCaptionDrop};
}
// Flush left (or right) at x, with its top line at y.
constexpr ArtText LeftAt(const char* text, int x, int y) {
    return {text, x, y, TextStyle::Caption, TextAlign::Left};
}
constexpr ArtText RightAt(const char* text, int x, int y) {
    return {text, x, y, TextStyle::Caption, TextAlign::Right};
}
constexpr ArtText CentreAt(const char* text, int x, int y) {
    return {text, x, y, TextStyle::Caption, TextAlign::Centre};
}
constexpr ArtText Heading(const char* text, int x, int y, TextAlign align = TextAlign::Centre) {
    return {text, x, y, TextStyle::Heading, align};
}
// A group label over the selectors from left to right whose top is at selectorTop.
constexpr ArtText Group(const char* text, int left, int right, int selectorTop) {
    return {text, left, selectorTop - kGroupRise, TextStyle::Group, TextAlign::Centre, right - left, 0};
}
// A module's title band over the panel (left, top, right) it names.
constexpr ArtText Title(const char* text, int left, int panelTop, int right,
                        TextAlign align = TextAlign::Left) {
    return {text, left, panelTop - kTitleHeight, TextStyle::Title, align, right - left, kTitleHeight};
}
constexpr ArtText Symbol(const char* name, int centreX, int top, int width, int height) {
    return {name, centreX, top, TextStyle::Symbol, TextAlign::Centre, width, height};
}

// Joins lists of one kind into one array, so pages can share the parts every page shows.
template <typename T, std::size_t A, std::size_t B>
constexpr std::array<T, A + B> Join(const std::array<T, A>& a, const std::array<T, B>& b) {
    std::array<T, A + B> joined{};
    for (std::size_t i = 0; i < A; ++i) {
        joined[i] = a[i];
    }
    for (std::size_t i = 0; i < B; ++i) {
        joined[A + i] = b[i];
    }
    return joined;
}

} // namespace art::layout
