/*
 * Drives a combo box's drop-down list as a user would and reads its state back. Each list function
 * first finds the QComboBox behind the window and then its visible pop-up, and gives up with false
 * when either is missing. Choices and dismissals are sent as key presses, so Qt's own handling
 * runs.
 */
#include "platform/ui/testing/list_probe.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/qt_bridge.h"
#include "platform/ui/window_record.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

QComboBox* ComboOf(CWnd* pCombo) {
    const CWindowRecord* record = RecordOf(pCombo);
    return record && record->bridge ? qobject_cast<QComboBox*>(record->bridge->Widget()) : nullptr;
}

// The list's pop-up window, while it shows.
QWidget* ShownPopup(QComboBox* combo) {
    // Accepts a null combo, so the result of ComboOf can be passed in directly.
    if (!combo || !combo->view() || !combo->view()->isVisible())
        return nullptr;
    return combo->view()->window();
}

void SendKey(QWidget* receiver, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &press);
}

} // namespace

bool IsListPaintingSuspended(CWnd* pWnd) {
    const CWindowRecord* record = RecordOf(pWnd);
    return record && record->bridge && record->bridge->Widget() &&
           !record->bridge->Widget()->updatesEnabled();
}

bool ChooseInDroppedList(CWnd* pCombo, int nIndex) {
    QComboBox* combo = ComboOf(pCombo);
    if (!ShownPopup(combo) || nIndex < 0 || nIndex >= combo->count())
        return false;
    QAbstractItemView* view = combo->view();
    // The row is made current first, because Return picks the current row. The true result says
    // that the key was sent.
    view->setCurrentIndex(combo->model()->index(nIndex, 0));
    SendKey(view, Qt::Key_Return);
    return true;
}

bool DismissDroppedList(CWnd* pCombo) {
    QComboBox* combo = ComboOf(pCombo);
    if (!ShownPopup(combo))
        return false;
    SendKey(combo->view(), Qt::Key_Escape);
    return true;
}

bool IsDroppedListVisible(CWnd* pCombo) {
    return ShownPopup(ComboOf(pCombo)) != nullptr;
}

bool CopyDroppedList(CWnd* pCombo, CBitmap& rBitmap) {
    QWidget* popup = ShownPopup(ComboOf(pCombo));
    if (!popup)
        return false;
    auto surface = std::make_shared<CSurface>();
    // grab draws the pop-up into a pixmap; the conversion gives the surface a 32-bit image without
    // alpha.
    surface->image = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
    rBitmap.SetSurface(std::move(surface));
    return true;
}
