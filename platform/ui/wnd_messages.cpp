// Message delivery: SendMessage, PostMessage, the window procedure that unpacks messages into the
// On... handlers, the default handling, and the loop-level dispatch with PreTranslateMessage.

#include "platform/ui/wnd.h"

#include "platform/base/clock.h"
#include "platform/base/post_queue.h"
#include "platform/ui/app.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/ui_runtime.h"
#include "platform/ui/window_record.h"

#include <cstring>
#include <vector>

namespace {

// The messages being handled, innermost last.
std::vector<MSG>& MessageStack() {
    // Sends nest: a WM_SIZE handler that sends WM_COMMAND leaves two entries here until the inner
    // call returns. Default() relies on the last entry being the message its caller is handling.
    static std::vector<MSG> s_stack;
    return s_stack;
}

// Set by DispatchLoopMessage when a message may have changed what bars and menus show;
// TakeIdleWanted reads and clears it, so one burst of messages leads to one request.
bool g_idleWanted = false;
unsigned long long g_dispatchCount = 0;
// The last mouse move the loop dispatched, kept to recognise a repeat. It starts with message 0,
// so the first move is not taken for one.
MSG g_lastMouseMove{};

// Ties the stack entry to a C++ scope, so push and pop stay paired on early returns and exceptions
// too.
class CMessageScope {
public:
    explicit CMessageScope(const MSG& msg) { MessageStack().push_back(msg); }
    ~CMessageScope() { MessageStack().pop_back(); }
};

} // namespace

// The single way into a window procedure: posted messages end here after translation, and
// SendMessage comes straight here. It runs at once, on the caller's stack. A call from another
// thread, or for a window without a record or an object, is not delivered and gives 0, which a
// caller cannot tell from a handler's own 0.
LRESULT SendToWindow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsUiThread())
        return 0;
    CWindowRecord* record = RecordOf(hWnd);
    if (!record || !record->pWnd)
        return 0;
    MSG msg{hWnd, message, wParam, lParam, timeGetTime(), GetLastMousePosition()};
    CMessageScope scope(msg);
    // Nothing touches the record or the object after this call, because the handler may have
    // destroyed both.
    return record->pWnd->WindowProc(message, wParam, lParam);
}

// Reading clears the flag, so a second call gives false until another message asks for idle work.
bool TakeIdleWanted() {
    const bool wanted = g_idleWanted;
    g_idleWanted = false;
    return wanted;
}

unsigned long long GetDispatchCount() {
    return g_dispatchCount;
}

