#include "platform/ui/host_widget.h"

#include "platform/ui/key_map.h"
#include "platform/ui/window_record.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// Keeps the busy count of a peer while one of its events is handled, so that the peer is not
// deleted under its own feet.
class CBusyScope {
public:
    explicit CBusyScope(int& busy) : m_busy(busy) { ++m_busy; }
    ~CBusyScope() { --m_busy; }

private:
    int& m_busy;
};

// Geometry changes that the window manager made to a top-level window reach the window layer here.
void OnTopLevelGeometry(HWND hWnd, const QRect& geometry);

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

// The window that gets a mouse message at a screen point: the capture, else the window under the
// point within the receiver's top-level window, else the receiver.
HWND MouseTarget(HWND receiver, POINT screen) {
    if (HWND capture = GetCaptureWindow())
        return capture;
    if (HWND hit = HitTestTree(TopLevelOf(receiver), screen))
        return hit;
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

} // namespace

CHostWidget::CHostWidget(QWidget* parent, HWND hWnd, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_hWnd(hWnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_NativeWindow, false);
    setMouseTracking(true);
    // Clicks never move the focus by themselves; the window procedure calls SetFocus.
    setFocusPolicy(Qt::NoFocus);
}

CHostWidget::~CHostWidget() = default;

void CHostWidget::SetGeometryQuietly(const QRect& rect) {
    m_settingGeometry = true;
    setGeometry(rect);
    m_settingGeometry = false;
}

bool CHostWidget::focusNextPrevChild(bool) {
    return false;
}

void CHostWidget::paintEvent(QPaintEvent* event) {
    CWindowRecord* record = RecordOf(m_hWnd);
    if (!record || !record->surface)
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect(), record->surface->image, event->rect());
}

