#pragma once
// The Qt peer of a window: it shows the window's backing image and turns Qt input into messages.
// Only platform/ui sources include this header.

#include "platform/base/types.h"

#include <QWidget>

class CHostWidget : public QWidget {
public:
    CHostWidget(QWidget* parent, HWND hWnd, Qt::WindowFlags flags);
    ~CHostWidget() override;

    HWND Window() const { return m_hWnd; }
    // The window is being destroyed: no more messages from this peer.
    void Detach() { m_hWnd = kNoWindow; }
    bool IsBusy() const { return m_busy > 0; }
    // Geometry changes made by the window layer itself, which must not come back as messages.
    void SetGeometryQuietly(const QRect& rect);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    HWND m_hWnd = kNoWindow;
    int m_busy = 0;
    bool m_settingGeometry = false;
};

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// Input from a peer (or from the test simulation), routed as the classic layer does.
void DeliverMouseEvent(HWND receiver, const QMouseEvent& event);
void DeliverWheelEvent(HWND receiver, const QWheelEvent& event);
void DeliverKeyEvent(HWND receiver, const QKeyEvent& event);
void DeliverActivation(HWND receiver, bool active);
