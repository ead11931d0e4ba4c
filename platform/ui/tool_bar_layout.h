#pragma once
// How a toolbar's buttons fall into rows. The buttons are a plain array; the functions mark the button
// that ends each row (TBSTATE_WRAP) and measure the block the rows make. Every button may have its own
// size, which the caller's size function tells by index (it reads the same array, so a separator that
// ends a row can answer differently from one inside a row). No window is involved: the toolbar runs
// these on its own buttons, and tests run them on tables.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

#include <functional>
#include <span>

// Button styles.
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;

// Button states.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20; // the button ends its row

// One toolbar item: a button with its command and image, or a separator. A separator with a command id
// is a place for an embedded control: the rows never end there.
struct tagToolButton {
    UINT nID = 0;
    int nImage = -1;
    BYTE fsStyle = TBSTYLE_BUTTON;
    BYTE fsState = TBSTATE_ENABLED;

    bool IsSeparator() const { return (fsStyle & TBSTYLE_SEP) != 0; }
    bool IsHidden() const { return (fsState & TBSTATE_HIDDEN) != 0; }
    bool EndsRow() const { return (fsState & TBSTATE_WRAP) != 0; }
    // A separator without a command id: a plain gap.
    bool IsPlainSeparator() const { return IsSeparator() && nID == 0; }
};

// The size of the button at an index of the array being laid out.
using ToolButtonSizeFn = std::function<CSize(int nIndex)>;

// Breaks the buttons into rows no wider than nWidth where it can: a row that grows too wide ends at
// the last plain separator before the button that overflowed (that button included), else at the
// button before it that is no embedded control's place; with neither, the row stays too wide. Hidden
// buttons take no room. Returns the number of rows.
int WrapButtons(std::span<tagToolButton> buttons, int nWidth, const ToolButtonSizeFn& sizeOf);

// The block the marked rows make: the widest row, and the rows' heights added up (a row is as high as
// its tallest button; a separator that ends a row adds its own height below it).
CSize CalcButtonsSize(std::span<const tagToolButton> buttons, const ToolButtonSizeFn& sizeOf);

// Wraps the buttons to fit a length. Horizontal: as many rows as the length gives, each as narrow as
// that row count allows. Vertical: the narrowest block whose height is the length, or, when no width
// gives exactly that height, the narrowest one that is not higher. Both searches halve whole pixel
// widths, so they end even when no width matches. Returns the block's size.
CSize FitButtons(std::span<tagToolButton> buttons, int nLength, bool bVertical,
                 const ToolButtonSizeFn& sizeOf);
