// Input routing: Qt's mouse, wheel, key and activation events become the messages of the classic
// layer, for the window that should get them: the capture or the window under the mouse, the focus
// inside the receiving top-level window, never a window with a disabled ancestor.

#include "platform/ui/host_widget.h"
#include "platform/ui/key_map.h"
#include "platform/ui/window_record.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// Key events of the X11 platform carry X11's modifier state, the lock keys' included.
bool IsNativeX11Input() {
    static const bool s_x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    return s_x11;
}

// A press on a part of a window outside its client area (an edit's scroll arrows) is tracked by that
// window until the button is released: it gets the non-client messages, no other window anything.
struct CNonClientTrack {
    HWND hWnd = kNoWindow;
};
CNonClientTrack g_track;

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

void NoteInputState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    SetButtonsHeld(buttons & Qt::LeftButton, buttons & Qt::RightButton, buttons & Qt::MiddleButton);
    SetModifiersHeld(modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier,
                     modifiers & Qt::AltModifier);
}

UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button) {
    UINT base = 0;
    switch (button) {
    case Qt::LeftButton:
        base = WM_LBUTTONDOWN;
        break;
    case Qt::RightButton:
        base = WM_RBUTTONDOWN;
        break;
    case Qt::MiddleButton:
        base = WM_MBUTTONDOWN;
        break;
    default:
        return 0;
    }
    switch (type) {
    case QEvent::MouseButtonPress:
        return base;
    case QEvent::MouseButtonRelease:
        return base + 1;
    case QEvent::MouseButtonDblClick:
        return base + 2;
    default:
        return 0;
    }
}

bool IsButtonUp(UINT message) {
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

// The client message's counterpart over a non-client part (WM_NCLBUTTONDOWN for WM_LBUTTONDOWN).
UINT NonClientMessage(UINT message) {
    return message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
}

int HitCodeOf(HWND hWnd, POINT screen) {
    return static_cast<int>(SendToWindow(
        hWnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
}

// The window that gets a mouse message at a screen point, with the hit-test code of the point: the
// tracking window, the capture, else the window under the point within the receiver's top-level
// window, else the receiver.
HWND MouseTarget(HWND receiver, POINT screen, int& hit) {
    hit = HTCLIENT;
    if (g_track.hWnd != kNoWindow) {
        if (RecordOf(g_track.hWnd)) {
            hit = HitCodeOf(g_track.hWnd, screen);
            return g_track.hWnd;
        }
        g_track.hWnd = kNoWindow;
    }
    if (HWND capture = GetCaptureWindow())
        return capture;
    if (HWND under = HitTestTree(TopLevelOf(receiver), screen, &hit))
        return under;
    return receiver;
}

void SendMouseLeaveIfMoved(HWND target) {
    const HWND previous = GetMouseWindow();
    if (previous == target)
        return;
    SetMouseWindow(target);
    CWindowRecord* record = RecordOf(previous);
    if (record && record->trackLeave) {
        record->trackLeave = false;
        MSG msg{previous, WM_MOUSELEAVE, 0, 0, 0, GetLastMousePosition()};
        DispatchLoopMessage(msg);
    }
}

// Notes the buttons and modifiers the event carries and gives the receiver's point on the screen;
// false for a receiver that is gone.
bool NoteMouseInput(HWND receiver, const QSinglePointEvent& event, QPoint local, POINT& screen) {
    const CWindowRecord* record = RecordOf(receiver);
    if (!record)
        return false;
    NoteInputState(event.buttons(), event.modifiers());
    const CPoint origin = ClientOriginOnScreen(*record);
    screen = POINT{origin.x + local.x(), origin.y + local.y()};
    return true;
}

} // namespace

void BeginNonClientTracking(HWND hWnd) {
    g_track.hWnd = hWnd;
}

void EndNonClientTracking(HWND hWnd) {
    if (g_track.hWnd == hWnd || hWnd == kNoWindow)
        g_track.hWnd = kNoWindow;
}

HWND GetNonClientTracking() {
    if (g_track.hWnd != kNoWindow && !RecordOf(g_track.hWnd))
        g_track.hWnd = kNoWindow;
    return g_track.hWnd;
}

void NoteMouseLeftWindows() {
    SendMouseLeaveIfMoved(kNoWindow);
}

void DeliverMouseEvent(HWND receiver, const QMouseEvent& event, QPoint local) {
    POINT screen{};
    if (!NoteMouseInput(receiver, event, local, screen))
        return;
    SetLastMousePosition(screen);

    UINT message = WM_MOUSEMOVE;
    if (event.type() != QEvent::MouseMove) {
        message = ButtonMessage(event.type(), event.button());
        if (message == 0)
            return;
    }
    int hit = HTCLIENT;
    const HWND target = MouseTarget(receiver, screen, hit);
    CWindowRecord* targetRecord = RecordOf(target);
    if (!targetRecord)
        return;
    const HWND capture = GetCaptureWindow();
    const bool tracking = target == GetNonClientTracking();
    // Nothing reaches a window with a disabled ancestor; a capture holder still gets its release, so
    // that a drag cut short by a modal dialog ends.
    if (IsInputBlocked(target) && !(target == capture && IsButtonUp(message)) && !tracking)
        return;
    const bool doubleClick =
        message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
    if (doubleClick && !(targetRecord->wndClass && (targetRecord->wndClass->style & CS_DBLCLKS)))
        message -= 2; // classes without CS_DBLCLKS see a second press

    if (!capture && !tracking) {
        SendMouseLeaveIfMoved(target);
        SendToWindow(target, WM_SETCURSOR, target,
                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
        if (!RecordOf(target))
            return;
    }
    const bool nonClient = tracking || (!capture && hit != HTCLIENT && hit != HTNOWHERE && hit != HTERROR &&
                                        hit != HTTRANSPARENT);
    MSG msg{target, message, MouseFlags(event.buttons(), event.modifiers()), 0, 0, screen};
    if (nonClient) {
        msg.message = NonClientMessage(message);
        msg.wParam = static_cast<WPARAM>(hit);
        msg.lParam = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    } else {
        const CPoint targetOrigin = ClientOriginOnScreen(*RecordOf(target));
        msg.lParam = MAKELPARAM(static_cast<WORD>(screen.x - targetOrigin.x),
                                static_cast<WORD>(screen.y - targetOrigin.y));
    }
    DispatchLoopMessage(msg);
}

void DeliverWheelEvent(HWND receiver, const QWheelEvent& event, QPoint local) {
    POINT screen{};
    if (!NoteMouseInput(receiver, event, local, screen))
        return;
    int hit = HTCLIENT;
    const HWND target = MouseTarget(receiver, screen, hit);
    if (IsInputBlocked(target))
        return;
    // Summed per window so that small steps of a fine wheel add up to whole notches.
    static HWND s_wheelWindow = kNoWindow;
    static int s_wheelSum = 0;
    if (s_wheelWindow != target) {
        s_wheelWindow = target;
        s_wheelSum = 0;
    }
    s_wheelSum += event.angleDelta().y();
    const UINT flags = MouseFlags(event.buttons(), event.modifiers());
    while ((s_wheelSum >= WHEEL_DELTA || s_wheelSum <= -WHEEL_DELTA) && RecordOf(target)) {
        const int step = s_wheelSum > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
        s_wheelSum -= step;
        MSG msg{target,
                WM_MOUSEWHEEL,
                MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(static_cast<short>(step))),
                MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)),
                0,
                screen};
        DispatchLoopMessage(msg);
    }
}

