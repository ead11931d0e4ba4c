/*
 * Runs static windows through one class procedure and keeps their pictures in a per-window record.
 * CStatic's picture methods send messages, which the procedure turns into reads and writes of that
 * record; a window made with a picture type may fill it from its own text at WM_CREATE. WM_PAINT
 * then draws by the type style: shapes straight away, text and pictures after the parent has given
 * its colours and brush. The sunken edge comes last, so it lies over the rest.
 */
#include "platform/ui/static_wnd.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/control_paint.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

// What a static keeps: its picture, and the bitmap it loaded itself for its text.
struct CStaticExtra : CWindowExtra {
    // Points to the caller's bitmap or to ownBitmap and owns neither. The bitmap and icon slots
    // are separate, and the window's type decides which one is painted.
    CBitmap* bitmap = nullptr;
    HICON icon = nullptr;
    // Stays loaded after another bitmap is set, so the pointer STM_SETIMAGE hands back for it is
    // still valid while this record lives.
    std::unique_ptr<CBitmap> ownBitmap;
};

CStaticExtra* ExtraOf(CWnd& wnd) {
    return WindowExtraOf<CStaticExtra>(wnd.m_hWnd);
}

DWORD TypeOf(const CWnd& wnd) {
    return wnd.GetStyle() & SS_TYPEMASK;
}

bool IsPictureType(DWORD type) {
    return type == SS_BITMAP || type == SS_ICON;
}

// The resource id a picture static's text names ("4500" or "#4500"); 0 when it names none.
UINT ResourceIdOfText(const char* text) {
    if (!text || !*text)
        return 0;
    if (*text == '#')
        ++text;
    char* end = nullptr;
    const unsigned long id = std::strtoul(text, &end, 10);
    // The whole text must be a number: "4500x" stops at the x and gives 0. A lone "#" also gives
    // 0, as there are no digits to read.
    return end && *end == '\0' ? static_cast<UINT>(id) : 0;
}

// A picture static takes its picture's size unless it centres or stretches it.
void FitToPicture(CWnd& wnd, CSize size) {
    // A zero or negative size is ignored too, so a picture without a usable size doesn't collapse
    // the window.
    if ((wnd.GetStyle() & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) || size.cx <= 0 || size.cy <= 0)
        return;
    wnd.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT SetBitmapOf(CWnd& wnd, CBitmap* bitmap) {
    CStaticExtra* extra = ExtraOf(wnd);
    if (!extra)
        return 0;
    CBitmap* old = extra->bitmap;
    // The pointer is stored, not copied, so the caller's bitmap must outlive its use here. Null
    // clears the picture and leaves the window's size alone.
    extra->bitmap = bitmap;
    if (bitmap)
        FitToPicture(wnd, bitmap->GetSize());
    wnd.Invalidate();
    return reinterpret_cast<LRESULT>(old);
}

LRESULT SetIconOf(CWnd& wnd, HICON icon) {
    CStaticExtra* extra = ExtraOf(wnd);
    if (!extra)
        return 0;
    HICON old = extra->icon;
    extra->icon = icon;
    if (icon)
        FitToPicture(wnd, GetIconSize(icon));
    wnd.Invalidate();
    return reinterpret_cast<LRESULT>(old);
}

// A picture static made with a resource id as its text loads the picture itself.
void LoadPictureOfText(CWnd& wnd, const char* text) {
    const UINT id = ResourceIdOfText(text);
    if (id == 0)
        return;
    if (TypeOf(wnd) == SS_ICON) {
        if (HICON icon = LoadIcon(id))
            SetIconOf(wnd, icon);
        return;
    }
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadBitmap(id))
        return;
    CStaticExtra* extra = ExtraOf(wnd);
    if (!extra)
        return;
    // The record takes ownership before the pointer is shown to SetBitmapOf; the local is empty
    // after the move, so the pointer has to come from the record.
    extra->ownBitmap = std::move(bitmap);
    SetBitmapOf(wnd, extra->ownBitmap.get());
}

void PaintText(CWnd& wnd, CDC& dc, const CRect& client) {
    CString text;
    wnd.GetWindowText(text);
    if (text.IsEmpty())
        return;
    CFont* font = wnd.GetFont();
    if (!font)
        font = static_cast<CFont*>(GetStockGdiObject(DEFAULT_GUI_FONT));
    CFont* oldFont = dc.SelectObject(font);
    // Done after the parent has set its colours, so grey wins over the parent's text colour while
    // disabled.
    if (!wnd.IsWindowEnabled())
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    const DWORD style = wnd.GetStyle();
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT;
        break;
    case SS_LEFTNOWORDWRAP:
    case SS_SIMPLE:
        format = DT_SINGLELINE | DT_EXPANDTABS;
        break;
    default:
        break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // DrawText centres vertically in single-line mode only, so the word break has to go. With
    // SS_ENDELLIPSIS as well, both sets of flags apply.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_ENDELLIPSIS)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_END_ELLIPSIS;
    CRect area = client;
    dc.DrawText(text, &area, format);
    dc.SelectObject(oldFont);
}

