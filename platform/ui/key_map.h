#pragma once
// Between Qt keys and virtual-key codes (a US keyboard layout for the symbol keys).

#include "platform/base/types.h"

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
