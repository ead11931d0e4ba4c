#pragma once
// The timbre panel's menu (resource 209): eight groups of sixteen timbres, one command each
// (54000 + timbre index), and the cells of the timbre panel that open it, one per part.

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/ui/menu.h"
#include "ui/pages/mixer/mixer_bindings.h"

class CTimbreBank;

// The part whose timbre cell opened the menu last; -1 until a cell was clicked.
extern int g_nTimbreMenuPart;

// Cell i of the timbre panel (panel coordinates): even parts in the lower row, odd parts in the upper,
// so neighbouring cells overlap across but never in the same row.
CRect TimbreCellRect(int nPart);
// The first cell that holds the point, -1 for none (between the rows, or beside every cell).
int TimbreCellAt(int x, int y);

// "%3d" of the timbre number with every blank doubled (blanks are narrow in the menu font), then
// " - " and the name, its '&' doubled so that it shows and names no mnemonic.
CString TimbreMenuItemText(int nTimbre, const CString& name);

// Writes every item of the menu's 8 groups from the bank and makes the part's timbre the default.
// False when the menu has not the 8 x 16 items of resource 209.
bool FillTimbreMenu(HMENU hMenu, const CTimbreBank& timbres, int nDefaultTimbre);

// A timbre command: the part that opened the menu becomes current and takes the timbre. False, and
// nothing changed, while no cell was clicked (g_nTimbreMenuPart -1) or for an id outside the menu.
bool ApplyTimbreCommand(const tagMixerModel& model, UINT nCommand);
