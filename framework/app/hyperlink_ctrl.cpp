/*
 * Makes a button behave as a link that draws its own text and opens it when clicked. Creation and
 * subclassing both end in Init, which sets owner drawing, the underlined font and the width. A
 * mouse move sets the hover flag and starts a timer, which clears the flag once the cursor is
 * outside; DrawItem gets its colour from these flags through GetTextColor. A click arrives as a
 * reflected WM_COMMAND, goes through LinkTarget to the shell and is then posted to the parent.
 */
#include "framework/app/hyperlink_ctrl.h"

#include "platform/base/window_table.h"
#include "platform/shell/shell.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CHyperlinkCtrl, CButton)

CHyperlinkCtrl::~CHyperlinkCtrl() {
    // The window goes first, while m_underlined, the font it draws with, still exists; members are
    // destroyed only after this body.
    DestroyWindow();
}

void CHyperlinkCtrl::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    Init();
}

int CHyperlinkCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    Init();
    return 0;
}

void CHyperlinkCtrl::Init() {
    if (!m_hWnd)
        return;
    m_bHover = false;
    m_bVisited = false;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    LOGFONT description{};
    CFont* font = GetFont();
    if (!font) // a window made without one draws with the stock interface font
        font = static_cast<CFont*>(GetStockGdiObject(DEFAULT_GUI_FONT));
    if (font && font->GetLogFont(&description)) {
        // The description is copied out before DeleteObject, because on a repeated Init the
        // window's current font may be m_underlined itself.
        description.lfUnderline = TRUE;
        m_underlined.DeleteObject();
        if (m_underlined.CreateFontIndirect(&description))
            SetFont(&m_underlined, FALSE);
    }
    FitToText();
}

void CHyperlinkCtrl::FitToText() {
    if (!m_hWnd)
        return;
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    // A new device context does not carry the window's font, so the text must be measured with
    // that font selected.
    CFont* old = dc.SelectObject(GetFont());
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(old);
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    if (rect.Width() != extent.cx)
        SetWindowPos(nullptr, 0, 0, extent.cx, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHyperlinkCtrl::SetLink(const char* lpszLink) {
    SetWindowText(lpszLink ? lpszLink : "");
    FitToText();
}

COLORREF CHyperlinkCtrl::GetTextColor() const {
    // The order decides: disabled wins over hover, and hover over visited.
    if (!IsWindowEnabled())
        return GetSysColor(COLOR_GRAYTEXT);
    if (m_bHover)
        return kHoverColor;
    return m_bVisited ? kVisitedColor : kNormalColor;
}

CString CHyperlinkCtrl::LinkTarget(const CString& text) {
    // The scheme is compared without regard to case, so "MAILTO:a@b" stays as it is while "a@b"
    // becomes "mailto:a@b".
    const bool mailLink =
        text.Left(static_cast<int>(std::strlen(kMailtoScheme))).CompareNoCase(kMailtoScheme) == 0;
    if (text.Find('@') < 0 || mailLink)
        return text;
    return CString(kMailtoScheme) + text;
}

void CHyperlinkCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (!lpDrawItemStruct || !lpDrawItemStruct->pDC)
        return;
    CDC& dc = *lpDrawItemStruct->pDC;
    CString text;
    GetWindowText(text);
    CRect rect = lpDrawItemStruct->rcItem;
    CFont* old = dc.SelectObject(GetFont());
    const int mode = dc.SetBkMode(TRANSPARENT);
    const COLORREF colour = dc.SetTextColor(GetTextColor());
    // DT_NOPREFIX keeps an ampersand in a link visible instead of turning it into an underline.
    dc.DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    dc.SetTextColor(colour);
    dc.SetBkMode(mode);
    dc.SelectObject(old);
}

BOOL CHyperlinkCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (!IsWindowEnabled())
        return CButton::OnSetCursor(pWnd, nHitTest, message);
    SetCursor(LoadStandardCursor(IDC_HAND));
    return TRUE;
}

void CHyperlinkCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    CButton::OnMouseMove(nFlags, point);
    if (!m_hWnd || !IsWindowEnabled())
        return;
    SetCursor(LoadStandardCursor(IDC_HAND));
    // Only the first move after entering repaints and starts the timer.
    if (m_bHover)
        return;
    m_bHover = true;
    Invalidate();
    SetTimer(kHoverTimer, kHoverCheckMs);
}

void CHyperlinkCtrl::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kHoverTimer) {
        CButton::OnTimer(nIDEvent);
        return;
    }
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(cursor))
        return;
    KillTimer(kHoverTimer);
    SetCursor(LoadStandardCursor(IDC_ARROW));
    m_bHover = false;
    Invalidate();
}

BOOL CHyperlinkCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // BN_CLICKED sits in the high word of wParam; other notifications go on to the base class.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        OnClicked();
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

void CHyperlinkCtrl::OnClicked() {
    // Read before the shell call, since the window may be gone when it returns; the handle is
    // tested again before the post.
    const HWND self = m_hWnd;
    const int id = GetDlgCtrlID();
    CWnd* parent = GetParent();
    {
        CWaitCursor wait;
        CString text;
        GetWindowText(text);
        if (!text.IsEmpty() && ShellOpenLink(LinkTarget(text))) {
            m_bVisited = true;
            Invalidate();
        }
    }
    // A command, not a notification, so it is not reflected back here.
    if (parent && IsWindow(self))
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}
