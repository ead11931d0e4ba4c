#pragma once
// The window-handle table: every window of the program has an HWND here, an integer that names a slot
// and that slot's generation, so a handle of a destroyed window never matches the window that reuses
// its slot.
//
// The user-interface layer registers each window with a pointer of its own (its window object) and
// unregisters it when the window is destroyed; this table knows nothing of what the pointer is.
// Registering and unregistering take the table's lock and may run on any thread; IsWindow and
// GetWindowTarget take no lock, so any thread may ask. A target pointer is only safe to use on the
// thread that destroys windows (the user-interface thread).

#include "platform/base/types.h"

// How many windows may exist at once.
constexpr unsigned kMaxWindows = 16384;

// A new handle for target (which may be null); kNoWindow when the table is full.
HWND RegisterWindow(void* target);
// False when the handle is not a live window.
bool UnregisterWindow(HWND hWnd);
// True only for a handle that is registered now; any value may be asked, kNoWindow included.
bool IsWindow(HWND hWnd);
// The pointer the window was registered with; null for a handle that is not live.
void* GetWindowTarget(HWND hWnd);
