#pragma once
// a x b / c with a 64-bit intermediate product, rounded to the nearest integer, halves away from zero.
// Bar lengths, rescaling, quantisation, swing, buffer sizes and the grids all rely on this rounding.

#include <cstdint>

// Returns -1 when c is 0 or the result does not fit 32 bits, as callers expect of the classic helper.
int MulDiv(int a, int b, int c);