bool CHostWidget::event(QEvent* event) {
    CBusyScope busy(m_busy);
    const HWND self = m_hWnd;
    if (self == kNoWindow || !RecordOf(self))
        return QWidget::event(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        DeliverMouseEvent(self, *static_cast<QMouseEvent*>(event));
        event->accept();
        return true;
    case QEvent::Wheel:
        DeliverWheelEvent(self, *static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Tab included: it moves the focus only where a dialog says so.
        DeliverKeyEvent(self, *static_cast<QKeyEvent*>(event));
        event->accept();
        return true;
    case QEvent::ShortcutOverride:
        event->accept();
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (isWindow())
            DeliverActivation(self, event->type() == QEvent::WindowActivate);
        return QWidget::event(event);
    case QEvent::Close:
        if (isWindow()) {
            event->ignore();
            SendToWindow(self, WM_CLOSE, 0, 0);
            return true;
        }
        return QWidget::event(event);
    case QEvent::Move:
    case QEvent::Resize:
        if (isWindow() && !m_settingGeometry)
            OnTopLevelGeometry(self, geometry());
        return QWidget::event(event);
    case QEvent::Leave:
        if (GetMouseWindow() == self && !GetCaptureWindow())
            SendMouseLeaveIfMoved(kNoWindow);
        return QWidget::event(event);
    default:
        return QWidget::event(event);
    }
}

namespace {

void OnTopLevelGeometry(HWND hWnd, const QRect& geometry) {
    CWindowRecord* record = RecordOf(hWnd);
    if (!record)
        return;
    const CRect rect = FromQRect(geometry);
    if (rect == record->rect)
        return;
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (wnd)
        wnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void DeliverMouseEvent(HWND receiver, const QMouseEvent& event) {
    CWindowRecord* record = RecordOf(receiver);
    if (!record)
        return;
    NoteInputState(event.buttons(), event.modifiers());
    const QPoint local = event.position().toPoint();
    const CPoint origin = ClientOriginOnScreen(*record);
    const POINT screen{origin.x + local.x(), origin.y + local.y()};
    SetLastMousePosition(screen);

    UINT message = WM_MOUSEMOVE;
    if (event.type() != QEvent::MouseMove) {
        message = ButtonMessage(event.type(), event.button());
        if (message == 0)
            return;
    }
    const HWND target = MouseTarget(receiver, screen);
    CWindowRecord* targetRecord = RecordOf(target);
    if (!targetRecord)
        return;
    if ((targetRecord->style & WS_DISABLED) && target != GetCaptureWindow())
        return;
    const bool doubleClick =
        message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
    if (doubleClick && !(targetRecord->wndClass && (targetRecord->wndClass->style & CS_DBLCLKS)))
        message -= 2; // classes without CS_DBLCLKS see a second press

    if (!GetCaptureWindow()) {
        SendMouseLeaveIfMoved(target);
        SendToWindow(target, WM_SETCURSOR, target, MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
        if (!RecordOf(target))
            return;
    }
    const CPoint targetOrigin = ClientOriginOnScreen(*RecordOf(target));
    const int x = screen.x - targetOrigin.x;
    const int y = screen.y - targetOrigin.y;
    MSG msg{target,
            message,
            MouseFlags(event.buttons(), event.modifiers()),
            MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)),
            0,
            screen};
    DispatchLoopMessage(msg);
}

void DeliverWheelEvent(HWND receiver, const QWheelEvent& event) {
    CWindowRecord* record = RecordOf(receiver);
    if (!record)
        return;
    NoteInputState(event.buttons(), event.modifiers());
    const QPoint local = event.position().toPoint();
    const CPoint origin = ClientOriginOnScreen(*record);
    const POINT screen{origin.x + local.x(), origin.y + local.y()};
    const HWND target = MouseTarget(receiver, screen);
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

void DeliverKeyEvent(HWND receiver, const QKeyEvent& event) {
    const bool down = event.type() == QEvent::KeyPress;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const UINT vk = VirtualKeyFromQt(event.key(), modifiers);
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU)
        SetKeyHeld(vk, down);
    else
        SetModifiersHeld(modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier,
                         modifiers & Qt::AltModifier);
    HWND target = GetFocusWindow();
    if (!target)
        target = TopLevelOf(receiver);
    if (!RecordOf(target))
        return;
    const bool alt = modifiers & Qt::AltModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const bool sys = (alt && !control) || vk == VK_F10;
    if (vk != 0) {
        if (vk != VK_SHIFT && vk != VK_CONTROL && vk != VK_MENU)
            SetKeyHeld(vk, down);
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
            return; // eaten (an accelerator, a dialog key): no characters either
    }
    if (!down)
        return;
    const QString text = event.text();
    for (const uint ch : text.toUcs4()) {
        if (ch == 0x7F || !RecordOf(target))
            continue; // Delete types nothing
        MSG msg{target, sys ? WM_SYSCHAR : WM_CHAR, ch, 1, 0, GetLastMousePosition()};
        DispatchLoopMessage(msg);
    }
}

void DeliverActivation(HWND receiver, bool active) {
    // Deactivation ends a capture and takes the focus away; activation gives it back.
    static HWND s_savedFocus = kNoWindow;
    if (!active) {
        const HWND focus = GetFocusWindow();
        if (GetCaptureWindow() && TopLevelOf(GetCaptureWindow()) == receiver)
            ReleaseCapture();
        if (focus && TopLevelOf(focus) == receiver) {
            s_savedFocus = focus;
            SetFocusWindow(kNoWindow);
        }
        SendToWindow(receiver, WM_ACTIVATE, WA_INACTIVE, 0);
        return;
    }
    SendToWindow(receiver, WM_ACTIVATE, WA_ACTIVE, 0);
    if (!GetFocusWindow() && s_savedFocus && RecordOf(s_savedFocus) && TopLevelOf(s_savedFocus) == receiver)
        SetFocusWindow(s_savedFocus);
    s_savedFocus = kNoWindow;
}
