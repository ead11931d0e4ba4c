// The menu calls: handles, items by position and by command, states, and menus from resource tables.

#include "platform/ui/menu.h"

#include "platform/ui/menu_data.h"
#include "platform/ui/resources.h"

#include <deque>
#include <map>

namespace {

// The map is allocated once and not deleted, so menus destroyed late in program shutdown still
// find a live table. It owns the menu data through unique_ptr, so a CMenuData keeps its address
// while other menus are added or erased.
std::map<HMENU, std::unique_ptr<CMenuData>>& Menus() {
    static auto* s_menus = new std::map<HMENU, std::unique_ptr<CMenuData>>;
    return *s_menus;
}

// Handles are never reused, so a stale handle never reaches another menu.
HMENU g_nextHandle = 1;

// Makes an empty menu and files it under the next handle. The count starts at 1 because 0 is
// kNoMenu. The menu has no parent yet; Adopt sets that when an item takes it as a sub-menu.
HMENU NewMenu(bool bar) {
    auto data = std::make_unique<CMenuData>();
    const HMENU handle = g_nextHandle++;
    data->handle = handle;
    data->bar = bar;
    Menus()[handle] = std::move(data);
    return handle;
}

// The item and its menu, by position or by command id (depth first through the sub-menus).
struct CItemRef {
    // Both fields point into live data: inserting or erasing items in this menu, or destroying it,
    // makes the reference stale. Test the reference before calling item(), which gives null when
    // nothing was found.
    CMenuData* menu = nullptr;
    int pos = -1;
    CMenuItemData* item() const { return menu ? &menu->items[static_cast<std::size_t>(pos)] : nullptr; }
    explicit operator bool() const { return menu != nullptr; }
};

// Items are searched in order, and a sub-menu is searched at the point where its item stands. With
// duplicate ids the first one met wins, so an id inside the first pop-up hides the same id in a
// later bar item.
CItemRef FindByCommand(CMenuData& menu, UINT id) {
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const CMenuItemData& item = menu.items[i];
        // A pop-up item is not matched by its own id. The search goes on behind it when the
        // sub-menu does not hold the command.
        if (item.subMenu != kNoMenu) {
            if (CMenuData* sub = MenuDataOf(item.subMenu)) {
                if (CItemRef found = FindByCommand(*sub, id))
                    return found;
            }
            continue;
        }
        if (!(item.type & MF_SEPARATOR) && item.id == id)
            return CItemRef{&menu, static_cast<int>(i)};
    }
    return CItemRef{};
}

// A position counts in hMenu alone, while a command id may lead into a sub-menu, so the returned
// menu can differ from hMenu. Callers that change the item list must work on ref.menu, not on the
// menu they were given.
CItemRef FindItem(HMENU hMenu, UINT uItem, bool byPosition) {
    CMenuData* menu = MenuDataOf(hMenu);
    if (!menu)
        return CItemRef{};
    if (byPosition) {
        if (uItem >= menu->items.size())
            return CItemRef{};
        return CItemRef{menu, static_cast<int>(uItem)};
    }
    return FindByCommand(*menu, uItem);
}

// These masks split one flag word into what an item stores. MF_BYPOSITION and MF_POPUP are in
// neither: the first is about the search, and the second follows from subMenu. With flags 0x0419
// (by position, pop-up, checked, grayed) the type is 0 and the state is 0x0009.
constexpr UINT kTypeBits = MF_SEPARATOR | MF_OWNERDRAW | MFT_RADIOCHECK | MF_MENUBREAK | MF_MENUBARBREAK;
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

