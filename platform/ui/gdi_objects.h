#pragma once
// The drawing objects a device context selects: pens, brushes, clip regions and palettes (fonts and
// bitmaps have their own headers). Each object owns a shared description; a context that selects it
// keeps that description alive, so deleting a selected object never leaves a dangling pointer.

#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/ui/gdi_constants.h"

#include <memory>
#include <vector>

class CBitmap;
class CDC;
struct CPenData;
struct CBrushData;
struct CRgnData;

// Base of the drawing objects. The objects cannot be copied, as their handles could not.
class CGdiObject : public CObject {
public:
    enum class EKind { Pen, Brush, Font, Bitmap, Region, Palette };

    explicit CGdiObject(EKind kind) : m_kind(kind) {}
    ~CGdiObject() override = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    EKind GetKind() const { return m_kind; }
    // Identity of the drawing object, or null while none was created.
    virtual const void* GetSafeHandle() const = 0;
    // Drops this object's description; contexts that selected it keep drawing with their copy.
    virtual BOOL DeleteObject() = 0;

private:
    EKind m_kind;
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(EKind::Pen) {}
    // Throws CResourceException when the pen cannot be made.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    ~CPen() override;

    // PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME; width 0 means 1.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreateStockObject(int nIndex); // WHITE_PEN, BLACK_PEN, NULL_PEN
    const void* GetSafeHandle() const override { return m_data.get(); }
    BOOL DeleteObject() override;

    const std::shared_ptr<const CPenData>& GetData() const { return m_data; }

private:
    std::shared_ptr<const CPenData> m_data;
};

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(EKind::Brush) {}
    // A solid brush; throws CResourceException when it cannot be made.
    explicit CBrush(COLORREF crColor);
    ~CBrush() override;

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor); // HS_* lines on a transparent ground
    BOOL CreatePatternBrush(CBitmap* pBitmap);           // the bitmap tiled from the device origin
    BOOL CreateSysColorBrush(int nIndex);
    BOOL CreateStockObject(int nIndex); // the stock brushes, NULL_BRUSH included
    const void* GetSafeHandle() const override { return m_data.get(); }
    BOOL DeleteObject() override;

    const std::shared_ptr<const CBrushData>& GetData() const { return m_data; }

private:
    std::shared_ptr<const CBrushData> m_data;
};

// A set of pixels made of rectangles (clip and update regions).
class CRgn : public CGdiObject {
public:
    CRgn() : CGdiObject(EKind::Region) {}
    ~CRgn() override;

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    // This region becomes a combined with b (b unused for RGN_COPY); returns the kind of the result
    // (NULLREGION, SIMPLEREGION, COMPLEXREGION) or RGN_ERROR.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    int OffsetRgn(int x, int y);
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const;
    int GetRgnBox(LPRECT lpRect) const;
    BOOL EqualRgn(const CRgn* pRgn) const;
    const void* GetSafeHandle() const override { return m_data.get(); }
    BOOL DeleteObject() override;

    // The region's rectangles (empty region: none).
    std::vector<CRect> GetRects() const;
    const std::shared_ptr<CRgnData>& GetData() const { return m_data; }
    // Made by the window layer from an update region.
    void SetData(std::shared_ptr<CRgnData> data) { m_data = std::move(data); }

private:
    std::shared_ptr<CRgnData> m_data;
};

// Colour tables of bitmaps. Every surface is true colour, so a palette only keeps its entries;
// selecting and realising it changes nothing on the screen.
class CPalette : public CGdiObject {
public:
    CPalette() : CGdiObject(EKind::Palette) {}
    ~CPalette() override;

    BOOL CreatePalette(const PALETTEENTRY* pEntries, int nCount);
    BOOL CreateHalftonePalette(CDC* pDC);
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpEntries) const;
    const void* GetSafeHandle() const override { return m_created ? this : nullptr; }
    BOOL DeleteObject() override;

private:
    bool m_created = false;
    std::vector<PALETTEENTRY> m_entries;
};

// The process-wide stock objects (never deleted); null for an unknown index.
CGdiObject* GetStockGdiObject(int nIndex);
