/*
 * Builds the descriptions behind pens, brushes, regions and palettes, and the table of stock
 * objects. Pens and brushes are replaced rather than edited: a create call checks its arguments,
 * fills a fresh description and only then swaps it in, so a failed call leaves the old one in
 * place. Regions differ, since their setters and combiners change the shared description itself.
 * Palettes hold their entries directly, with a flag that tells whether one was created. Stock
 * objects go through the same create calls, one index each.
 */
#include "platform/ui/gdi_objects.h"

#include "platform/base/exceptions.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/sys_colors.h"

#include <cstring>

QImage MakeSurfaceImage(int width, int height) {
    // A negative size counts as 0, which gives a null QImage; filling that does nothing, and
    // CreatePatternBrush refuses such an image.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    return image;
}

// An L-shaped region takes more than one rectangle, so it is COMPLEXREGION even though it is in
// one piece.
int RegionKind(const QRegion& region) {
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// --- CPen ---

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) : CGdiObject(EKind::Pen) {
    if (!CreatePen(nPenStyle, nWidth, crColor))
        throw CResourceException("CreatePen");
}

CPen::~CPen() = default;

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    // Only the low four bits choose the style, so 0x10002 gives 2, PS_DOT. Values 7 to 15 are left
    // without a meaning and fail below; -1 masks to 15 and fails too.
    const int style = nPenStyle & PS_STYLE_MASK;
    if (style > PS_INSIDEFRAME || nWidth < 0)
        return FALSE;
    auto data = std::make_shared<CPenData>();
    data->style = style;
    data->width = std::max(nWidth, 1);
    // The top byte is dropped so that only the red, green and blue bytes are stored: 0xFFFFFFFF
    // becomes 0xFFFFFF, white.
    data->color = crColor & 0xFFFFFF;
    // Whoever still holds the previous description keeps it unchanged, as only this pen's pointer
    // moves.
    m_data = std::move(data);
    return TRUE;
}

BOOL CPen::CreateStockObject(int nIndex) {
    switch (nIndex) {
    case WHITE_PEN:
        return CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN:
        return CreatePen(PS_SOLID, 1, 0);
    case NULL_PEN:
        return CreatePen(PS_NULL, 1, 0);
    default:
        return FALSE;
    }
}

// TRUE only when there was a description to drop, so a second call in a row returns FALSE.
BOOL CPen::DeleteObject() {
    const bool had = m_data != nullptr;
    m_data.reset();
    return had;
}

// --- CBrush ---

CBrush::CBrush(COLORREF crColor) : CGdiObject(EKind::Brush) {
    if (!CreateSolidBrush(crColor))
        throw CResourceException("CreateSolidBrush");
}

CBrush::~CBrush() = default;

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    auto data = std::make_shared<CBrushData>();
    data->kind = CBrushData::EKind::Solid;
    data->color = crColor & 0xFFFFFF;
    m_data = std::move(data);
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
    if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS)
        return FALSE;
    auto data = std::make_shared<CBrushData>();
    data->kind = CBrushData::EKind::Hatch;
    data->color = crColor & 0xFFFFFF;
    data->hatch = nIndex;
    m_data = std::move(data);
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    if (!pBitmap || !pBitmap->GetSurface() || pBitmap->GetSurface()->image.isNull())
        return FALSE;
    auto data = std::make_shared<CBrushData>();
    data->kind = CBrushData::EKind::Pattern;
    // A deep copy of the pixels: drawing into the bitmap later, or deleting it, does not alter the
    // brush.
    data->pattern = pBitmap->GetSurface()->image.copy();
    m_data = std::move(data);
    return TRUE;
}

BOOL CBrush::CreateSysColorBrush(int nIndex) {
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return FALSE;
    // The colour is looked up once, here; the brush keeps that value if the system colour changes
    // afterwards.
    return CreateSolidBrush(GetSysColor(nIndex));
}

