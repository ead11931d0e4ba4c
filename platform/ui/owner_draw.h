#pragma once
// Owner drawing: the records of WM_MEASUREITEM and WM_DRAWITEM (lParam points at them; the owner
// answers TRUE when it handled the item). Owner-drawn menu items (CtlType ODT_MENU) are measured when
// their menu is laid out and drawn each time the menu paints them; the context draws into a picture
// of the item alone (rcItem starts at 0, 0), which the menu then shows.

#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/ui/menu.h"

class CDC;

constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;

constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;

constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;
constexpr UINT ODS_NOACCEL = 0x0100;
constexpr UINT ODS_NOFOCUSRECT = 0x0200;

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0; // menus: the command id (0 for a separator)
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    UINT_PTR itemData = 0;
    // Menus: the menu that holds the item, so that it is measured with the menu in hand.
    HMENU hMenu = kNoMenu;
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = kNoWindow; // controls
    HMENU hMenu = kNoMenu;     // menus: the menu that holds the item
    CDC* pDC = nullptr;
    RECT rcItem{};
    UINT_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
