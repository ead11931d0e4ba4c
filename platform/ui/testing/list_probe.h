#pragma once
// What tests ask of the Qt side of the list-type controls.

class CWnd;

// True while a list box or list view paints nothing (WM_SETREDRAW FALSE).
bool IsListPaintingSuspended(CWnd* pWnd);
