#pragma once
// The menu bar of a top-level window (CWnd::SetMenu) and the keys that open it.
//
// The bar is shown across the top of the window, over its client area: a window with a menu lays
// its children out below GetMenuBarHeight (the frame does so in its layout).

#include "platform/ui/menu.h"

class CWnd;
struct MSG;

// The height of the window's menu bar in pixels; 0 without one.
int GetMenuBarHeight(const CWnd* pWnd);

// Alt+letter (WM_SYSCHAR) opens the bar's pop-up with that mnemonic; F10 (WM_SYSKEYDOWN) opens the
// first one that is enabled. TRUE when the key opened a menu (the message is eaten). Only for keys
// that reach a window of the bar's own top-level window.
BOOL TranslateMenuBarKey(CWnd* pWnd, const MSG* pMsg);
