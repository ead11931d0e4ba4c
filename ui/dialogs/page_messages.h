#pragma once
// Messages the dialogs post to the page view shown.

#include "platform/base/types.h"

// The drumkit was edited: the page shows its pads and drums again.
constexpr UINT UWM_DRUMKIT_CHANGED = WM_APP + 0x410;
