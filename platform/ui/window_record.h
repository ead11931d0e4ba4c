#pragma once
// What the window layer keeps for each window, and the layer's shared state (focus, capture, the
// message being handled). Only platform/ui sources include this header.

#include "platform/ui/dc.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/wnd.h"

#include <Qt>

#include <memory>
#include <string>
#include <vector>

class CHostWidget;
class CQtBridge;

// The default window procedure of a window class: what DefWindowProc does for windows of that class,
// whichever object handles their messages. It passes what it does not handle to DefaultWindowProc.
using WindowClassProc = LRESULT (*)(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);

// A registered window class.
struct CWndClassInfo {
    std::string name;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    CBrush* background = nullptr;
    HICON icon = nullptr;
    WindowClassProc proc = nullptr; // null: DefaultWindowProc
    // Its windows show their parent's picture beneath them (backdrop.h).
    bool showsParent = false;
};

// What a class procedure keeps for each of its windows (a button's check state, a static's image).
struct CWindowExtra {
    virtual ~CWindowExtra() = default;
};

// The default class (no name given), a built-in class ("Static", "Edit") or a registered class; null
// when unknown.
const CWndClassInfo* FindWndClass(const char* name);

struct CWindowRecord {
    HWND hwnd = kNoWindow;
    CWnd* pWnd = nullptr;
    // The object that handles messages when no object of the program is attached (unsubclassed).
    std::unique_ptr<CWnd> generic;
    const CWndClassInfo* wndClass = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HWND parent = kNoWindow;
    HWND owner = kNoWindow;
    std::vector<HWND> children; // creation order; later ones lie on top
    CString text;
    CFont* font = nullptr;
    INT_PTR userData = 0;
    // Relative to the parent's client area for children, screen coordinates for top-level windows.
    CRect rect;
    std::shared_ptr<CSurface> surface;
    QRegion updateRegion;
    bool eraseNeeded = false;
    // Drawings that reached the window's picture so far; the tests' paint probe reads it.
    unsigned drawCount = 0;
    bool destroying = false;
    bool trackLeave = false;
    // Top-level windows: the window inside that had the focus last, given back on activation.
    HWND savedFocus = kNoWindow;
    // Top-level windows: the place to return to from the maximised or minimised state.
    CRect restoreRect;
    int caretHideCount = 0; // HideCaret calls not yet undone by ShowCaret
    CHostWidget* peer = nullptr;
    // Qt-backed controls: the Qt widget inside the peer and its event filter (owned by the peer).
    CQtBridge* bridge = nullptr;
    std::vector<std::unique_ptr<CDC>> dcs; // handed out by GetDC until ReleaseDC
    // The class procedure's own data; made by it on first use, deleted with the record.
    std::unique_ptr<CWindowExtra> extra;
};

CWindowRecord* RecordOf(HWND hWnd);
CWindowRecord* RecordOf(const CWnd* pWnd);

// The class data of a window, made on first use; null when the window is gone.
template <class T> T* WindowExtraOf(HWND hWnd) {
    CWindowRecord* record = RecordOf(hWnd);
    if (!record)
        return nullptr;
    if (!record->extra)
        record->extra = std::make_unique<T>();
    return static_cast<T*>(record->extra.get());
}

// The class procedures of the built-in classes.
LRESULT DefaultWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ProgressWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);

// --- Messages (wnd_messages.cpp) ---
LRESULT SendToWindow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// WM_COMMAND with a notification code from a control to its parent (sent, as the classic controls do).
void NotifyParent(HWND hControl, UINT nCode);
// A message that comes from the loop (input, posts, timers): offered to PreTranslateMessage, then sent;
// it counts for the idle rules. Returns true when it was dispatched (not eaten).
bool DispatchLoopMessage(MSG& msg);
// Offers a message to its window and that window's ancestors; true when one of them ate it.
bool PreTranslateChain(MSG* msg);
// The dispatch function handed to DrainPostedMessages.
void DispatchPostedMessage(void* context, void* target, const struct tagPostedMessage& message);
// Idle bookkeeping: set by every loop message but paints and repeated mouse moves.
bool TakeIdleWanted();
// How many loop messages were dispatched so far (for pumps that want to know whether anything ran).
unsigned long long GetDispatchCount();

