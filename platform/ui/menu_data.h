#pragma once
// What the window layer keeps of each menu, shared by the menu calls (menu.cpp) and their Qt form
// (menu_qt.cpp). Only platform/ui sources include this header.

#include "platform/ui/menu.h"

#include <QPointer>

#include <memory>
#include <vector>

class CQtPopupMenu;

struct CMenuItemData {
    UINT type = MF_STRING; // MF_SEPARATOR, MF_OWNERDRAW, MFT_RADIOCHECK, MF_MENUBREAK, MF_MENUBARBREAK
    UINT state = 0;        // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE, MF_DEFAULT
    UINT id = 0;
    HMENU subMenu = kNoMenu;
    CString text;
    UINT_PTR itemData = 0;
    bool hasCheckBitmaps = false;
};

struct CMenuData {
    HMENU handle = kNoMenu;
    bool bar = false;
    std::vector<CMenuItemData> items;
    // The menu that holds this one as a sub-menu (kNoMenu for a top menu).
    HMENU parent = kNoMenu;
    // The Qt menu of a pop-up, made when it is first shown.
    QPointer<CQtPopupMenu> qtMenu;
    // The non-owning object that CMenu::FromHandle hands out.
    std::unique_ptr<CMenu> wrapper;

    CMenu* Wrapper();
    ~CMenuData();
};

CMenuData* MenuDataOf(HMENU hMenu);

// The Qt form (menu_qt.cpp): the Qt menu of a pop-up, made on first use; forgetting it when the data
// goes away; and rebuilding the menu bars that show a changed menu.
CQtPopupMenu* QtMenuOf(CMenuData& data);
void DeleteQtMenu(CMenuData& data);
