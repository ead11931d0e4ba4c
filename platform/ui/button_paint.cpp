// The button family's classic look: raised push buttons with the default frame, check boxes and radio
// buttons with their boxes, group boxes, and owner-drawn buttons through WM_DRAWITEM.

#include "platform/ui/button_state.h"
#include "platform/ui/control_paint.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/masked_image.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"

#include <cmath>

namespace {

// The size fits the mark: 3 pixels of edge, 7 of mark and 3 of edge make 13.
constexpr int kCheckBoxSize = 13;
// An even size puts the circle's centre between pixels, at 6.0, so its rings come out symmetric.
constexpr int kRadioSize = 12;
constexpr int kTextGap = 4;       // between a box and its text
constexpr int kGroupTextLeft = 8; // where a group box's caption starts
constexpr int kGroupTextPad = 2;  // the frame line stops this far before and after the caption

// The classic check mark, 7 x 7, drawn three pixels inside the box.
constexpr const char* kCheckMark[] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

CFont* FontOf(CWnd& wnd) {
    CFont* font = wnd.GetFont();
    return font ? font : static_cast<CFont*>(GetStockGdiObject(DEFAULT_GUI_FONT));
}

void DrawCaption(CDC& dc, const CString& text, CRect rect, UINT format, bool enabled) {
    if (text.IsEmpty())
        return;
    // The caption must not paint a box behind itself; the caller's mode is put back at the end.
    const int mode = dc.SetBkMode(TRANSPARENT);
    if (enabled) {
        dc.DrawText(text, &rect, format);
    } else {
        // Disabled captions are embossed: a highlight copy one pixel down and right under a grey one.
        const COLORREF color = dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        CRect shadow = rect;
        shadow.OffsetRect(1, 1);
        dc.DrawText(text, &shadow, format);
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        dc.DrawText(text, &rect, format);
        dc.SetTextColor(color);
    }
    dc.SetBkMode(mode);
}

// The rectangle a caption takes inside an area with that format.
CRect MeasureCaption(CDC& dc, const CString& text, const CRect& area, UINT format) {
    CRect measured = area;
    // With DT_CALCRECT the text is measured, not drawn. The alignment flags are taken out so that
    // the result is a plain size, which the code below places itself.
    dc.DrawText(text, &measured, (format & ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    CRect placed = area;
    // The width is held to the area, the height is not. In an area from 10 to 110, a centred text
    // 40 wide gets left = 10 + (100 - 40) / 2 = 40 and right = 80.
    const int width = std::min(measured.Width(), area.Width());
    const int height = measured.Height();
    // Left and top alignment need no case, as the rectangle already starts at the area's corner.
    if (format & DT_CENTER)
        placed.left = area.left + (area.Width() - width) / 2;
    else if (format & DT_RIGHT)
        placed.left = area.right - width;
    placed.right = placed.left + width;
    if (format & DT_VCENTER)
        placed.top = area.top + (area.Height() - height) / 2;
    else if (format & DT_BOTTOM)
        placed.top = area.bottom - height;
    placed.bottom = placed.top + height;
    return placed;
}

UINT HorizontalFormat(DWORD style, UINT fallback) {
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask for both. With neither
    // bit set the caller chooses: centred for push buttons, left for check boxes and radio
    // buttons.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        return DT_LEFT;
    case BS_RIGHT:
        return DT_RIGHT;
    case BS_CENTER:
        return DT_CENTER;
    default:
        return fallback;
    }
}

UINT VerticalFormat(DWORD style) {
    // BS_VCENTER is likewise both bits at once. Neither bit and both bits mean the same here:
    // vertically centred.
    switch (style & BS_VCENTER) {
    case BS_TOP:
        return DT_TOP;
    case BS_BOTTOM:
        return DT_BOTTOM;
    default:
        return DT_VCENTER;
    }
}

UINT TextFormat(DWORD style, UINT horizontalFallback) {
    UINT format = HorizontalFormat(style, horizontalFallback) | VerticalFormat(style);
    if (style & BS_MULTILINE)
        format |= DT_WORDBREAK;
    else
        format |= DT_SINGLELINE;
    return format;
}

// A button's picture (BS_BITMAP, BS_ICON) centred in the rectangle; false when it has none.
bool DrawPicture(CDC& dc, const CButtonExtra& extra, DWORD style, const CRect& rect) {
    // The style bit and the image are both needed; a style without its image returns false and the
    // caption is drawn instead. When both kinds are present the icon wins.
    if ((style & BS_ICON) && extra.icon) {
        const CSize size = GetIconSize(extra.icon);
        // A 16-pixel icon in a 50-pixel rectangle starts 17 pixels in. A larger picture gets a
        // negative offset and sticks out evenly on both sides.
        DrawIcon(&dc, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2,
                 extra.icon);
        return true;
    }
    if ((style & BS_BITMAP) && extra.bitmap) {
        const QImage image = BitmapImage(*extra.bitmap);
        DrawMaskedImage(dc, rect.left + (rect.Width() - image.width()) / 2,
                        rect.top + (rect.Height() - image.height()) / 2,
                        MaskColour(image, RGB(192, 192, 192)));
        return true;
    }
    return false;
}

void PaintPushButton(CWnd& wnd, CDC& dc, const CButtonExtra& extra, bool pressed) {
    CRect rect;
    wnd.GetClientRect(&rect);
    // The parent is asked, but its brush is not used: the face colour fills the button, and the
    // text colour is set again before the caption.
    AskParentForColors(wnd, dc, CTLCOLOR_BTN);
    dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    const DWORD style = wnd.GetStyle();
    const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    // The frame takes one pixel on each side and the edges move inwards: a 75 x 23 button leaves
    // 73 x 21 for the rest.
    if (isDefault || pressed) {
        dc.Draw3dRect(&rect, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        rect.DeflateRect(1, 1);
    }
    if (pressed)
        dc.Draw3dRect(&rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    else
        DrawRaisedEdge(dc, rect);
    CRect inside = rect;
    inside.DeflateRect(2, 2);
    // The content moves one pixel right and down with the press, which makes the button seem to
    // sink.
    if (pressed)
        inside.OffsetRect(1, 1);
    if (!DrawPicture(dc, extra, style, inside)) {
        CString text;
        wnd.GetWindowText(text);
        CFont* old = dc.SelectObject(FontOf(wnd));
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        DrawCaption(dc, text, inside, TextFormat(style, DT_CENTER), wnd.IsWindowEnabled() != FALSE);
        dc.SelectObject(old);
    }
    if (extra.focused) {
        // The distance is taken from the rectangle inside the frame, so on a default or pressed
        // button the focus sits one pixel further in.
        CRect focus = rect;
        focus.DeflateRect(3, 3);
        dc.DrawFocusRect(&focus);
    }
}

// The box of a check box, or the circle of a radio button, as a small image.
QImage MakeBoxGlyph(bool radio, UINT check, bool pressed, bool enabled) {
    const int size = radio ? kRadioSize : kCheckBoxSize;
    QImage glyph(size, size, QImage::Format_ARGB32);
    // Pixels outside the circle are left transparent, so the control's background shows at the
    // corners.
    glyph.fill(Qt::transparent);
    const QRgb shadow = ToQRgb(GetSysColor(COLOR_BTNSHADOW));
    const QRgb highlight = ToQRgb(GetSysColor(COLOR_BTNHIGHLIGHT));
    const QRgb dark = ToQRgb(GetSysColor(COLOR_3DDKSHADOW));
    const QRgb light = ToQRgb(GetSysColor(COLOR_3DLIGHT));
    const QRgb inside = ToQRgb(GetSysColor(pressed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW));
    // Indeterminate uses the same mark as checked but in grey, also on an enabled box.
    const QRgb mark =
        ToQRgb(GetSysColor(enabled && check != BST_INDETERMINATE ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    if (radio) {
        const double centre = size / 2.0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The distance is taken from the pixel's middle, hence the 0.5. Pixel (0, 5) is
                // hypot(-5.5, -0.5), about 5.52, from the centre and falls in the outer ring; 0 +
                // 5 is less than 11, so it gets the shadow colour.
                const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
                const bool upperLeft = x + y < size - 1;
                // From outside in: 5 to 6 is the outer ring, 4 to 5 the inner ring, below 4 the
                // inside. The dot below 2 covers a 4 x 4 square without its corners.
                if (d < 6.0 && d >= 5.0)
                    glyph.setPixel(x, y, upperLeft ? shadow : highlight);
                else if (d < 5.0 && d >= 4.0)
                    glyph.setPixel(x, y, upperLeft ? dark : light);
                else if (d < 4.0)
                    glyph.setPixel(x, y, (check != BST_UNCHECKED && d < 2.0) ? mark : inside);
            }
        }
        return glyph;
    }
    // The top-right and bottom-left corners end in the shadow colour, because the last step, i =
    // 12, writes over the highlight that i = 0 put there.
    for (int i = 0; i < size; ++i) {
        glyph.setPixel(i, 0, shadow);
        glyph.setPixel(0, i, shadow);
        glyph.setPixel(i, size - 1, highlight);
        glyph.setPixel(size - 1, i, highlight);
    }
    for (int i = 1; i < size - 1; ++i) {
        glyph.setPixel(i, 1, dark);
        glyph.setPixel(1, i, dark);
        glyph.setPixel(i, size - 2, light);
        glyph.setPixel(size - 2, i, light);
    }
    // The two rings leave the 9 x 9 pixels from 2 to 10 for the inside; the mark is drawn on it
    // afterwards.
    for (int y = 2; y < size - 2; ++y)
        for (int x = 2; x < size - 2; ++x)
            glyph.setPixel(x, y, inside);
    if (check != BST_UNCHECKED) {
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                if (kCheckMark[y][x] == 'X')
                    glyph.setPixel(3 + x, 3 + y, mark);
    }
    return glyph;
}

void PaintCheckOrRadio(CWnd& wnd, CDC& dc, const CButtonExtra& extra, bool radio) {
    CRect client;
    wnd.GetClientRect(&client);
    FillBackground(dc, client, AskParentForColors(wnd, dc, CTLCOLOR_STATIC));
    const DWORD style = wnd.GetStyle();
    const bool enabled = wnd.IsWindowEnabled() != FALSE;
    const int boxSize = radio ? kRadioSize : kCheckBoxSize;
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    int boxTop = (client.Height() - boxSize) / 2;
    if ((style & BS_VCENTER) == BS_TOP)
        boxTop = 0;
    else if ((style & BS_VCENTER) == BS_BOTTOM)
        boxTop = client.Height() - boxSize;
    // Both kinds use a column as wide as a check box so that their texts line up. A radio button
    // at the right therefore ends one pixel before the edge.
    const int boxLeft = boxRight ? client.right - kCheckBoxSize : 0;
    DrawMaskedImage(dc, boxLeft, boxTop, MakeBoxGlyph(radio, extra.check, extra.pushed, enabled));

    // The box and the gap take 17 pixels: in a client area 100 wide the text starts at 17, or ends
    // at 83 when the box is on the right.
    CRect textArea = client;
    if (boxRight)
        textArea.right -= kCheckBoxSize + kTextGap;
    else
        textArea.left += kCheckBoxSize + kTextGap;
    CString text;
    wnd.GetWindowText(text);
    CFont* old = dc.SelectObject(FontOf(wnd));
    const UINT format = TextFormat(style, DT_LEFT);
    DrawCaption(dc, text, textArea, format, enabled);
    if (extra.focused) {
        // Without a caption the focus goes round the box itself. Otherwise it goes round the
        // measured text, which needs the same font and format as the drawing, so the old font is
        // selected back after this.
        CRect focus = text.IsEmpty() ? CRect(boxLeft, boxTop, boxLeft + boxSize, boxTop + boxSize)
                                     : MeasureCaption(dc, text, textArea, format);
        focus.InflateRect(1, 1);
        // The frame grown by one pixel may reach past the control and is cut to the client area.
        focus.IntersectRect(focus, client);
        dc.DrawFocusRect(&focus);
    }
    dc.SelectObject(old);
}

void PaintGroupBox(CWnd& wnd, CDC& dc) {
    CRect client;
    wnd.GetClientRect(&client);
    // The returned brush is not used, but the call lets the parent set the colours and the
    // background mode that are read further down.
    AskParentForColors(wnd, dc, CTLCOLOR_STATIC);
    CString text;
    wnd.GetWindowText(text);
    CFont* old = dc.SelectObject(FontOf(wnd));
    TEXTMETRIC metrics;
    // The metrics belong to the selected font, so this must follow SelectObject.
    dc.GetTextMetrics(&metrics);
    CRect frame = client;
    // The top line runs through the middle of the caption: a text height of 16 lowers it by 8.
    frame.top += metrics.tmHeight / 2;
    CRect caption;
    if (!text.IsEmpty()) {
        const CRect area(client.left + kGroupTextLeft, client.top, client.right - kGroupTextLeft,
                         client.top + metrics.tmHeight);
        caption = MeasureCaption(dc, text, area, DT_LEFT | DT_SINGLELINE);
        // The padding widens the gap in the line on both sides; the text is drawn in the rectangle
        // without it.
        caption.InflateRect(kGroupTextPad, 0);
    }
    // The caption's area is cut out of the clipping for the frame alone. Without the restore the
    // caption would be clipped away too.
    const int saved = dc.SaveDC();
    if (!caption.IsRectEmpty())
        dc.ExcludeClipRect(&caption);
    DrawEtchedFrame(dc, frame);
    dc.RestoreDC(saved);
    if (!caption.IsRectEmpty()) {
        // The caption stands on the background colour the parent gives, or on its picture when the
        // parent asks for a transparent background.
        if (dc.GetBkMode() == OPAQUE)
            dc.FillSolidRect(&caption, dc.GetBkColor());
        CRect textRect = caption;
        textRect.DeflateRect(kGroupTextPad, 0);
        DrawCaption(dc, text, textRect, DT_LEFT | DT_SINGLELINE, wnd.IsWindowEnabled() != FALSE);
    }
    dc.SelectObject(old);
}

void PaintOwnerDrawn(CWnd& wnd, CDC& dc, const CButtonExtra& extra) {
    AskParentForColors(wnd, dc, CTLCOLOR_BTN);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(wnd.GetDlgCtrlID());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (extra.pushed ? ODS_SELECTED : 0) | (extra.focused ? ODS_FOCUS : 0) |
                     (wnd.IsWindowEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = wnd.m_hWnd;
    item.pDC = &dc;
    wnd.GetClientRect(&item.rcItem);
    // The parent's handler may destroy the control, so the handle is kept and looked up again
    // before the request is reflected.
    const HWND self = wnd.m_hWnd;
    const CWindowRecord* record = RecordOf(self);
    // A result other than zero means the parent drew the button. A window without a parent counts
    // as not drawn and gets the request itself.
    const LRESULT drawn =
        record && record->parent != kNoWindow
            ? SendToWindow(record->parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item))
            : 0;
    // A parent that leaves it reflects it to the control's own object.
    if (!drawn && RecordOf(self)) {
        LRESULT result = 0;
        wnd.OnChildNotify(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item), &result);
    }
}

} // namespace

void PaintButton(CWnd& wnd) {
    // The paint context comes before the test for the button state, so the paint request is
    // answered even on the early return.
    CPaintDC dc(&wnd);
    CButtonExtra* extra = ButtonExtraOf(wnd);
    if (!extra)
        return;
    const DWORD style = wnd.GetStyle();
    const DWORD type = style & BS_TYPEMASK;
    if (type == BS_OWNERDRAW) {
        PaintOwnerDrawn(wnd, dc, *extra);
    } else if (type == BS_GROUPBOX) {
        PaintGroupBox(wnd, dc);
    } else if ((IsCheckBoxType(type) || IsRadioButtonType(type)) && !(style & BS_PUSHLIKE)) {
        PaintCheckOrRadio(wnd, dc, *extra, IsRadioButtonType(type));
    } else {
        // A push-like check box or radio button stays down while checked; the indeterminate state
        // does not press it.
        PaintPushButton(wnd, dc, *extra,
                        extra->pushed || ((style & BS_PUSHLIKE) && extra->check == BST_CHECKED));
    }
}
