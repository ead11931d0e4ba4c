// The bridge of the Qt-backed controls: their Qt widget's input becomes messages, the class
// procedures' default handling hands events made from the messages back to the widget, and focus,
// font and colours follow the window.

#include "platform/ui/qt_bridge.h"

#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/key_map.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/window_record.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QWheelEvent>

namespace {

// How many Send calls are under way. While it is above zero eventFilter lets events through to the
// widget; otherwise a forwarded event would be turned into a message again, and so on without end.
int g_forwarding = 0;
BridgeForwardObserver g_observer = nullptr;

constexpr const char* kCaretHiddenProperty = "qv7CaretHidden";

// The style of the bridged widgets: the application's, but a widget whose caret the program hid
// draws none (HideCaret).
class CBridgeStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth && widget && widget->property(kCaretHiddenProperty).toBool())
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// One style object serves all bridges. QWidget::setStyle does not take ownership, so no widget
// deletes it.
QStyle* BridgeStyle() {
    // Lives as long as the program: widgets keep a pointer to it.
    static CBridgeStyle* s_style = new CBridgeStyle;
    return s_style;
}

// Key messages do not carry the modifiers, so they are read from the key state, where a negative
// value means the key is down.
Qt::KeyboardModifiers HeldModifiers() {
    Qt::KeyboardModifiers modifiers;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= Qt::ShiftModifier;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= Qt::ControlModifier;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

Qt::MouseButtons ButtonsOf(WPARAM flags) {
    Qt::MouseButtons buttons;
    if (flags & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (flags & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (flags & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    return buttons;
}

Qt::KeyboardModifiers ModifiersOf(WPARAM flags) {
    Qt::KeyboardModifiers modifiers;
    if (flags & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (flags & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    // The mouse flags have no bit for Alt, so the key state is asked.
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

} // namespace

// The events that must not reach a bridged widget directly. eventFilter stops all of them for a
// window that is going away, and those without a case of their own, such as ContextMenu and the
// drag events, at any time.
bool IsQtInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Hiding is counted: after two calls it takes two calls of ShowCaret to bring the caret back. The
// count lives in the window's record, so it is kept even when there is no bridge.
void CWnd::HideCaret() {
    CWindowRecord* record = Record();
    if (!record)
        return;
    ++record->caretHideCount;
    if (record->bridge)
        record->bridge->SetCaretHidden(true);
}

void CWnd::ShowCaret() {
    CWindowRecord* record = Record();
    // A call without a matching HideCaret is ignored, so it cannot cancel a later one.
    if (!record || record->caretHideCount == 0)
        return;
    --record->caretHideCount;
    if (record->bridge)
        record->bridge->SetCaretHidden(record->caretHideCount > 0);
}

bool IsForwardingToQt() {
    return g_forwarding > 0;
}

void SetBridgeForwardObserver(BridgeForwardObserver observer) {
    g_observer = observer;
}

// Without a font, or with one that has no data, the default GUI font is used.
const QFont& QtFontOf(CFont* pFont) {
    if (!pFont || !pFont->GetData())
        pFont = static_cast<CFont*>(GetStockGdiObject(DEFAULT_GUI_FONT));
    return pFont->GetData()->GetQFont();
}

// The bridge is a QObject child of the host, so the host deletes it. The widget becomes a child
// widget of the host in the same way.
CQtBridge::CQtBridge(CHostWidget& host, HWND hWnd, QWidget* widget)
    : QObject(&host), m_host(&host), m_hWnd(hWnd), m_widget(widget) {
    widget->setParent(&host);
    // Clicks never move the focus by themselves, and Qt's own tab chain is not ours.
    widget->setFocusPolicy(Qt::NoFocus);
    // Without tracking Qt reports moves only while a button is held, and the window would miss the
    // others.
    widget->setMouseTracking(true);
    widget->setAcceptDrops(false);
    // Keeps mouse events the widget ignores from travelling up to the host, where they would
    // arrive a second time.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    // The window class's cursor, set on the peer, shows over the widget too.
    widget->unsetCursor();
    widget->setStyle(BridgeStyle());
    widget->installEventFilter(this);
    // Focus that Qt gives to the host goes on to the widget.
    host.setFocusProxy(widget);
    widget->show();
    ApplyFont(nullptr);
}

CQtBridge::~CQtBridge() = default;

CQtBridge* CQtBridge::Of(HWND hWnd) {
    const CWindowRecord* record = RecordOf(hWnd);
    return record ? record->bridge : nullptr;
}

// Registers an inner widget that gets mouse input itself, such as a viewport, with the same
// settings as the main one. The order of the calls matters to MouseReceiverAt: the first match
// wins, and the last one added is the fallback.
void CQtBridge::AddMouseWidget(QWidget* widget) {
    if (!widget)
        return;
    widget->setMouseTracking(true);
    widget->setAcceptDrops(false);
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    widget->unsetCursor();
    widget->installEventFilter(this);
    m_mouseWidgets.emplace_back(widget);
}

void CQtBridge::SetWidgetRect(const CRect& rect) {
    if (m_widget)
        m_widget->setGeometry(ToQRect(rect));
}

CRect CQtBridge::GetWidgetRect() const {
    return m_widget ? FromQRect(m_widget->geometry()) : CRect();
}

// True only while the host, the widget and the window's record all exist and the record still
// names this bridge. Message handlers can destroy the window, so it is asked again after
// delivering to them.
bool CQtBridge::IsOurs() const {
    const CWindowRecord* record = RecordOf(m_hWnd);
    return m_host && m_widget && record && record->bridge == this && !record->destroying;
}

void CQtBridge::Send(QObject* receiver, QEvent& event) {
    if (!receiver || !m_host)
        return;
    if (g_observer)
        g_observer(m_hWnd, event);
    CHostWidget::CBusyScope busy(*m_host);
    ++g_forwarding;
    // Delivery is synchronous, so the raised count also covers the events the widget sends while
    // it handles this one.
    QCoreApplication::sendEvent(receiver, &event);
    --g_forwarding;
}

void CQtBridge::ForwardKey(UINT message, WPARAM wParam, LPARAM lParam) {
    // Backspace is left to ForwardCharacter, which sends its key press when the character arrives;
    // forwarding both would delete twice.
    if (!IsOurs() || wParam == VK_BACK)
        return;
    bool keypad = false;
    const int key = QtKeyFromVirtualKey(static_cast<UINT>(wParam), keypad);
    if (key == Qt::Key_unknown)
        return;
    Qt::KeyboardModifiers modifiers = HeldModifiers();
    if (keypad)
        modifiers |= Qt::KeypadModifier;
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const auto bits = static_cast<std::uint32_t>(lParam);
    // Bits 16 to 23 of lParam are the scan code, and bit 30 tells that the key was already down:
    // 0x401E0001 on a key down gives scan code 0x1E and an auto-repeat. The text stays empty
    // because typing comes through ForwardCharacter.
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, (bits >> 16) & 0xFF, 0, 0,
                    QString(), down && (bits & (1u << 30)) != 0);
    Send(m_widget, event);
}

void CQtBridge::ForwardCharacter(UINT nChar) {
    if (!IsOurs())
        return;
    if (nChar == VK_BACK) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Backspace, HeldModifiers());
        Send(m_widget, event);
        return;
    }
    if (nChar < 0x20 || nChar == 0x7F)
        return; // control characters type nothing
    const char32_t ch = nChar;
    // Carries only text, with no key and no modifiers, so that a held Ctrl or Alt does not make a
    // command of it. A character above 0xFFFF becomes a surrogate pair in the string.
    QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&ch, 1));
    Send(m_widget, event);
}

// Picks the input widget under a point in host coordinates. A point outside them all, as in a drag
// that left the window, still gets a receiver. Deleted widgets have become null pointers and are
// skipped.
QWidget* CQtBridge::MouseReceiverAt(QPoint client) const {
    for (const QPointer<QWidget>& widget : m_mouseWidgets) {
        if (widget && m_host &&
            QRect(widget->mapTo(m_host.data(), QPoint(0, 0)), widget->size()).contains(client))
            return widget;
    }
    // The widget's own input widget: the last one added (a viewport) or the widget itself.
    for (auto it = m_mouseWidgets.rbegin(); it != m_mouseWidgets.rend(); ++it) {
        if (*it)
            return *it;
    }
    return m_widget;
}

// Turns a mouse message back into a Qt event for the widget under the point. Without bWithButtons
// the event keeps its type but names no button and shows none as held.
void CQtBridge::ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam, bool bWithButtons) {
    QEvent::Type type;
    Qt::MouseButton button;
    if (!IsOurs() || !QtMouseEventOf(message, type, button))
        return;
    const QPoint client(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    QWidget* receiver = MouseReceiverAt(client);
    if (!receiver)
        return;
    // The message counts from the host's corner, the receiver from its own: with a receiver at (2,
    // 2), the point (7, 9) becomes (5, 7).
    const QPoint local = client - receiver->mapTo(m_host.data(), QPoint(0, 0));
    CPoint screen(client.x(), client.y());
    if (CWnd* wnd = CWnd::FromHandle(m_hWnd))
        wnd->ClientToScreen(&screen);
    const Qt::MouseButtons buttons = bWithButtons ? ButtonsOf(wParam) : Qt::MouseButtons();
    QMouseEvent event(type, QPointF(local), QPointF(screen.x, screen.y), bWithButtons ? button : Qt::NoButton,
                      buttons, ModifiersOf(wParam));
    Send(receiver, event);
}

void CQtBridge::ForwardWheel(WPARAM wParam, LPARAM lParam) {
    if (!IsOurs())
        return;
    QPoint client(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); // screen coordinates in the message
    CPoint local(client.x(), client.y());
    // The receiver is looked up in client coordinates, so the screen point is converted first; the
    // event carries both.
    if (CWnd* wnd = CWnd::FromHandle(m_hWnd))
        wnd->ScreenToClient(&local);
    QWidget* receiver = MouseReceiverAt(QPoint(local.x, local.y));
    if (!receiver)
        return;
    const QPoint inside = QPoint(local.x, local.y) - receiver->mapTo(m_host.data(), QPoint(0, 0));
    // The high word is signed: 0xFF88 is -120, one notch towards the user. Qt's angle delta uses
    // the same 120 per notch, so it is passed on unscaled.
    const int delta = static_cast<short>(HIWORD(wParam));
    QWheelEvent event(QPointF(inside), QPointF(client), QPoint(), QPoint(0, delta), ButtonsOf(LOWORD(wParam)),
                      ModifiersOf(LOWORD(wParam)), Qt::NoScrollPhase, false);
    Send(receiver, event);
}

void CQtBridge::ApplyFont(CFont* pFont) {
    if (m_widget)
        m_widget->setFont(QtFontOf(pFont));
}

void CQtBridge::SetCaretHidden(bool hidden) {
    // A property that was never set reads as false, so showing a caret that was never hidden does
    // nothing.
    if (!m_widget || m_widget->property(kCaretHiddenProperty).toBool() == hidden)
        return;
    // Set before the style change is announced, because CBridgeStyle reads it when the widget asks
    // for the caret's width.
    m_widget->setProperty(kCaretHiddenProperty, hidden);
    // This widget keeps a cursor width of its own, so it is set directly.
    if (auto* text = qobject_cast<QPlainTextEdit*>(m_widget.data())) {
        text->setCursorWidth(hidden ? 0 : 1);
        return;
    }
    // The widget reads the caret's width from its style again.
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(m_widget, &change);
    m_widget->update();
}

// A disabled window asks for its colours as static text does, and so gets the button face as its
// default background.
UINT CQtBridge::ColorKind() const {
    const CWindowRecord* record = RecordOf(m_hWnd);
    return record && (record->style & WS_DISABLED) ? CTLCOLOR_STATIC : CTLCOLOR_EDIT;
}

// Asks the parent, or the owner if there is no parent, for the colours and puts them into the
// widget's palette. If the window or widget is gone, the last known background is returned.
COLORREF CQtBridge::RefreshColors() {
    const CWindowRecord* record = RecordOf(m_hWnd);
    if (!record || !m_widget)
        return m_background;
    const UINT kind = ColorKind();
    // Nothing is drawn in this context; it carries the default colours to the parent, which may
    // replace them.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const int defaultBack = kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX ? COLOR_WINDOW : COLOR_BTNFACE;
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(defaultBack));
    const HWND parent = record->parent != kNoWindow ? record->parent : record->owner;
    // The colour messages follow each other in the order of the CTLCOLOR_ kinds, so adding the
    // kind gives, for example, WM_CTLCOLOREDIT for CTLCOLOR_EDIT.
    const LRESULT answer = parent != kNoWindow
                               ? SendToWindow(parent, WM_CTLCOLORMSGBOX + kind, reinterpret_cast<WPARAM>(&dc),
                                              static_cast<LPARAM>(m_hWnd))
                               : 0;
    // The parent's handler may have destroyed the window, so the earlier record pointer cannot be
    // used any more.
    record = RecordOf(m_hWnd);
    if (!record || !m_widget)
        return m_background;
    COLORREF back = dc.GetBkColor();
    // A solid brush takes precedence over the background colour set in the context; other brushes
    // leave that colour in force.
    if (const auto* brush = reinterpret_cast<const CBrush*>(answer);
        brush && brush->GetData() && brush->GetData()->kind == CBrushData::EKind::Solid)
        back = brush->GetData()->color;
    const COLORREF text = (record->style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : dc.GetTextColor();
    m_background = back;

    QPalette palette = m_widget->palette();
    // All three groups get the same colours, so the widget does not change its look when its
    // window becomes inactive.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, ToQColor(back));
        palette.setColor(group, QPalette::Window, ToQColor(back));
        palette.setColor(group, QPalette::Text, ToQColor(text));
        palette.setColor(group, QPalette::WindowText, ToQColor(text));
        palette.setColor(group, QPalette::Highlight, ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
        palette.setColor(group, QPalette::HighlightedText, ToQColor(GetSysColor(COLOR_HIGHLIGHTTEXT)));
    }
    // Only a real change repaints (the widget asks again from its paint event).
    if (palette != m_widget->palette())
        m_widget->setPalette(palette);
    return back;
}

void CQtBridge::Render(QPainter& painter, QPoint windowOrigin) {
    if (!m_widget || !m_widget->isVisible())
        return;
    RefreshColors();
    // The widget blends as the screen shows it (its styles draw with partly transparent pixels).
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The flags leave out DrawWindowBackground, so only the widget and its children are drawn, at
    // the widget's place relative to the window's origin.
    m_widget->render(&painter, windowOrigin + m_widget->pos(), QRegion(), QWidget::DrawChildren);
    painter.restore();
}

bool CQtBridge::FilterInputMethod(QObject* watched, QEvent* event) {
    auto* input = static_cast<QInputMethodEvent*>(event);
    const QString commit = input->commitString();
    if (!commit.isEmpty()) {
        // A committed text is typed: WM_CHAR by WM_CHAR, through the window procedure.
        DeliverCharacters(m_hWnd, commit);
        if (!IsOurs())
            return true;
    }
    // A plain commit ends here. An event with no text at all goes on, since that is how an input
    // method clears the text being composed.
    if (input->preeditString().isEmpty() && input->attributes().isEmpty() && !commit.isEmpty())
        return true;
    // The text being composed has no message of its own: the widget shows it as it is.
    QInputMethodEvent composing(input->preeditString(), input->attributes());
    Send(watched, composing);
    return true;
}

// Turns the widget's own input into messages. Returning true keeps an event from the widget, which
// then sees it only if it comes back through one of the Forward methods.
bool CQtBridge::eventFilter(QObject* watched, QEvent* event) {
    if (g_forwarding > 0)
        return false;
    const QEvent::Type type = event->type();
    if (!IsOurs())
        return IsQtInputEvent(type); // a window being destroyed: its widgets take no input
    CHostWidget::CBusyScope busy(*m_host);
    auto* watchedWidget = static_cast<QWidget*>(watched);
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        DeliverKeyEvent(m_hWnd, *static_cast<QKeyEvent*>(event));
        event->accept();
        return true;
    case QEvent::ShortcutOverride:
        event->accept(); // every key comes to us; the accelerators are our own
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // The position is relative to the watched widget, which may be an inner one, and is mapped
        // to the host before delivery.
        DeliverMouseEvent(m_hWnd, mouse, watchedWidget->mapTo(m_host.data(), mouse.position().toPoint()));
        event->accept();
        return true;
    }
    case QEvent::Wheel: {
        const auto& wheel = *static_cast<QWheelEvent*>(event);
        DeliverWheelEvent(m_hWnd, wheel, watchedWidget->mapTo(m_host.data(), wheel.position().toPoint()));
        event->accept();
        return true;
    }
    case QEvent::InputMethod:
        return FilterInputMethod(watched, event);
    case QEvent::FocusIn: {
        // Qt gave the widget the focus on its own (activation): the window takes it over. Our own
        // SetFocus arrives here with the focus already ours; pop-up menus are not reported.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The check against the current focus window keeps SetFocusWindow from being called again
        // for a focus it has just set.
        if (reason != Qt::PopupFocusReason && GetFocusWindow() != m_hWnd && !IsInputBlocked(m_hWnd))
            SetFocusWindow(m_hWnd);
        return false;
    }
    case QEvent::Paint:
        RefreshColors();
        // Asking for the colours runs the parent's handler, which may destroy the window; the
        // paint is then stopped, otherwise the widget paints itself.
        return !IsOurs();
    default:
        return IsQtInputEvent(type);
    }
}
