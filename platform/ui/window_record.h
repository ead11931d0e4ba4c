#pragma once
// What the window layer keeps for each window, and the layer's shared state (focus, capture, the
// message being handled). Only platform/ui sources include this header.

#include "platform/ui/dc.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/wnd.h"

#include <memory>
#include <string>
#include <vector>

class CHostWidget;

// A registered window class.
struct CWndClassInfo {
    std::string name;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    CBrush* background = nullptr;
    HICON icon = nullptr;
};

// The default class (no name given), "STATIC", or a registered class; null when unknown.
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
    bool destroying = false;
    bool trackLeave = false;
    CHostWidget* peer = nullptr;
    std::vector<std::unique_ptr<CDC>> dcs; // handed out by GetDC until ReleaseDC
};

CWindowRecord* RecordOf(HWND hWnd);
CWindowRecord* RecordOf(const CWnd* pWnd);

// --- Messages (wnd_messages.cpp) ---
LRESULT SendToWindow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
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
// The window under a screen point inside one top-level window, following WM_NCHITTEST.
HWND HitTestTree(HWND topLevel, POINT screenPoint);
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
HWND GetCaptureWindow();
// Moves focus and capture out of a set of windows being destroyed.
void ReleaseInputFrom(const std::vector<HWND>& windows, HWND newFocus);
void SetKeyHeld(UINT vk, bool held);
void SetButtonsHeld(bool left, bool right, bool middle);
void SetModifiersHeld(bool shift, bool control, bool alt);
UINT CurrentMouseKeyFlags();
// The window that last got a mouse message (for WM_MOUSELEAVE and the cursor).
HWND GetMouseWindow();
void SetMouseWindow(HWND hWnd);
POINT GetLastMousePosition();
void SetLastMousePosition(POINT screen);
void ApplyCursorToPeer();

// --- Timers (wnd_timers.cpp) ---
void KillAllTimers(HWND hWnd);
