// Pop-up menus on QMenu: filled from the menu's items when they open, the owner told of opening,
// highlighting and closing, and TrackPopupMenu.

#include "platform/ui/menu_qt.h"

#include "platform/base/post_queue.h"
#include "platform/ui/ui_runtime.h"
#include "platform/ui/window_record.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QScreen>
#include <QStyleOptionMenuItem>

// Populate stamps both properties on its actions and ItemOf reads them back. Storing a handle and
// an index, not a pointer, lets ItemOf notice that the menu is gone or its item list has shrunk.
const char* const kMenuProperty = "qv7Menu";
const char* const kPositionProperty = "qv7Position";

namespace {

// While TrackPopupMenu runs, it reports the chosen command itself.
int g_trackingDepth = 0;

QString QtText(const CString& text) {
    return QString::fromUtf8(text.GetString());
}

// Id 0 counts as no command, so a dismissed menu posts nothing. The message is posted, not sent,
// so the owner handles it after the menu's own event handling.
void PostCommand(HWND owner, UINT id) {
    if (owner != kNoWindow && id != 0)
        ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

} // namespace

CQtPopupMenu::CQtPopupMenu(HMENU hMenu) : m_hMenu(hMenu) {
    // Every separator shows, as the classic menus draw them.
    setSeparatorsCollapsible(false);
    setStyle(OwnerDrawMenuStyle());
    // A sub-menu that Qt opens is prepared here. For TrackPopupMenu the flag is already set,
    // because it prepares early to learn the size. The flag is cleared on both paths so that the
    // next opening asks the owner again.
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (m_prepared) {
            m_prepared = false;
            return;
        }
        Prepare();
        m_prepared = false;
    });
    connect(this, &QMenu::aboutToHide, this, [this] { OnAboutToHide(); });
    connect(this, &QMenu::hovered, this, [this](QAction* action) { OnHovered(action); });
}

void CQtPopupMenu::SetOwner(HWND owner, int indexInParent) {
    m_owner = owner;
    m_indexInParent = indexInParent;
}

void CQtPopupMenu::Prepare() {
    // The handle is copied because the owner's WM_INITMENUPOPUP handler may destroy the menu and
    // this object with it. Members are touched again only once the handle still resolves.
    const HMENU self = m_hMenu;
    SendToWindow(m_owner, WM_INITMENUPOPUP, self, MAKELPARAM(static_cast<WORD>(m_indexInParent), 0));
    if (!MenuDataOf(self))
        return; // destroyed by the owner
    Populate();
    m_prepared = true;
}

// The result points into the menu's item vector, so it must not be kept across a change of the
// items.
CMenuItemData* CQtPopupMenu::ItemOf(const QAction* action, HMENU* pMenu, int* pPos) {
    if (!action)
        return nullptr;
    const QVariant menu = action->property(kMenuProperty);
    const QVariant pos = action->property(kPositionProperty);
    if (!menu.isValid() || !pos.isValid())
        return nullptr;
    CMenuData* data = MenuDataOf(static_cast<HMENU>(menu.toULongLong()));
    const int index = pos.toInt();
    // The items may have changed since the actions were made, so the stored position is checked
    // against the current count.
    if (!data || index < 0 || static_cast<std::size_t>(index) >= data->items.size())
        return nullptr;
    if (pMenu)
        *pMenu = data->handle;
    if (pPos)
        *pPos = index;
    return &data->items[static_cast<std::size_t>(index)];
}

void CQtPopupMenu::Populate() {
    CMenuData* data = MenuDataOf(m_hMenu);
    if (!data)
        return;
    // Sub-menu objects survive this, since addMenu takes no ownership and their CMenuData keeps
    // them for reuse.
    clear();
    for (std::size_t i = 0; i < data->items.size(); ++i) {
        const CMenuItemData& item = data->items[i];
        const bool ownerDraw = item.type & MF_OWNERDRAW;
        // An owner-drawn item's accelerator text is the owner's to draw: the menu must not reserve a
        // column for it.
        QString text = QtText(item.text);
        // "Open\tCtrl+O" becomes "Open". Without a tab indexOf gives -1, and left(-1) returns the
        // whole string.
        if (ownerDraw)
            text = text.left(text.indexOf(QLatin1Char('\t')));
        QAction* action = nullptr;
        if (item.type & MF_SEPARATOR) {
            action = addSeparator();
        } else if (CMenuData* sub = MenuDataOf(item.subMenu)) {
            CQtPopupMenu* subMenu = QtMenuOf(*sub);
            // The sub-menu inherits the owner and learns its position, which it reports in its own
            // WM_INITMENUPOPUP. Its items are filled later, when it opens.
            subMenu->SetOwner(m_owner, static_cast<int>(i));
            subMenu->setTitle(text);
            action = addMenu(subMenu);
        } else {
            action = addAction(text);
            action->setData(item.id);
            const HWND owner = m_owner;
            const UINT id = item.id;
            connect(action, &QAction::triggered, action, [owner, id] {
                // Without this test a command chosen under TrackPopupMenu would be posted twice,
                // or posted despite TPM_RETURNCMD or TPM_NONOTIFY.
                if (g_trackingDepth == 0)
                    PostCommand(owner, id);
            });
        }
        action->setProperty(kMenuProperty, static_cast<qulonglong>(m_hMenu));
        action->setProperty(kPositionProperty, static_cast<int>(i));
        action->setEnabled(!(item.state & (MF_GRAYED | MF_DISABLED)));
        // Qt may toggle the action when it is clicked, but the item's state stays as it was and
        // the next Populate applies it again.
        if (item.state & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.state & MF_DEFAULT) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
    }
}

void CQtPopupMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    // The style finds the item behind the option through it (menu_style.cpp).
    option->styleObject = const_cast<QAction*>(action);
}

void CQtPopupMenu::mouseMoveEvent(QMouseEvent* event) {
    // Set before the base call, because that call can raise hovered, and OnHovered reads the flag.
    m_mouseSelect = true;
    QMenu::mouseMoveEvent(event);
}

void CQtPopupMenu::keyPressEvent(QKeyEvent* event) {
    m_mouseSelect = false;
    QMenu::keyPressEvent(event);
}

void CQtPopupMenu::OnHovered(QAction* action) {
    HMENU hMenu = kNoMenu;
    int pos = 0;
    const CMenuItemData* item = ItemOf(action, &hMenu, &pos);
    // Qt also raises hovered on the parent menus for an action of an open sub-menu. Just the menu
    // that holds the item reports it, so the owner gets one WM_MENUSELECT.
    if (!item || hMenu != m_hMenu)
        return;
    UINT flags = item->type | item->state;
    UINT key = item->id;
    // A sub-menu is named by its position and a command by its id: a sub-menu at position 2 sends
    // 2 with MF_POPUP, a command with id 100 sends 100.
    if (item->subMenu != kNoMenu) {
        flags |= MF_POPUP;
        key = static_cast<UINT>(pos);
    }
    if (m_mouseSelect)
        flags |= MF_MOUSESELECT;
    flags |= MF_HILITE;
    SendToWindow(m_owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(key), static_cast<WORD>(flags)),
                 static_cast<LPARAM>(m_hMenu));
}

void CQtPopupMenu::OnAboutToHide() {
    // Copied first, because the owner's handler may change or destroy the menu during the first
    // message.
    const HWND owner = m_owner;
    const HMENU self = m_hMenu;
    const bool root = m_root;
    SendToWindow(owner, WM_UNINITMENUPOPUP, self, 0);
    // The whole menu has closed when its top pop-up closes.
    if (root)
        SendToWindow(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

CQtPopupMenu* QtMenuOf(CMenuData& data) {
    if (!data.qtMenu)
        data.qtMenu = new CQtPopupMenu(data.handle);
    return data.qtMenu.data();
}

void DeleteQtMenu(CMenuData& data) {
    CQtPopupMenu* menu = data.qtMenu.data();
    // Cleared before hiding: hide raises OnAboutToHide, which calls the owner, and a nested
    // DeleteQtMenu must find nothing left to delete.
    data.qtMenu = nullptr;
    if (!menu)
        return;
    // An open menu may be inside its own event handling; it goes once that has returned.
    if (menu->isVisible()) {
        menu->hide();
        menu->deleteLater();
    } else {
        delete menu;
    }
}

// With TPM_RETURNCMD the result is the chosen id, or 0 when nothing was chosen. Otherwise it is
// TRUE once the menu has been shown, even if the user dismissed it.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, CWnd* pOwner, LPCRECT) {
    CMenuData* data = MenuDataOf(hMenu);
    if (!data || !pOwner || !IsUiRuntimeReady())
        return FALSE;
    const HWND owner = pOwner->m_hWnd;
    // The menu takes the mouse: a capture or a tracking press ends first.
    ReleaseCapture();
    EndNonClientTracking(kNoWindow);

    CQtPopupMenu* menu = QtMenuOf(*data);
    menu->SetOwner(owner, 0);
    menu->SetRoot(true);
    // The owner must be set before this, and sizeHint read after it, since the actions it builds
    // determine the size.
    menu->Prepare();
    if (!MenuDataOf(hMenu)) {
        return FALSE;
    }
    QPoint at(x, y);
    const QSize size = menu->sizeHint();
    // With x = 500 and a width of 120, right alignment opens the menu at 380 and centre alignment
    // at 440.
    if (uFlags & TPM_RIGHTALIGN)
        at.rx() -= size.width();
    else if (uFlags & TPM_CENTERALIGN)
        at.rx() -= size.width() / 2;
    if (uFlags & TPM_BOTTOMALIGN)
        at.ry() -= size.height();
    else if (uFlags & TPM_VCENTERALIGN)
        at.ry() -= size.height() / 2;

    ++g_trackingDepth;
    // Handlers that run inside exec may destroy the menu, so it is reached through the guard
    // afterwards.
    const QPointer<CQtPopupMenu> guard(menu);
    QAction* chosen = menu->exec(at);
    --g_trackingDepth;
    // The buttons that opened and closed the menu were the menu's; nothing remembers them as held.
    SetButtonsHeld(false, false, false);
    if (guard)
        guard->SetRoot(false);

    const CMenuItemData* item = CQtPopupMenu::ItemOf(chosen);
    const UINT id = item && item->subMenu == kNoMenu ? item->id : 0;
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(id);
    if (!(uFlags & TPM_NONOTIFY))
        PostCommand(owner, id);
    return TRUE;
}

HMENU GetOpenPopupMenu() {
    if (!IsUiRuntimeReady())
        return kNoMenu;
    // The active pop-up is the one opened last, so an open sub-menu is returned instead of its
    // parent. A pop-up of another kind gives kNoMenu.
    auto* menu = dynamic_cast<CQtPopupMenu*>(QApplication::activePopupWidget());
    return menu ? menu->Handle() : kNoMenu;
}

BOOL EndMenu() {
    if (!IsUiRuntimeReady())
        return FALSE;
    bool any = false;
    // Bounded: a pop-up that refuses to close must not hold the caller.
    for (int round = 0; round < 32; ++round) {
        // Closes whatever Qt pop-up is active, menu or not, working from the innermost outwards.
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
        any = true;
    }
    return any ? TRUE : FALSE;
}
