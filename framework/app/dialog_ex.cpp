/*
 * Shares out a dialog's messages among the platform's CDialog, the helper and the menu hook.
 * WindowProc does the sorting: some messages get the default handling first and then the helper or
 * the hook, others are answered here and do not reach CDialog. The hook is one global for all
 * dialogs, and its steps are skipped while it is null.
 */
#include "framework/app/dialog_ex.h"

#include "framework/app/framework_messages.h"

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

namespace {

// WM_UNINITMENUPOPUP, which the menu code owns.
constexpr UINT kUninitMenuPopup = 0x0125;

DialogMenuHook g_menuHook = nullptr;

// Only for WM_DRAWITEM and WM_MEASUREITEM: the message decides which structure lParam points to. A
// null pointer gives 0, which is not ODT_MENU, so the hook is passed over.
UINT ControlTypeOf(UINT message, LPARAM lParam) {
    if (lParam == 0)
        return 0;
    if (message == WM_DRAWITEM)
        return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlType;
    return reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlType;
}

} // namespace

void SetDialogMenuHook(DialogMenuHook hook) {
    g_menuHook = hook;
}

CDialogEx::CDialogEx(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd), m_helper(this) {}

CDialogEx::~CDialogEx() {
    // The window goes while the helper still exists (its children may talk to it).
    if (m_hWnd != kNoWindow && CWnd::FromHandle(m_hWnd) == this)
        DestroyWindow();
}

BOOL CDialogEx::OnInitDialog() {
    CDialog::OnInitDialog();
    // The base has already bound the controls to their members, so Attach can tell them from plain
    // windows and leaves their statics alone.
    m_helper.Attach(this);
    return TRUE;
}

void CDialogEx::GotoDlgItem(int nID) {
    // TRUE as the last argument makes the first one a window handle instead of a next or previous
    // flag.
    if (CWnd* item = GetDlgItem(nID))
        SendMessage(WM_NEXTDLGCTL, item->m_hWnd, TRUE);
}

LRESULT CDialogEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SHOWWINDOW: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        m_helper.EndWaitCursor();
        return result;
    }
    case WM_ERASEBKGND: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        // Posted, so the drawing waits until this erase and its callers are done; images drawn at
        // once could be painted over by them.
        PostMessage(UWM_DRAW_IMAGES);
        return result;
    }
    case UWM_DRAW_IMAGES:
        m_helper.DrawImages();
        return 0;
    case WM_KICKIDLE:
        m_helper.RunChildIdle();
        return 0;
    case UWM_ADD_IDLE_CHILD:
        return m_helper.AddChild(reinterpret_cast<CIdleClient*>(wParam)) ? TRUE : FALSE;
    case UWM_REMOVE_IDLE_CHILD:
        // The answer is a count, or -1 for a client not listed, so it must not be read as TRUE or
        // FALSE: -1 is non-zero too.
        return m_helper.RemoveChild(reinterpret_cast<CIdleClient*>(wParam));
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (ControlTypeOf(message, lParam) == ODT_MENU && g_menuHook &&
            g_menuHook(this, message, wParam, lParam))
            return TRUE;
        return CDialog::WindowProc(message, wParam, lParam);
    case WM_MENUSELECT:
    case WM_INITMENUPOPUP: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        if (g_menuHook)
            g_menuHook(this, message, wParam, lParam);
        return result;
    }
    case kUninitMenuPopup:
        if (g_menuHook)
            g_menuHook(this, message, wParam, lParam);
        return 0;
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}
