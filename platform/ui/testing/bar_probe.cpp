/*
 * Lets tests look past the bar classes at the Qt widgets behind them. Toolbar questions go through
 * one lookup from bar and index to a QToolButton, and a missing widget gives false or an empty
 * text. The status bar is reached through its window record and bridge.
 */
#include "platform/ui/testing/bar_probe.h"

#include "platform/ui/qt_text.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/tool_bar_control.h"
#include "platform/ui/window_record.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

namespace {

QToolButton* ButtonOf(CToolBar* pBar, int nIndex) {
    CToolBarControl* control = pBar ? CToolBarControl::Of(pBar->m_hWnd) : nullptr;
    return control ? control->ButtonWidget(nIndex) : nullptr;
}

} // namespace

bool IsToolBarButtonWidgetEnabled(CToolBar* pBar, int nIndex) {
    const QToolButton* button = ButtonOf(pBar, nIndex);
    return button && button->isEnabled();
}

bool IsToolBarButtonWidgetChecked(CToolBar* pBar, int nIndex) {
    const QToolButton* button = ButtonOf(pBar, nIndex);
    return button && button->isChecked();
}

CString GetToolBarButtonTooltip(CToolBar* pBar, int nIndex) {
    const QToolButton* button = ButtonOf(pBar, nIndex);
    return button ? FromQString(button->toolTip()) : CString();
}

bool HoverToolBarButton(CToolBar* pBar, int nIndex, bool bEnter) {
    QToolButton* button = ButtonOf(pBar, nIndex);
    if (!button)
        return false;
    // The hover is placed at the button's middle, given in the button's own coordinates and in
    // global ones.
    const QPointF centre(button->width() / 2.0, button->height() / 2.0);
    if (bEnter) {
        QEnterEvent enter(centre, centre, button->mapToGlobal(centre));
        // sendEvent delivers before it returns, so the event can live on the stack and its effect
        // can be tested at once.
        QCoreApplication::sendEvent(button, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
    }
    return true;
}

CString GetStatusPaneLabel(CStatusBar* pBar, int nIndex) {
    const CWindowRecord* record = pBar ? RecordOf(pBar->m_hWnd) : nullptr;
    auto* bar = record && record->bridge ? qobject_cast<QStatusBar*>(record->bridge->Widget()) : nullptr;
    if (!bar)
        return CString();
    // Goes by the order of the bar's direct label children; CStatusBarControl::Rebuild creates
    // them in pane order.
    const QList<QLabel*> labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    if (nIndex < 0 || nIndex >= labels.size())
        return CString();
    return FromQString(labels[nIndex]->text());
}
