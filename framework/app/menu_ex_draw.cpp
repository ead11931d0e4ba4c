// Drawing owner-drawn menu items: background, separator, label and accelerator, then the check,
// sub-menu arrow or the command's image in the icon column. The glyphs are drawn as shapes.

#include "framework/app/menu_ex.h"

#include "framework/app/menu_ex_parts.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/sys_colors.h"

#include <algorithm>

namespace {

// DrawImage compares pixels with exactly this value; a grey that differs in one channel is drawn.
constexpr COLORREF kTransparent = RGB(0xC0, 0xC0, 0xC0);
// The glyph boxes of the 10-point (check, bullet, arrow) and 8-point (window commands) glyphs.
constexpr int kGlyphBox = 13;
constexpr int kSmallGlyphBox = 11;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;

int R(COLORREF c) {
    return GetRValue(c);
}
int G(COLORREF c) {
    return GetGValue(c);
}
int B(COLORREF c) {
    return GetBValue(c);
}

// The highlight of a disabled item: every channel two thirds of the way to white.
COLORREF Paler(COLORREF c) {
    // A channel of 225 becomes 255 - 30 / 3 = 245.
    return RGB(255 - (255 - R(c)) / 3, 255 - (255 - G(c)) / 3, 255 - (255 - B(c)) / 3);
}

// A third of the way from pale to the colour.
COLORREF TowardsPale(COLORREF pale, COLORREF c) {
    // The difference may be negative, so this works for darker and lighter colours alike: from
    // pale 240 towards 0 gives 240 - 80 = 160.
    return RGB(R(pale) + (R(c) - R(pale)) / 3, G(pale) + (G(c) - G(pale)) / 3,
               B(pale) + (B(c) - B(pale)) / 3);
}

void Fill(CDC& dc, int x, int y, int cx, int cy, COLORREF colour) {
    dc.FillSolidRect(x, y, cx, cy, colour);
}

// A box of the glyph's size centred in a rectangle.
CRect CentredBox(const CRect& area, int size) {
    // A 13-pixel box in a 23-pixel column starts 5 pixels in. In an area smaller than the box the
    // offset turns negative and the box sticks out on both sides.
    const int x = area.left + (area.Width() - size) / 2;
    const int y = area.top + (area.Height() - size) / 2;
    return CRect(x, y, x + size, y + size);
}

void DrawCheckMark(CDC& dc, const CRect& box, COLORREF colour) {
    // Two strokes of three pixels' thickness: down to the lower third, then up to the right.
    const int x = box.left + 3;
    const int y = box.top + 5;
    // In a box at 0,0 the first stroke fills columns 3 to 5 with tops at 5, 6 and 7; the second
    // goes on in columns 6 to 10 with tops from 6 up to 2.
    for (int i = 0; i < 3; ++i)
        Fill(dc, x + i, y + i, 1, 3, colour);
    for (int i = 0; i < 5; ++i)
        Fill(dc, x + 3 + i, y + 1 - i, 1, 3, colour);
}

void DrawBullet(CDC& dc, const CRect& box, COLORREF colour) {
    const CRect dot = CentredBox(box, 6);
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CPen pen;
    // The pen has the brush's colour, so the outline belongs to the dot.
    pen.CreatePen(PS_SOLID, 1, colour);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Ellipse(&dot);
    // The old pen and brush go back before the local ones are destroyed at the end of the
    // function.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void DrawArrow(CDC& dc, const CRect& box, COLORREF colour) {
    // A right-pointing triangle, 4 pixels wide and 7 high.
    const int x = box.left + (box.Width() - 4) / 2;
    const int y = box.top + (box.Height() - 7) / 2;
    // The columns are 7, 5, 3 and 1 pixels high, each starting a row lower, so the tip lies on the
    // middle row.
    for (int i = 0; i < 4; ++i)
        Fill(dc, x + i, y + i, 1, 7 - 2 * i, colour);
}

// Draws the sign of a window command in the 11-pixel box and returns true; for other ids it draws
// nothing and returns false.
bool DrawWindowCommand(CDC& dc, const CRect& box, UINT nID, COLORREF colour) {
    switch (nID) {
    case SC_MINIMIZE:
        Fill(dc, box.left + 2, box.bottom - 3, 6, 2, colour);
        return true;
    case SC_MAXIMIZE:
        dc.Draw3dRect(box.left + 1, box.top + 1, 9, 9, colour, colour);
        // A second line below the top edge thickens it into a title bar; the two windows of
        // SC_RESTORE get the same.
        Fill(dc, box.left + 1, box.top + 2, 9, 1, colour);
        return true;
    case SC_RESTORE:
        dc.Draw3dRect(box.left + 3, box.top + 1, 7, 6, colour, colour);
        Fill(dc, box.left + 3, box.top + 2, 7, 1, colour);
        dc.Draw3dRect(box.left + 1, box.top + 4, 7, 6, colour, colour);
        Fill(dc, box.left + 1, box.top + 5, 7, 1, colour);
        return true;
    case SC_CLOSE:
        // Two diagonals, two pixels wide, run from columns 2 and 8 towards each other, meet at i =
        // 3 in column 5 and part again.
        for (int i = 0; i < 7; ++i) {
            Fill(dc, box.left + 2 + i, box.top + 2 + i, 2, 1, colour);
            Fill(dc, box.left + 8 - i, box.top + 2 + i, 2, 1, colour);
        }
        return true;
    default:
        return false;
    }
}

// The image drawn as it is, or for a disabled item blended a quarter of the way to light grey; its
// light grey pixels stay transparent.
void DrawImage(CDC& dc, const CBitmap& image, int x, int y, bool disabled) {
    const CSize size = image.GetSize();
    for (int iy = 0; iy < size.cy; ++iy) {
        for (int ix = 0; ix < size.cx; ++ix) {
            const COLORREF c = image.GetPixel(ix, iy);
            // Skipped pixels keep the background painted before, so the background must be drawn
            // first.
            if (c == kTransparent)
                continue;
            // Black becomes 0xC0 / 4 = 48 in each channel, a dark grey.
            const COLORREF drawn =
                disabled ? RGB((3 * R(c) + 0xC0) / 4, (3 * G(c) + 0xC0) / 4, (3 * B(c) + 0xC0) / 4) : c;
            dc.SetPixel(x + ix, y + iy, drawn);
        }
    }
}

// What the drawing helpers need about one item, filled once by OnDrawItem. The position serves for
// questions to the menu, the id for finding the image or window command.
struct CItemView {
    HMENU hMenu = kNoMenu;
    UINT pos = 0;
    UINT state = 0; // GetMenuState by position
    UINT id = 0;
    CRect rect;
    bool selected = false;
    bool disabled = false;
    bool checked = false;
    bool isDefault = false;
};

// True means the item has its mark, and OnDrawItem then draws no image. A check comes before the
// sub-menu arrow. The colour is the text colour of the device context, which the caller must set
// first.
bool DrawCheck(CDC& dc, const CItemView& item) {
    const CRect column(item.rect.left, item.rect.top, item.rect.left + CMenuEx::IconColumnWidth(),
                       item.rect.bottom);
    const COLORREF colour = dc.GetTextColor();
    if (item.checked) {
        MENUITEMINFO info;
        GetMenuItemInfo(item.hMenu, item.pos, TRUE, &info);
        const CRect box = CentredBox(column, kGlyphBox);
        // An item with check bitmaps of its own gets the bullet too; the bitmaps themselves are
        // not drawn here.
        if (info.bHasCheckBitmaps || (item.state & MFT_RADIOCHECK))
            DrawBullet(dc, box, colour);
        else
            DrawCheckMark(dc, box, colour);
        return true;
    }
    if (item.state & MF_POPUP) {
        // The arrow lies in the 18 pixels at the right edge that the accelerator text leaves free.
        const CRect box(item.rect.right - CMenuEx::kAcceleratorInset, item.rect.top + 2, item.rect.right,
                        item.rect.bottom);
        DrawArrow(dc, box, colour);
        return true;
    }
    return false;
}

// An image added for the command comes first; without one, the window commands get their drawn
// sign.
bool DrawIcon(CDC& dc, const CItemView& item, COLORREF pale) {
    const CRect column(item.rect.left, item.rect.top, item.rect.left + CMenuEx::IconColumnWidth(),
                       item.rect.bottom);
    if (const CBitmap* image = GetMenuImage(CMenuEx::FindImage(item.id))) {
        const CSize size = image->GetSize();
        DrawImage(dc, *image, column.left + (column.Width() - size.cx) / 2,
                  column.top + (column.Height() - size.cy) / 2, item.disabled);
        return true;
    }
    // A disabled sign has its colour moved most of the way to the pale background; a disabled
    // image is greyed in DrawImage instead.
    if (item.disabled)
        dc.SetTextColor(TowardsPale(pale, dc.GetTextColor()));
    return DrawWindowCommand(dc, CentredBox(column, kSmallGlyphBox), item.id, dc.GetTextColor());
}

} // namespace

