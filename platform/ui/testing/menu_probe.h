#pragma once
// What tests do with open menus: choose an item as the keyboard does (highlight, then Enter), and look
// at the open pop-up: its picture and the rectangles of its items.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CBitmap;

// Highlights the item with command id nID in the innermost open pop-up and presses Enter on it; false
// when no pop-up is open or it has no such enabled item.
bool ChooseOpenMenuItem(UINT nID);
// Highlights the item at a position of the innermost open pop-up, as the keyboard does (without
// choosing it); false when there is none.
bool HighlightOpenMenuItem(int nPos);
// What the innermost open pop-up shows (frame included); false when none is open.
bool CopyOpenPopupMenu(CBitmap& rBitmap);
// The rectangle of the item at a position of the innermost open pop-up, in the pop-up's own
// coordinates (as CopyOpenPopupMenu's picture has them); empty when there is none.
CRect GetOpenMenuItemRect(int nPos);
