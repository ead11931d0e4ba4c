// Focus, capture and the held keys and buttons. These are the window layer's own state: Qt only
// delivers the input, and the messages about them are sent at once.

#include "platform/ui/wnd.h"

#include "platform/ui/host_widget.h"
#include "platform/ui/window_record.h"

#include <algorithm>
#include <array>

namespace {

HWND g_focus = kNoWindow;
HWND g_capture = kNoWindow;
HWND g_mouseWindow = kNoWindow;
POINT g_lastMouse{};
std::array<bool, 256> g_keys{};

} // namespace

void SetFocusWindow(HWND hWnd) {
    if (hWnd != kNoWindow && !RecordOf(hWnd))
        return;
    const HWND old = g_focus;
    if (old == hWnd)
        return;
    g_focus = hWnd;
    if (RecordOf(old))
        SendToWindow(old, WM_KILLFOCUS, hWnd, 0);
    if (g_focus != hWnd || hWnd == kNoWindow)
        return; // the losing window moved the focus elsewhere
    if (CWindowRecord* record = RecordOf(hWnd); record && record->peer)
        record->peer->setFocus(Qt::OtherFocusReason);
    SendToWindow(hWnd, WM_SETFOCUS, RecordOf(old) ? old : kNoWindow, 0);
}

HWND GetFocusWindow() {
    if (g_focus != kNoWindow && !RecordOf(g_focus))
        g_focus = kNoWindow;
    return g_focus;
}

HWND GetCaptureWindow() {
    if (g_capture != kNoWindow && !RecordOf(g_capture))
        g_capture = kNoWindow;
    return g_capture;
}

void ReleaseInputFrom(const std::vector<HWND>& windows, HWND newFocus) {
    auto contains = [&](HWND h) {
        return h != kNoWindow && std::find(windows.begin(), windows.end(), h) != windows.end();
    };
    if (contains(GetFocusWindow()))
        SetFocusWindow(newFocus);
    if (contains(GetFocusWindow()))
        SetFocusWindow(kNoWindow);
    if (contains(GetCaptureWindow()))
        ReleaseCapture();
}

CWnd* CWnd::SetFocus() {
    const HWND old = GetFocusWindow();
    CWnd* oldWnd = FromHandle(old);
    CWindowRecord* record = Record();
    if (!record || record->destroying)
        return oldWnd;
    SetFocusWindow(m_hWnd);
    return oldWnd;
}

CWnd* CWnd::GetFocus() {
    return FromHandle(GetFocusWindow());
}

CWnd* CWnd::SetCapture() {
    const HWND old = GetCaptureWindow();
    CWindowRecord* record = Record();
    if (!record || record->destroying)
        return FromHandle(old);
    g_capture = m_hWnd;
    if (old != kNoWindow && old != m_hWnd)
        SendToWindow(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(m_hWnd));
    return FromHandle(old);
}

CWnd* CWnd::GetCapture() {
    return FromHandle(GetCaptureWindow());
}

BOOL ReleaseCapture() {
    const HWND old = GetCaptureWindow();
    g_capture = kNoWindow;
    if (old == kNoWindow)
        return FALSE;
    SendToWindow(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

BOOL CWnd::TrackMouseLeave(bool bCancel) {
    CWindowRecord* record = Record();
    if (!record)
        return FALSE;
    record->trackLeave = !bCancel;
    return TRUE;
}

HWND GetMouseWindow() {
    if (g_mouseWindow != kNoWindow && !RecordOf(g_mouseWindow))
        g_mouseWindow = kNoWindow;
    return g_mouseWindow;
}

void SetMouseWindow(HWND hWnd) {
    g_mouseWindow = hWnd;
}

POINT GetLastMousePosition() {
    return g_lastMouse;
}

void SetLastMousePosition(POINT screen) {
    g_lastMouse = screen;
}

void SetKeyHeld(UINT vk, bool held) {
    if (vk < g_keys.size())
        g_keys[vk] = held;
}

void SetButtonsHeld(bool left, bool right, bool middle) {
    g_keys[VK_LBUTTON] = left;
    g_keys[VK_RBUTTON] = right;
    g_keys[VK_MBUTTON] = middle;
}

void SetModifiersHeld(bool shift, bool control, bool alt) {
    g_keys[VK_SHIFT] = shift;
    g_keys[VK_CONTROL] = control;
    g_keys[VK_MENU] = alt;
}

UINT CurrentMouseKeyFlags() {
    UINT flags = 0;
    if (g_keys[VK_LBUTTON])
        flags |= MK_LBUTTON;
    if (g_keys[VK_RBUTTON])
        flags |= MK_RBUTTON;
    if (g_keys[VK_MBUTTON])
        flags |= MK_MBUTTON;
    if (g_keys[VK_SHIFT])
        flags |= MK_SHIFT;
    if (g_keys[VK_CONTROL])
        flags |= MK_CONTROL;
    return flags;
}

short GetKeyState(int nVirtKey) {
    if (nVirtKey < 0 || nVirtKey >= static_cast<int>(g_keys.size()))
        return 0;
    return g_keys[static_cast<std::size_t>(nVirtKey)] ? static_cast<short>(-32768) : 0;
}

short GetAsyncKeyState(int nVirtKey) {
    return GetKeyState(nVirtKey);
}