// --- Geometry (wnd.cpp) ---
CPoint ClientOriginOnScreen(const CWindowRecord& record);
bool IsRecordVisible(const CWindowRecord& record);
// True when the window or one of its ancestors is disabled: such a window gets no input.
bool IsInputBlocked(HWND hWnd);
// The Qt peer follows the window's enabled state (disabled peers get no Qt input either).
void ApplyEnabledToPeer(CWindowRecord& record);
// The window under a screen point inside one top-level window, following WM_NCHITTEST; hitCode (when
// given) gets the window's answer (HTCLIENT for the top-level window itself).
HWND HitTestTree(HWND topLevel, POINT screenPoint, int* hitCode = nullptr);
HWND TopLevelOf(HWND hWnd);
// Live top-level windows in creation order.
std::vector<HWND> GetTopLevelWindows();

// --- Painting (wnd_paint.cpp) ---
std::shared_ptr<CSurface> MakeWindowSurface(HWND hWnd, int width, int height);
void ResizeWindowSurface(CWindowRecord& record, int width, int height);
// Asks the loop to paint the window soon.
void SchedulePaint(HWND hWnd);
// Paints every window that waits for it; returns how many were painted.
int FlushPendingPaints();

// --- Input state (input_state.cpp) ---
void SetFocusWindow(HWND hWnd);
HWND GetFocusWindow();
// The window that gets the keys arriving at a top-level window: the focus when it lies inside that
// window, else the window's saved focus, else the top-level window itself.
HWND KeyTargetIn(HWND topLevel);
HWND GetCaptureWindow();
// Moves focus and capture out of a set of windows being destroyed.
void ReleaseInputFrom(const std::vector<HWND>& windows, HWND newFocus);
void SetKeyHeld(UINT vk, bool held);
// A key event's part in the lock keys' toggle state: a press of Caps, Num or Scroll Lock turns it over,
// and the native modifiers (when the platform gives X11's) tell it outright.
void NoteLockKeyState(UINT vk, bool down, bool autoRepeat, quint32 nativeModifiers, bool nativeKnown);
void SetButtonsHeld(bool left, bool right, bool middle);
void SetModifiersHeld(bool shift, bool control, bool alt);
// Forgets every held key (deactivation: their releases go to another program).
void ClearHeldKeys();
// Gives the focus back to a top-level window that was activated: its saved focus, else the window.
void RestoreFocusOnActivation(HWND topLevel);
// Where GetAsyncKeyState reads Shift, Ctrl and Alt (the system unless a test installs a source).
using LiveModifierSource = Qt::KeyboardModifiers (*)();
void SetLiveModifierSource(LiveModifierSource source);
UINT CurrentMouseKeyFlags();
// Where GetCursorPos reads the mouse position (the system unless a test installs a source).
using CursorPositionSource = POINT (*)();
void SetCursorPositionSource(CursorPositionSource source);
// A press on a window's non-client part (its scroll arrows) that the window tracks until the release:
// it gets every mouse message as a non-client one meanwhile.
void BeginNonClientTracking(HWND hWnd);
// Ends the tracking of that window (kNoWindow: of any window).
void EndNonClientTracking(HWND hWnd);
HWND GetNonClientTracking();
// The mouse left our windows: WM_MOUSELEAVE to the window that asked for it.
void NoteMouseLeftWindows();
// The window that last got a mouse message (for WM_MOUSELEAVE and the cursor).
HWND GetMouseWindow();
void SetMouseWindow(HWND hWnd);
POINT GetLastMousePosition();
void SetLastMousePosition(POINT screen);
void ApplyCursorToPeer();

// --- Timers (wnd_timers.cpp) ---
void KillAllTimers(HWND hWnd);

// --- Top-level windows (top_level.cpp) ---
// The Qt window flags of a top-level window of these styles (owned: it has an owner).
Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned);
// After creation: the owner becomes the transient parent, a window without a sizing frame gets a
// fixed size.
void SetUpTopLevelPeer(CWindowRecord& record);
// The size the peer may take, after a change of the window's rectangle.
void ApplyTopLevelSize(CWindowRecord& record);
// WM_SIZE's kind for the window's current state.
UINT SizeKindOf(const CWindowRecord& record);
// ShowWindow's part for the maximised, minimised and restored states of a top-level window.
void ApplyShowState(CWnd& wnd, CWindowRecord& record, int nCmdShow);
// The window manager changed the state of a top-level window.
void OnTopLevelStateChanged(HWND hWnd, Qt::WindowStates states);