// Fills an item from the classic AppendMenu/InsertMenu/ModifyMenu arguments; false when the sub-menu
// handle is not a free menu.
bool MakeItem(HMENU owner, UINT uFlags, UINT_PTR uIDNewItem, const char* lpNewItem, CMenuItemData& item) {
    // Starting from a blank item clears whatever the caller passed in, so fields that the flags do
    // not cover keep their defaults.
    item = CMenuItemData{};
    item.type = uFlags & kTypeBits;
    item.state = uFlags & kStateBits;
    if (uFlags & MF_POPUP) {
        CMenuData* sub = MenuDataOf(static_cast<HMENU>(uIDNewItem));
        // A sub-menu has one parent link, so a menu held by another parent is refused until it is
        // released there, as is the owner itself. A sub-menu already under this owner is accepted.
        if (!sub || sub->handle == owner || (sub->parent != kNoMenu && sub->parent != owner))
            return false;
        item.subMenu = sub->handle;
    } else if (!(uFlags & MF_SEPARATOR)) {
        item.id = static_cast<UINT>(uIDNewItem);
    }
    // A null text leaves the item's text empty, and a text given for a separator is dropped.
    if (!(uFlags & MF_SEPARATOR) && lpNewItem)
        item.text = lpNewItem;
    return true;
}

// Records the parent link that MakeItem checks and DestroyMenu follows upwards. Call it after the
// item is stored; for an item without a sub-menu the lookup gives null and nothing happens.
void Adopt(HMENU parent, const CMenuItemData& item) {
    if (CMenuData* sub = MenuDataOf(item.subMenu))
        sub->parent = parent;
}

// Ends an item's hold on its sub-menu. Without destroy, the sub-menu loses its parent and may be
// attached elsewhere, and whoever holds the handle must then destroy it.
void ReleaseSubMenu(const CMenuItemData& item, bool destroy) {
    if (item.subMenu == kNoMenu)
        return;
    if (destroy) {
        DestroyMenu(item.subMenu);
    } else if (CMenuData* sub = MenuDataOf(item.subMenu)) {
        sub->parent = kNoMenu;
    }
}

// Shared by RemoveMenu and DeleteMenu, which differ only in what becomes of the sub-menu. By
// command, the item is taken out of the sub-menu that holds it.
BOOL TakeOut(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroy) {
    CItemRef ref = FindItem(hMenu, uPosition, uFlags & MF_BYPOSITION);
    if (!ref)
        return FALSE;
    // A copy is needed because the erase ends the stored item, and its sub-menu handle is used
    // afterwards.
    const CMenuItemData item = *ref.item();
    ref.menu->items.erase(ref.menu->items.begin() + ref.pos);
    ReleaseSubMenu(item, destroy);
    return TRUE;
}

} // namespace

// Turns a handle into its data, or null for kNoMenu and for a handle no longer in the table. The
// pointer is borrowed and good until that menu is destroyed, so keep the handle rather than the
// pointer across calls that may destroy menus.
CMenuData* MenuDataOf(HMENU hMenu) {
    if (hMenu == kNoMenu)
        return nullptr;
    auto& menus = Menus();
    const auto it = menus.find(hMenu);
    return it == menus.end() ? nullptr : it->second.get();
}

CMenu* CMenuData::Wrapper() {
    // Made on first use and then kept, so repeated FromHandle calls for one menu give the same
    // object. m_bWrapper must be set, or the wrapper's destructor would try to destroy the menu.
    if (!wrapper) {
        wrapper = std::make_unique<CMenu>();
        wrapper->m_hMenu = handle;
        wrapper->m_bWrapper = true;
    }
    return wrapper.get();
}

CMenuData::~CMenuData() {
    if (wrapper)
        wrapper->m_hMenu = kNoMenu;
    DeleteQtMenu(*this);
}

HMENU CreateMenu() {
    return NewMenu(true);
}

HMENU CreatePopupMenu() {
    return NewMenu(false);
}

// Destroys depth first, and also unhooks the menu from a parent that still lives. The parent keeps
// the item itself, now without a sub-menu, so its other positions do not shift.
BOOL DestroyMenu(HMENU hMenu) {
    CMenuData* data = MenuDataOf(hMenu);
    if (!data)
        return FALSE;
    // The sub-menu handles are taken from this copy, so the loop below does not depend on the item
    // list staying as it is during the nested calls.
    const std::vector<CMenuItemData> items = data->items;
    if (CMenuData* parent = MenuDataOf(data->parent)) {
        for (CMenuItemData& item : parent->items) {
            if (item.subMenu == hMenu)
                item.subMenu = kNoMenu;
        }
    }
    // Out of the table first, so that a sub-menu pointing back cannot reach it again.
    std::unique_ptr<CMenuData> owned = std::move(Menus()[hMenu]);
    Menus().erase(hMenu);
    // By now this menu cannot be looked up, so a nested call finds no parent to unhook from. The
    // data itself lives in the local pointer until the function returns, after its sub-menus are
    // gone.
    for (const CMenuItemData& item : items) {
        if (item.subMenu != kNoMenu)
            DestroyMenu(item.subMenu);
    }
    return TRUE;
}

