#pragma once
// Menus: menu bars and pop-up menus as the classic calls know them. A menu is a list of items (a
// command with an id and a text, a separator, or a pop-up item holding a sub-menu) kept by the window
// layer under an integer handle; the Qt menus (QMenuBar, QMenu, QAction with the command id in the
// action's data) are built from it each time a menu opens, after WM_INITMENUPOPUP has let the owner
// change it. Items are found by position (MF_BYPOSITION) or by command id (MF_BYCOMMAND, searched
// through the sub-menus too).
//
// Texts: '&' marks the mnemonic, "&&" is a plain '&'; a tab separates the accelerator text shown at
// the right. Texts that come from data (device or timbre names) go through EscapeMenuText.
//
// Owner-drawn items (MF_OWNERDRAW) keep their text; their owner measures them (WM_MEASUREITEM) and
// draws them (WM_DRAWITEM, owner_draw.h) while the menu is shown.
//
// Everything here belongs to the user-interface thread.

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "platform/ui/gdi_constants.h"

#include <span>

class CWnd;

using HMENU = UINT_PTR;
constexpr HMENU kNoMenu = 0;

// Item flags: how an item is found, its type and its state.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MFT_RADIOCHECK = 0x0200; // the check shows as a bullet
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000; // the default item, shown bold
constexpr UINT MFS_DEFAULT = MF_DEFAULT;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_MOUSESELECT = 0x8000;  // WM_MENUSELECT: chosen with the mouse
constexpr UINT kMenuFailed = 0xFFFFFFFF; // GetMenuState, CheckMenuItem, EnableMenuItem: no such item

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;  // no WM_COMMAND to the owner
constexpr UINT TPM_RETURNCMD = 0x0100; // the chosen id is returned instead of being posted

// Menu messages to the owner window. WM_INITMENUPOPUP (winuser numbers in messages.h):
// wParam = HMENU of the pop-up about to open, lParam = its position in the parent menu (low word).
// WM_UNINITMENUPOPUP: wParam = HMENU of the pop-up that closed. WM_MENUSELECT: wParam = command id
// (position for a pop-up item) in the low word and the item's MF_ flags in the high word, lParam =
// HMENU holding the item; flags 0xFFFF with lParam 0 when the menu closed.
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;

// GetMenuItemInfo/SetMenuItemInfo.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_CHECKMARKS = 0x0008;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_BITMAP = 0x0080;
constexpr UINT MIIM_FTYPE = 0x0100;

struct MENUITEMINFO {
    UINT fMask = 0;
    UINT fType = 0;  // MF_STRING, MF_SEPARATOR, MF_OWNERDRAW, MFT_RADIOCHECK, MF_MENUBREAK ...
    UINT fState = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE, MF_DEFAULT
    UINT wID = 0;
    HMENU hSubMenu = kNoMenu;
    bool bHasCheckBitmaps = false; // MIIM_CHECKMARKS: the item has check bitmaps of its own
    UINT_PTR dwItemData = 0;
    CString strTypeData;         // MIIM_STRING
    bool bHasItemBitmap = false; // MIIM_BITMAP (no bitmap is drawn; owner-drawn menus remove it)
};

// --- Handles ---
HMENU CreateMenu();      // an empty menu bar
HMENU CreatePopupMenu(); // an empty pop-up menu
// Destroys the menu and its sub-menus; false for no menu.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// The menu resource nID of the current deliverable as a menu bar; kNoMenu when there is none.
HMENU LoadMenu(UINT nID);

// --- The items ---
int GetMenuItemCount(HMENU hMenu); // -1 for no menu
// The command id at a position; 0 for a separator, 0xFFFFFFFF for a pop-up item or no item.
UINT GetMenuItemID(HMENU hMenu, int nPos);
// The item's MF_ flags (type and state); for a pop-up item the sub-menu's item count sits in the
// high byte of the low word (count << 8) with MF_POPUP. kMenuFailed when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int GetMenuString(HMENU hMenu, UINT uIDItem, CString& rString, UINT uFlags);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// uFlags MF_POPUP: uIDNewItem is the HMENU of the sub-menu (the menu takes it over). MF_SEPARATOR
// needs no text.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem = 0, const char* lpNewItem = nullptr);
// Before the item at uPosition; a position past the end (or -1) appends.
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem = 0,
                const char* lpNewItem = nullptr);
