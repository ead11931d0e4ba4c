#pragma once
// Model floats as the whole numbers the page controls show (a level of 0..1 as 0..1000, a semitone
// of 0.12 as 12): the product with the scale, truncated toward zero, where a product that lies within
// rounding error of the next whole number away from zero counts as that number. A float cannot hold
// most of the values a control writes (0.29 is 0.2899999...), so plain truncation would show a
// control one step lower after every refresh, and the next touch would write that lower value back.

int ScaledControlValue(float fValue, int nScale);
