#pragma once
// The framework's private window messages. The programs add their own from WM_APP + 0x400 on.

#include "platform/base/types.h"

constexpr UINT UWM_DRAW_IMAGES = WM_APP + 0x01;    // a dialog draws its images after the background
constexpr UINT UWM_SPLASH_SHOWN = WM_APP + 0x02;   // posted to the main window when the splash opens
constexpr UINT UWM_SPLASH_CLOSED = WM_APP + 0x03;  // posted to the main window when it has closed
constexpr UINT UWM_ADD_IDLE_CHILD = WM_APP + 0x04; // wParam = CIdleClient* of a control container
constexpr UINT UWM_REMOVE_IDLE_CHILD = WM_APP + 0x05;
constexpr UINT UWM_EDIT_RETURN = WM_APP + 0x06;
constexpr UINT UWM_EDIT_ESCAPE = WM_APP + 0x07;
constexpr UINT UWM_EDIT_DELETE = WM_APP + 0x08;

// Notifications of the window-less controls to their container's parent; wParam is the control
// address: container window id in the low word, control id in the high word.
constexpr UINT UWM_VALUE_CHANGED = WM_APP + 0x0B;   // sent; lParam = the new value
constexpr UINT UWM_VALUE_COMMITTED = WM_APP + 0x0C; // sent; lParam = the final value
constexpr UINT UWM_CHANGE_BEGIN = WM_APP + 0x0F;    // sent; lParam = the value before the change
constexpr UINT UWM_CHANGE_END = WM_APP + 0x10;      // sent; lParam = the value
constexpr UINT UWM_BUTTON_DOWN = WM_APP + 0x11;     // posted; lParam = column (low word), row (high word)
constexpr UINT UWM_BUTTON_CLICK = WM_APP + 0x12;    // posted; lParam = 0 push, new state toggle, 1 radio
constexpr UINT UWM_CONTROL_HOVER = WM_APP + 0x13;   // sent; lParam = 0

// The on-screen keyboard; wParam = its window id, lParam = a MIDI short message.
constexpr UINT UWM_KEYBOARD_NOTE_ON = WM_APP + 0x19;
constexpr UINT UWM_KEYBOARD_NOTE_OFF = WM_APP + 0x1A;
