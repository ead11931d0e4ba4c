// The class procedure of the edit windows (what DefWindowProc does for an edit, whichever object
// handles its messages) and CEdit, the object that sends them their EM_ messages.

#include "platform/ui/edit.h"

#include "platform/ui/edit_control.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/window_record.h"

#include <algorithm>
#include <cstring>

// Every route ends in EditWindowProc: CEdit's methods and outside callers send messages, and the
// procedure turns them into calls on the window's CEditControl, which holds the text and the
// selection. WM_NCCREATE has to come first, as it attaches that control; a message that finds none
// gets the default handling. The window record supplies the control and the peer and keeps the
// font pointer. IsEditingKeyOfFocusedEdit stands apart from this path: it tells from the focus and
// the modifier keys whether a key press belongs to an edit.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// The size counts the terminator and the result does not: with size 5, "abcdef" leaves "abcd" and
// a zero in the buffer and returns 4. Shorter text is copied whole.
LRESULT CopyText(const CString& text, WPARAM size, LPARAM buffer) {
    // Without this test a size of 0 would make size - 1 wrap round to the largest value, and the
    // whole text would be copied.
    if (size == 0 || buffer == 0)
        return 0;
    const std::size_t count = std::min<std::size_t>(size - 1, static_cast<std::size_t>(text.GetLength()));
    std::memcpy(reinterpret_cast<char*>(buffer), text.GetString(), count);
    reinterpret_cast<char*>(buffer)[count] = '\0';
    return static_cast<LRESULT>(count);
}

// The edit's own mouse handling: a press takes the focus and the capture, so that dragging selects.
LRESULT OnMouse(CWnd& wnd, CEditControl& edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND self = wnd.m_hWnd;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        wnd.SetFocus();
        // Focus changes run handlers that may destroy the window. Its handle was copied to self
        // beforehand, so the lookup here does not depend on what wnd holds by now.
        if (!RecordOf(self))
            return 0;
        // With the capture, moves and the release still arrive here after the pointer has left the
        // window. WM_MOUSEMOVE below takes the capture as the sign of a drag.
        wnd.SetCapture();
        edit.ForwardMouse(message, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        edit.ForwardMouse(message, wParam, lParam);
        // Forwarding the release may have ended the window or moved the capture elsewhere, so both
        // are checked before letting go; another window's capture stays untouched.
        if (RecordOf(self) && GetCaptureWindow() == self)
            ReleaseCapture();
        return 0;
    case WM_MOUSEMOVE:
        // Only a press of its own drags a selection.
        edit.ForwardMouse(message, wParam, lParam, GetCaptureWindow() == self);
        return 0;
    default:
        return 0;
    }
}

} // namespace

