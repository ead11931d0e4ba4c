/*
 * Makes fonts from a size in points, converted with the screen's vertical resolution, and keeps
 * two shared dialog fonts. Both constructors work through Create, and the one behind the shared
 * fonts tries a second face when the first fails.
 */
#include "framework/graphics/font_ex.h"

#include "platform/ui/dc.h"

namespace {

constexpr int kDialogFontPoints = 8;

} // namespace

CFontEx::CFontEx(bool bBold, bool bItalic, bool bUnderline) {
    if (!Create("Tahoma", kDialogFontPoints, bBold, bItalic, bUnderline, 0)) {
        Create("MS Sans Serif", kDialogFontPoints, bBold, bItalic, bUnderline, 0);
    }
}

CFontEx::CFontEx(const char* pszFace, int nPoints, bool bBold, bool bItalic, bool bUnderline,
                 int nEscapement) {
    Create(pszFace, nPoints, bBold, bItalic, bUnderline, nEscapement);
}

// A null face is refused before DeleteObject, so the old font survives it; any later failure
// leaves the object without a font.
bool CFontEx::Create(const char* pszFace, int nPoints, bool bBold, bool bItalic, bool bUnderline,
                     int nEscapement) {
    if (pszFace == nullptr) {
        return false;
    }
    DeleteObject();
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    const int nHeight = PointsToLogicalHeight(nPoints, screen.GetDeviceCaps(LOGPIXELSY));
    return CreateFont(nHeight, 0, nEscapement, nEscapement, bBold ? FW_BOLD : FW_NORMAL, bItalic ? 1 : 0,
                      bUnderline ? 1 : 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, pszFace) != FALSE;
}

// Made on the first call and kept until the program ends. Callers share this one object, so
// creating it anew or deleting it would affect them all.
CFontEx& GetDialogFont() {
    static CFontEx font(false, false, false);
    return font;
}

CFontEx& GetBoldDialogFont() {
    static CFontEx font(true, false, false);
    return font;
}