BOOL CBrush::CreateStockObject(int nIndex) {
    switch (nIndex) {
    case WHITE_BRUSH:
        return CreateSolidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return CreateSolidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH:
        return CreateSolidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return CreateSolidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH:
        return CreateSolidBrush(0);
    case NULL_BRUSH: {
        // A null brush still has a description, so GetSafeHandle is not null and it can be told
        // from a brush that was never created.
        auto data = std::make_shared<CBrushData>();
        data->kind = CBrushData::EKind::Null;
        m_data = std::move(data);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CBrush::DeleteObject() {
    const bool had = m_data != nullptr;
    m_data.reset();
    return had;
}

// --- CRgn ---

CRgn::~CRgn() = default;

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    // A new description comes first, so holders of the old one are not touched. SetRectRgn called
    // directly on an existing region writes into the shared one, and they see the change.
    m_data = std::make_shared<CRgnData>();
    SetRectRgn(x1, y1, x2, y2);
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    if (!lpRect)
        return FALSE;
    return CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    if (!m_data)
        m_data = std::make_shared<CRgnData>();
    // Corners may come in either order: (10, 8, 2, 3) becomes (2, 3, 10, 8), a QRect at 2, 3 of
    // size 8 x 5. Zero width or height gives an empty region, which still counts as created.
    CRect r(x1, y1, x2, y2);
    r.NormalizeRect();
    m_data->region = r.IsRectEmpty() ? QRegion() : QRegion(ToQRect(r));
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
    if (lpRect)
        SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The result is worked out in a local and stored last, so this region may be one of its own
// operands, and any RGN_ERROR leaves it as it was. An operand that was never created is an error,
// while an empty one is valid.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    if (!pRgn1 || !pRgn1->m_data)
        return RGN_ERROR;
    const QRegion a = pRgn1->m_data->region;
    QRegion result;
    if (nCombineMode == RGN_COPY) {
        result = a;
    } else {
        if (!pRgn2 || !pRgn2->m_data)
            return RGN_ERROR;
        const QRegion b = pRgn2->m_data->region;
        switch (nCombineMode) {
        case RGN_AND:
            result = a.intersected(b);
            break;
        case RGN_OR:
            result = a.united(b);
            break;
        case RGN_XOR:
            result = a.xored(b);
            break;
        case RGN_DIFF:
            result = a.subtracted(b);
            break;
        default:
            return RGN_ERROR;
        }
    }
    if (!m_data)
        m_data = std::make_shared<CRgnData>();
    m_data->region = result;
    return RegionKind(result);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc) {
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

int CRgn::OffsetRgn(int x, int y) {
    if (!m_data)
        return RGN_ERROR;
    m_data->region.translate(x, y);
    return RegionKind(m_data->region);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return m_data && m_data->region.contains(QPoint(x, y));
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
    if (!m_data || !lpRect)
        return FALSE;
    CRect r(*lpRect);
    r.NormalizeRect();
    // One shared pixel is enough; the rectangle need not lie wholly inside the region.
    return !r.IsRectEmpty() && m_data->region.intersects(ToQRect(r));
}

// On RGN_ERROR the caller's rectangle is not written.
int CRgn::GetRgnBox(LPRECT lpRect) const {
    if (!m_data || !lpRect)
        return RGN_ERROR;
    *lpRect = m_data->region.isEmpty() ? CRect() : FromQRect(m_data->region.boundingRect());
    return RegionKind(m_data->region);
}

// Two created, empty regions are equal, but a region without a description equals nothing, not
// even another such region.
BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
    return m_data && pRgn && pRgn->m_data && m_data->region == pRgn->m_data->region;
}

BOOL CRgn::DeleteObject() {
    const bool had = m_data != nullptr;
    m_data.reset();
    return had;
}

std::vector<CRect> CRgn::GetRects() const {
    std::vector<CRect> rects;
    if (m_data) {
        for (const QRect& r : m_data->region)
            rects.push_back(FromQRect(r));
    }
    return rects;
}

// --- CPalette ---

CPalette::~CPalette() = default;

BOOL CPalette::CreatePalette(const PALETTEENTRY* pEntries, int nCount) {
    if (!pEntries || nCount <= 0 || nCount > 256)
        return FALSE;
    m_entries.assign(pEntries, pEntries + nCount);
    m_created = true;
    return TRUE;
}

BOOL CPalette::CreateHalftonePalette(CDC*) {
    // The 6 x 6 x 6 colour cube: all a true-colour surface could want of a halftone palette.
    m_entries.clear();
    // Blue runs fastest, so a colour sits at index 36r + 6g + b: r 1, g 2, b 3 is entry 51 with
    // the values 51, 102, 153. The step of 51 makes level 5 exactly 255, and the cube has 216
    // entries.
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b)
                m_entries.push_back(PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51),
                                                 static_cast<BYTE>(b * 51), 0});
        }
    }
    m_created = true;
    return TRUE;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpEntries) const {
    if (!lpEntries || nStartIndex >= m_entries.size())
        return 0;
    // The start was checked against the size, so the subtraction cannot wrap. With 216 entries,
    // asking for 10 from 210 copies 6.
    const UINT count = std::min<UINT>(nNumEntries, static_cast<UINT>(m_entries.size()) - nStartIndex);
    std::memcpy(lpEntries, m_entries.data() + nStartIndex, count * sizeof(PALETTEENTRY));
    return count;
}

BOOL CPalette::DeleteObject() {
    const bool had = m_created;
    m_created = false;
    m_entries.clear();
    return had;
}

// --- Stock objects ---

namespace {

template <class T> CGdiObject* MakeStock(int index) {
    // Never deleted: stock objects outlive every context, including global ones.
    auto* object = new T;
    object->CreateStockObject(index);
    return object;
}

} // namespace

CGdiObject* GetStockGdiObject(int nIndex) {
    // Built whole on the first call. The position in the table is the stock index, so the order
    // must follow the constants; the nulls hold places 9, which has no constant, and 15,
    // DEFAULT_PALETTE. Callers all get the same objects, so changing or deleting one affects the
    // whole process.
    static CGdiObject* const s_objects[] = {
        MakeStock<CBrush>(WHITE_BRUSH),
        MakeStock<CBrush>(LTGRAY_BRUSH),
        MakeStock<CBrush>(GRAY_BRUSH),
        MakeStock<CBrush>(DKGRAY_BRUSH),
        MakeStock<CBrush>(BLACK_BRUSH),
        MakeStock<CBrush>(NULL_BRUSH),
        MakeStock<CPen>(WHITE_PEN),
        MakeStock<CPen>(BLACK_PEN),
        MakeStock<CPen>(NULL_PEN),
        nullptr,
        MakeStock<CFont>(OEM_FIXED_FONT),
        MakeStock<CFont>(ANSI_FIXED_FONT),
        MakeStock<CFont>(ANSI_VAR_FONT),
        MakeStock<CFont>(SYSTEM_FONT),
        MakeStock<CFont>(DEVICE_DEFAULT_FONT),
        nullptr,
        MakeStock<CFont>(SYSTEM_FIXED_FONT),
        MakeStock<CFont>(DEFAULT_GUI_FONT),
    };
    if (nIndex < 0 || nIndex >= static_cast<int>(std::size(s_objects)))
        return nullptr;
    return s_objects[nIndex];
}