void PaintBitmap(CWnd& wnd, CDC& dc, const CRect& client, CBitmap* bitmap) {
    const CSize size = bitmap->GetSize();
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(bitmap);
    const DWORD style = wnd.GetStyle();
    if (style & SS_REALSIZECONTROL) {
        dc.SetStretchBltMode(COLORONCOLOR);
        dc.StretchBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
    } else if (style & SS_CENTERIMAGE) {
        // A bitmap wider than the client gets a negative start: 140 in 100 gives -20, so both
        // sides are cut equally.
        dc.BitBlt((client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2, size.cx, size.cy, &memory,
                  0, 0, SRCCOPY);
    } else {
        dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    }
    // The old bitmap goes back before the memory context ends, because a bitmap can be selected
    // into one context at a time and this one is to be used again.
    memory.SelectObject(old);
}

void PaintIcon(CWnd& wnd, CDC& dc, const CRect& client, HICON icon) {
    const CSize size = GetIconSize(icon);
    if (wnd.GetStyle() & SS_CENTERIMAGE)
        DrawIcon(&dc, (client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2, icon);
    else
        DrawIcon(&dc, 0, 0, icon);
}

// Rectangles, frames and etched lines need no colours from the parent.
bool PaintShape(CDC& dc, const CRect& client, DWORD type) {
    switch (type) {
    case SS_BLACKRECT:
        dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOWFRAME));
        return true;
    case SS_GRAYRECT:
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNSHADOW));
        return true;
    case SS_WHITERECT:
        dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
        return true;
    case SS_BLACKFRAME:
        dc.Draw3dRect(&client, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        return true;
    case SS_GRAYFRAME:
        dc.Draw3dRect(&client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        return true;
    case SS_WHITEFRAME:
        dc.Draw3dRect(&client, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW));
        return true;
    case SS_ETCHEDHORZ:
        // A dark line with a light one just below looks like a groove; the two sit at the top,
        // whatever the window's height.
        dc.FillSolidRect(client.left, client.top, client.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(client.left, client.top + 1, client.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        return true;
    case SS_ETCHEDVERT:
        dc.FillSolidRect(client.left, client.top, 1, client.Height(), GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(client.left + 1, client.top, 1, client.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
        return true;
    case SS_ETCHEDFRAME:
        DrawEtchedFrame(dc, client);
        return true;
    default:
        // Tells Paint to go on with the colours and the content; the owner-drawn type also lands
        // here and Paint tests for it.
        return false;
    }
}

void Paint(CWnd& wnd) {
    CPaintDC dc(&wnd);
    CRect client;
    wnd.GetClientRect(&client);
    const DWORD type = TypeOf(wnd);
    // Owner-drawn statics get no background, text or picture here, though the sunken edge below
    // still applies.
    if (!PaintShape(dc, client, type) && type != SS_OWNERDRAW) {
        CBrush* brush = AskParentForColors(wnd, dc, CTLCOLOR_STATIC);
        FillBackground(dc, client, brush);
        CStaticExtra* extra = ExtraOf(wnd);
        if (type == SS_BITMAP) {
            if (extra && extra->bitmap)
                PaintBitmap(wnd, dc, client, extra->bitmap);
        } else if (type == SS_ICON) {
            if (extra && extra->icon)
                PaintIcon(wnd, dc, client, extra->icon);
        } else {
            PaintText(wnd, dc, client);
        }
    }
    if (wnd.GetStyle() & SS_SUNKEN)
        dc.Draw3dRect(&client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

} // namespace

CStatic::~CStatic() = default;

BOOL CStatic::Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(kStaticClassName, lpszText, dwStyle, rect, pParentWnd, nID);
}

// Returns the bitmap set before, which may be the one the static loaded itself; the caller must
// not delete that one.
CBitmap* CStatic::SetBitmap(CBitmap* pBitmap) {
    return reinterpret_cast<CBitmap*>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pBitmap)));
}

CBitmap* CStatic::GetBitmap() const {
    return reinterpret_cast<CBitmap*>(SendToWindow(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

HICON CStatic::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0));
}

HICON CStatic::GetIcon() const {
    return reinterpret_cast<HICON>(SendToWindow(m_hWnd, STM_GETICON, 0, 0));
}

LRESULT StaticWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The picture is loaded from the text at creation; a later WM_SETTEXT changes the text and
        // repaints but loads nothing.
        if (cs && IsPictureType(cs->style & SS_TYPEMASK))
            LoadPictureOfText(wnd, cs->lpszName);
        return 0;
    }
    case WM_NCHITTEST:
        if (!(wnd.GetStyle() & SS_NOTIFY))
            return HTTRANSPARENT;
        break;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        if (wnd.GetStyle() & SS_NOTIFY)
            NotifyParent(wnd.m_hWnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (wnd.GetStyle() & SS_NOTIFY)
            NotifyParent(wnd.m_hWnd, STN_DBLCLK);
        return 0;
    case WM_SETTEXT: {
        // The default procedure stores the new text first, so the repaint reads it.
        const LRESULT result = DefaultWindowProc(wnd, message, wParam, lParam);
        wnd.Invalidate();
        return result;
    }
    case WM_ENABLE:
        wnd.Invalidate();
        return 0;
    case STM_SETIMAGE:
        // A wParam other than IMAGE_ICON is taken as a bitmap, so lParam has to be a CBitmap
        // pointer then.
        if (wParam == IMAGE_ICON)
            return SetIconOf(wnd, reinterpret_cast<HICON>(lParam));
        return SetBitmapOf(wnd, reinterpret_cast<CBitmap*>(lParam));
    case STM_GETIMAGE: {
        CStaticExtra* extra = ExtraOf(wnd);
        if (!extra)
            return 0;
        return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(extra->icon)
                                    : reinterpret_cast<LRESULT>(extra->bitmap);
    }
    // Shares the icon slot with STM_SETIMAGE and IMAGE_ICON, so either message replaces what the
    // other set.
    case STM_SETICON:
        return SetIconOf(wnd, reinterpret_cast<HICON>(wParam));
    case STM_GETICON: {
        CStaticExtra* extra = ExtraOf(wnd);
        return extra ? reinterpret_cast<LRESULT>(extra->icon) : 0;
    }
    case WM_PAINT:
        Paint(wnd);
        return 0;
    default:
        break;
    }
    return DefaultWindowProc(wnd, message, wParam, lParam);
}