// Returns true when the message went on to its window, false when the window was gone or a
// translation step ate it. The caller's MSG is changed: its time is set here, and the translation
// step gets a pointer to it, so the dispatch below uses the fields as that step left them.
bool DispatchLoopMessage(MSG& msg) {
    if (!RecordOf(msg.hwnd))
        return false;
    msg.time = timeGetTime();
    // Counts messages taken up by the loop, eaten ones included; direct sends are not counted.
    ++g_dispatchCount;
    // A paint or a mouse move that did not move does not make the program busy again, nor does a timer
    // tick: what bars and menus show changes with input, commands and posts, and a page's 20 ms timer
    // would otherwise run the whole update pass fifty times a second while nothing happens.
    const bool repeatedMove = msg.message == WM_MOUSEMOVE && g_lastMouseMove.message == WM_MOUSEMOVE &&
                              g_lastMouseMove.hwnd == msg.hwnd && g_lastMouseMove.lParam == msg.lParam;
    // Stored after the comparison above; the other way round, each move would equal itself and
    // count as a repeat. A repeat is still dispatched, it just asks for no idle work.
    if (msg.message == WM_MOUSEMOVE)
        g_lastMouseMove = msg;
    if (msg.message != WM_PAINT && msg.message != WM_TIMER && !repeatedMove)
        g_idleWanted = true;
    bool eaten = false;
    // With an application object just its PreTranslateMessage is called here; the window chain is
    // walked directly when there is none.
    if (CWinApp* app = AfxGetApp())
        eaten = app->PreTranslateMessage(&msg);
    else
        eaten = PreTranslateChain(&msg);
    if (eaten)
        return false;
    SendToWindow(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return true;
}

// Asks the target first and then each parent, and stops at the first TRUE. A top-level window has
// no parent, so its owner is not asked.
bool PreTranslateChain(MSG* msg) {
    HWND h = msg->hwnd;
    while (CWindowRecord* record = RecordOf(h)) {
        if (record->pWnd && record->pWnd->PreTranslateMessage(msg))
            return true;
        h = record->parent;
    }
    return false;
}

void DispatchPostedMessage(void*, void* target, const tagPostedMessage& message) {
    auto* record = static_cast<CWindowRecord*>(target);
    // The order of these tests matters: target may point to a record that no longer exists, so it
    // is compared with the live record of the handle before its destroying flag is read. The
    // comparison also drops a message whose handle now belongs to another record.
    if (!record || RecordOf(message.hWnd) != record || record->destroying)
        return;
    // The time is 0 because DispatchLoopMessage fills it in. The mouse position is the one at
    // delivery, not at posting.
    MSG msg{message.hWnd, message.message, message.wParam, message.lParam, 0, GetLastMousePosition()};
    DispatchLoopMessage(msg);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendToWindow(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The leading :: picks the global function; without it the member would call itself.
    return ::PostMessage(m_hWnd, message, wParam, lParam) ? TRUE : FALSE;
}

void CWnd::SetRedraw(BOOL bRedraw) {
    SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0);
}

const MSG* CWnd::GetCurrentMessage() {
    const auto& stack = MessageStack();
    // Points into the stack's storage, which a nested send can move and which shrinks when the
    // message ends. Copy the MSG to keep it past the next send.
    return stack.empty() ? nullptr : &stack.back();
}

LRESULT CWnd::Default() {
    const MSG* msg = GetCurrentMessage();
    if (!msg)
        return 0;
    // Repeats the message on top of the stack, with its original parameters, so it belongs inside
    // a handler. The call is virtual: a derived DefWindowProc gets it first. The parameters are
    // passed by value, so nested sends do not change them.
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Packs the control's id in the low word and the code in the high word: id 0x03E9 with code 0x0300
// gives wParam 0x030003E9. Ids are cut to 16 bits. The send is synchronous, so the parent may have
// destroyed the control when this returns; a control that goes on working must check that.
void NotifyParent(HWND hControl, UINT nCode) {
    const CWindowRecord* record = RecordOf(hControl);
    if (!record || record->parent == kNoWindow)
        return;
    SendToWindow(record->parent, WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(record->id), static_cast<WORD>(nCode)),
                 static_cast<LPARAM>(hControl));
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A control's notification goes to the control first.
    if (CWnd* control = FromHandle(static_cast<HWND>(lParam)); control && lParam != 0) {
        LRESULT result = 0;
        if (control->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
            return TRUE;
    }
    // With lParam 0 there is no control. A disabled command returns TRUE, so it counts as handled
    // and does not go on to DefWindowProc.
    if (lParam == 0) {
        // A menu item (code 0) or an accelerator (code 1): carried out unless its update handler
        // disables it.
        if (!IsCommandEnabled(*this, LOWORD(wParam)))
            return TRUE;
        return OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr);
    }
    // A control's own code travels on as the command code, while a menu item or an accelerator is
    // turned into CN_COMMAND above. This path has no enabled check.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

// The base gives the notification just to the control that sent it and takes its answer as final.
// FALSE makes WindowProc go on to DefWindowProc, and *pResult is then ignored.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header) {
        if (CWnd* control = FromHandle(header->hwndFrom))
            return control->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult);
    }
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* pResult) {
    // WM_COMMAND and WM_NOTIFY are refused here, which sends them back to the parent; a control
    // that wants its own notifications overrides this method.
    if (!IsCtlColorMessage(message))
        return FALSE;
    // The colour messages are numbered in the same order as the CTLCOLOR codes, so a subtraction
    // gives the code: WM_CTLCOLOREDIT 0x0133 minus WM_CTLCOLORMSGBOX 0x0132 is 1, CTLCOLOR_EDIT. A
    // null brush means not handled.
    CBrush* brush = CtlColor(reinterpret_cast<CDC*>(wParam), message - WM_CTLCOLORMSGBOX);
    if (!brush)
        return FALSE;
    if (pResult)
        *pResult = reinterpret_cast<LRESULT>(brush);
    return TRUE;
}

CBrush* CWnd::CtlColor(CDC*, UINT) {
    return nullptr;
}

