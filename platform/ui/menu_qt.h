#pragma once
// The Qt form of menus: a pop-up menu's QMenu, filled from the menu's items each time it opens, and
// the style that lets the owner measure and draw owner-drawn items. Only platform/ui sources include
// this header.

#include "platform/ui/menu_data.h"

#include <QMenu>

class QMenuBar;

// The QMenu of one pop-up menu. Every action carries its command id as data and its menu and position
// as the properties kMenuProperty and kPositionProperty.
class CQtPopupMenu : public QMenu {
public:
    explicit CQtPopupMenu(HMENU hMenu);

    HMENU Handle() const { return m_hMenu; }
    HWND Owner() const { return m_owner; }
    // The window that gets this menu's messages, and the menu's position in its parent menu.
    void SetOwner(HWND owner, int indexInParent);
    // WM_INITMENUPOPUP to the owner, then the actions rebuilt from the items. Done when the menu opens;
    // a menu prepared beforehand (to know its size) is not prepared again when it opens.
    void Prepare();
    // The item of an action of this menu; null when the action is not one of ours.
    static CMenuItemData* ItemOf(const QAction* action, HMENU* pMenu = nullptr, int* pPos = nullptr);
    // The top menu of a chain of open sub-menus (the one the bar or TrackPopupMenu opened).
    bool IsRoot() const { return m_root; }
    void SetRoot(bool root) { m_root = root; }

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Populate();
    void OnHovered(QAction* action);
    void OnAboutToHide();

    HMENU m_hMenu = kNoMenu;
    HWND m_owner = kNoWindow;
    int m_indexInParent = 0;
    bool m_prepared = false;
    bool m_root = false;
    bool m_mouseSelect = false;
};

extern const char* const kMenuProperty;
extern const char* const kPositionProperty;

// The style of the menus that hands owner-drawn items to their owner (menu_style.cpp).
QStyle* OwnerDrawMenuStyle();

// The menu bar of a window with a menu (menu_bar.cpp); null for none.
QMenuBar* MenuBarOf(HWND hWnd);
