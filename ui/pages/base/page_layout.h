#pragma once
// Where the controls every page shares sit on the page (page coordinates; a point is a top-left corner,
// the size coming from the control's bitmap), and the on-screen keyboard's key rectangles. The artwork
// generator draws the page pictures around the same places (tests check the two agree).

#include "framework/controls/keyboard_ctrl.h"
#include "platform/base/geometry.h"

constexpr int kPageWidth = 982;
constexpr int kPageHeight = 692;

constexpr CPoint kDisplayPosition{330, 20};
constexpr int kDisplayRows = 2;
constexpr int kDisplayColumns = 24;
constexpr CPoint kIndicatorPosition{836, 27};
constexpr CPoint kKeyboardPosition{252, 579};
constexpr int kKeyboardOctaves = 5; // and a top C: 61 keys, 720 x 112 pixels
constexpr CPoint kDrumPadsPosition{251, 534};
constexpr CRect kCommandPanelRect{485, 15, 827, 40};
constexpr CRect kStatusPanelRect{924, 15, 966, 40};
constexpr CRect kWheelsPanelRect{183, 602, 227, 666};

// The page's refresh timer: voice indicator, transport lamps and the pages' own meters.
constexpr UINT_PTR kPageTimerId = 1;
constexpr UINT kPageTimerPeriod = 20;

// One octave of the keyboard skin: key areas C..B, the released top C and black key, the pressed white
// keys C..B, the pressed top C and black key.
inline constexpr tagKeyboardLayout kPageKeyboardLayout = {
    {{0, 0, 20, 112},
     {12, 0, 24, 72},
     {20, 0, 40, 112},
     {34, 0, 46, 72},
     {40, 0, 60, 112},
     {60, 0, 80, 112},
     {72, 0, 84, 72},
     {80, 0, 100, 112},
     {93, 0, 105, 72},
     {100, 0, 120, 112},
     {114, 0, 126, 72},
     {120, 0, 140, 112}},
    {140, 0, 160, 112},
    {160, 0, 180, 72},
    {{0, 112, 20, 224},
     {20, 112, 40, 224},
     {40, 112, 60, 224},
     {60, 112, 80, 224},
     {80, 112, 100, 224},
     {100, 112, 120, 224},
     {120, 112, 140, 224}},
    {140, 112, 160, 224},
    {160, 112, 180, 184},
};
