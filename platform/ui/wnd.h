#pragma once
// CWnd: a window of the program. Each window has an integer handle in the platform's window table, a
// Qt peer widget that turns Qt events into messages, and a backing image that paint and client contexts
// draw into.
//
// Messages reach WindowProc, which unpacks the system messages into the virtual On... handlers below;
// a handler that is not overridden calls Default(), the window class's default handling
// (DefWindowProc). Private messages (WM_APP + n) are handled by overriding WindowProc with a switch and
// passing everything else to the base.
//
// The user-interface thread is the thread that made the Qt application (ui_runtime.h); every member
// here belongs to it, except PostMessage, which any thread may call.
//
// Input follows the classic rules: every mouse move arrives; key flags (MK_*) are those of the buttons
// and keys held after the event; double clicks only for window classes with CS_DBLCLKS; the capture is
// our own state and WM_CAPTURECHANGED is sent synchronously; wheel messages go to the window under the
// mouse, one per 120 units; a click never moves the focus by itself: SetFocus does, sending
// WM_KILLFOCUS and WM_SETFOCUS at once; Tab is an ordinary key unless a dialog translates it.

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/cursor.h"
#include "platform/ui/gdi_constants.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_styles.h"

class CBrush;
class CDC;
class CFont;
class CMenu;
class CRgn;
struct PAINTSTRUCT;
struct CWindowRecord;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    // Destroys the window when it still exists (only CWnd's own handlers run then: derived classes
    // destroy their windows in their own destructors). An object deleted while its window is being
    // destroyed (by a handler of the destruction) leaves the window, which gets no more messages.
    ~CWnd() override;

    HWND m_hWnd = kNoWindow;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // The object that handles the messages of a live window (a generic stand-in for a window that has
    // no object of the program), null otherwise.
    static CWnd* FromHandle(HWND hWnd);
    // The program's object of a live window; null when the window has none (only the stand-in).
    static CWnd* FromHandlePermanent(HWND hWnd);

    // --- Creation and destruction ---
    // lpszClassName: a class from AfxRegisterWndClass, a built-in class ("Static", "Edit", "Button", ...), or
    // null for the default class (CS_DBLCLKS, arrow cursor, no background). Child windows need WS_CHILD and a
    // parent. A top-level window with a parent has it as its owner: it stays above the owner and goes
    // with it; without WS_THICKFRAME its size is fixed; WS_MAXIMIZE makes it show maximised.
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          UINT_PTR nIDorHMenu, void* lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam = nullptr);
    // Moves the focus and the capture out of the window, sends WM_DESTROY to it and then to its
    // descendants (all objects still whole), deletes the Qt widgets, then sends WM_NCDESTROY (children
    // first), which ends in PostNcDestroy. Posts to the window are dropped from then on.
    virtual BOOL DestroyWindow();
    // Lets a class change the creation record (class, styles, size) before the window is made.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called when a window is subclassed, before any message reaches this object.
    virtual void PreSubclassWindow();
    // The last call a window makes on its object; an object that owns itself deletes itself here.
    virtual void PostNcDestroy();
    // Re-points an existing window (made by another CWnd object) at this object.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // --- Messages ---
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Any thread; false when the window is gone or the queue is full.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The default handling of the message being handled now.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window class's own handling (an edit types, a static paints its text), whichever object
    // handles the window's messages; the generic handling for classes without one.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Keyboard and mouse messages are offered to the target window and then its ancestors before
    // they are dispatched; TRUE eats the message (and the WM_CHAR a key would make).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The message being handled now (the last one dispatched on this thread).
    static const MSG* GetCurrentMessage();

    // --- Styles, ids, relations, text ---
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    INT_PTR GetWindowLong(int nIndex) const;
    INT_PTR SetWindowLong(int nIndex, INT_PTR dwNewLong);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetParent() const;
    // Moves a child window into another parent (a window outside its own tree), keeping its place in
    // the new parent's client coordinates and its visibility; it comes last among the new siblings.
    // Returns the old parent, null when the move is refused.
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetDlgItem(int nID) const;
    // GW_CHILD is the first child in creation order, GW_HWNDNEXT the next sibling.
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopLevelParent() const;
    BOOL IsChild(const CWnd* pWnd) const;
    // Window text goes through WM_SETTEXT, WM_GETTEXTLENGTH and WM_GETTEXT, so that a subclass or
    // a control that keeps its own text answers.
    void SetWindowText(const char* lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    // The window's class name as registered.
    CString GetClassName() const;

    // --- Menu bar (top-level windows; menu_bar.h) ---
    // Shows the menu as the window's menu bar (null removes the bar); the menu set before stays alive.
    BOOL SetMenu(CMenu* pMenu);
    CMenu* GetMenu() const;
    // Shows the bar again after its menu changed.
    void DrawMenuBar();

    // --- Geometry (window rectangles in screen coordinates; children have no frame, so their
    // client area is the whole window) ---
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    // Sends WM_SIZE and WM_MOVE synchronously when the size or place changed.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // Centres over the owner (or parent), else over the screen.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL ShowWindow(int nCmdShow);
    // Visible when this window and all its ancestors have WS_VISIBLE.
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    // Top-level windows: minimised (SW_MINIMIZE) or maximised (SW_MAXIMIZE), by the program or by the
    // window manager; WM_SIZE tells the kind (SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED).
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    // Shows or hides the window's own scroll bar (SB_VERT, SB_HORZ, SB_BOTH): the WS_VSCROLL and
    // WS_HSCROLL styles, which a control lays itself out by (an edit's arrow pair).
    BOOL ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    // The visible child holding the point (client coordinates), this window when none does, null
    // outside the client area.
    CWnd* ChildWindowFromPoint(POINT point) const;
    // The deepest visible, enabled window under a screen point that does not let the mouse through.
    static CWnd* WindowFromPoint(POINT point);

    // --- Painting ---
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE); // null: the whole client area
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void ValidateRgn(CRgn* pRgn);
    // Paints at once (WM_PAINT) when the update region is not empty; nothing for a hidden window.
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // WM_SETREDRAW: a control that keeps many items stops (FALSE) or resumes (TRUE) painting them.
    void SetRedraw(BOOL bRedraw = TRUE);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    int GetUpdateRgn(CRgn* pRgn, BOOL bErase = FALSE);
    CDC* BeginPaint(PAINTSTRUCT* lpPaint);
    void EndPaint(PAINTSTRUCT* lpPaint);
    // A client context owned by the window until ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);

    // --- Focus, capture, timers ---
    // Sends WM_KILLFOCUS to the old focus window and WM_SETFOCUS to this one, at once; returns the
    // window that had the focus.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // Sends WM_CAPTURECHANGED to the window that held the capture before (when another one).
    CWnd* SetCapture();
    static CWnd* GetCapture();
    // Starts or restarts timer nIDEvent of this window (elapse below 10 ms counts as 10); the window
    // gets WM_TIMER with that id. Returns nIDEvent, 0 on failure. A timer may be killed or set again
    // inside its own WM_TIMER; no WM_TIMER arrives after KillTimer.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    // TME_LEAVE: one WM_MOUSELEAVE when the mouse leaves this window.
    BOOL TrackMouseLeave(bool bCancel = false);
    // The text caret of a control that has one (an edit); calls nest, as the classic ones do.
    void HideCaret();
    void ShowCaret();

    // --- Modal loops ---
    // Runs a message loop until EndModalLoop; while idle sends WM_KICKIDLE (MSGF_DIALOGBOX, count) to
    // this window as long as it answers nonzero (unless MLF_NOKICKIDLE).
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

