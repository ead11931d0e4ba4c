#pragma once
// The framework defaults a window-less control takes when its creator passes -1 for a bitmap id or a
// rectangle. The application and the panels set them before they create controls.

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"

// A font description by face, size in points and style.
struct CFontInfo {
    CString strFace;
    int nSize = 0;
    int bBold = 0;
    int bItalic = 0;
    int bUnderline = 0;
};

// The font of every control; the first control constructed fills it with "Tahoma", 7 points, regular.
extern CFontInfo g_fiDefaultFont;

extern int g_nDefValueBack;
extern int g_nDefKnobBack;
extern int g_nDefKnobStrip;
extern CPoint g_ptDefKnobOffset;
extern CRect g_rcDefKnobText;
extern int g_nDefStripBitmap;
extern int g_nDefStripFrames;
extern int g_nDefSliderBack;
extern int g_nDefSliderThumb;
extern CRect g_rcDefSliderTrack;
extern CRect g_rcDefSliderText;
extern int g_nDefButtonNormal;
extern int g_nDefButtonPressed;
extern int g_nDefButtonChecked;
extern int g_nDefButtonColumns;
extern int g_nDefButtonRows;
extern int g_nDefMeterBitmap;
extern int g_nDefMeterSegment;
extern int g_nDefLampBitmap;
extern int g_nDefDigitsBitmap;

// -1 picks the default; any other id stands.
inline int DefaultIfMinusOne(int nValue, int nDefault) {
    return nValue == -1 ? nDefault : nValue;
}