CBrush* CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (pWnd) {
        LRESULT result = 0;
        // The control gets the first say, and the parent's default colours follow if it declines.
        // Messages sent during the reflection have left the stack by then, so Default() below
        // finds the colour message again.
        if (pWnd->OnChildNotify(WM_CTLCOLORMSGBOX + nCtlColor, reinterpret_cast<WPARAM>(pDC),
                                static_cast<LPARAM>(pWnd->m_hWnd), &result))
            return reinterpret_cast<CBrush*>(result);
    }
    return reinterpret_cast<CBrush*>(Default());
}

void CWnd::OnVScroll(UINT, UINT, CWnd*) {
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CWnd*) {
    Default();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Colour messages are a range of numbers, so they are tested before the switch. The result is
    // the brush pointer itself.
    if (IsCtlColorMessage(message))
        return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<CDC*>(wParam),
                                                    FromHandle(static_cast<HWND>(lParam)),
                                                    message - WM_CTLCOLORMSGBOX));
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy();
        return 0;
    case WM_SIZE:
        // Width and height are read as unsigned words, while WM_MOVE below reads signed ones,
        // since a window can lie left of or above the origin but has no negative size.
        OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)),
               HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case WM_MOVE:
        OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(static_cast<HWND>(wParam)));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(static_cast<HWND>(wParam)));
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), FromHandle(static_cast<HWND>(lParam)), HIWORD(wParam));
        return 0;
    case WM_CANCELMODE:
        OnCancelMode();
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(static_cast<HWND>(lParam)));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(FromHandle(static_cast<HWND>(wParam)), LOWORD(static_cast<WPARAM>(lParam)),
                           HIWORD(static_cast<WPARAM>(lParam)));
    case WM_NCHITTEST:
        return OnNcHitTest(CPoint(lParam));
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_MBUTTONDOWN:
        OnMButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_MBUTTONUP:
        OnMButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_MBUTTONDBLCLK:
        OnMButtonDblClk(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        // The cast to short restores the sign of the wheel delta: a high word of 0xFF88 becomes
        // -120.
        return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), CPoint(lParam));
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(static_cast<HWND>(wParam)), CPoint(lParam));
        return 0;
    case WM_KEYDOWN:
        // The low word is the repeat count and the high word the flags: lParam 0x40000001 gives a
        // count of 1 and flags 0x4000, a key that was down already.
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)),
                  HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)),
                HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)),
               HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)),
                     HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case WM_SYSKEYUP:
        OnSysKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)),
                   HIWORD(static_cast<WPARAM>(lParam)));
        return 0;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(static_cast<HWND>(lParam)));
        return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(static_cast<HWND>(lParam)));
        return 0;
    case WM_COMMAND:
        // A command that was not handled still reaches the class's own handling; a handled one
        // answers 0.
        if (OnCommand(wParam, lParam))
            return 0;
        return DefWindowProc(message, wParam, lParam);
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result))
            return result;
        return DefWindowProc(message, wParam, lParam);
    }
    // Private messages arrive here, so an override of WindowProc that passes on what it does not
    // know gets the class's handling.
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

// A class with its own procedure takes over completely: DefaultWindowProc then runs just if that
// procedure calls it. The record test covers a handler that destroyed its window and then called
// Default(), which gets 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CWindowRecord* record = Record();
    if (!record)
        return 0;
    if (record->wndClass && record->wndClass->proc)
        return record->wndClass->proc(*this, message, wParam, lParam);
    return DefaultWindowProc(*this, message, wParam, lParam);
}

