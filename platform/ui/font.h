#pragma once
// CFont: a font description that draws with one of our installed faces. Sizes follow the fixed logical
// resolution of 96 pixels per inch, so a point size gives the same pixels on every screen. The faces
// the program names are substituted: "Tahoma" draws with DejaVu Sans Condensed (its texts must fit
// bitmap cells drawn for a narrow face), "MS Sans Serif", "MS Shell Dlg", "Arial" and unknown faces with
// DejaVu Sans, fixed-pitch faces with DejaVu Sans Mono, serif faces with DejaVu Serif.
//
// The Qt font behind a CFont is made when it is first drawn or measured, so CFont objects can be
// global and built before the application object exists.

#include "platform/base/cstring.h"
#include "platform/ui/gdi_objects.h"

struct CFontData;

class CFont : public CGdiObject {
public:
    CFont() : CGdiObject(EKind::Font) {}
    ~CFont() override;

    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename);
    // nPointSize in tenths of a point: 80 is 8 points, 11 pixels high at 96 pixels per inch. The
    // context is accepted for the classic signature and not needed.
    BOOL CreatePointFont(int nPointSize, const char* lpszFaceName, CDC* pDC = nullptr);
    // lfHeight in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
    BOOL CreateStockObject(int nIndex); // the stock fonts: DEFAULT_GUI_FONT, ANSI_VAR_FONT, ...

    // The description as created (face as given, not as substituted).
    int GetLogFont(LOGFONT* pLogFont) const;
    const void* GetSafeHandle() const override { return m_data.get(); }
    BOOL DeleteObject() override;

    const std::shared_ptr<const CFontData>& GetData() const { return m_data; }

private:
    std::shared_ptr<const CFontData> m_data;
};

// Character height of a point size, as the font records store it: -(points x resolution / 72), rounded
// to nearest (10 points give -13 at the fixed logical resolution of 96 pixels per inch).
int PointsToLogicalHeight(int nPoints, int nPixelsPerInch = kLogicalDpi);

// Replaces or adds a face substitution: faceName (case-insensitive) draws with family, condensed or not.
void SetFontSubstitute(const char* faceName, const char* family, bool condensed);