BOOL IsMenu(HMENU hMenu) {
    return MenuDataOf(hMenu) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU hMenu) {
    const CMenuData* data = MenuDataOf(hMenu);
    return data ? static_cast<int>(data->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    const CMenuData* data = MenuDataOf(hMenu);
    // The negative test must come before the cast: -1 as size_t would be a huge number, and the
    // item access below relies on the range being checked.
    if (!data || nPos < 0 || static_cast<std::size_t>(nPos) >= data->items.size())
        return kMenuFailed;
    const CMenuItemData& item = data->items[static_cast<std::size_t>(nPos)];
    if (item.subMenu != kNoMenu)
        return kMenuFailed;
    return (item.type & MF_SEPARATOR) ? 0 : item.id;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    const CItemRef ref = FindItem(hMenu, uId, uFlags & MF_BYPOSITION);
    if (!ref)
        return kMenuFailed;
    const CMenuItemData& item = *ref.item();
    // Type and state share no bits, so they combine without loss. A pop-up item with 3 sub-items
    // and no other flags gives 0x0310: 3 << 8 is 0x0300, plus MF_POPUP. The count is cut to 8
    // bits, so 256 items read as 0.
    UINT state = item.type | item.state;
    if (item.subMenu != kNoMenu)
        state |= MF_POPUP | ((static_cast<UINT>(GetMenuItemCount(item.subMenu)) & 0xFF) << 8);
    return state;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, CString& rString, UINT uFlags) {
    const CItemRef ref = FindItem(hMenu, uIDItem, uFlags & MF_BYPOSITION);
    // A missing item empties rString, so the caller's old text does not survive. The return value
    // 0 therefore means either no item or an empty text.
    rString = ref ? ref.item()->text : CString();
    return rString.GetLength();
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    const CMenuData* data = MenuDataOf(hMenu);
    if (!data || nPos < 0 || static_cast<std::size_t>(nPos) >= data->items.size())
        return kNoMenu;
    return data->items[static_cast<std::size_t>(nPos)].subMenu;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, const char* lpNewItem) {
    // kMenuFailed serves as a position past the end. MF_BYPOSITION is forced, as otherwise
    // InsertMenu would search for a command with that id.
    return InsertMenu(hMenu, kMenuFailed, uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, const char* lpNewItem) {
    CMenuData* data = MenuDataOf(hMenu);
    if (!data)
        return FALSE;
    CMenuData* target = data;
    std::size_t pos = data->items.size();
    // A position at or past the end keeps the default set above, the item count, which appends. In
    // a menu of 3 items, position 1 inserts before the second item and position 7 adds a fourth.
    if (uFlags & MF_BYPOSITION) {
        if (uPosition < data->items.size())
            pos = uPosition;
    } else {
        // Before the item with that command, in whichever sub-menu holds it; appended when none does.
        if (const CItemRef ref = FindByCommand(*data, uPosition)) {
            target = ref.menu;
            pos = static_cast<std::size_t>(ref.pos);
        }
    }
    CMenuItemData item;
    // The new item is checked against the menu that will really hold it, which may be a sub-menu
    // of hMenu. Nothing has been changed yet, so a refusal leaves the menu as it was.
    if (!MakeItem(target->handle, uFlags, uIDNewItem, lpNewItem, item))
        return FALSE;
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(pos), item);
    Adopt(target->handle, item);
    return TRUE;
}

BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, const char* lpNewItem) {
    CItemRef ref = FindItem(hMenu, uPosition, uFlags & MF_BYPOSITION);
    if (!ref)
        return FALSE;
    const CMenuItemData old = *ref.item();
    CMenuItemData item;
    // Naming the sub-menu the item already holds must not go through the release below, which
    // would destroy the very menu being kept. On this path the item also keeps its old id and
    // check bitmap flag.
    const bool keepsSub = (uFlags & MF_POPUP) && static_cast<HMENU>(uIDNewItem) == old.subMenu;
    if (keepsSub) {
        item = old;
        item.type = uFlags & kTypeBits;
        item.state = uFlags & kStateBits;
        item.text = lpNewItem ? CString(lpNewItem) : CString();
    } else if (!MakeItem(ref.menu->handle, uFlags, uIDNewItem, lpNewItem, item)) {
        return FALSE;
    }
    // The item data belongs to the position, not to the new arguments, so it survives the change
    // on both paths.
    item.itemData = old.itemData;
    *ref.item() = item;
    // The new item is stored before the old sub-menu is destroyed. DestroyMenu clears links to
    // that sub-menu in the parent's items, and by now this item no longer carries the old handle.
    if (!keepsSub) {
        ReleaseSubMenu(old, true);
        Adopt(ref.menu->handle, item);
    }
    return TRUE;
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    return TakeOut(hMenu, uPosition, uFlags, false);
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    return TakeOut(hMenu, uPosition, uFlags, true);
}

