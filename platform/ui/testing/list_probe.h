#pragma once
// What tests ask of the Qt side of the list-type controls: the state of a combo box's dropped list,
// which is Qt's own pop-up window, and whether a list paints.

class CBitmap;
class CWnd;

// True while a list box or list view paints nothing (WM_SETREDRAW FALSE).
bool IsListPaintingSuspended(CWnd* pWnd);

// The user picks item nIndex of a combo box's dropped list (with the keyboard, as Enter on it does);
// false when the list is not dropped or has no such item.
bool ChooseInDroppedList(CWnd* pCombo, int nIndex);
// The user closes the dropped list without a choice (Escape).
bool DismissDroppedList(CWnd* pCombo);
// True while the Qt pop-up of a combo box shows.
bool IsDroppedListVisible(CWnd* pCombo);
// A picture of the dropped list as it shows; false when it is not dropped.
bool CopyDroppedList(CWnd* pCombo, CBitmap& rBitmap);
