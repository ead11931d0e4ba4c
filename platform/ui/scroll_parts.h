#pragma once
// What the scrolling parts of the controls share: the raised arrow button of the classic scroll bar
// (the edit's arrow pair, the scroll-bar control) and the timing of a held button's repeats. Only
// platform/ui sources include this header.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CDC;

// A held arrow or page part repeats after this long, then at this period.
constexpr UINT kScrollFirstRepeat = 400;
constexpr UINT kScrollRepeatPeriod = 50;

enum class EArrowDirection { Up, Down, Left, Right };

// A raised button with an arrow triangle of that many rows (1, 3, 5... pixels wide), pushed in while
// pressed; the arrow is grey when disabled.
void DrawScrollArrowButton(CDC& dc, const CRect& rect, int rows, EArrowDirection direction, bool pressed,
                           bool enabled);
