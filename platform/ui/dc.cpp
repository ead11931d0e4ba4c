/*
 * Keeps the drawing state of a device context and does the shared work beneath drawing: mapping
 * logical to device coordinates, combining clips, finding brush pixels and applying raster
 * operations. What SaveDC copies and RestoreDC brings back is the state member of CImpl; the
 * window surface, the system clip and the memory flag lie outside it. Surface picks the target,
 * Drawable cuts its bounds down by the system clip and the context's own clip, Begin opens a
 * painter under a given clip, and Changed reports a touched rectangle when the surface belongs to
 * a window. Clips are held in device coordinates, so a later change of origin does not move them.
 */
#include "platform/ui/dc.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/dc_impl.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_objects.h"

namespace {

// Stands for "no clip" when a clip must be combined with something.
const QRect kEverywhere(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);

// Built on first use and shared by the memory contexts, so pixels drawn before another bitmap is
// selected land in this common one.
CBitmap* StockBitmap() {
    // A 1 x 1 bitmap that new memory contexts hold, as their classic counterparts do. Never deleted.
    static CBitmap* s_bitmap = [] {
        auto* bitmap = new CBitmap;
        bitmap->CreateCompatibleBitmap(nullptr, 1, 1);
        return bitmap;
    }();
    return s_bitmap;
}

// Each tool is held twice: the pointer is what SelectObject hands back, the data is what drawing
// reads, as PatternAt does with the brush. Both must be changed together.
void SelectDefaults(CDC::CState& state) {
    auto* pen = static_cast<CPen*>(GetStockGdiObject(BLACK_PEN));
    auto* brush = static_cast<CBrush*>(GetStockGdiObject(WHITE_BRUSH));
    auto* font = static_cast<CFont*>(GetStockGdiObject(SYSTEM_FONT));
    state.pPen = pen;
    state.pen = pen->GetData();
    state.pBrush = brush;
    state.brush = brush->GetData();
    state.pFont = font;
    state.font = font->GetData();
}

} // namespace

// A memory context's target is part of the state, so RestoreDC also brings back the earlier
// bitmap; a window context's target is not. The result may be null.
CSurface* CDC::CImpl::Surface() const {
    if (memory)
        return state.bitmapSurface.get();
    return windowSurface.get();
}

// Normalizing comes first so that reversed corners still give a rectangle. With an offset of (5,
// 0), the corners (10, 10) and (4, 2) become (4, 2)-(10, 10) and then (9, 2)-(15, 10) on the
// device.
QRect CDC::CImpl::ToDevice(const RECT& r) const {
    CRect n(r);
    n.NormalizeRect();
    return ToQRect(n).translated(Offset());
}

// An unset clip means no limit, while a clip that is set but empty blocks all drawing. Without a
// surface the result is empty, which is how calls on a detached context come to draw nothing.
QRegion CDC::CImpl::Drawable() const {
    CSurface* surface = Surface();
    if (!surface || surface->image.isNull())
        return QRegion();
    QRegion region(surface->image.rect());
    if (systemClip)
        region &= *systemClip;
    if (state.clip)
        region &= *state.clip;
    return region;
}

// Bitmaps have no window, so drawing on them notifies nobody.
void CDC::CImpl::Changed(const QRect& deviceRect) const {
    CSurface* surface = Surface();
    if (surface && surface->window != kNoWindow && !deviceRect.isEmpty())
        NotifySurfaceChanged(*surface, deviceRect);
}

// On false the painter has not been started and must not be used.
bool CDC::CImpl::Begin(QPainter& painter, const QRegion& clip) const {
    CSurface* surface = Surface();
    if (!surface || surface->image.isNull() || clip.isEmpty())
        return false;
    if (!painter.begin(&surface->image))
        return false;
    // The clip is in device coordinates and must be set before the translation; set afterwards, Qt
    // would shift it by the offset as well.
    painter.setClipRegion(clip);
    painter.translate(Offset());
    return true;
}

