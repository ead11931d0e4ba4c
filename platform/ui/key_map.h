#pragma once
// Between Qt keys and virtual-key codes (a US keyboard layout for the symbol keys), and between client
// mouse messages and Qt mouse events.

#include "platform/base/types.h"

#include <QEvent>
#include <QString>
#include <Qt>

// 0 for a key that has no virtual key.
UINT VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key for a virtual key; keypad keys also set Qt::KeypadModifier in keypad.
int QtKeyFromVirtualKey(UINT vk, bool& keypad);
// Keys the classic layer flags as extended (bit 24 of the key messages).
bool IsExtendedKey(UINT vk, bool keypad);
// What the key types on its own (digits, letters in lower or upper case, space, Enter, ...).
QString DefaultKeyText(UINT vk, bool shift);
// The Qt event type and button of a client mouse message (WM_MOUSEMOVE, WM_xBUTTONDOWN/UP/DBLCLK);
// false for other messages.
bool QtMouseEventOf(UINT message, QEvent::Type& type, Qt::MouseButton& button);
