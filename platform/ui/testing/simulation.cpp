/*
 * Turns simulated mouse, wheel and key input into Qt events and composes pictures of windows.
 * Mouse and key events go to the Qt widget inside a control when there is one, and otherwise to
 * the Deliver functions with the window's handle. The held buttons and modifiers are shared by the
 * calls and put into the events that follow, so a test should call ResetSimulatedInput before it
 * relies on a clean state. CopyWindowSurface paints what is pending first and then layers the
 * visible children over the window's image.
 */
#include "platform/ui/testing/simulation.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/key_map.h"
#include "platform/ui/qt_bridge.h"
#include "platform/ui/window_record.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

Qt::MouseButtons g_buttons = Qt::NoButton;
Qt::KeyboardModifiers g_modifiers = Qt::NoModifier;

// The modifiers the simulated keyboard holds are the "live" ones GetAsyncKeyState asks for.
Qt::KeyboardModifiers SimulatedModifiers() {
    return g_modifiers;
}

void UseSimulatedModifiers() {
    SetLiveModifierSource(SimulatedModifiers);
}

// The simulated mouse is where the last simulated mouse event put it.
POINT SimulatedCursorPosition() {
    return GetLastMousePosition();
}

// The Qt widget of a Qt-backed control under a client point of the window, if one is there.
QWidget* BridgedWidgetAt(const CWindowRecord& record, CPoint point, QPoint& local) {
    if (!record.peer)
        return nullptr;
    QWidget* widget = record.peer->childAt(QPoint(point.x, point.y));
    // Host widgets are windows of ours; only the Qt widgets inside a control go through Qt.
    for (QWidget* w = widget; w && w != record.peer; w = w->parentWidget()) {
        if (dynamic_cast<CHostWidget*>(w))
            return nullptr;
    }
    if (!widget)
        return nullptr;
    local = widget->mapFrom(record.peer, QPoint(point.x, point.y));
    return widget;
}

