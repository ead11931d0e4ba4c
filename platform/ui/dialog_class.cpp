// The dialog window class ("#32770"): its background, its default button, the focus moves of
// WM_NEXTDLGCTL, and closing as Cancel.

#include "platform/ui/button.h"
#include "platform/ui/control_paint.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

namespace {

struct CDialogExtra : CWindowExtra {
    int defId = 0; // 0: none (Enter presses IDOK)
};

// The dialog's background brush, asked of the dialog itself (WM_CTLCOLORDLG) so that its class can
// change it.
BOOL EraseBackground(CWnd& wnd, CDC* pDC) {
    if (!pDC)
        return FALSE;
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(GetSysColor(COLOR_BTNFACE));
    auto* brush = reinterpret_cast<CBrush*>(
        wnd.SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(pDC), static_cast<LPARAM>(wnd.m_hWnd)));
    if (!brush)
        brush = GetSysColorBrush(COLOR_BTNFACE);
    CRect client;
    wnd.GetClientRect(&client);
    FillBackground(*pDC, client, brush);
    return TRUE;
}

} // namespace

LRESULT DialogWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialogExtra* extra = WindowExtraOf<CDialogExtra>(wnd.m_hWnd);
    if (!extra)
        return 0;
    switch (message) {
    case WM_ERASEBKGND:
        return EraseBackground(wnd, reinterpret_cast<CDC*>(wParam));
    case DM_GETDEFID:
        return extra->defId != 0
                   ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(extra->defId), DC_HASDEFID))
                   : 0;
    case DM_SETDEFID:
        extra->defId = static_cast<int>(wParam);
        UpdateDefaultButton(wnd, GetFocusWindow());
        return TRUE;
    case WM_NEXTDLGCTL: {
        CWnd* target = LOWORD(static_cast<WPARAM>(lParam)) != 0
                           ? CWnd::FromHandle(static_cast<HWND>(wParam))
                           : NextTabItem(wnd, FocusedControlOf(wnd), wParam != 0);
        if (target && (target == &wnd || wnd.IsChild(target)))
            DialogSetFocus(wnd, target);
        return 0;
    }
    case WM_SETFOCUS:
        // The dialog itself got the focus: it goes on to the first tab stop.
        if (CWnd* first = NextTabItem(wnd, nullptr, false); first && first != &wnd)
            DialogSetFocus(wnd, first);
        return 0;
    case WM_CLOSE: {
        CWnd* cancel = wnd.GetDlgItem(IDCANCEL);
        if (cancel && !cancel->IsWindowEnabled())
            return 0;
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), static_cast<WORD>(BN_CLICKED)),
                        static_cast<LPARAM>(cancel ? cancel->m_hWnd : kNoWindow));
        return 0;
    }
    default:
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
}
