/*
 * Finds the popup menu that Qt has open at the moment and acts on its QAction list, either by
 * sending it key events or by reading its picture and geometry. Each entry point looks the popup
 * up anew and keeps no pointer between calls, since a choice may close the menu.
 */
#include "platform/ui/testing/menu_probe.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/menu_qt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Null also when the active popup is of another class, as a combo box's dropped list is.
CQtPopupMenu* OpenPopup() {
    return dynamic_cast<CQtPopupMenu*>(QApplication::activePopupWidget());
}

QAction* ActionAt(CQtPopupMenu& menu, int pos) {
    for (QAction* action : menu.actions()) {
        if (action->property(kPositionProperty).toInt() == pos)
            return action;
    }
    return nullptr;
}

} // namespace

bool ChooseOpenMenuItem(UINT nID) {
    CQtPopupMenu* menu = OpenPopup();
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        // A submenu's opener or a disabled item with a matching id is passed over, and the search
        // goes on behind it.
        if (action->menu() || action->isSeparator() || !action->isEnabled() || action->data().toUInt() != nID)
            continue;
        // Return triggers the active action, so the item has to be active before the key arrives.
        menu->setActiveAction(action);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &press);
        return true;
    }
    return false;
}

bool HighlightOpenMenuItem(int nPos) {
    CQtPopupMenu* menu = OpenPopup();
    QAction* action = menu ? ActionAt(*menu, nPos) : nullptr;
    if (!action)
        return false;
    // Through a key, so that the menu knows the keyboard chose it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &press);
    menu->setActiveAction(action);
    return true;
}

bool CopyOpenPopupMenu(CBitmap& rBitmap) {
    CQtPopupMenu* menu = OpenPopup();
    if (!menu)
        return false;
    const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    rBitmap.DeleteObject();
    if (!rBitmap.CreateBitmap(image.width(), image.height(), 1, 32, nullptr))
        return false;
    rBitmap.GetSurface()->image = image;
    return true;
}

CRect GetOpenMenuItemRect(int nPos) {
    CQtPopupMenu* menu = OpenPopup();
    QAction* action = menu ? ActionAt(*menu, nPos) : nullptr;
    if (!action)
        return CRect();
    const QRect r = menu->actionGeometry(action);
    // QRect::right() is left + width - 1, while CRect's right edge is exclusive: left 2 and width
    // 100 must give 102, not 101.
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}
