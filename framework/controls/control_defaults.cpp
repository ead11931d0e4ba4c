/*
 * Defines the shared defaults as plain globals: ids start at 0 and rectangles empty.
 * DefaultIfMinusOne returns a copy, so changing a default later does not alter numbers already
 * taken.
 */
#include "framework/controls/control_defaults.h"

CFontInfo g_fiDefaultFont;

int g_nDefValueBack = 0;
int g_nDefKnobBack = 0;
int g_nDefKnobStrip = 0;
CPoint g_ptDefKnobOffset(0, 0);
CRect g_rcDefKnobText(0, 0, 0, 0);
int g_nDefStripBitmap = 0;
int g_nDefStripFrames = 0;
int g_nDefSliderBack = 0;
int g_nDefSliderThumb = 0;
CRect g_rcDefSliderTrack(0, 0, 0, 0);
CRect g_rcDefSliderText(0, 0, 0, 0);
int g_nDefButtonNormal = 0;
int g_nDefButtonPressed = 0;
int g_nDefButtonChecked = 0;
// Starts at 1, as the rows do, making the default grid a single cell.
int g_nDefButtonColumns = 1;
int g_nDefButtonRows = 1;
int g_nDefMeterBitmap = 0;
int g_nDefMeterSegment = 0;
int g_nDefLampBitmap = 0;
int g_nDefDigitsBitmap = 0;