UINT CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    CItemRef ref = FindItem(hMenu, uIDCheckItem, uCheck & MF_BYPOSITION);
    if (!ref)
        return kMenuFailed;
    CMenuItemData& item = *ref.item();
    const UINT previous = item.state & MF_CHECKED;
    // MF_UNCHECKED is 0, so passing it clears the check bit and sets nothing. Other state bits
    // stay: state 0x0009 unchecked becomes 0x0001, and MF_CHECKED (0x0008) is returned.
    item.state = (item.state & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    CItemRef ref = FindItem(hMenu, uIDEnableItem, uEnable & MF_BYPOSITION);
    if (!ref)
        return kMenuFailed;
    CMenuItemData& item = *ref.item();
    const UINT previous = item.state & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together. MF_ENABLED is 0, so it clears them; passing MF_GRAYED to an
    // item that was MF_DISABLED leaves it grayed only.
    item.state = (item.state & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

BOOL CheckMenuRadioItem(HMENU hMenu, UINT uIDFirst, UINT uIDLast, UINT uIDCheck, UINT uFlags) {
    const bool byPosition = uFlags & MF_BYPOSITION;
    bool found = false;
    // The range is inclusive. The kMenuFailed test stops the loop at the largest UINT, where ++key
    // would wrap to 0 and a range ending there would not finish. Keys without an item are skipped,
    // so ids may have gaps.
    for (UINT key = uIDFirst; key <= uIDLast && key != kMenuFailed; ++key) {
        CItemRef ref = FindItem(hMenu, key, byPosition);
        if (!ref)
            continue;
        CMenuItemData& item = *ref.item();
        if (key == uIDCheck) {
            item.state |= MF_CHECKED;
            item.type |= MFT_RADIOCHECK;
            found = true;
        } else {
            // Only the check goes; the bullet type set by an earlier call stays on the item.
            item.state &= ~MF_CHECKED;
        }
    }
    return found ? TRUE : FALSE;
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos) {
    CMenuData* data = MenuDataOf(hMenu);
    if (!data)
        return FALSE;
    CMenuItemData* chosen = nullptr;
    // The choice is looked up and checked before the old default is cleared, so a failed call
    // leaves the default as it was. kMenuFailed skips the lookup and ends with no default.
    if (uItem != kMenuFailed) {
        CItemRef ref = FindItem(hMenu, uItem, fByPos != 0);
        // Only an item of this menu itself can be its default.
        if (!ref || ref.menu != data)
            return FALSE;
        chosen = ref.item();
    }
    for (CMenuItemData& item : data->items)
        item.state &= ~MF_DEFAULT;
    if (chosen)
        chosen->state |= MF_DEFAULT;
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT) {
    const CMenuData* data = MenuDataOf(hMenu);
    if (!data)
        return kMenuFailed;
    for (std::size_t i = 0; i < data->items.size(); ++i) {
        const CMenuItemData& item = data->items[i];
        // The first marked item answers. A marked pop-up item can be reported by position, but by
        // command it gives kMenuFailed, as if there were no default.
        if (item.state & MF_DEFAULT)
            return fByPos ? static_cast<UINT>(i) : (item.subMenu != kNoMenu ? kMenuFailed : item.id);
    }
    return kMenuFailed;
}

// Fills the fields whatever fMask says, so callers need not set a mask before asking.
BOOL GetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, MENUITEMINFO* pInfo) {
    const CItemRef ref = FindItem(hMenu, uItem, fByPosition != 0);
    if (!ref || !pInfo)
        return FALSE;
    const CMenuItemData& item = *ref.item();
    pInfo->fType = item.type;
    pInfo->fState = item.state;
    pInfo->wID = item.id;
    pInfo->hSubMenu = item.subMenu;
    pInfo->bHasCheckBitmaps = item.hasCheckBitmaps;
    pInfo->dwItemData = item.itemData;
    pInfo->strTypeData = item.text;
    pInfo->bHasItemBitmap = false;
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU hMenu, UINT uItem, BOOL fByPosition, const MENUITEMINFO* pInfo) {
    CItemRef ref = FindItem(hMenu, uItem, fByPosition != 0);
    if (!ref || !pInfo)
        return FALSE;
    CMenuItemData& item = *ref.item();
    const UINT mask = pInfo->fMask;
    // The sub-menu comes first because it is the one part that can be refused; returning here
    // leaves the other masked fields untouched as well.
    if (mask & MIIM_SUBMENU) {
        CMenuData* sub = MenuDataOf(pInfo->hSubMenu);
        if (pInfo->hSubMenu != kNoMenu &&
            (!sub || (sub->parent != kNoMenu && sub->parent != ref.menu->handle)))
            return FALSE;
        // Setting the same sub-menu again does nothing. A replaced one is released, not destroyed,
        // unlike in ModifyMenu, so its handle stays valid without a parent. kNoMenu just detaches.
        if (pInfo->hSubMenu != item.subMenu) {
            CMenuItemData old = item;
            old.subMenu = item.subMenu;
            ReleaseSubMenu(old, false);
            item.subMenu = pInfo->hSubMenu;
            Adopt(ref.menu->handle, item);
        }
    }
    // Bits outside the two masks are dropped, so flags such as MF_POPUP from a GetMenuState result
    // do not get stored.
    if (mask & MIIM_FTYPE)
        item.type = pInfo->fType & kTypeBits;
    if (mask & MIIM_STATE)
        item.state = pInfo->fState & kStateBits;
    if (mask & MIIM_ID)
        item.id = pInfo->wID;
    if (mask & MIIM_CHECKMARKS)
        item.hasCheckBitmaps = pInfo->bHasCheckBitmaps;
    if (mask & MIIM_DATA)
        item.itemData = pInfo->dwItemData;
    if (mask & MIIM_STRING)
        item.text = pInfo->strTypeData;
    return TRUE;
}

CString EscapeMenuText(const char* lpszText) {
    CString escaped;
    // A null text is treated as empty. "R&B" becomes "R&&B", so the menu shows the '&' and does
    // not take B as the mnemonic. Escape a text once: a second pass would double the signs again.
    for (const char* p = lpszText ? lpszText : ""; *p; ++p) {
        if (*p == '&')
            escaped += '&';
        escaped += *p;
    }
    return escaped;
}

// --- CMenu ---

CMenu::~CMenu() {
    // A wrapper belongs to the menu's own data and goes away with it, so it must not destroy the
    // menu in turn.
    if (!m_bWrapper)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    CMenuData* data = MenuDataOf(hMenu);
    return data ? data->Wrapper() : nullptr;
}

BOOL CMenu::CreateMenu() {
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    return Attach(::LoadMenu(nIDResource));
}

BOOL CMenu::Attach(HMENU hMenu) {
    // An object takes a handle only while it is empty, so the menu it already owns is not lost by
    // overwriting. Dead handles and wrappers are refused too.
    if (m_hMenu != kNoMenu || !IsMenu(hMenu) || m_bWrapper)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach() {
    const HMENU hMenu = m_hMenu;
    // A wrapper has no ownership to give up, so it returns the handle and goes on naming its menu.
    if (!m_bWrapper)
        m_hMenu = kNoMenu;
    return hMenu;
}

BOOL CMenu::DestroyMenu() {
    if (m_hMenu == kNoMenu)
        return FALSE;
    const HMENU hMenu = m_hMenu;
    // The handle is copied and cleared first because destroying the menu also frees its wrapper.
    // When this object is that wrapper, its members are gone once the call returns.
    m_hMenu = kNoMenu;
    return ::DestroyMenu(hMenu);
}

// --- Menu resources ---

namespace {

// The record that the resource registry points to. It refers to the caller's rows without copying
// them, so the rows must outlive every LoadMenu of that resource.
struct CMenuTable {
    const CMenuTemplateItem* items = nullptr;
    std::size_t count = 0;
};

// Builds the rows [begin, end) at one depth into a menu; returns the row after them.
std::size_t BuildLevel(std::span<const CMenuTemplateItem> rows, std::size_t begin, int depth, HMENU menu) {
    std::size_t i = begin;
    while (i < rows.size() && rows[i].nDepth == depth) {
        const CMenuTemplateItem& row = rows[i];
        // A row is a pop-up when the next row lies one level deeper. For depths 0, 1, 1, 0 the
        // first row starts a sub-menu from rows 1 and 2, the nested call returns 3, and row 3
        // becomes a plain item of the outer menu.
        const bool popup = i + 1 < rows.size() && rows[i + 1].nDepth == depth + 1;
        if (popup) {
            const HMENU sub = CreatePopupMenu();
            i = BuildLevel(rows, i + 1, depth + 1, sub);
            // The sub-menu is filled before it is attached, and AppendMenu makes this menu its
            // parent, so destroying the bar takes it along. The row's nID is not used for a
            // pop-up.
            AppendMenu(menu, MF_POPUP | row.nFlags, sub, row.pszText);
            continue;
        }
        if (row.nID == 0 && !row.pszText)
            AppendMenu(menu, MF_SEPARATOR | row.nFlags);
        else
            AppendMenu(menu, MF_STRING | row.nFlags, row.nID, row.pszText);
        ++i;
    }
    return i;
}

} // namespace

bool RegisterMenuResource(const char* deliverable, UINT nID, std::span<const CMenuTemplateItem> items) {
    // The registry keeps bytes; a menu resource is a table record that lives as long as the program.
    static auto* s_tables = new std::deque<CMenuTable>;
    // A deque does not move its elements when it grows at the end, so the addresses registered for
    // earlier tables stay good. A vector could move them.
    s_tables->push_back(CMenuTable{items.data(), items.size()});
    return RegisterResource(deliverable, EResourceKind::Menu, nID, &s_tables->back(), sizeof(CMenuTable));
}

HMENU BuildMenuFromTemplate(std::span<const CMenuTemplateItem> items) {
    // Depths are checked before a menu is made, so a refused table leaves nothing to destroy.
    // Depths 0, 1, 2, 0 pass, since going back up may skip levels; 0, 2 fails. The first row needs
    // its own test, as depth 1 would pass the step rule.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int before = i == 0 ? 0 : items[i - 1].nDepth;
        if (items[i].nDepth < 0 || items[i].nDepth > before + 1 || (i == 0 && items[i].nDepth != 0))
            return kNoMenu;
    }
    const HMENU bar = CreateMenu();
    BuildLevel(items, 0, 0, bar);
    return bar;
}

HMENU LoadMenu(UINT nID) {
    const CResourceBytes bytes = FindResource(GetResourceDeliverable(), EResourceKind::Menu, nID);
    // The size must match a CMenuTable before the bytes are read as one. Each successful load
    // builds a new menu, which the caller has to destroy or hand to an owner.
    if (!bytes.data || bytes.size != sizeof(CMenuTable))
        return kNoMenu;
    const auto* table = static_cast<const CMenuTable*>(bytes.data);
    return BuildMenuFromTemplate(std::span<const CMenuTemplateItem>(table->items, table->count));
}