// False means the brush leaves this pixel alone: a null brush, an empty pattern or a gap in a
// hatch. rgb is then not written.
bool CDC::CImpl::PatternAt(int x, int y, QRgb& rgb) const {
    const CBrushData* brush = state.brush.get();
    if (!brush || brush->kind == CBrushData::EKind::Null)
        return false;
    switch (brush->kind) {
    case CBrushData::EKind::Solid:
        rgb = ToQRgb(brush->color);
        return true;
    case CBrushData::EKind::Pattern: {
        const QImage& p = brush->pattern;
        if (p.isNull())
            return false;
        // The remainder in C++ keeps the sign of the dividend, so the width is added to keep the
        // index in range left of the origin: for -3 and a width of 8, -3 + 8 gives column 5.
        const int px = ((x - state.brushOrg.x()) % p.width() + p.width()) % p.width();
        const int py = ((y - state.brushOrg.y()) % p.height() + p.height()) % p.height();
        rgb = p.pixel(px, py);
        return true;
    }
    case CBrushData::EKind::Hatch: {
        // 8 x 8 hatch cells; the gaps between the lines let the destination through.
        const int hx = ((x - state.brushOrg.x()) % 8 + 8) % 8;
        const int hy = ((y - state.brushOrg.y()) % 8 + 8) % 8;
        bool on = false;
        switch (brush->hatch) {
        case HS_HORIZONTAL:
            on = hy == 0;
            break;
        case HS_VERTICAL:
            on = hx == 0;
            break;
        case HS_FDIAGONAL:
            on = hx == hy;
            break;
        case HS_BDIAGONAL:
            // Runs from the top right of the cell to the bottom left: row 0 sets column 7, row 7
            // sets column 0.
            on = hx == 7 - hy;
            break;
        case HS_CROSS:
            on = hx == 0 || hy == 0;
            break;
        // Any other hatch value draws both diagonals.
        default:
            on = hx == hy || hx == 7 - hy;
            break;
        }
        if (!on)
            return false;
        rgb = ToQRgb(brush->color);
        return true;
    }
    default:
        return false;
    }
}

QRgb ApplyRop3(DWORD rop, QRgb pattern, QRgb source, QRgb destination) {
    // Bits 16-23 of the code are the truth table: bit (P << 2 | S << 1 | D) gives the result bit.
    const unsigned table = (rop >> 16) & 0xFF;
    const QRgb p = pattern & 0xFFFFFF;
    const QRgb s = source & 0xFFFFFF;
    const QRgb d = destination & 0xFFFFFF;
    QRgb result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        // Each set bit adds the pixels' bits where P, S and D have exactly that combination.
        // SRCCOPY has the table 0xCC, bits 2, 3, 6 and 7: the four entries with S set, so the
        // result is the source whatever P and D are.
        if (table & (1u << i))
            result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    // The complements above also set the top byte, so it is masked off and replaced by full
    // opacity.
    return 0xFF000000u | (result & 0xFFFFFF);
}

// Works on the 24 colour bits and returns an opaque pixel. With R2_XORPEN and a white pen,
// 0x123456 becomes 0xEDCBA9, and drawing again brings 0x123456 back.
QRgb ApplyRop2(int rop2, QRgb pen, QRgb destination) {
    const QRgb p = pen & 0xFFFFFF;
    const QRgb d = destination & 0xFFFFFF;
    QRgb r = d;
    switch (rop2) {
    case R2_BLACK:
        r = 0;
        break;
    case R2_NOTMERGEPEN:
        r = ~(p | d);
        break;
    case R2_MASKNOTPEN:
        r = ~p & d;
        break;
    case R2_NOTCOPYPEN:
        r = ~p;
        break;
    case R2_MASKPENNOT:
        r = p & ~d;
        break;
    case R2_NOT:
        r = ~d;
        break;
    case R2_XORPEN:
        r = p ^ d;
        break;
    case R2_NOTMASKPEN:
        r = ~(p & d);
        break;
    case R2_MASKPEN:
        r = p & d;
        break;
    case R2_NOTXORPEN:
        r = ~(p ^ d);
        break;
    case R2_NOP:
        r = d;
        break;
    case R2_MERGENOTPEN:
        r = ~p | d;
        break;
    case R2_MERGEPENNOT:
        r = p | ~d;
        break;
    case R2_MERGEPEN:
        r = p | d;
        break;
    case R2_WHITE:
        r = 0xFFFFFF;
        break;
    // R2_COPYPEN ends up here, as does any unknown code: the pen replaces the destination.
    default:
        r = p;
        break;
    }
    return 0xFF000000u | (r & 0xFFFFFF);
}