LRESULT EditWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWindowRecord* record = RecordOf(&wnd);
    if (!record)
        return 0;
    // Handled ahead of the lookup below, because no CEditControl exists until Attach has run. The
    // default procedure still decides the result.
    if (message == WM_NCCREATE) {
        CEditControl::Attach(*record, *reinterpret_cast<const CREATESTRUCT*>(lParam));
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
    CEditControl* edit = CEditControl::Of(*record);
    // The peer is tested too, since the busy scope below dereferences it.
    if (!edit || !record->peer)
        return DefaultWindowProc(wnd, message, wParam, lParam);
    // Handlers reached from here may destroy the window; its widgets wait until this returns.
    CHostWidget::CBusyScope busy(*record->peer);
    const HWND self = wnd.m_hWnd;
    switch (message) {
    case WM_SIZE:
        edit->Layout();
        return 0;
    // The styles decide whether there is an arrow pair, and Layout leaves room for it, so they are
    // applied before the widget is placed.
    case WM_STYLECHANGED:
        edit->ApplyStyles();
        edit->Layout();
        wnd.Invalidate();
        return 0;
    case WM_ENABLE:
        edit->RefreshColors();
        wnd.Invalidate();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the frame painting fills the window
    case WM_PAINT: {
        CPaintDC dc(&wnd);
        edit->PaintFrame(dc);
        return 0;
    }
    // The record keeps the pointer, not a copy, so the CFont has to live as long as the window
    // uses it. A nonzero lParam asks for a repaint.
    case WM_SETFONT:
        record->font = reinterpret_cast<CFont*>(wParam);
        edit->ApplyFont(record->font);
        if (lParam)
            wnd.Invalidate();
        return 0;
    case WM_SETTEXT:
        edit->SetText(lParam ? CString(reinterpret_cast<const char*>(lParam)) : CString());
        return TRUE;
    case WM_GETTEXTLENGTH:
        return edit->GetTextLength();
    case WM_GETTEXT:
        return CopyText(edit->GetText(), wParam, lParam);
    // A multi-line edit claims all keys, so that a dialog leaves it Enter and Tab as well.
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
               (edit->IsMultiLine() ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
        NotifyParent(self, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(self, EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        edit->ForwardKey(message, wParam, lParam);
        return 0;
    case WM_CHAR:
        edit->TypeCharacter(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        return OnMouse(wnd, *edit, message, wParam, lParam);
    case WM_MOUSEWHEEL:
        if (!edit->IsMultiLine())
            return DefaultWindowProc(wnd, message, wParam, lParam);
        edit->ForwardWheel(wParam, lParam);
        return TRUE;
    // A point over the arrows counts as non-client area, so presses there come back as
    // WM_NCLBUTTONDOWN with HTVSCROLL instead of reaching OnMouse. A hit of 0 means the point is
    // elsewhere.
    case WM_NCHITTEST:
        if (const int hit = edit->HitTest(CPoint(lParam)))
            return hit;
        return DefaultWindowProc(wnd, message, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTVSCROLL)
            edit->PressArrow(CPoint(lParam));
        return 0;
    case WM_NCLBUTTONUP:
        edit->ReleaseArrow();
        return 0;
    case WM_TIMER:
        if (wParam == kEditArrowRepeatTimer) {
            edit->RepeatArrow();
            return 0;
        }
        return DefaultWindowProc(wnd, message, wParam, lParam);
    // Ends an arrow press that is still held when the window goes away.
    case WM_DESTROY:
        edit->ReleaseArrow();
        return 0;
    // Either pointer may be null. The packed result has 16 bits for each position, so larger ones
    // stop at 0xFFFF: a start of 70000 reads as 65535 there, not as the 4464 a plain cut would
    // leave, while the pointers receive the full value.
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        edit->GetSelection(start, end);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return static_cast<LRESULT>(
            MAKELONG(static_cast<WORD>(std::min(start, 0xFFFF)), static_cast<WORD>(std::min(end, 0xFFFF))));
    }
    // The cast through INT_PTR keeps a start of -1 negative, which SetSelection needs to see in
    // order to remove the selection.
    case EM_SETSEL:
        edit->SetSelection(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_SCROLLCARET:
        edit->ScrollCaret();
        return TRUE;
    case EM_REPLACESEL:
        edit->ReplaceSelection(lParam ? CString(reinterpret_cast<const char*>(lParam)) : CString());
        return 0;
    case EM_GETMODIFY:
        return edit->IsModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        edit->SetModified(wParam != 0);
        return 0;
    case EM_GETLINECOUNT:
        return edit->GetLineCount();
    case EM_LIMITTEXT:
        edit->SetLimit(static_cast<UINT>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(edit->GetLimit());
    // Only the ES_READONLY bit changes here, removed by the first argument or added by the second.
    // The widget follows when ApplyStyles reads the styles.
    case EM_SETREADONLY:
        wnd.ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
        return TRUE;
    case EM_SETMARGINS:
        edit->SetMargins(wParam, LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case EM_GETMARGINS:
        return static_cast<LRESULT>(edit->GetMargins());
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = edit->GetTextRect();
        return 0;
    case EM_CANUNDO:
        return edit->CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        edit->Undo();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        edit->EmptyUndo();
        return 0;
    case WM_CUT:
        edit->Cut();
        return 0;
    case WM_COPY:
        edit->Copy();
        return 0;
    case WM_PASTE:
        edit->Paste();
        return 0;
    case WM_CLEAR:
        edit->Clear();
        return 0;
    default:
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
}

// --- CEdit ---

CEdit::~CEdit() = default;

// The class name given here is also what IsEditingKeyOfFocusedEdit looks for.
BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(kEditClassName, "", dwStyle, rect, pParentWnd, nID);
}

// The methods below go through the window handle instead of holding a CEditControl, so they see
// the same state as code that sends the messages itself.
LRESULT CEdit::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendToWindow(m_hWnd, message, wParam, lParam);
}

// Start in the low word, end in the high word, each at most 65535; the other overload gives exact
// positions in longer text.
DWORD CEdit::GetSel() const {
    return static_cast<DWORD>(Send(EM_GETSEL));
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0;
    DWORD end = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

// SetSel(0, -1) selects the whole text. Scrolling comes second because the selection moves the
// caret, and EM_SCROLLCARET shows where it is by then.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    Send(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nStartChar)), nEndChar);
    if (!bNoScroll)
        Send(EM_SCROLLCARET);
}

void CEdit::ReplaceSel(const char* lpszNewText, BOOL bCanUndo) {
    Send(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo),
         reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : ""));
}

void CEdit::SetLimitText(UINT nMax) {
    Send(EM_LIMITTEXT, nMax);
}

UINT CEdit::GetLimitText() const {
    return static_cast<UINT>(Send(EM_GETLIMITTEXT));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return static_cast<BOOL>(Send(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}

// Each margin travels in 16 bits, the left one in the low word: SetMargins(3, 5) sends 0x00050003.
void CEdit::SetMargins(UINT nLeft, UINT nRight) {
    Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
         static_cast<LPARAM>(MAKELONG(static_cast<WORD>(nLeft), static_cast<WORD>(nRight))));
}

DWORD CEdit::GetMargins() const {
    return static_cast<DWORD>(Send(EM_GETMARGINS));
}

void CEdit::GetRect(LPRECT lpRect) const {
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}

BOOL CEdit::GetModify() const {
    return static_cast<BOOL>(Send(EM_GETMODIFY));
}

void CEdit::SetModify(BOOL bModified) {
    Send(EM_SETMODIFY, static_cast<WPARAM>(bModified));
}

int CEdit::GetLineCount() const {
    return static_cast<int>(Send(EM_GETLINECOUNT));
}

BOOL CEdit::CanUndo() const {
    return static_cast<BOOL>(Send(EM_CANUNDO));
}

BOOL CEdit::Undo() {
    return static_cast<BOOL>(Send(EM_UNDO));
}

void CEdit::EmptyUndoBuffer() {
    Send(EM_EMPTYUNDOBUFFER);
}

void CEdit::Clear() {
    Send(WM_CLEAR);
}

void CEdit::Copy() {
    Send(WM_COPY);
}

void CEdit::Cut() {
    Send(WM_CUT);
}

void CEdit::Paste() {
    Send(WM_PASTE);
}

// True means the edit with the focus should get this key press rather than an accelerator. The
// focus window decides, not the window named in msg, and messages other than WM_KEYDOWN answer
// false.
bool IsEditingKeyOfFocusedEdit(const MSG& msg) {
    if (msg.message != WM_KEYDOWN)
        return false;
    const HWND focus = GetFocusWindow();
    const CWindowRecord* record = RecordOf(focus);
    if (!record || !record->wndClass || record->wndClass->name != kEditClassName)
        return false;
    const UINT vk = static_cast<UINT>(msg.wParam);
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (alt)
        return false;
    // The movement keys and Backspace belong to the edit with or without Ctrl and Shift.
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_BACK:
        return true;
    case VK_DELETE:
        return !control; // Delete and Shift+Delete (cut); Ctrl+Delete stays an accelerator
    case VK_INSERT:
        return control || shift; // copy, paste
    // Ctrl+C is the edit's and Ctrl+Shift+C is not. A plain C leaves the switch and is accepted
    // below as a letter.
    case 'C':
    case 'X':
    case 'V':
    case 'Z':
        if (control)
            return !shift;
        break;
    default:
        break;
    }
    // Any other Ctrl combination, such as Ctrl+A, stays available to accelerators. Enter, Tab,
    // Escape and the function keys lie outside the ranges below, so they answer false even for a
    // multi-line edit.
    if (control)
        return false;
    // Keys that type: letters, digits, space, the keypad and the punctuation keys.
    return vk == VK_SPACE || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ||
           (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) || (vk >= VK_OEM_1 && vk <= VK_OEM_7);
}