bool CMenuEx::OnDrawItem(DRAWITEMSTRUCT* pDraw) {
    if (!pDraw || pDraw->CtlType != ODT_MENU || !pDraw->pDC)
        return false;
    CDC& dc = *pDraw->pDC;
    CItemView item;
    item.hMenu = pDraw->hMenu;
    item.pos = static_cast<UINT>(pDraw->itemData);
    item.state = GetMenuState(item.hMenu, item.pos, MF_BYPOSITION);
    // Without the state nothing can be drawn, but the item was a menu's, so the message counts as
    // handled.
    if (item.state == kMenuFailed)
        return true;
    item.id = pDraw->itemID;
    item.rect = pDraw->rcItem;
    item.selected = pDraw->itemState & ODS_SELECTED;
    item.disabled = pDraw->itemState & (ODS_GRAYED | ODS_DISABLED);
    item.checked = pDraw->itemState & ODS_CHECKED;
    item.isDefault = pDraw->itemState & ODS_DEFAULT;
    const COLORREF light = LightColor();
    const COLORREF dark = DarkColor();
    const COLORREF pale = PaleColor();
    const CRect& r = item.rect;

    // 1. Background: plain, or the highlight rectangle.
    if (!item.selected || (item.disabled && IsMenuMouseSelect())) {
        Fill(dc, r.left, r.top, IconColumnWidth(), r.Height(), light);
        Fill(dc, r.left + IconColumnWidth(), r.top, r.Width() - IconColumnWidth(), r.Height(), pale);
    } else {
        const COLORREF info = GetSysColor(COLOR_INFOBK);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, dark);
        CBrush brush;
        brush.CreateSolidBrush(item.disabled ? Paler(info) : info);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        // One call fills with the brush and frames with the pen, over the whole item including the
        // icon column.
        dc.Rectangle(&r);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }

    // 2. A separator is a line and nothing else.
    if (item.state & MF_SEPARATOR) {
        // With menu symbols, an item 200 pixels wide and 5 high gets a line from x 27, 171 pixels
        // long, in its third row; 2 pixels stay free at the right.
        Fill(dc, r.left + SeparatorStart(), r.top + r.Height() / 2, r.Width() - SeparatorStart() - 2, 1,
             light);
        dc.ExcludeClipRect(&r);
        return true;
    }

    // 3. Label and accelerator.
    CString text;
    GetMenuString(item.hMenu, item.pos, text, MF_BYPOSITION);
    CString label;
    CString accelerator;
    SplitMenuText(text, label, accelerator);
    // An item that fits neither case keeps the text colour the device context came with.
    if (item.disabled)
        dc.SetTextColor(dark);
    else if (item.isDefault && !item.selected)
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHT));
    // Bold must not be used where OnMeasureItem has not allowed for it; it measures labels in bold
    // but accelerators in regular.
    const bool bold = (item.selected || item.isDefault) && !item.disabled;
    CFont* oldFont = dc.SelectObject(&GetMenuFont(bold));
    dc.SetBkMode(TRANSPARENT);
    CRect labelRect(r.left + LabelStart(), r.top, r.right, r.bottom);
    dc.DrawText(label, &labelRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!accelerator.IsEmpty()) {
        dc.SelectObject(&GetMenuFont(false));
        CRect acceleratorRect(r.left, r.top, r.right - kAcceleratorInset, r.bottom);
        dc.DrawText(accelerator, &acceleratorRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    dc.SelectObject(oldFont);

    // 4. Check, arrow or image.
    dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHT));
    // Checks and arrows appear even with menu symbols off; only images and window command signs
    // depend on that switch.
    if (!DrawCheck(dc, item) && IsMenuSymbols())
        DrawIcon(dc, item, pale);

    // 5. Nothing more over this item.
    dc.ExcludeClipRect(&r);
    return true;
}