// --- Life ---

CDC::CDC() : m_impl(std::make_unique<CImpl>()) {
    // A new context has a pen, brush and font from the start; SelectObject refuses null for these,
    // so drawing code can count on them being there.
    SelectDefaults(m_impl->state);
}

CDC::~CDC() = default;

// The argument is not used. Whatever this context held before, saved levels included, is dropped
// with the old CImpl.
BOOL CDC::CreateCompatibleDC(CDC*) {
    m_impl = std::make_unique<CImpl>();
    SelectDefaults(m_impl->state);
    m_impl->memory = true;
    CBitmap* stock = StockBitmap();
    m_impl->state.pBitmap = stock;
    m_impl->state.bitmapSurface = stock->GetSurface();
    return TRUE;
}

BOOL CDC::DeleteDC() {
    // Must be read before the CImpl is replaced, as the new one has nothing attached.
    const bool had = HasSurface() || m_impl->memory;
    m_impl = std::make_unique<CImpl>();
    SelectDefaults(m_impl->state);
    return had;
}

bool CDC::HasSurface() const {
    return m_impl->Surface() != nullptr;
}

// Replaces only the target and the system clip; selected tools, origins and the context's own clip
// stay as they were.
void CDC::AttachSurface(std::shared_ptr<CSurface> surface, const CRgn* pSystemClip) {
    m_impl->memory = false;
    m_impl->windowSurface = std::move(surface);
    // No region, or one without data, opens the whole surface.
    if (pSystemClip && pSystemClip->GetData())
        m_impl->systemClip = pSystemClip->GetData()->region;
    else
        m_impl->systemClip.reset();
}

// The owning counterpart of CImpl::Surface: the caller's pointer keeps the surface alive even if
// the context moves to another one.
std::shared_ptr<CSurface> CDC::GetSurface() const {
    if (m_impl->memory)
        return m_impl->state.bitmapSurface;
    return m_impl->windowSurface;
}

// --- Selection ---

CPen* CDC::SelectObject(CPen* pPen) {
    // A null object or one without data is refused and the current pen stays. The brush and font
    // versions follow the same rule.
    if (!pPen || !pPen->GetData())
        return nullptr;
    CPen* old = m_impl->state.pPen;
    m_impl->state.pPen = pPen;
    m_impl->state.pen = pPen->GetData();
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (!pBrush || !pBrush->GetData())
        return nullptr;
    CBrush* old = m_impl->state.pBrush;
    m_impl->state.pBrush = pBrush;
    m_impl->state.brush = pBrush->GetData();
    return old;
}

CFont* CDC::SelectObject(CFont* pFont) {
    if (!pFont || !pFont->GetData())
        return nullptr;
    CFont* old = m_impl->state.pFont;
    m_impl->state.pFont = pFont;
    m_impl->state.font = pFont->GetData();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    // A window context draws on its window's surface, so a bitmap is refused there.
    if (!m_impl->memory || !pBitmap || !pBitmap->GetSurface())
        return nullptr;
    CBitmap* old = m_impl->state.pBitmap;
    m_impl->state.pBitmap = pBitmap;
    // From here on drawing goes into the new bitmap; the clip and origins are not reset.
    m_impl->state.bitmapSurface = pBitmap->GetSurface();
    return old;
}

