// Focus, capture and the held keys and buttons. These are the window layer's own state: Qt only
// delivers the input, and the messages about them are sent at once.

#include "platform/ui/wnd.h"

#include "platform/ui/host_widget.h"
#include "platform/ui/ui_runtime.h"
#include "platform/ui/window_record.h"

#include <QApplication>

#include <algorithm>
#include <array>

namespace {

HWND g_focus = kNoWindow;
HWND g_capture = kNoWindow;
HWND g_mouseWindow = kNoWindow;
POINT g_lastMouse{};
std::array<bool, 256> g_keys{};
// The lock keys' toggle state (low bit of GetKeyState), as the key input shows it.
std::array<bool, 256> g_toggled{};
LiveModifierSource g_liveModifiers = nullptr;

// Takes the Qt keyboard focus away from a window's peer (and a Qt widget inside it), so that no
// caret blinks in a window that has lost our focus.
void ClearQtFocus(const CWindowRecord& record) {
    if (!record.peer)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == record.peer || record.peer->isAncestorOf(focus)))
        focus->clearFocus();
}

bool IsUsableFocus(HWND hWnd, HWND topLevel) {
    return RecordOf(hWnd) && TopLevelOf(hWnd) == topLevel && !IsInputBlocked(hWnd);
}

} // namespace

void SetFocusWindow(HWND hWnd) {
    if (hWnd != kNoWindow && !RecordOf(hWnd))
        return;
    const HWND old = GetFocusWindow();
    if (old == hWnd)
        return;
    g_focus = hWnd;
    // Each top-level window remembers its own focus, for when it is activated again.
    if (CWindowRecord* top = RecordOf(TopLevelOf(hWnd)))
        top->savedFocus = hWnd;
    if (RecordOf(old))
        SendToWindow(old, WM_KILLFOCUS, hWnd, 0);
    if (g_focus != hWnd)
        return; // the losing window moved the focus elsewhere
    if (hWnd == kNoWindow) {
        if (const CWindowRecord* record = RecordOf(old))
            ClearQtFocus(*record);
        return;
    }
    // A Qt-backed control's peer hands the Qt focus on to its Qt widget (the peer's focus proxy).
    if (CWindowRecord* record = RecordOf(hWnd); record && record->peer)
        record->peer->setFocus(Qt::OtherFocusReason);
    if (g_focus != hWnd)
        return;
    SendToWindow(hWnd, WM_SETFOCUS, RecordOf(old) ? old : kNoWindow, 0);
}

HWND KeyTargetIn(HWND topLevel) {
    const HWND focus = GetFocusWindow();
    if (focus && TopLevelOf(focus) == topLevel)
        return focus;
    if (const CWindowRecord* top = RecordOf(topLevel); top && IsUsableFocus(top->savedFocus, topLevel))
        return top->savedFocus;
    return RecordOf(topLevel) ? topLevel : kNoWindow;
}

void RestoreFocusOnActivation(HWND topLevel) {
    const HWND focus = GetFocusWindow();
    if (focus && TopLevelOf(focus) == topLevel)
        return;
    const CWindowRecord* top = RecordOf(topLevel);
    if (!top)
        return;
    if (IsUsableFocus(top->savedFocus, topLevel))
        SetFocusWindow(top->savedFocus);
    else if (!IsInputBlocked(topLevel))
        SetFocusWindow(topLevel);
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

void NoteLockKeyState(UINT vk, bool down, bool autoRepeat, quint32 nativeModifiers, bool nativeKnown) {
    // X11 tells with every key which locks are on (Lock and, on common layouts, Mod2 for Num Lock);
    // a lock key's own press shows the state before it, so the press turns it over.
    constexpr quint32 kLockMask = 0x02;
    constexpr quint32 kNumLockMask = 0x10;
    if (nativeKnown) {
        g_toggled[VK_CAPITAL] = (nativeModifiers & kLockMask) != 0;
        g_toggled[VK_NUMLOCK] = (nativeModifiers & kNumLockMask) != 0;
    }
    if (down && !autoRepeat && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL))
        g_toggled[vk] = !g_toggled[vk];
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

void ClearHeldKeys() {
    for (std::size_t vk = 0; vk < g_keys.size(); ++vk) {
        if (vk != VK_LBUTTON && vk != VK_RBUTTON && vk != VK_MBUTTON)
            g_keys[vk] = false;
    }
}

void SetLiveModifierSource(LiveModifierSource source) {
    g_liveModifiers = source;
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
    const auto index = static_cast<std::size_t>(nVirtKey);
    const short held = g_keys[index] ? static_cast<short>(-32768) : 0;
    return static_cast<short>(held | (g_toggled[index] ? 1 : 0));
}

short GetAsyncKeyState(int nVirtKey) {
    Qt::KeyboardModifier modifier = Qt::NoModifier;
    switch (nVirtKey) {
    case VK_SHIFT:
        modifier = Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        modifier = Qt::ControlModifier;
        break;
    case VK_MENU:
        modifier = Qt::AltModifier;
        break;
    default:
        return GetKeyState(nVirtKey);
    }
    // Asked of the system now: a modifier pressed or released while another program had the keyboard
    // shows at once, not only with our next key message.
    Qt::KeyboardModifiers live;
    if (g_liveModifiers)
        live = g_liveModifiers();
    else if (IsUiRuntimeReady() && IsUiThread())
        live = QGuiApplication::queryKeyboardModifiers();
    else
        return GetKeyState(nVirtKey);
    return live.testFlag(modifier) ? static_cast<short>(-32768) : 0;
}
