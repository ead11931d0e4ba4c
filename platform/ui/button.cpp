// The button family's behaviour: pressing and clicking with the mouse and Space, the automatic check
// boxes and radio buttons, the focus and the dialog codes.

#include "platform/ui/button.h"

#include "platform/ui/button_state.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/static_wnd.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

DWORD ButtonTypeOf(const CWnd* pWnd) {
    // kNotAButton lies outside the four type bits, so the result for a null or foreign window
    // matches none of the type tests below.
    if (!pWnd || pWnd->GetClassName().CompareNoCase(kButtonClassName) != 0)
        return kNotAButton;
    return pWnd->GetStyle() & BS_TYPEMASK;
}

bool IsPushButtonType(DWORD type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON || type == BS_PUSHBOX;
}

bool IsRadioButtonType(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsCheckBoxType(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

namespace {

DWORD TypeOf(const CWnd& wnd) {
    return wnd.GetStyle() & BS_TYPEMASK;
}

void SetPushed(CWnd& wnd, CButtonExtra& extra, bool pushed) {
    // An unchanged state causes no repaint, so mouse moves within a held button do not redraw it
    // each time.
    if (extra.pushed == pushed)
        return;
    extra.pushed = pushed;
    wnd.Invalidate(FALSE);
}

void SetCheckOf(CWnd& wnd, UINT check) {
    CButtonExtra* extra = ButtonExtraOf(wnd);
    const DWORD type = TypeOf(wnd);
    // Push buttons, group boxes and owner-drawn buttons hold no check, so setting one on them does
    // nothing.
    if (!extra || !(IsCheckBoxType(type) || IsRadioButtonType(type)))
        return;
    // Values that the type cannot show become checked: 7 on any box, or BST_INDETERMINATE on a
    // two-state box or a radio button.
    if (check > BST_INDETERMINATE ||
        (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE))
        check = BST_CHECKED;
    if (extra->check == check)
        return;
    extra->check = check;
    wnd.Invalidate(FALSE);
}

// An automatic radio button that is checked unchecks the other automatic radio buttons of its group.
void UncheckGroupSiblings(CWnd& wnd) {
    CWnd* parent = wnd.GetParent();
    if (!parent)
        return;
    // BM_SETCHECK changes the sibling's check without a click, so the parent gets no BN_CLICKED
    // for it and the siblings do not start unchecking in turn.
    for (CWnd* sibling : GroupOf(&wnd)) {
        if (sibling != &wnd && ButtonTypeOf(sibling) == BS_AUTORADIOBUTTON)
            SendToWindow(sibling->m_hWnd, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// A click: the automatic kinds change their check first, then the parent hears of it.
void Click(CWnd& wnd) {
    // The handle is kept because changing checks sends messages whose handlers may destroy the
    // window; it is looked up again before the parent is told.
    const HWND self = wnd.m_hWnd;
    CButtonExtra* extra = ButtonExtraOf(wnd);
    if (!extra)
        return;
    switch (TypeOf(wnd)) {
    case BS_AUTOCHECKBOX:
        SetCheckOf(wnd, extra->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // The states go round from unchecked (0) to checked (1) to indeterminate (2) and back, as
        // (2 + 1) % 3 is 0.
        SetCheckOf(wnd, (extra->check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheckOf(wnd, BST_CHECKED);
        // Its own check is set first, so the siblings are cleared when the new choice already
        // stands.
        UncheckGroupSiblings(wnd);
        break;
    default:
        break;
    }
    if (RecordOf(self))
        NotifyParent(self, BN_CLICKED);
}

LRESULT DlgCodeOf(const CWnd& wnd) {
    const DWORD type = TypeOf(wnd);
    if (type == BS_GROUPBOX)
        return DLGC_STATIC;
    // The default button also counts as a push button, so it must be tested before the general
    // case. Check boxes and owner-drawn buttons fall through to the plain DLGC_BUTTON.
    if (type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPushButtonType(type))
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadioButtonType(type))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return DLGC_BUTTON;
}

void OnMouse(CWnd& wnd, CButtonExtra& extra, UINT message, CPoint point) {
    CRect client;
    wnd.GetClientRect(&client);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (CWnd::GetFocus() != &wnd)
            wnd.SetFocus();
        // Moving the focus runs handlers that may destroy the window, so its state is not touched
        // until the record is found again.
        if (!RecordOf(&wnd))
            return;
        extra.mouseDown = true;
        wnd.SetCapture();
        SetPushed(wnd, extra, true);
        break;
    case WM_MOUSEMOVE:
        // While the button is held the look follows the pointer: off the button it rises, back
        // over it it sinks again. mouseDown stays set, so the release still decides.
        if (extra.mouseDown)
            SetPushed(wnd, extra, client.PtInRect(point));
        break;
    case WM_LBUTTONUP: {
        // A release counts only after a press that began here and was not cancelled by a loss of
        // capture.
        if (!extra.mouseDown)
            break;
        const bool inside = client.PtInRect(point);
        // The flag is cleared before the capture is released, so a WM_CAPTURECHANGED that follows
        // finds no press to cancel.
        extra.mouseDown = false;
        SetPushed(wnd, extra, false);
        if (CWnd::GetCapture() == &wnd)
            ReleaseCapture();
        // The click comes last because the parent's handler may destroy the button; a release
        // outside ends the press without a click.
        if (inside && RecordOf(&wnd))
            Click(wnd);
        break;
    }
    default:
        break;
    }
}

void OnFocus(CWnd& wnd, CButtonExtra& extra, bool gained, HWND other) {
    extra.focused = gained;
    if (!gained) {
        // A Space press is forgotten with the focus, so a later key release does not click. A
        // mouse press stays, as the capture governs that one.
        extra.spaceDown = false;
        if (!extra.mouseDown)
            SetPushed(wnd, extra, false);
    }
    wnd.Invalidate(FALSE);
    const HWND self = wnd.m_hWnd;
    // In a dialog the default look follows the focus among push buttons.
    if (CWnd* parent = wnd.GetParent(); parent && IsDialogWindow(parent))
        UpdateDefaultButton(*parent, gained ? self : other);
    // Updating the default button may have run handlers, so the record is checked before the style
    // is read.
    if (RecordOf(self) && (wnd.GetStyle() & BS_NOTIFY))
        NotifyParent(self, gained ? BN_SETFOCUS : BN_KILLFOCUS);
}

} // namespace

LRESULT ButtonWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CButtonExtra* extra = ButtonExtraOf(wnd);
    if (!extra)
        return 0;
    const DWORD type = TypeOf(wnd);
    switch (message) {
    case WM_PAINT:
        PaintButton(wnd);
        return 0;
    case WM_NCHITTEST:
        if (type == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_GETDLGCODE:
        return DlgCodeOf(wnd);
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (type != BS_GROUPBOX)
            OnMouse(wnd, *extra, message, CPoint(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click presses the button again; radio and owner-drawn buttons
        // (and BS_NOTIFY ones) also tell the parent.
        if (type == BS_GROUPBOX)
            return 0;
        // A double click arrives as press, release, this message, release. With the press replayed
        // below, the button is clicked twice.
        if ((wnd.GetStyle() & BS_NOTIFY) || IsRadioButtonType(type) || type == BS_OWNERDRAW)
            NotifyParent(wnd.m_hWnd, BN_DOUBLECLICKED);
        // The parent's BN_DOUBLECLICKED handler may have destroyed the window.
        if (RecordOf(&wnd))
            OnMouse(wnd, *extra, WM_LBUTTONDOWN, CPoint(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture cancels the press without a click. After a normal release mouseDown
        // is already false and nothing happens.
        if (extra->mouseDown) {
            extra->mouseDown = false;
            SetPushed(wnd, *extra, false);
        }
        return 0;
    case WM_KEYDOWN:
        // Bit 30 of lParam is set when the key was already down, so auto-repeat does not press the
        // button again.
        if (wParam == VK_SPACE && type != BS_GROUPBOX && !(lParam & (1 << 30))) {
            extra->spaceDown = true;
            SetPushed(wnd, *extra, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        // Without a Space press seen here, such as when the focus arrived with the key held, the
        // release does not click.
        if (wParam == VK_SPACE && extra->spaceDown) {
            // The press is undone before Click, since the window may be gone afterwards.
            extra->spaceDown = false;
            SetPushed(wnd, *extra, false);
            Click(wnd);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        OnFocus(wnd, *extra, true, static_cast<HWND>(wParam));
        return 0;
    case WM_KILLFOCUS:
        OnFocus(wnd, *extra, false, static_cast<HWND>(wParam));
        return 0;
    case WM_ENABLE:
        wnd.Invalidate(FALSE);
        return 0;
    case WM_SETTEXT: {
        // The new text is stored first, so the repaint reads the new caption.
        const LRESULT result = DefaultWindowProc(wnd, message, wParam, lParam);
        wnd.Invalidate();
        return result;
    }
    case BM_GETCHECK:
        return extra->check;
    case BM_SETCHECK:
        SetCheckOf(wnd, static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        // The flags use separate bits: checked (1), pushed (4) and focused (8) together give 13.
        return extra->check | (extra->pushed ? BST_PUSHED : 0) | (extra->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(wnd, *extra, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = wnd.GetStyle();
        // Just the low 16 bits are the button's own and replaced; the general window styles above
        // them stay. Style 0x50010003 with wParam 0x0001 becomes 0x50010001, so ModifyStyle
        // removes 0x2 and adds nothing.
        const DWORD wanted = (style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        if (wanted != style) {
            wnd.ModifyStyle(style & ~wanted, wanted & ~style);
            if (lParam)
                wnd.Invalidate(FALSE);
        }
        return 0;
    }
    case BM_CLICK:
        // A disabled button ignores the message. The click happens without showing the pushed look
        // in between.
        if (wnd.IsWindowEnabled())
            Click(wnd);
        return 0;
    // Any kind other than IMAGE_ICON is taken as a bitmap. The pointer is stored as it is, so the
    // image must outlive its use here; the previous one is returned so that the caller can deal
    // with it.
    case BM_SETIMAGE: {
        LRESULT old = 0;
        if (wParam == IMAGE_ICON) {
            old = reinterpret_cast<LRESULT>(extra->icon);
            extra->icon = reinterpret_cast<HICON>(lParam);
        } else {
            old = reinterpret_cast<LRESULT>(extra->bitmap);
            extra->bitmap = reinterpret_cast<CBitmap*>(lParam);
        }
        wnd.Invalidate(FALSE);
        return old;
    }
    case BM_GETIMAGE:
        return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(extra->icon)
                                    : reinterpret_cast<LRESULT>(extra->bitmap);
    default:
        break;
    }
    return DefaultWindowProc(wnd, message, wParam, lParam);
}

// --- CButton ---

CButton::~CButton() = default;

BOOL CButton::Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(kButtonClassName, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const {
    return static_cast<int>(SendToWindow(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int nCheck) {
    // A negative value turns into a large unsigned one, so SetCheck(-1) ends as checked on a check
    // box or radio button.
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

UINT CButton::GetState() const {
    return static_cast<UINT>(SendToWindow(m_hWnd, BM_GETSTATE, 0, 0));
}

void CButton::SetState(BOOL bHighlight) {
    SendMessage(BM_SETSTATE, bHighlight ? TRUE : FALSE);
}

UINT CButton::GetButtonStyle() const {
    // These are the same 16 bits that BM_SETSTYLE replaces, so the result can be passed back to
    // SetButtonStyle.
    return GetStyle() & 0xFFFFu;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}

CBitmap* CButton::SetBitmap(CBitmap* pBitmap) {
    return reinterpret_cast<CBitmap*>(
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pBitmap)));
}

HICON CButton::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    // The request counts as handled even when DrawItem is not overridden and draws nothing.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