int CDC::SelectObject(CRgn* pRgn) {
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    if (!pObject)
        return nullptr;
    // The kind decides the cast, so it must agree with the object's real class.
    switch (pObject->GetKind()) {
    case CGdiObject::EKind::Pen:
        return SelectObject(static_cast<CPen*>(pObject));
    case CGdiObject::EKind::Brush:
        return SelectObject(static_cast<CBrush*>(pObject));
    case CGdiObject::EKind::Font:
        return SelectObject(static_cast<CFont*>(pObject));
    case CGdiObject::EKind::Bitmap:
        return SelectObject(static_cast<CBitmap*>(pObject));
    case CGdiObject::EKind::Palette:
        return SelectPalette(static_cast<CPalette*>(pObject), FALSE);
    case CGdiObject::EKind::Region:
        // A region selection has no previous object to hand back, so null here does not mean
        // failure.
        SelectClipRgn(static_cast<CRgn*>(pObject));
        return nullptr;
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    return SelectObject(GetStockGdiObject(nIndex));
}

// The palette is just remembered. Unlike the other selections, null is accepted and clears it.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL) {
    CPalette* old = m_impl->state.pPalette;
    m_impl->state.pPalette = pPalette;
    return old;
}

UINT CDC::RealizePalette() {
    return 0;
}

CPen* CDC::GetCurrentPen() const {
    return m_impl->state.pPen;
}
CBrush* CDC::GetCurrentBrush() const {
    return m_impl->state.pBrush;
}
CFont* CDC::GetCurrentFont() const {
    return m_impl->state.pFont;
}
CBitmap* CDC::GetCurrentBitmap() const {
    return m_impl->memory ? m_impl->state.pBitmap : nullptr;
}

// --- Attributes ---

COLORREF CDC::SetTextColor(COLORREF crColor) {
    const COLORREF old = m_impl->state.textColor;
    // Only the low 24 bits are kept: 0x02123456 is stored, and later returned, as 0x123456.
    m_impl->state.textColor = crColor & 0xFFFFFF;
    return old;
}
COLORREF CDC::GetTextColor() const {
    return m_impl->state.textColor;
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    const COLORREF old = m_impl->state.bkColor;
    m_impl->state.bkColor = crColor & 0xFFFFFF;
    return old;
}
COLORREF CDC::GetBkColor() const {
    return m_impl->state.bkColor;
}

int CDC::SetBkMode(int nBkMode) {
    // An unknown mode changes nothing and answers 0, which is neither of the two modes.
    if (nBkMode != OPAQUE && nBkMode != TRANSPARENT)
        return 0;
    const int old = m_impl->state.bkMode;
    m_impl->state.bkMode = nBkMode;
    return old;
}
int CDC::GetBkMode() const {
    return m_impl->state.bkMode;
}

UINT CDC::SetTextAlign(UINT nFlags) {
    const UINT old = m_impl->state.textAlign;
    m_impl->state.textAlign = nFlags;
    return old;
}
UINT CDC::GetTextAlign() const {
    return m_impl->state.textAlign;
}

int CDC::SetROP2(int nDrawMode) {
    // Keeps codes outside the table of ApplyRop2 out of the state; 0 reports the refusal.
    if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE)
        return 0;
    const int old = m_impl->state.rop2;
    m_impl->state.rop2 = nDrawMode;
    return old;
}
int CDC::GetROP2() const {
    return m_impl->state.rop2;
}

int CDC::SetStretchBltMode(int nStretchMode) {
    const int old = m_impl->state.stretchMode;
    m_impl->state.stretchMode = nStretchMode;
    return old;
}
int CDC::GetStretchBltMode() const {
    return m_impl->state.stretchMode;
}

