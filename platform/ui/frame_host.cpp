// The QMainWindow of a frame: menu bar, top dock area, central view and status-bar area laid out now,
// the view's place kept in step with Qt's own layout passes, and files dropped on the frame.

#include "platform/ui/frame_host.h"

#include "platform/ui/drop_files.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/menu_qt.h"
#include "platform/ui/window_record.h"

#include <QDropEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

CFrameWnd* FrameOf(HWND hFrame) {
    return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hFrame));
}

// The events of a frame's Qt widgets that the frame answers: Qt moving the central view (a layout pass
// of its own, after the menu bar changed), and files dragged over the frame.
class CFrameEvents : public QObject {
public:
    CFrameEvents(HWND hFrame, QObject* parent) : QObject(parent), m_hFrame(hFrame) {}

    bool m_bAcceptDrops = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            FollowQtLayout(static_cast<QWidget*>(watched));
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!AcceptedFiles(*drag).empty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop:
            Drop(*static_cast<QWidget*>(watched), *static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    void FollowQtLayout(QWidget* widget) {
        if (static_cast<QMainWindow*>(parent())->centralWidget() != widget)
            return;
        const auto* host = dynamic_cast<CHostWidget*>(widget);
        const CWindowRecord* view = host ? RecordOf(host->Window()) : nullptr;
        if (!view || FromQRect(widget->geometry()) == view->rect)
            return;
        if (CFrameWnd* frame = FrameOf(m_hFrame))
            frame->RecalcLayout();
    }

    std::vector<CString> AcceptedFiles(const QDropEvent& drop) const {
        std::vector<CString> files;
        CFrameWnd* frame = FrameOf(m_hFrame);
        if (!m_bAcceptDrops || !frame || IsInputBlocked(m_hFrame) || !drop.mimeData())
            return files;
        for (const QUrl& url : drop.mimeData()->urls()) {
            if (!url.isLocalFile())
                continue;
            const CString path(url.toLocalFile().toUtf8().constData());
            if (frame->IsDroppedFileAccepted(path))
                files.push_back(path);
        }
        return files;
    }

    void Drop(QWidget& target, QDropEvent& event) {
        CDropFiles drop;
        drop.files = AcceptedFiles(event);
        if (drop.files.empty()) {
            event.ignore();
            return;
        }
        event.acceptProposedAction();
        if (const CWindowRecord* frame = RecordOf(m_hFrame); frame && frame->peer) {
            const QPoint local = frame->peer->mapFromGlobal(target.mapToGlobal(event.position().toPoint()));
            drop.point = POINT{local.x(), local.y()};
        }
        SendToWindow(m_hFrame, WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
    }

    HWND m_hFrame;
};

} // namespace

UINT DragQueryFile(HDROP hDrop, UINT iFile, CString* pFile) {
    if (!hDrop)
        return 0;
    if (iFile == 0xFFFFFFFF)
        return static_cast<UINT>(hDrop->files.size());
    if (iFile >= hDrop->files.size())
        return 0;
    if (pFile)
        *pFile = hDrop->files[iFile];
    return static_cast<UINT>(hDrop->files[iFile].GetLength());
}

CFrameHost::CFrameHost(HWND hFrame) : m_hFrame(hFrame) {
    CWindowRecord* frame = RecordOf(hFrame);
    if (!frame || !frame->peer)
        return;
    auto* main = new QMainWindow(frame->peer);
    // A QMainWindow makes itself a window of its own; this one lies inside the frame's peer.
    main->setWindowFlags(Qt::Widget);
    main->setContextMenuPolicy(Qt::NoContextMenu);
    main->setGeometry(0, 0, frame->rect.Width(), frame->rect.Height());
    auto* menuArea = new QWidget(main);
    auto* column = new QVBoxLayout(menuArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* topArea = new QWidget(menuArea);
    topArea->setFixedHeight(0);
    column->addWidget(topArea);
    main->setMenuWidget(menuArea);
    auto* events = new CFrameEvents(hFrame, main);
    main->installEventFilter(events);
    frame->peer->installEventFilter(events);
    main->show();
    m_main = main;
    m_menuArea = menuArea;
    m_topArea = topArea;
    m_events = events;
}

CFrameHost::~CFrameHost() = default;

void CFrameHost::AdoptMenuBar() {
    QMenuBar* bar = MenuBarOf(m_hFrame);
    if (!bar || !m_menuArea || bar->parentWidget() == m_menuArea)
        return;
    const bool shown = !bar->isHidden();
    static_cast<QVBoxLayout*>(m_menuArea->layout())->insertWidget(0, bar);
    bar->setVisible(shown);
}

void CFrameHost::SetCentral(HWND hView) {
    CWindowRecord* view = RecordOf(hView);
    QWidget* peer = view ? view->peer : nullptr;
    if (peer && m_main->centralWidget() == peer) {
        m_hCentral = hView;
        return;
    }
    // Setting a new central widget would delete the old one, which belongs to its window.
    ReleaseView(m_hCentral);
    if (!peer)
        return;
    // Laid out while hidden too, so a view shows in its place the moment it is shown.
    QSizePolicy policy = peer->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    peer->setSizePolicy(policy);
    m_main->setCentralWidget(peer);
    peer->setVisible((view->style & WS_VISIBLE) != 0);
    peer->installEventFilter(m_events);
    m_hCentral = hView;
}

void CFrameHost::ReleaseView(HWND hView) {
    if (hView == kNoWindow || hView != m_hCentral || !m_main)
        return;
    m_hCentral = kNoWindow;
    QWidget* central = m_main->centralWidget();
    if (!central)
        return;
    central->removeEventFilter(m_events);
    const bool shown = !central->isHidden();
    const QRect geometry = central->geometry();
    m_main->takeCentralWidget();
    if (const CWindowRecord* frame = RecordOf(m_hFrame); frame && frame->peer)
        central->setParent(frame->peer);
    central->setGeometry(geometry);
    central->setVisible(shown);
}

CFrameHost::tagLayout CFrameHost::Layout(HWND hView, int nTopHeight, int nBottomHeight, int nLeftWidth,
                                         int nRightWidth) {
    tagLayout layout;
    const CWindowRecord* frame = RecordOf(m_hFrame);
    if (!frame || !frame->peer || !m_main)
        return layout;
    nTopHeight = std::max(nTopHeight, 0);
    nBottomHeight = std::max(nBottomHeight, 0);
    const QRect client(0, 0, frame->rect.Width(), frame->rect.Height());
    AdoptMenuBar();
    m_topArea->setFixedHeight(nTopHeight);
    m_main->setContentsMargins(0, 0, 0, nBottomHeight);
    SetCentral(hView);
    m_main->setGeometry(client);

    // Qt's own layout pass, done now so that a hidden frame is laid out as well: the menu widget across
    // the top of the contents, the main window's layout (docks and central widget) below it.
    const QRect contents = m_main->contentsRect();
    int menuHeight = 0;
    if (!m_menuArea->isHidden()) {
        menuHeight = m_menuArea->hasHeightForWidth() ? m_menuArea->heightForWidth(contents.width())
                                                     : m_menuArea->sizeHint().height();
        menuHeight = std::max(menuHeight, 0);
        m_menuArea->setGeometry(contents.left(), contents.top(), contents.width(), menuHeight);
        m_menuArea->layout()->setGeometry(m_menuArea->rect());
    }
    const QRect central = contents.adjusted(0, menuHeight, 0, 0);
    m_main->layout()->setGeometry(central);

    // The side bars' strips come off the central place; Qt's later passes give the view the whole of
    // it again, which the frame notices (FollowQtLayout) and lays out anew.
    QWidget* centralWidget = m_main->centralWidget();
    QRect viewPlace = centralWidget ? centralWidget->geometry() : central;
    viewPlace.adjust(std::max(nLeftWidth, 0), 0, -std::max(nRightWidth, 0), 0);
    if (viewPlace.width() < 0)
        viewPlace.setWidth(0);
    if (centralWidget && centralWidget->geometry() != viewPlace)
        centralWidget->setGeometry(viewPlace);
    layout.view = FromQRect(viewPlace);
    const QPoint top = m_topArea->mapTo(m_main.data(), QPoint(0, 0));
    layout.topArea = CRect(top.x(), top.y(), top.x() + contents.width(), top.y() + nTopHeight);
    layout.bottomArea = CRect(0, client.height() - nBottomHeight, client.width(), client.height());
    return layout;
}

void CFrameHost::SetAcceptDrops(bool bAccept) {
    if (auto* events = static_cast<CFrameEvents*>(m_events.data()))
        events->m_bAcceptDrops = bAccept;
    if (m_main)
        m_main->setAcceptDrops(bAccept);
    if (const CWindowRecord* frame = RecordOf(m_hFrame); frame && frame->peer)
        frame->peer->setAcceptDrops(bAccept);
}
