#pragma once
// The Qt side of a frame window: a QMainWindow over the whole of the frame's peer. Its menu widget holds
// the frame's menu bar and, below it, the top dock area (a strip as high as the top bars); the view's
// peer is its central widget; the status-bar area is the bottom margin. Bars are child windows of the
// frame that the frame places over those areas. Only platform/ui sources include this header.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

#include <QPointer>

class QMainWindow;
class QObject;
class QWidget;

class CFrameHost {
public:
    // Where a layout put the parts, in the frame's client coordinates.
    struct tagLayout {
        CRect view;       // the central place less the sides (the view's place when there is one)
        CRect topArea;    // the top bars' strip under the menu bar
        CRect bottomArea; // the status-bar area
    };

    explicit CFrameHost(HWND hFrame);
    ~CFrameHost();
    CFrameHost(const CFrameHost&) = delete;
    CFrameHost& operator=(const CFrameHost&) = delete;

    // Lays the frame out now (also while it is hidden) for top bars of nTopHeight and a status bar of
    // nBottomHeight, with hView (kNoWindow: none) in the central place less nLeftWidth and
    // nRightWidth at its sides (where bars docked along the sides lie).
    tagLayout Layout(HWND hView, int nTopHeight, int nBottomHeight, int nLeftWidth = 0, int nRightWidth = 0);
    // The view leaves the central place and lies in the frame's peer again (its window goes on).
    void ReleaseView(HWND hView);
    void SetAcceptDrops(bool bAccept);

private:
    void AdoptMenuBar();
    void SetCentral(HWND hView);

    HWND m_hFrame;
    QPointer<QMainWindow> m_main;
    QPointer<QWidget> m_menuArea;
    QPointer<QWidget> m_topArea;
    QPointer<QObject> m_events;
    HWND m_hCentral = kNoWindow;
};