protected:
    // --- Handlers; each base version calls Default() ---
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnEnable(BOOL bEnable);
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnSysColorChange();
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual void OnCancelMode();
    virtual void OnCaptureChanged(CWnd* pWnd);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual LRESULT OnNcHitTest(CPoint point);
    virtual UINT OnGetDlgCode();
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMButtonDown(UINT nFlags, CPoint point);
    virtual void OnMButtonUp(UINT nFlags, CPoint point);
    virtual void OnMButtonDblClk(UINT nFlags, CPoint point);
    // pt is in screen coordinates; returning FALSE (the default) passes the wheel to the parent.
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnMouseLeave();
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
    // nFlags is the high word of the key message's lParam (bit 14 (0x4000): the key was down already).
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnTimer(UINT_PTR nIDEvent);
    // WM_VSCROLL and WM_HSCROLL: nSBCode is SB_LINEUP, SB_LINEDOWN, ..., SB_ENDSCROLL; pScrollBar is
    // null for the window's own scroll bar.
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    // WM_COMMAND: a control's notification (lParam = the control) is first reflected to the control
    // (OnChildNotify); then the command goes to OnCmdMsg. WM_NOTIFY likewise. TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_CTLCOLORxxx: a control asks for its colours (nCtlColor CTLCOLOR_EDIT, ...; pDC holds the
    // text and background colours, the result is the background brush). Reflected to the control
    // first (CtlColor); then the default colours.
    virtual CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

public:
    // A message the parent reflects back to this control first: WM_COMMAND and WM_NOTIFY of this
    // control, and WM_CTLCOLORxxx (which the base passes to CtlColor). TRUE when handled; *pResult is
    // then the parent's answer.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    // The control's own colours when its parent reflects WM_CTLCOLORxxx; null: not handled.
    virtual CBrush* CtlColor(CDC* pDC, UINT nCtlColor);

    bool m_bContinueModal = false;
    int m_nModalResult = -1;

private:
    friend struct CWindowRecord;
    friend class CWindowManager;
    CWindowRecord* Record() const;
};

// Releases the mouse capture (WM_CAPTURECHANGED to its holder); FALSE when nobody held it.
BOOL ReleaseCapture();

struct CWndClassInfo;
// Registers a window class and returns its name (the same name for the same arguments). The
// background brush erases the window on WM_ERASEBKGND; null: no erasing.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, CBrush* hbrBackground = nullptr,
                                HICON hIcon = nullptr);
