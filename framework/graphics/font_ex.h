#pragma once
// CFontEx: fonts made by face, size in points and style, so every font of the program has the same
// physical size on any screen. Two global instances are the dialogs' fonts.

#include "platform/ui/font.h"

class CFontEx : public CFont {
public:
    CFontEx() = default;
    // "Tahoma" at 8 points, or "MS Sans Serif" at 8 points when that cannot be made.
    CFontEx(bool bBold, bool bItalic, bool bUnderline);
    // Create with these values; the object stays without a font when that fails.
    CFontEx(const char* pszFace, int nPoints, bool bBold, bool bItalic, bool bUnderline, int nEscapement);

    // nEscapement in tenths of a degree (also the orientation); false when the font cannot be made.
    bool Create(const char* pszFace, int nPoints, bool bBold, bool bItalic, bool bUnderline, int nEscapement);
};

// The framework's dialog fonts: regular and bold.
CFontEx& GetDialogFont();
CFontEx& GetBoldDialogFont();
