#pragma once
// Bitmaps of known colours registered under test ids of the main program's resources, so tests can
// check what controls draw pixel by pixel.

#include "platform/base/types.h"

#include <functional>

// Registers a bitmap of that size whose pixel (x, y) has colour(x, y). The bytes live until the
// program ends; a later registration of the same id replaces the picture.
void RegisterTestBitmap(UINT nId, int nWidth, int nHeight, const std::function<COLORREF(int, int)>& colour);
void RegisterSolidBitmap(UINT nId, int nWidth, int nHeight, COLORREF colour);
