/*
 * Checks how frames are built from Qt widgets and plays the part of other programs towards them.
 * The queries go from a CWnd through its window record to the peer widget and compare what Qt has
 * there. The drop and the clipboard function send data in by the same Qt interfaces that outside
 * data uses.
 */
#include "platform/ui/testing/frame_probe.h"

#include "platform/ui/host_widget.h"
#include "platform/ui/menu_qt.h"
#include "platform/ui/ui_runtime.h"
#include "platform/ui/window_record.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace {

// Searches direct children only, so a QMainWindow deeper down, such as one in a nested frame, is
// not taken for this frame's.
QMainWindow* MainWindowOf(CWnd* pFrame) {
    const CWindowRecord* record = RecordOf(pFrame);
    return record && record->peer
               ? record->peer->findChild<QMainWindow*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

} // namespace

CRect GetQtPlaceOf(CWnd* pWnd) {
    const CWindowRecord* record = RecordOf(pWnd);
    if (!record || !record->peer)
        return CRect();
    const QWidget* peer = record->peer;
    if (peer->isWindow())
        return CRect(0, 0, peer->width(), peer->height());
    // Against the top-level window's own peer, so a widget that Qt shows in a window of its own is off.
    const CWindowRecord* top = RecordOf(TopLevelOf(record->hwnd));
    if (!top || !top->peer)
        return CRect();
    // Both origins are taken in global coordinates and subtracted: a peer at (110, 240) under a
    // top-level peer at (100, 200) lies at (10, 40).
    const QPoint origin = peer->mapToGlobal(QPoint(0, 0)) - top->peer->mapToGlobal(QPoint(0, 0));
    return CRect(origin.x(), origin.y(), origin.x() + peer->width(), origin.y() + peer->height());
}

// Being the central widget is not enough: the QMainWindow must be embedded, and the view's
// top-level widget must be the frame's peer. The frame's record is read last, when a found main
// window has shown that it exists.
bool IsCentralViewOf(CWnd* pFrame, CWnd* pView) {
    const QMainWindow* main = MainWindowOf(pFrame);
    const CWindowRecord* view = RecordOf(pView);
    return main && !main->isWindow() && view && view->peer && main->centralWidget() == view->peer &&
           view->peer->window() == RecordOf(pFrame)->peer;
}

bool IsMenuBarInMainWindow(CWnd* pFrame) {
    QMainWindow* main = MainWindowOf(pFrame);
    const QMenuBar* bar = pFrame ? MenuBarOf(pFrame->m_hWnd) : nullptr;
    return main && bar && main->isAncestorOf(bar);
}

// Drops at the middle of the window. pAccepted is cleared first, so each early return reports a
// refusal.
void SimulateFileDrop(CWnd* pTarget, const std::vector<std::string>& paths, bool* pAccepted) {
    const CWindowRecord* record = RecordOf(pTarget);
    if (pAccepted)
        *pAccepted = false;
    if (!record || !record->peer)
        return;
    // Lives on the stack through both events, which only point to it; sendEvent is done with them
    // when it returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    data.setUrls(urls);
    // The widget Qt hands the drag to: the deepest one under the point that takes drops.
    QWidget* widget = record->peer;
    const QPoint point(widget->width() / 2, widget->height() / 2);
    QWidget* under = widget->childAt(point);
    QWidget* target = under ? under : widget;
    // Climbs from the deepest child to the first widget that accepts drops, and no further than
    // the window's own peer.
    while (target && !target->acceptDrops() && target != widget)
        target = target->parentWidget();
    if (!target || !target->acceptDrops())
        return;
    const QPoint local = target->mapFrom(widget, point);
    QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // As in a real drag, a target that refuses the enter event gets no drop.
    if (!enter.isAccepted())
        return;
    if (pAccepted)
        *pAccepted = true;
    QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

void SetClipboardFromOutside(const std::string& mimeType, const std::vector<BYTE>& data) {
    EnsureUiRuntime();
    auto* mime = new QMimeData;
    if (!mimeType.empty())
        mime->setData(QString::fromStdString(mimeType), QByteArray(reinterpret_cast<const char*>(data.data()),
                                                                   static_cast<qsizetype>(data.size())));
    // The clipboard takes ownership of the object, so it must not be deleted here. With an empty
    // type it holds no formats.
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}
