#include "platform/ui/static_wnd.h"

#include "platform/ui/font.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

CStatic::~CStatic() = default;

BOOL CStatic::Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(kStaticClassName, lpszText, dwStyle, rect, pParentWnd, nID);
}

LRESULT StaticWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        if (!(wnd.GetStyle() & SS_NOTIFY))
            return HTTRANSPARENT;
        break;
    case WM_SETTEXT: {
        const LRESULT result = DefaultWindowProc(wnd, message, wParam, lParam);
        wnd.Invalidate();
        return result;
    }
    case WM_PAINT: {
        CPaintDC dc(&wnd);
        CRect client;
        wnd.GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        CString text;
        wnd.GetWindowText(text);
        if (text.IsEmpty())
            return 0;
        CFont* font = wnd.GetFont();
        if (!font)
            font = static_cast<CFont*>(GetStockGdiObject(DEFAULT_GUI_FONT));
        CFont* oldFont = dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(wnd.IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        const DWORD style = wnd.GetStyle();
        UINT format = DT_WORDBREAK;
        switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format |= DT_CENTER;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT;
            break;
        default:
            break;
        }
        if (style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        if (style & SS_CENTERIMAGE)
            format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        dc.DrawText(text, &client, format);
        dc.SelectObject(oldFont);
        return 0;
    }
    default:
        break;
    }
    return DefaultWindowProc(wnd, message, wParam, lParam);
}
