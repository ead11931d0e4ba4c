/*
 * Shows a window's backing image in a Qt widget and turns the Qt events it receives into messages
 * for that window. Events enter through event(), which marks the peer busy, looks up the window's
 * record and passes input on to the Deliver functions. Because a handler may destroy the window it
 * runs for, a peer is not deleted on the spot: BuryPeer hides and lists it, and DeleteIdlePeers
 * removes it once neither it nor a peer inside it is busy. A peer without a live window falls back
 * to plain QWidget behaviour.
 */
#include "platform/ui/host_widget.h"

#include "platform/ui/qt_bridge.h"
#include "platform/ui/window_record.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace {

// Peers of destroyed windows whose events were still being handled.
std::vector<QPointer<CHostWidget>>& Graveyard() {
    static std::vector<QPointer<CHostWidget>> s_graveyard;
    return s_graveyard;
}

// The children count too, since deleting a QWidget deletes everything inside it, including a child
// peer that is still in the middle of an event.
bool IsTreeBusy(const CHostWidget& peer) {
    if (peer.IsBusy())
        return true;
    // Peers have no meta-object of their own, so the children are told apart by their C++ type.
    const auto children = peer.findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(), [](const QWidget* child) {
        const auto* host = dynamic_cast<const CHostWidget*>(child);
        return host && host->IsBusy();
    });
}

// Geometry changes that the window manager made to a top-level window reach the window layer here.
void OnTopLevelGeometry(HWND hWnd, const QRect& geometry) {
    CWindowRecord* record = RecordOf(hWnd);
    if (!record)
        return;
    const CRect rect = FromQRect(geometry);
    // Ends the round trip: a geometry the record already holds is not sent to SetWindowPos again.
    if (rect == record->rect)
        return;
    if (CWnd* wnd = CWnd::FromHandle(hWnd))
        wnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// The entry is a QPointer, because a parent widget may delete the peer while it waits here;
// DeleteIdlePeers drops such null entries.
void BuryPeer(CHostWidget* peer) {
    peer->hide();
    Graveyard().emplace_back(peer);
}

void DeleteIdlePeers() {
    auto& graveyard = Graveyard();
    // Idle peers are taken off the list first and deleted afterwards, so no iterator into the
    // graveyard is in use while destructors run.
    std::vector<CHostWidget*> idle;
    for (auto it = graveyard.begin(); it != graveyard.end();) {
        if (!*it) {
            it = graveyard.erase(it);
        } else if (!IsTreeBusy(**it)) {
            idle.push_back(*it);
            it = graveyard.erase(it);
        } else {
            ++it;
        }
    }
    // Deleting one may delete another (a child) with it; the pointers tell.
    std::vector<QPointer<CHostWidget>> guarded(idle.begin(), idle.end());
    for (const QPointer<CHostWidget>& peer : guarded)
        delete peer.data();
}

CHostWidget::CHostWidget(QWidget* parent, HWND hWnd, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_hWnd(hWnd) {
    // Qt need not clear the background, as paintEvent copies finished pixels from the surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_NativeWindow, false);
    setMouseTracking(true);
    // Clicks never move the focus by themselves; the window procedure calls SetFocus.
    setFocusPolicy(Qt::NoFocus);
}

CHostWidget::~CHostWidget() = default;

void CHostWidget::SetGeometryQuietly(const QRect& rect) {
    if (geometry() == rect)
        return;
    // setGeometry can deliver Move and Resize before it returns; event() sees the flag and does
    // not report them as the window manager's doing.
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
    // Replaces the widget's pixels with the image's instead of blending the two.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect(), record->surface->image, event->rect());
}

bool CHostWidget::event(QEvent* event) {
    // Covers the whole handling, including any message loop a handler runs, during which
    // DeleteIdlePeers may be called.
    CBusyScope busy(*this);
    if (IsForwardingToQt() && IsQtInputEvent(event->type())) {
        // An event that a Qt-backed control's widget ignored travels up here: it is done with.
        event->accept();
        return true;
    }
    const HWND self = m_hWnd;
    if (self == kNoWindow || !RecordOf(self))
        return QWidget::event(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        DeliverMouseEvent(self, mouse, mouse.position().toPoint());
        event->accept();
        return true;
    }
    case QEvent::Wheel: {
        const auto& wheel = *static_cast<QWheelEvent*>(event);
        DeliverWheelEvent(self, wheel, wheel.position().toPoint());
        event->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Tab included: it moves the focus only where a dialog says so.
        DeliverKeyEvent(self, *static_cast<QKeyEvent*>(event));
        event->accept();
        return true;
    case QEvent::ShortcutOverride:
        // Accepting the override makes Qt send the key on as an ordinary KeyPress instead of
        // triggering a shortcut.
        event->accept();
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (isWindow())
            DeliverActivation(self, event->type() == QEvent::WindowActivate);
        return QWidget::event(event);
    case QEvent::WindowStateChange:
        if (isWindow())
            OnTopLevelStateChanged(self, windowState());
        return QWidget::event(event);
    case QEvent::Close:
        if (isWindow()) {
            // Qt must not close the widget itself: WM_CLOSE lets the window procedure decide, and
            // the window stays if it does nothing.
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
        // While some window holds the capture, leaving this peer does not count as the mouse
        // leaving the windows.
        if (GetMouseWindow() == self && !GetCaptureWindow())
            NoteMouseLeftWindows();
        return QWidget::event(event);
    default:
        return QWidget::event(event);
    }
}
