#pragma once
// CDC: a device context. It holds drawing state (selected pen, brush, font and bitmap, colours,
// background and mapping modes, origins, current position, clip region) and draws into a surface: the
// backing image of a window (paint and client contexts, paint_dc.h) or the bitmap selected into a
// memory context (CreateCompatibleDC). Every operation is clipped to the context's system region
// (a paint context's update region) and to its own clip region; blits are clipped the same way.
//
// Coordinates are logical: device = logical - window origin + viewport origin. Rectangles have
// exclusive right and bottom edges. A context without a surface (a memory context with no bitmap
// selected) accepts every call and draws nothing.

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/ui/gdi_constants.h"

#include <memory>

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPalette;
class CPen;
class CRgn;
struct CSurface;

class CDC : public CObject {
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context; pDC may be null. It starts with a 1 x 1 stock bitmap selected.
    BOOL CreateCompatibleDC(CDC* pDC);
    // Detaches the context from its surface; the state is reset.
    BOOL DeleteDC();
    // True while the context has a surface to draw on.
    bool HasSurface() const;

    // --- Selection: each returns the object selected before (a stock object at first). ---
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap); // memory contexts only; null for other contexts
    int SelectObject(CRgn* pRgn);            // as SelectClipRgn
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // --- Attributes ---
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode); // OPAQUE (the default) or TRANSPARENT
    int GetBkMode() const;
    UINT SetTextAlign(UINT nFlags); // TA_LEFT/TA_CENTER/TA_RIGHT with TA_TOP/TA_BOTTOM/TA_BASELINE
    UINT GetTextAlign() const;
    int SetROP2(int nDrawMode); // pens: R2_COPYPEN (default), R2_NOT, R2_XORPEN, ...
    int GetROP2() const;
    int SetStretchBltMode(int nStretchMode);
    int GetStretchBltMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint GetBrushOrg() const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    // LOGPIXELSX/Y answer 96; HORZRES/VERTRES the surface size; BITSPIXEL 32.
    int GetDeviceCaps(int nIndex) const;

    // Pushes the whole state; returns its level (> 0). RestoreDC(-1) pops the last one.
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    // --- Clipping (rectangles in logical coordinates; results NULLREGION, SIMPLEREGION or
    // COMPLEXREGION for the clip that now applies, RGN_ERROR on failure) ---
    int SelectClipRgn(CRgn* pRgn); // null removes the context's own clip (the system region stays)
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int OffsetClipRgn(int x, int y);
    // The smallest rectangle around what can be drawn now, in logical coordinates.
    int GetClipBox(LPRECT lpRect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT lpRect) const;

    // --- Lines and shapes (pen outline, brush interior; a 1-pixel line leaves out its end point) ---
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);

    // --- Fills ---
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    // Fills with the colour and, as the classic call does, leaves it as the background colour.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // Top and left edges in clrTopLeft, right and bottom in clrBottomRight, one pixel wide.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // A dotted frame drawn by inverting every other pixel; drawing it twice removes it.
    void DrawFocusRect(LPCRECT lpRect);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    COLORREF GetPixel(int x, int y) const; // CLR_INVALID outside the surface or the clip
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    // --- Block transfers (any ternary raster operation; the brush is the pattern) ---
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    // Negative widths or heights mirror. COLORONCOLOR (default) picks the nearest pixel, HALFTONE smooths.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    // A copy (stretched when the sizes differ) that leaves out every source pixel of crTransparent.
    BOOL TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                        int nSrcHeight, UINT crTransparent);

    // --- Text (UTF-8; the selected font, text colour, background colour and mode, alignment) ---
    BOOL TextOut(int x, int y, const CString& str);
    BOOL TextOut(int x, int y, const char* lpszString, int nCount);
    // ETO_OPAQUE fills the rectangle with the background colour first; ETO_CLIPPED clips to it.
    // lpDxWidths, when given, sets the advance of each character (one entry per character).
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                    const int* lpDxWidths = nullptr);
    // Formats with the DT_ flags: alignment, single line or word-broken lines, '&' prefixes,
    // end ellipsis, DT_CALCRECT (measures and sets the rectangle's right and bottom, draws nothing),
    // DT_NOCLIP. Returns the height of the text.
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    int DrawText(const char* lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(const CString& str) const;
    CSize GetTextExtent(const char* lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
    BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const;

    // The surface this context draws on (null when none); used by the window layer and by blits.
    std::shared_ptr<CSurface> GetSurface() const;

    struct CState;
    struct CImpl;

protected:
    // Window contexts: attach to a window's surface with an optional system clip (device
    // coordinates; null = the whole surface).
    void AttachSurface(std::shared_ptr<CSurface> surface, const CRgn* pSystemClip);

private:
    std::unique_ptr<CImpl> m_impl;
};
