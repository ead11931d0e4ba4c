// Lines, shapes, fills and single pixels of CDC.

#include "platform/ui/dc.h"

#include "platform/ui/dc_impl.h"
#include "platform/ui/gdi_objects.h"

#include <QPolygon>

#include <cstdlib>

namespace {

// On/off run lengths of the styled one-pixel pens.
const std::vector<int>& StylePattern(int style) {
    // An empty list means an unbroken line; Plot tests for that before it divides by the period.
    // In the other lists, runs at even indexes are drawn and those at odd indexes are gaps. The
    // lists are static because CPixelPen keeps a pointer to the one it gets.
    static const std::vector<int> s_solid;
    static const std::vector<int> s_dash = {18, 6};
    static const std::vector<int> s_dot = {3, 3};
    static const std::vector<int> s_dashDot = {9, 6, 3, 6};
    static const std::vector<int> s_dashDotDot = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH:
        return s_dash;
    case PS_DOT:
        return s_dot;
    case PS_DASHDOT:
        return s_dashDot;
    case PS_DASHDOTDOT:
        return s_dashDotDot;
    // PS_SOLID ends up here, and so does a style without a list of its own.
    default:
        return s_solid;
    }
}

// Draws one-pixel pen lines: each segment leaves out its end point, as the classic line calls do.
class CPixelPen {
public:
    // The drawable region, colour and pattern are taken once, so a pen object should not outlive a
    // change of clip, origin or selected pen. Without a pen the line is solid in colour 0.
    CPixelPen(const CDC::CImpl& impl) : m_impl(impl), m_region(impl.Drawable()) {
        const CPenData* pen = impl.state.pen.get();
        m_color = ToQRgb(pen ? pen->color : 0);
        m_pattern = &StylePattern(pen ? pen->style : PS_SOLID);
    }

    // The change is reported once for the bounding box of all segments, when the object goes out
    // of scope, and not at all if no pixel was written.
    ~CPixelPen() {
        if (!m_touched.isEmpty())
            m_impl.Changed(m_touched);
    }

