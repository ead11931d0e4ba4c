/*
 * Swaps a scroll area's bars for ones whose thickness comes from the system metrics, and flushes
 * the area's queued updates.
 */
#include "platform/ui/qt_scroll_bar.h"

#include "platform/ui/system_params.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>

QSize CClassicScrollBar::sizeHint() const {
    QSize size = QScrollBar::sizeHint();
    if (orientation() == Qt::Vertical)
        size.setWidth(GetSystemMetrics(SM_CXVSCROLL));
    else
        size.setHeight(GetSystemMetrics(SM_CYHSCROLL));
    return size;
}

void UseClassicScrollBars(QAbstractScrollArea& area) {
    // The area takes ownership of the new bar and deletes the one it replaces.
    area.setVerticalScrollBar(new CClassicScrollBar(Qt::Vertical));
    area.setHorizontalScrollBar(new CClassicScrollBar(Qt::Horizontal));
}

void SettleScrollBars(QAbstractScrollArea& area) {
    QCoreApplication::sendPostedEvents(&area, QEvent::MetaCall);
}