bool DeliverKeyEvent(HWND receiver, const QKeyEvent& event) {
    const bool down = event.type() == QEvent::KeyPress;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const UINT vk = VirtualKeyFromQt(event.key(), modifiers);
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU)
        SetKeyHeld(vk, down);
    else
        SetModifiersHeld(modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier,
                         modifiers & Qt::AltModifier);
    const HWND target = KeyTargetIn(TopLevelOf(receiver));
    if (!RecordOf(target))
        return false;
    if (vk != 0 && vk != VK_SHIFT && vk != VK_CONTROL && vk != VK_MENU)
        SetKeyHeld(vk, down);
    NoteLockKeyState(vk, down, event.isAutoRepeat(), event.nativeModifiers(), IsNativeX11Input());
    if (IsInputBlocked(target))
        return false;
    const bool alt = modifiers & Qt::AltModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const bool sys = (alt && !control) || vk == VK_F10;
    if (vk != 0) {
        DWORD lParam = 1; // repeat count
        lParam |= (event.nativeScanCode() & 0xFF) << 16;
        if (IsExtendedKey(vk, modifiers & Qt::KeypadModifier))
            lParam |= 1u << 24;
        if (alt)
            lParam |= 1u << 29;
        if (!down || event.isAutoRepeat())
            lParam |= 1u << 30;
        if (!down)
            lParam |= 1u << 31;
        UINT message = down ? WM_KEYDOWN : WM_KEYUP;
        if (sys)
            message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
        MSG msg{target, message,
                vk,     static_cast<LPARAM>(static_cast<std::int32_t>(lParam)),
                0,      GetLastMousePosition()};
        if (!DispatchLoopMessage(msg))
            return false; // eaten (an accelerator, a dialog key): no characters either
    }
    if (!down)
        return true;
    const QString text = event.text();
    for (const uint ch : text.toUcs4()) {
        if (ch == 0x7F || !RecordOf(target))
            continue; // Delete types nothing
        MSG msg{target, sys ? WM_SYSCHAR : WM_CHAR, ch, 1, 0, GetLastMousePosition()};
        DispatchLoopMessage(msg);
    }
    return true;
}

void DeliverCharacters(HWND receiver, const QString& text) {
    for (const uint ch : text.toUcs4()) {
        if (!RecordOf(receiver) || IsInputBlocked(receiver))
            return;
        MSG msg{receiver, WM_CHAR, ch, 1, 0, GetLastMousePosition()};
        DispatchLoopMessage(msg);
    }
}

void DeliverActivation(HWND receiver, bool active) {
    if (!RecordOf(receiver))
        return;
    if (!active) {
        // Deactivation ends a capture and a tracking press, takes the focus away (the window keeps it
        // as its saved focus) and forgets the held keys, whose releases go to another window.
        if (GetCaptureWindow() && TopLevelOf(GetCaptureWindow()) == receiver)
            ReleaseCapture();
        if (GetNonClientTracking() && TopLevelOf(GetNonClientTracking()) == receiver)
            EndNonClientTracking(kNoWindow);
        if (const HWND focus = GetFocusWindow(); focus && TopLevelOf(focus) == receiver)
            SetFocusWindow(kNoWindow);
        ClearHeldKeys();
        SendToWindow(receiver, WM_ACTIVATE, WA_INACTIVE, 0);
        return;
    }
    SendToWindow(receiver, WM_ACTIVATE, WA_ACTIVE, 0);
    RestoreFocusOnActivation(receiver);
}