    // Integer line stepping with one error term for both axes. From (0,0) to (3,1) dx is 3, dy is
    // -1 and the error starts at 2; the loop plots (0,0), (1,0) and (2,1), then stops on reaching
    // (3,1) without plotting it. Equal points plot nothing.
    void Segment(QPoint from, QPoint to) {
        int x = from.x();
        int y = from.y();
        const int dx = std::abs(to.x() - x);
        const int dy = -std::abs(to.y() - y);
        const int sx = x < to.x() ? 1 : -1;
        const int sy = y < to.y() ? 1 : -1;
        int error = dx + dy;
        while (x != to.x() || y != to.y()) {
            Plot(x, y);
            // Both tests below must see the same error value; taking it anew after the x step
            // would spoil the diagonal steps.
            const int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

private:
    void Plot(int x, int y) {
        bool on = true;
        if (!m_pattern->empty()) {
            int period = 0;
            for (int run : *m_pattern)
                period += run;
            // Finds the run that the current step falls into. For {9, 6, 3, 6} the period is 24;
            // step 16 leaves 7 after the first run and 1 after the second, which lies inside the
            // third run, index 2, so the pixel is drawn.
            int phase = m_step % period;
            for (std::size_t i = 0; i < m_pattern->size(); ++i) {
                if (phase < (*m_pattern)[i]) {
                    on = (i % 2) == 0;
                    break;
                }
                phase -= (*m_pattern)[i];
            }
        }
        // Counted before the clip test, so that hidden pixels use up the pattern as well and the
        // dashes stay in place whatever part of the line is visible.
        ++m_step;
        // This also guards the raw pointer access below, because the region does not reach beyond
        // the surface.
        if (!m_region.contains(QPoint(x, y)))
            return;
        QImage& image = m_impl.Surface()->image;
        QRgb* pixel = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
        // Drawn pixels are combined with the destination by the pen's raster operation. Gaps take
        // the background colour in OPAQUE mode; otherwise they stay as they are and do not count
        // as touched.
        if (on)
            *pixel = ApplyRop2(m_impl.state.rop2, m_color, *pixel);
        else if (m_impl.state.bkMode == OPAQUE)
            *pixel = 0xFF000000u | ToQRgb(m_impl.state.bkColor);
        else
            return;
        m_touched |= QRect(x, y, 1, 1);
    }

    const CDC::CImpl& m_impl;
    QRegion m_region;
    QRgb m_color = 0;
    const std::vector<int>* m_pattern = nullptr;
    // Runs on over the segments of one object, so a dash pattern continues around corners.
    int m_step = 0;
    QRect m_touched;
};

// No pen at all is treated like a PS_NULL pen.
bool PenIsNull(const CDC::CImpl& impl) {
    return !impl.state.pen || impl.state.pen->style == PS_NULL;
}
int PenWidth(const CDC::CImpl& impl) {
    return impl.state.pen ? impl.state.pen->width : 1;
}
bool BrushIsNull(const CDC::CImpl& impl) {
    return !impl.state.brush || impl.state.brush->kind == CBrushData::EKind::Null;
}

// The pen data is read without a check, so callers must rule out a missing pen with PenIsNull
// first. The line is solid with round ends and joins.
QPen WidePen(const CDC::CImpl& impl) {
    QPen pen(ToQColor(impl.state.pen->color));
    pen.setWidth(impl.state.pen->width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Fills a device rectangle with the selected brush (solid brushes through the painter, others by pixel).
void FillWithBrush(const CDC::CImpl& impl, const QRect& device) {
    if (device.isEmpty() || BrushIsNull(impl))
        return;
    const CBrushData* brush = impl.state.brush.get();
    if (brush->kind == CBrushData::EKind::Solid) {
        QPainter painter;
        const QRegion clip = impl.Drawable().intersected(device);
        if (!impl.Begin(painter, clip))
            return;
        // The rectangle is in device pixels already, so the logical origin set by Begin has to go.
        painter.resetTransform();
        painter.fillRect(device, ToQColor(brush->color));
        painter.end();
        impl.Changed(clip.boundingRect());
        return;
    }
    impl.ForEachPixel(device, [&](int x, int y, QRgb& pixel) {
        QRgb rgb;
        // Where PatternAt gives no colour, the gaps of a hatch, the old pixel shows through.
        if (impl.PatternAt(x, y, rgb))
            pixel = 0xFF000000u | rgb;
    });
}

// Works like the solid branch of FillWithBrush, but with a given colour, so neither the selected
// brush nor the pen matters.
void FillSolid(const CDC::CImpl& impl, const QRect& device, COLORREF color) {
    if (device.isEmpty())
        return;
    QPainter painter;
    const QRegion clip = impl.Drawable().intersected(device);
    if (!impl.Begin(painter, clip))
        return;
    painter.resetTransform();
    painter.fillRect(device, ToQColor(color));
    painter.end();
    impl.Changed(clip.boundingRect());
}

} // namespace

// The position is stored in logical units, so a later change of origin moves the start of the next
// line as well.
CPoint CDC::MoveTo(int x, int y) {
    const QPoint old = m_impl->state.position;
    m_impl->state.position = QPoint(x, y);
    return CPoint(old.x(), old.y());
}

CPoint CDC::GetCurrentPosition() const {
    return CPoint(m_impl->state.position.x(), m_impl->state.position.y());
}

BOOL CDC::LineTo(int x, int y) {
    const QPoint from = m_impl->state.position;
    const QPoint to(x, y);
    // Set before the early returns: the position moves even when no pen or surface lets the line
    // show.
    m_impl->state.position = to;
    if (PenIsNull(*m_impl) || !HasSurface())
        return TRUE;
    // The painter of a wide pen works in logical coordinates, with the origin applied by Begin.
    // The one-pixel pen writes to the surface itself and therefore needs device points.
    if (PenWidth(*m_impl) > 1) {
        QPainter painter;
        const QRegion clip = m_impl->Drawable();
        if (!m_impl->Begin(painter, clip))
            return TRUE;
        painter.setPen(WidePen(*m_impl));
        painter.drawLine(from, to);
        painter.end();
        m_impl->Changed(clip.boundingRect());
        return TRUE;
    }
    CPixelPen pen(*m_impl);
    pen.Segment(m_impl->ToDevice(from.x(), from.y()), m_impl->ToDevice(to.x(), to.y()));
    return TRUE;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
    if (!lpPoints || nCount < 2)
        return FALSE;
    // LineTo moves the current position with each segment, so it is put back afterwards; Polyline
    // leaves it unchanged.
    const QPoint saved = m_impl->state.position;
    MoveTo(lpPoints[0].x, lpPoints[0].y);
    for (int i = 1; i < nCount; ++i)
        LineTo(lpPoints[i].x, lpPoints[i].y);
    m_impl->state.position = saved;
    return TRUE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    if (!lpPoints || nCount < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < nCount; ++i)
        polygon << QPoint(lpPoints[i].x, lpPoints[i].y);
    QPainter painter;
    const QRegion clip = m_impl->Drawable();
    if (!m_impl->Begin(painter, clip))
        return TRUE;
    if (!BrushIsNull(*m_impl) && m_impl->state.brush->kind == CBrushData::EKind::Solid) {
        // The painter draws no outline here, because LineTo adds it below with dashes and raster
        // operation. Odd-even filling leaves areas covered twice empty, such as the middle of a
        // five-pointed star.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(m_impl->state.brush->color));
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    // The painter must be closed before the outline: LineTo may open its own painter on the same
    // surface, and Qt allows one at a time.
    painter.end();
    m_impl->Changed(clip.boundingRect());
    // The outline, closed, with the pen's own rules.
    const QPoint saved = m_impl->state.position;
    MoveTo(lpPoints[0].x, lpPoints[0].y);
    for (int i = 1; i < nCount; ++i)
        LineTo(lpPoints[i].x, lpPoints[i].y);
    // The closing line also draws the last vertex, which the segment before it left out.
    LineTo(lpPoints[0].x, lpPoints[0].y);
    m_impl->state.position = saved;
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    CRect r(x1, y1, x2, y2);
    r.NormalizeRect();
    if (!HasSurface())
        return TRUE;
    if (PenIsNull(*m_impl)) {
        // Without a pen the filled area is one pixel smaller to the right and bottom.
        FillWithBrush(*m_impl, m_impl->ToDevice(CRect(r.left, r.top, r.right - 1, r.bottom - 1)));
        return TRUE;
    }
    const int w = PenWidth(*m_impl);
    // The brush fills just the inside of the frame. For 10 to 20 and a width of 3 that is 13 to 17
    // with the end excluded, so pixels 13 to 16.
    FillWithBrush(*m_impl, m_impl->ToDevice(CRect(r.left + w, r.top + w, r.right - w, r.bottom - w)));
    if (w > 1) {
        const COLORREF color = m_impl->state.pen->color;
        const QRect d = m_impl->ToDevice(r);
        // A wide frame is made of four solid bars inside the rectangle. QRect's bottom() is the
        // last row itself, hence the + 1: rows 10 to 19 with width 3 give a lower bar starting at
        // 17.
        FillSolid(*m_impl, QRect(d.left(), d.top(), d.width(), w), color);
        FillSolid(*m_impl, QRect(d.left(), d.bottom() - w + 1, d.width(), w), color);
        FillSolid(*m_impl, QRect(d.left(), d.top(), w, d.height()), color);
        FillSolid(*m_impl, QRect(d.right() - w + 1, d.top(), w, d.height()), color);
        return TRUE;
    }
    if (r.IsRectEmpty())
        return TRUE;
    // One pen object for the four sides. Each side leaves out its end, which the next one draws as
    // its start, so on a 4 by 3 rectangle the 10 border pixels are plotted once each. This matters
    // for raster operations such as XOR, where a second plot would undo the first.
    CPixelPen pen(*m_impl);
    const QPoint tl = m_impl->ToDevice(r.left, r.top);
    const QPoint br = m_impl->ToDevice(r.right - 1, r.bottom - 1);
    pen.Segment(tl, QPoint(br.x(), tl.y()));
    pen.Segment(QPoint(br.x(), tl.y()), br);
    pen.Segment(br, QPoint(tl.x(), br.y()));
    pen.Segment(QPoint(tl.x(), br.y()), tl);
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect) {
    if (!lpRect)
        return FALSE;
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    CRect r(x1, y1, x2, y2);
    r.NormalizeRect();
    // Anything narrower or lower than two units is skipped but still reported as success.
    if (r.Width() < 2 || r.Height() < 2)
        return TRUE;
    QPainter painter;
    const QRegion clip = m_impl->Drawable();
    if (!m_impl->Begin(painter, clip))
        return TRUE;
    if (PenIsNull(*m_impl))
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(PenWidth(*m_impl) > 1 ? WidePen(*m_impl)
                                             : QPen(ToQColor(m_impl->state.pen->color), 0));
    if (!BrushIsNull(*m_impl) && m_impl->state.brush->kind == CBrushData::EKind::Solid)
        painter.setBrush(ToQColor(m_impl->state.brush->color));
    else
        painter.setBrush(Qt::NoBrush);
    // Qt's one-pixel outline reaches one pixel past the given size to the right and bottom. A
    // width of 10 is therefore passed as 9 to cover columns 0 to 9.
    painter.drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    painter.end();
    m_impl->Changed(clip.boundingRect());
    return TRUE;
}

BOOL CDC::Ellipse(LPCRECT lpRect) {
    if (!lpRect)
        return FALSE;
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    if (!lpRect || !pBrush || !pBrush->GetData())
        return;
    // FillWithBrush reads the selected brush, so the given one is selected for the duration of the
    // fill and the old one restored.
    CBrush* old = SelectObject(pBrush);
    FillWithBrush(*m_impl, m_impl->ToDevice(*lpRect));
    SelectObject(old);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    if (!lpRect || !pBrush || !pBrush->GetData())
        return;
    CRect r(*lpRect);
    r.NormalizeRect();
    if (r.IsRectEmpty())
        return;
    CBrush* old = SelectObject(pBrush);
    // The top and bottom rows take the corners and the side columns start one row further in, so
    // that corners are not filled twice.
    FillWithBrush(*m_impl, m_impl->ToDevice(CRect(r.left, r.top, r.right, r.top + 1)));
    FillWithBrush(*m_impl, m_impl->ToDevice(CRect(r.left, r.bottom - 1, r.right, r.bottom)));
    FillWithBrush(*m_impl, m_impl->ToDevice(CRect(r.left, r.top + 1, r.left + 1, r.bottom - 1)));
    FillWithBrush(*m_impl, m_impl->ToDevice(CRect(r.right - 1, r.top + 1, r.right, r.bottom - 1)));
    SelectObject(old);
}

void CDC::InvertRect(LPCRECT lpRect) {
    if (!lpRect)
        return;
    // XOR on the three colour bytes leaves the top byte alone, and a second call restores the old
    // picture.
    m_impl->ForEachPixel(m_impl->ToDevice(*lpRect),
                         [](int, int, QRgb& pixel) { pixel = pixel ^ 0x00FFFFFFu; });
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    if (!lpRect)
        return;
    // The background colour stays changed after the call, which later opaque text and dashed lines
    // will show.
    SetBkColor(clr);
    FillSolid(*m_impl, m_impl->ToDevice(*lpRect), clr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    if (!lpRect)
        return;
    const CRect r(*lpRect);
    Draw3dRect(r.left, r.top, r.Width(), r.Height(), clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // The top row and left column stop one pixel short and leave those corners to the other
    // colour. The extents of -1 reach backwards: for x 0 and cx 10 the right edge runs from 10 to
    // 9, which is column 9. The background colour ends up as clrBottomRight.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
    if (!lpRect)
        return;
    const QRect d = m_impl->ToDevice(*lpRect);
    if (d.isEmpty())
        return;
    const QRegion drawable = m_impl->Drawable();
    CSurface* surface = m_impl->Surface();
    if (!surface)
        return;
    auto invert = [&](int x, int y) {
        // Pixels with an even sum of device coordinates are inverted, which gives the dotted look
        // and picks the same pixels on a repeated call. The region test also keeps the pointer
        // below inside the image.
        if (((x + y) & 1) != 0 || !drawable.contains(QPoint(x, y)))
            return;
        QRgb* pixel = reinterpret_cast<QRgb*>(surface->image.scanLine(y)) + x;
        *pixel ^= 0x00FFFFFFu;
    };
    // Every border pixel once, so that a second call undoes the first.
    for (int x = d.left(); x <= d.right(); ++x) {
        invert(x, d.top());
        // In a rectangle one row high, top and bottom are the same pixels; inverting them twice
        // would erase the line.
        if (d.bottom() != d.top())
            invert(x, d.bottom());
    }
    // The corners were done with the rows above, so the columns leave them out.
    for (int y = d.top() + 1; y < d.bottom(); ++y) {
        invert(d.left(), y);
        if (d.right() != d.left())
            invert(d.right(), y);
    }
    m_impl->Changed(d);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    const QPoint d = m_impl->ToDevice(x, y);
    CSurface* surface = m_impl->Surface();
    if (!surface || !m_impl->Drawable().contains(d))
        return CLR_INVALID;
    surface->image.setPixel(d, ToQRgb(crColor));
    m_impl->Changed(QRect(d, QSize(1, 1)));
    // The answer is the requested colour without its top byte, not a value read back from the
    // surface.
    return crColor & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
    const QPoint d = m_impl->ToDevice(x, y);
    CSurface* surface = m_impl->Surface();
    // A point that is clipped away gives CLR_INVALID, even if the surface has a pixel there.
    if (!surface || !m_impl->Drawable().contains(d))
        return CLR_INVALID;
    return FromQRgb(surface->image.pixel(d));
}