// Affects how later calls map their coordinates; pixels already drawn stay where they are.
CPoint CDC::SetViewportOrg(int x, int y) {
    const QPoint old = m_impl->state.viewportOrg;
    m_impl->state.viewportOrg = QPoint(x, y);
    return CPoint(old.x(), old.y());
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    const QPoint old = m_impl->state.viewportOrg;
    m_impl->state.viewportOrg += QPoint(nWidth, nHeight);
    return CPoint(old.x(), old.y());
}

CPoint CDC::GetViewportOrg() const {
    return CPoint(m_impl->state.viewportOrg.x(), m_impl->state.viewportOrg.y());
}

CPoint CDC::SetWindowOrg(int x, int y) {
    const QPoint old = m_impl->state.windowOrg;
    m_impl->state.windowOrg = QPoint(x, y);
    return CPoint(old.x(), old.y());
}

CPoint CDC::GetWindowOrg() const {
    return CPoint(m_impl->state.windowOrg.x(), m_impl->state.windowOrg.y());
}

// The point where a pattern or hatch cell starts. With an origin of x = 3 and a pattern 8 wide,
// PatternAt takes column 0 at x = 3 and column 7 at x = 2.
CPoint CDC::SetBrushOrg(int x, int y) {
    const QPoint old = m_impl->state.brushOrg;
    m_impl->state.brushOrg = QPoint(x, y);
    return CPoint(old.x(), old.y());
}

CPoint CDC::GetBrushOrg() const {
    return CPoint(m_impl->state.brushOrg.x(), m_impl->state.brushOrg.y());
}

// The mapping is a plain shift without scaling. A null array or a count of 0 does nothing.
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const {
    const QPoint offset = m_impl->Offset();
    for (int i = 0; lpPoints && i < nCount; ++i) {
        lpPoints[i].x += offset.x();
        lpPoints[i].y += offset.y();
    }
}

void CDC::LPtoDP(LPRECT lpRect) const {
    // Treats the rectangle as two points, left/top and right/bottom, which relies on RECT having
    // its four fields in that order.
    if (lpRect)
        LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const {
    const QPoint offset = m_impl->Offset();
    for (int i = 0; lpPoints && i < nCount; ++i) {
        lpPoints[i].x -= offset.x();
        lpPoints[i].y -= offset.y();
    }
}

void CDC::DPtoLP(LPRECT lpRect) const {
    if (lpRect)
        DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

// The resolution is that of the current surface, so a new memory context answers 1 x 1 until a
// larger bitmap is selected, and 0 means no surface. An unknown index also answers 0.
int CDC::GetDeviceCaps(int nIndex) const {
    CSurface* surface = m_impl->Surface();
    switch (nIndex) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kLogicalDpi;
    case HORZRES:
        return surface ? surface->image.width() : 0;
    case VERTRES:
        return surface ? surface->image.height() : 0;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    // By convention -1 stands for more colours than a palette device can count.
    case NUMCOLORS:
        return -1;
    case SIZEPALETTE:
    case RASTERCAPS:
        return 0;
    default:
        return 0;
    }
}

// The level is the stack size after the push, so the first save answers 1.
int CDC::SaveDC() {
    m_impl->saved.push_back(m_impl->state);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC) {
    auto& saved = m_impl->saved;
    const int count = static_cast<int>(saved.size());
    // Negative levels count back from the newest: with three saved, -1 gives 3 + 1 - 1 = 3 and -2
    // gives 2. Zero stays 0 and is refused below.
    const int level = nSavedDC < 0 ? count + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > count)
        return FALSE;
    // Copied out before the resize destroys it. Restoring level 2 of 3 also discards level 3 and
    // leaves one saved, so the next SaveDC answers 2 again.
    m_impl->state = saved[static_cast<std::size_t>(level - 1)];
    saved.resize(static_cast<std::size_t>(level - 1));
    return TRUE;
}

// --- Clipping ---

namespace {

// Describes what can really be drawn on, system clip and surface bounds included, not the
// context's own clip alone.
int ClipResult(const CDC::CImpl& impl) {
    return RegionKind(impl.Drawable());
}

} // namespace

