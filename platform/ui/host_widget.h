#pragma once
// The Qt peer of a window: it shows the window's backing image and turns Qt input into messages.
// Only platform/ui sources include this header.

#include "platform/base/types.h"

#include <QPoint>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

class CHostWidget : public QWidget {
public:
    CHostWidget(QWidget* parent, HWND hWnd, Qt::WindowFlags flags);
    ~CHostWidget() override;

    HWND Window() const { return m_hWnd; }
    // The window is being destroyed: no more messages from this peer.
    void Detach() { m_hWnd = kNoWindow; }
    // True while one of the peer's events (or one of its Qt widget's) is handled: the peer is then
    // deleted later, not under its own feet.
    bool IsBusy() const { return m_busy > 0; }
    // Geometry changes made by the window layer itself, which must not come back as messages.
    void SetGeometryQuietly(const QRect& rect);

    // Marks the peer busy for its life.
    class CBusyScope {
    public:
        explicit CBusyScope(CHostWidget& host) : m_host(host) { ++m_host.m_busy; }
        ~CBusyScope() { --m_host.m_busy; }
        CBusyScope(const CBusyScope&) = delete;
        CBusyScope& operator=(const CBusyScope&) = delete;

    private:
        CHostWidget& m_host;
    };

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    HWND m_hWnd = kNoWindow;
    int m_busy = 0;
    bool m_settingGeometry = false;
};

// The peer of a destroyed window, deleted once neither it nor a widget inside it handles an event.
void BuryPeer(CHostWidget* peer);
// Deletes the buried peers that are idle now (the loops call it between their rounds).
void DeleteIdlePeers();

// Input from a peer, a Qt-backed control or the test simulation, routed as the classic layer does:
// mouse input to the capture or the window under the point, keys to the focus inside the receiving
// top-level window, nothing to a window whose ancestor is disabled. local is the event's point in the
// receiving window's client coordinates.
void DeliverMouseEvent(HWND receiver, const QMouseEvent& event, QPoint local);
void DeliverWheelEvent(HWND receiver, const QWheelEvent& event, QPoint local);
// Returns false when the key message was eaten before the window procedure (pre-translation).
bool DeliverKeyEvent(HWND receiver, const QKeyEvent& event);
// Characters that arrive without a key (an input-method commit), each as WM_CHAR to the window.
void DeliverCharacters(HWND receiver, const QString& text);
void DeliverActivation(HWND receiver, bool active);