namespace {

// The colours a control gets when its parent leaves them to the system.
LRESULT DefaultControlColors(CDC* pDC, UINT nCtlColor) {
    // The brush and the text background use the same system colour, so text does not stand in a
    // box of another shade.
    int background = COLOR_BTNFACE;
    if (nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_LISTBOX)
        background = COLOR_WINDOW;
    else if (nCtlColor == CTLCOLOR_SCROLLBAR)
        background = COLOR_SCROLLBAR;
    if (pDC) {
        pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        pDC->SetBkColor(GetSysColor(background));
    }
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

} // namespace

LRESULT DefaultWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWindowRecord* record = RecordOf(&wnd);
    if (!record)
        return 0;
    if (IsCtlColorMessage(message))
        return DefaultControlColors(reinterpret_cast<CDC*>(wParam), message - WM_CTLCOLORMSGBOX);
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_PAINT: {
        // Nothing is drawn, but the pair is still needed: it is the standard way to mark the
        // update region as painted.
        PAINTSTRUCT ps;
        wnd.BeginPaint(&ps);
        wnd.EndPaint(&ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        auto* pDC = reinterpret_cast<CDC*>(wParam);
        // 0 tells the sender that nothing was erased, as for a class registered without a
        // background brush.
        if (!pDC || !record->wndClass || !record->wndClass->background)
            return 0;
        CRect client;
        wnd.GetClientRect(&client);
        pDC->FillRect(&client, record->wndClass->background);
        return 1;
    }
    case WM_SETCURSOR: {
        // The parent may decide first; otherwise the class cursor in the client area.
        if (CWnd* parent = wnd.GetParent(); parent && (record->style & WS_CHILD)) {
            // Each parent's default does the same, so the question climbs to the top-level window
            // first. A nonzero answer stops it; otherwise the class cursors are set on the way
            // back down, and the innermost window's cursor, set last, stays.
            if (parent->SendMessage(WM_SETCURSOR, wParam, lParam))
                return TRUE;
        }
        if (LOWORD(static_cast<WPARAM>(lParam)) == HTCLIENT && record->wndClass && record->wndClass->cursor)
            ::SetCursor(record->wndClass->cursor);
        return FALSE;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // Unhandled, they travel up to the parent.
        if (CWnd* parent = wnd.GetParent(); parent && (record->style & WS_CHILD))
            return parent->SendMessage(message, wParam, lParam);
        // The WS_CHILD test ends the climb at a top-level window, whatever GetParent gives for it.
        // wParam is passed on unchanged, so a WM_CONTEXTMENU handler higher up still learns which
        // window was clicked.
        return 0;
    case WM_CLOSE:
        // The object may delete itself in PostNcDestroy, so neither wnd nor record is used after
        // this call.
        wnd.DestroyWindow();
        return 0;
    case WM_SETTEXT:
        // A null pointer sets an empty text. The text is copied, so the sender's buffer may go
        // afterwards; just a window without WS_CHILD shows it as a title.
        record->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (record->peer && !(record->style & WS_CHILD))
            record->peer->setWindowTitle(QString::fromUtf8(record->text.GetString()));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return record->text.GetLength();
    case WM_GETTEXT: {
        // A size of 0 must leave here, because wParam - 1 would wrap round to a huge count.
        if (wParam == 0 || lParam == 0)
            return 0;
        // wParam counts the terminator: "Hello" with a buffer of 4 copies min(3, 5) = 3 bytes,
        // writes "Hel" and a zero, and returns 3.
        const std::size_t count =
            std::min<std::size_t>(wParam - 1, static_cast<std::size_t>(record->text.GetLength()));
        std::memcpy(reinterpret_cast<char*>(lParam), record->text.GetString(), count);
        reinterpret_cast<char*>(lParam)[count] = '\0';
        return static_cast<LRESULT>(count);
    }
    case WM_SETFONT:
        // The pointer alone is kept, so the font must outlive its use by this window.
        record->font = reinterpret_cast<CFont*>(wParam);
        if (lParam)
            wnd.Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(record->font);
    case WM_NCHITTEST: {
        CRect window;
        wnd.GetWindowRect(&window);
        return window.PtInRect(CPoint(lParam)) ? HTCLIENT : HTNOWHERE;
    }
    default:
        // 0 is also the answer to WM_CREATE, where the classic convention takes -1 for failure, so
        // a plain window is created.
        return 0;
    }
}

// --- Default handlers: the default handling of the message being handled ---

int CWnd::OnCreate(LPCREATESTRUCT) {
    // The class's answer is passed on as the result of WM_CREATE; an override should keep a
    // failure from the base instead of replacing it.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    Default();
}
// The arguments are unnamed because Default() reads the message again: an override that passes
// other values to the base does not change what the class sees.
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
// The default destroys the window, so an override that wants to keep it open leaves out the base
// call. After the base call the object may be gone.
void CWnd::OnClose() {
    Default();
}
// An override either paints between BeginPaint and EndPaint or calls this base, which does the
// empty pair for a class without its own procedure.
void CWnd::OnPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSysColorChange() {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnCancelMode() {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
LRESULT CWnd::OnNcHitTest(CPoint) {
    return Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDblClk(UINT, CPoint) {
    Default();
}
// The default offers the wheel to the parent and returns the parent's answer, so FALSE means that
// no window on the way up handled it.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnMouseLeave() {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
// For a class with its own procedure the base call is what lets it see the character; an override
// that swallows a character just returns.
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
