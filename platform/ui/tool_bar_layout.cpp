#include "platform/ui/tool_bar_layout.h"

#include <algorithm>

namespace {

constexpr int kOneRowWidth = 32767;

// The latest place before the overflowing button (down to the previous row's end) where its row may
// end: a plain separator (the overflowing button itself counts), else the nearest visible button
// before it that is no embedded control's place. -1 for none.
int FindRowEnd(std::span<const tagToolButton> buttons, int nOverflow) {
    for (int i = nOverflow; i >= 0 && !buttons[i].EndsRow(); --i) {
        if (!buttons[i].IsHidden() && buttons[i].IsPlainSeparator())
            return i;
    }
    for (int i = nOverflow - 1; i >= 0 && !buttons[i].EndsRow(); --i) {
        if (buttons[i].IsHidden() || (buttons[i].IsSeparator() && !buttons[i].IsPlainSeparator()))
            continue;
        return i;
    }
    return -1;
}

// The smallest width in [nLow, nHigh] that passes, by halving; nHigh when none below it does.
template <class Passes> int SmallestPassingWidth(int nLow, int nHigh, Passes&& passes) {
    while (nLow < nHigh) {
        const int nMid = nLow + (nHigh - nLow) / 2;
        if (passes(nMid))
            nHigh = nMid;
        else
            nLow = nMid + 1;
    }
    return nHigh;
}

} // namespace

int WrapButtons(std::span<tagToolButton> buttons, int nWidth, const ToolButtonSizeFn& sizeOf) {
    const int count = static_cast<int>(buttons.size());
    int rows = 1;
    int rowWidth = 0;
    for (int i = 0; i < count; ++i) {
        buttons[i].fsState &= ~TBSTATE_WRAP;
        if (buttons[i].IsHidden())
            continue;
        rowWidth += sizeOf(i).cx;
        if (rowWidth <= nWidth)
            continue;
        const int end = FindRowEnd(buttons, i);
        if (end < 0)
            continue; // nowhere to break: the row stays too wide
        buttons[end].fsState |= TBSTATE_WRAP;
        ++rows;
        rowWidth = 0;
        i = end; // counting starts again after the row's end
    }
    return rows;
}

CSize CalcButtonsSize(std::span<const tagToolButton> buttons, const ToolButtonSizeFn& sizeOf) {
    const int count = static_cast<int>(buttons.size());
    int widest = 0;
    int height = 0;
    int rowWidth = 0;
    int rowHeight = 0;
    bool rowOpen = false;
    for (int i = 0; i < count; ++i) {
        if (buttons[i].IsHidden())
            continue;
        const CSize size = sizeOf(i);
        rowOpen = true;
        rowWidth += size.cx;
        const bool endingSeparator = buttons[i].EndsRow() && buttons[i].IsSeparator();
        if (!endingSeparator)
            rowHeight = std::max<int>(rowHeight, size.cy);
        if (!buttons[i].EndsRow())
            continue;
        widest = std::max(widest, rowWidth);
        height += rowHeight + (endingSeparator ? size.cy : 0);
        rowWidth = 0;
        rowHeight = 0;
        rowOpen = false;
    }
    if (rowOpen) {
        widest = std::max(widest, rowWidth);
        height += rowHeight;
    }
    return CSize(widest, height);
}

CSize FitButtons(std::span<tagToolButton> buttons, int nLength, bool bVertical,
                 const ToolButtonSizeFn& sizeOf) {
    if (!bVertical) {
        const int target = WrapButtons(buttons, nLength, sizeOf);
        const int width = SmallestPassingWidth(0, std::max(nLength, 0), [&](int nWidth) {
            return WrapButtons(buttons, nWidth, sizeOf) <= target;
        });
        WrapButtons(buttons, width, sizeOf);
        WrapButtons(buttons, CalcButtonsSize(buttons, sizeOf).cx, sizeOf);
        return CalcButtonsSize(buttons, sizeOf);
    }
    WrapButtons(buttons, 0, sizeOf);
    const int narrowest = CalcButtonsSize(buttons, sizeOf).cx;
    WrapButtons(buttons, kOneRowWidth, sizeOf);
    const int widest = std::max<int>(narrowest, CalcButtonsSize(buttons, sizeOf).cx);
    const int width = SmallestPassingWidth(narrowest, widest, [&](int nWidth) {
        WrapButtons(buttons, nWidth, sizeOf);
        return CalcButtonsSize(buttons, sizeOf).cy <= nLength;
    });
    WrapButtons(buttons, width, sizeOf);
    return CalcButtonsSize(buttons, sizeOf);
}