Qt::KeyboardModifiers ModifiersWith(UINT nKeys) {
    Qt::KeyboardModifiers modifiers = g_modifiers;
    if (nKeys & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (nKeys & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

QPointF ScreenPoint(const CWindowRecord& record, CPoint point) {
    const CPoint origin = ClientOriginOnScreen(record);
    return QPointF(origin.x + point.x, origin.y + point.y);
}

// The order is the stacking order: the window's own image, its Qt widget, then its children, later
// ones over earlier ones. Offsets add up on the way down: a child at (10, 20) in a window drawn at
// (5, 5) lands at (15, 25).
void Composite(QPainter& painter, const CWindowRecord& record, QPoint offset) {
    painter.drawImage(offset, record.surface->image);
    if (record.bridge)
        record.bridge->Render(painter, offset);
    for (HWND child : record.children) {
        const CWindowRecord* c = RecordOf(child);
        if (c && (c->style & WS_VISIBLE))
            Composite(painter, *c, offset + QPoint(c->rect.left, c->rect.top));
    }
}

} // namespace

void SimulateMouse(CWnd* pWnd, UINT message, CPoint point, UINT nKeys) {
    CWindowRecord* record = RecordOf(pWnd);
    if (!record)
        return;
    SetCursorPositionSource(SimulatedCursorPosition);
    Qt::MouseButton button = Qt::NoButton;
    QEvent::Type type = QEvent::MouseMove;
    // A message that is no mouse event ends the call before the remembered buttons change.
    if (!QtMouseEventOf(message, type, button))
        return;
    // Qt's buttons() describes the state after the event: a press includes its own button and a
    // release does not. For a move, button is NoButton and the set stays as it was.
    if (type == QEvent::MouseButtonRelease)
        g_buttons &= ~Qt::MouseButtons(button);
    else
        g_buttons |= button;
    QPoint inside;
    if (QWidget* widget = BridgedWidgetAt(*record, point, inside)) {
        // Over a Qt-backed control the event takes Qt's road, through the control's bridge.
        QMouseEvent event(type, QPointF(inside), ScreenPoint(*record, point), button, g_buttons,
                          ModifiersWith(nKeys));
        QCoreApplication::sendEvent(widget, &event);
        return;
    }
    const QPointF local(point.x, point.y);
    const QMouseEvent event(type, local, ScreenPoint(*record, point), button, g_buttons,
                            ModifiersWith(nKeys));
    DeliverMouseEvent(record->hwnd, event, local.toPoint());
}

void SimulateWheel(CWnd* pWnd, CPoint point, int nDelta, UINT nKeys) {
    CWindowRecord* record = RecordOf(pWnd);
    if (!record)
        return;
    const QPointF local(point.x, point.y);
    const QWheelEvent event(local, ScreenPoint(*record, point), QPoint(), QPoint(0, nDelta), g_buttons,
                            ModifiersWith(nKeys), Qt::NoScrollPhase, false);
    DeliverWheelEvent(record->hwnd, event, local.toPoint());
}

namespace {

// The key event as a keyboard makes it; the held modifiers follow the presses and releases.
QKeyEvent MakeKeyEvent(UINT nVirtKey, bool bDown, const char* text, bool bAutoRepeat) {
    UseSimulatedModifiers();
    Qt::KeyboardModifier held = Qt::NoModifier;
    if (nVirtKey == VK_SHIFT)
        held = Qt::ShiftModifier;
    else if (nVirtKey == VK_CONTROL)
        held = Qt::ControlModifier;
    else if (nVirtKey == VK_MENU)
        held = Qt::AltModifier;
    // A modifier is added before the event's modifiers are read and, on release, removed after
    // that. Press and release of Shift therefore both carry ShiftModifier, and the next key sees
    // the new state.
    if (held != Qt::NoModifier && bDown)
        g_modifiers |= held;
    bool keypad = false;
    const int qtKey = QtKeyFromVirtualKey(nVirtKey, keypad);
    Qt::KeyboardModifiers modifiers = g_modifiers;
    if (keypad)
        modifiers |= Qt::KeypadModifier;
    QString typed;
    if (bDown) {
        if (text) {
            typed = QString::fromUtf8(text);
        } else if ((g_modifiers & Qt::ControlModifier) && nVirtKey >= 'A' && nVirtKey <= 'Z') {
            // With Ctrl held, a letter types its control character, whatever Shift does: 'C' gives
            // 'C' - 'A' + 1 = 3.
            typed = QString(QChar(static_cast<char16_t>(nVirtKey - 'A' + 1)));
        } else if (!(g_modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
            typed = DefaultKeyText(nVirtKey, g_modifiers & Qt::ShiftModifier);
        }
    }
    if (held != Qt::NoModifier && !bDown)
        g_modifiers &= ~Qt::KeyboardModifiers(held);
    return QKeyEvent(bDown ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, typed, bAutoRepeat);
}

// Hands the event to the Qt widget that holds the keyboard in the receiver: a Qt-backed control's
// widget (through its bridge, as a real keyboard gives it), else the window's peer.
void SendKeyEvent(HWND receiver, QKeyEvent& event) {
    CWindowRecord* record = RecordOf(receiver);
    if (!record)
        return;
    if (CQtBridge* bridge = record->bridge; bridge && bridge->Widget()) {
        QCoreApplication::sendEvent(bridge->Widget(), &event);
        return;
    }
    DeliverKeyEvent(receiver, event);
}

} // namespace

void SimulateKey(CWnd* pWnd, UINT nVirtKey, bool bDown, const char* text, bool bAutoRepeat) {
    // The event is made before a receiver is looked for, so the held modifiers are updated even
    // when no window takes the key.
    QKeyEvent event = MakeKeyEvent(nVirtKey, bDown, text, bAutoRepeat);
    HWND receiver = GetFocusWindow();
    if (!receiver && pWnd)
        receiver = pWnd->m_hWnd;
    SendKeyEvent(receiver, event);
}

// Unlike SimulateKey, this passes over the focus window and uses pWnd alone as the receiver.
void SimulateKeyArrivingAt(CWnd* pWnd, UINT nVirtKey, bool bDown, const char* text) {
    QKeyEvent event = MakeKeyEvent(nVirtKey, bDown, text, false);
    if (pWnd)
        SendKeyEvent(pWnd->m_hWnd, event);
}

void SimulateKeyStroke(CWnd* pWnd, UINT nVirtKey, const char* text) {
    SimulateKey(pWnd, nVirtKey, true, text);
    SimulateKey(pWnd, nVirtKey, false, nullptr);
}

void ResetSimulatedInput() {
    // Resets the state kept here and the held keys and buttons known to the window layer; if one
    // were left out, the two could disagree in the next test. The cursor source set by
    // SimulateMouse stays installed.
    UseSimulatedModifiers();
    g_buttons = Qt::NoButton;
    g_modifiers = Qt::NoModifier;
    SetButtonsHeld(false, false, false);
    SetModifiersHeld(false, false, false);
}

void SimulateActivation(CWnd* pWnd, bool bActive) {
    const HWND top = TopLevelOf(pWnd ? pWnd->m_hWnd : kNoWindow);
    if (top)
        DeliverActivation(top, bActive);
}

bool CopyWindowSurface(CWnd* pWnd, CBitmap& rBitmap) {
    CWindowRecord* record = RecordOf(pWnd);
    if (!record)
        return false;
    FlushPendingPaints();
    pWnd->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Painting runs window code that may destroy the window, so the record is looked up again and
    // the earlier pointer is not used.
    record = RecordOf(pWnd);
    if (!record)
        return false;
    auto surface = std::make_shared<CSurface>();
    // A deep copy, so that drawing the children over it leaves the window's own backing image
    // alone.
    surface->image = record->surface->image.copy();
    // As the screen shows it: with the visible child windows on top.
    {
        // The painter lives in a block of its own because it must have finished with the image
        // before the surface is handed to the bitmap.
        QPainter painter(&surface->image);
        // Source mode replaces the pixels beneath, alpha included, instead of blending with them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (record->bridge)
            record->bridge->Render(painter, QPoint(0, 0));
        for (HWND child : record->children) {
            const CWindowRecord* c = RecordOf(child);
            if (c && (c->style & WS_VISIBLE))
                Composite(painter, *c, QPoint(c->rect.left, c->rect.top));
        }
    }
    rBitmap.SetSurface(std::move(surface));
    return true;
}