int CDC::SelectClipRgn(CRgn* pRgn) {
    return SelectClipRgn(pRgn, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
    auto& clip = m_impl->state.clip;
    // RGN_COPY is the one mode in which a missing region is valid: it removes the clip. The other
    // modes need a region to combine with.
    if (nMode == RGN_COPY) {
        if (!pRgn || !pRgn->GetData())
            clip.reset();
        else
            clip = pRgn->GetData()->region;
        return ClipResult(*m_impl);
    }
    if (!pRgn || !pRgn->GetData())
        return RGN_ERROR;
    // Without a clip the combination starts from a very large rectangle, so RGN_DIFF leaves
    // everything but the region and RGN_AND leaves just the region.
    const QRegion base = clip ? *clip : QRegion(kEverywhere);
    // The region is taken in device coordinates and not shifted by the origins, unlike the
    // rectangles of ExcludeClipRect and IntersectClipRect.
    const QRegion& r = pRgn->GetData()->region;
    switch (nMode) {
    case RGN_AND:
        clip = base.intersected(r);
        break;
    case RGN_OR:
        clip = base.united(r);
        break;
    case RGN_XOR:
        clip = base.xored(r);
        break;
    case RGN_DIFF:
        clip = base.subtracted(r);
        break;
    default:
        // An unknown mode leaves the clip unchanged.
        return RGN_ERROR;
    }
    return ClipResult(*m_impl);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    const CRect r(x1, y1, x2, y2);
    return ExcludeClipRect(&r);
}

int CDC::ExcludeClipRect(LPCRECT lpRect) {
    if (!lpRect)
        return RGN_ERROR;
    auto& clip = m_impl->state.clip;
    const QRegion base = clip ? *clip : QRegion(kEverywhere);
    // ToDevice applies the origins of this moment; moving them later does not move the hole.
    clip = base.subtracted(QRegion(m_impl->ToDevice(*lpRect)));
    return ClipResult(*m_impl);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    const CRect r(x1, y1, x2, y2);
    return IntersectClipRect(&r);
}

int CDC::IntersectClipRect(LPCRECT lpRect) {
    if (!lpRect)
        return RGN_ERROR;
    auto& clip = m_impl->state.clip;
    const QRegion base = clip ? *clip : QRegion(kEverywhere);
    // This can only shrink the clip. When nothing is left, an empty region is stored, which blocks
    // drawing until the clip is replaced or restored.
    clip = base.intersected(QRegion(m_impl->ToDevice(*lpRect)));
    return ClipResult(*m_impl);
}

// Moves the context's own clip and not the system clip. The distances need no mapping because
// logical and device units have the same size.
int CDC::OffsetClipRgn(int x, int y) {
    auto& clip = m_impl->state.clip;
    if (clip)
        clip->translate(x, y);
    return ClipResult(*m_impl);
}

int CDC::GetClipBox(LPRECT lpRect) const {
    if (!lpRect)
        return RGN_ERROR;
    const QRegion drawable = m_impl->Drawable();
    if (drawable.isEmpty()) {
        *lpRect = CRect();
        return NULLREGION;
    }
    // Shifted back to logical coordinates: an unclipped 100 x 80 surface with a viewport origin of
    // (10, 5) and no window origin gives (-10, -5)-(90, 75).
    const QRect box = drawable.boundingRect().translated(-m_impl->Offset());
    *lpRect = FromQRect(box);
    return RegionKind(drawable);
}

BOOL CDC::PtVisible(int x, int y) const {
    return m_impl->Drawable().contains(m_impl->ToDevice(x, y));
}

BOOL CDC::RectVisible(LPCRECT lpRect) const {
    if (!lpRect)
        return FALSE;
    const QRect r = m_impl->ToDevice(*lpRect);
    // Tested against the region itself, not its bounding box, so a rectangle wholly inside an
    // excluded hole is not visible. An empty rectangle is never visible.
    return !r.isEmpty() && m_impl->Drawable().intersects(r);
}
