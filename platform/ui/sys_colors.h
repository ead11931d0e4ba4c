#pragma once
// System colours: fixed classic values, so pictures look the same on every desktop theme.

#include "platform/ui/gdi_constants.h"

class CBrush;

// 0 for an unknown index.
COLORREF GetSysColor(int nIndex);
// A solid brush of that colour, owned by the system (never deleted); null for an unknown index.
CBrush* GetSysColorBrush(int nIndex);