// Replaces an item's type, id, text and state; a sub-menu it held stays attached when the new flags
// carry MF_POPUP with that sub-menu, else it is destroyed.
BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem = 0,
                const char* lpNewItem = nullptr);
// Takes an item out; a sub-menu it held survives (RemoveMenu) or is destroyed with it (DeleteMenu).
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// Return the item's previous check or enable state (MF_CHECKED / MF_GRAYED | MF_DISABLED bits), or
// kMenuFailed.
UINT CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// Checks uIDCheck with a bullet and unchecks the others of the range (ids, or positions by position).
BOOL CheckMenuRadioItem(HMENU hMenu, UINT uIDFirst, UINT uIDLast, UINT uIDCheck, UINT uFlags);
// uItem 0xFFFFFFFF: no default item.
BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
BOOL GetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, MENUITEMINFO* pInfo);
BOOL SetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, const MENUITEMINFO* pInfo);

// A text that shows as it is in a menu: every '&' doubled.
CString EscapeMenuText(const char* lpszText);

// --- Showing ---
// Shows a pop-up menu at a screen point and tracks it until it closes. WM_INITMENUPOPUP,
// WM_MENUSELECT and WM_UNINITMENUPOPUP go to the owner; the chosen command is posted to the owner as
// WM_COMMAND after the menu has closed (TPM_RETURNCMD: returned instead; TPM_NONOTIFY: neither sent nor
// posted). A mouse capture ends before the menu opens, and the mouse buttons the menu consumed are
// forgotten. Returns TRUE (or the chosen id with TPM_RETURNCMD; 0 when nothing was chosen).
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, CWnd* pOwner, LPCRECT prcRect = nullptr);

// CMenu: the object form of a menu handle. An object that holds a handle destroys the menu with it,
// unless the handle was detached.
class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = kNoMenu;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    // A wrapper object of a live menu that does not own it (valid while the menu lives); null for none.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    BOOL DestroyMenu();

    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
        return ::GetMenuString(m_hMenu, nIDItem, rString, nFlags);
    }
    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr) {
        return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr) {
        return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr) {
        return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
        return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
    }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
        return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
    }
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
        return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
    }
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE) {
        return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos ? 1 : 0);
    }
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE) {
        return ::GetMenuDefaultItem(m_hMenu, fByPos ? 1 : 0, gmdiFlags);
    }
    BOOL GetMenuItemInfo(UINT uItem, MENUITEMINFO* pInfo, BOOL fByPos = FALSE) const {
        return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, pInfo);
    }
    BOOL SetMenuItemInfo(UINT uItem, const MENUITEMINFO* pInfo, BOOL fByPos = FALSE) {
        return ::SetMenuItemInfo(m_hMenu, uItem, fByPos, pInfo);
    }
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr) {
        return ::TrackPopupMenu(m_hMenu, nFlags, x, y, pWnd, lpRect);
    }

private:
    friend struct CMenuData;
    bool m_bWrapper = false; // a FromHandle object: never destroys the menu
};

// --- Menu resources ---
// One row of a menu table: an item at a nesting depth (0 = the menu bar). A row followed by rows one
// level deeper is a pop-up item whose sub-menu they make; a row with id 0 and no text is a separator.
struct CMenuTemplateItem {
    int nDepth = 0;
    UINT nID = 0;
    const char* pszText = nullptr;
    UINT nFlags = 0; // MF_GRAYED, MF_CHECKED, MFT_RADIOCHECK, MF_DEFAULT ...
};
// Registers a table that lives as long as the program as menu resource nID of a deliverable.
bool RegisterMenuResource(const char* deliverable, UINT nID, std::span<const CMenuTemplateItem> items);
// Builds a menu bar from a table; kNoMenu when the table's depths do not nest (a row more than one
// level deeper than the row before it, or a first row not at depth 0).
HMENU BuildMenuFromTemplate(std::span<const CMenuTemplateItem> items);

// The innermost open pop-up menu; kNoMenu while no menu is open.
HMENU GetOpenPopupMenu();
// Closes every open menu without a choice; FALSE when none was open.
BOOL EndMenu();
