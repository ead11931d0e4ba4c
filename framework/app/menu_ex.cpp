// Owner-drawn menus: the switches, the images beside commands, making pop-ups owner-drawn, measuring.
// Drawing is in menu_ex_draw.cpp.

#include "framework/app/menu_ex.h"

#include "framework/app/menu_ex_parts.h"
#include "framework/graphics/font_ex.h"
#include "platform/ui/dc.h"
#include "platform/ui/sys_colors.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kSeparatorHeight = 5;

// State shared by all menus. commandImages holds indices into images, so images may only be
// appended, or both cleared together as RemoveImages does; removing a single image would shift the
// indices behind it.
struct CMenuGlobals {
    bool extendedMenus = true;
    bool menuSymbols = true;
    bool mouseSelect = false;
    std::vector<std::unique_ptr<CBitmap>> images;
    std::map<UINT, int> commandImages;
};

CMenuGlobals& Globals() {
    static CMenuGlobals s_globals;
    return s_globals;
}

int Channel(COLORREF colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

// Applies fn to the red, green and blue bytes of the 3-D face colour, which lie at bits 0, 8 and
// 16. The colour is read on each call, so a changed system colour shows at the next drawing.
COLORREF PerChannel(int (*fn)(int)) {
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    return RGB(fn(Channel(face, 0)), fn(Channel(face, 8)), fn(Channel(face, 16)));
}

} // namespace

bool CMenuEx::IsExtendedMenus() {
    return Globals().extendedMenus;
}

void CMenuEx::SetExtendedMenus(bool bOn) {
    Globals().extendedMenus = bOn;
}

bool CMenuEx::IsMenuSymbols() {
    return Globals().menuSymbols;
}

void CMenuEx::SetMenuSymbols(bool bOn) {
    Globals().menuSymbols = bOn;
}

bool IsMenuMouseSelect() {
    return Globals().mouseSelect;
}

// Returns null for an index out of range, so the -1 of FindImage can be passed straight in. The
// bitmap stays owned by the list and is gone after RemoveImages.
const CBitmap* GetMenuImage(int nIndex) {
    const auto& images = Globals().images;
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= images.size())
        return nullptr;
    return images[static_cast<std::size_t>(nIndex)].get();
}

CFont& GetMenuFont(bool bBold) {
    // The system menu font of the classic desktop; the platform reports none, so ours is fixed.
    static CFontEx s_regular("MS Sans Serif", 8, false, false, false, 0);
    static CFontEx s_bold("MS Sans Serif", 8, true, false, false, 0);
    return bBold ? s_bold : s_regular;
}

// A face channel of 192 gives 192 + 63 / 4 = 207, as the division drops the remainder.
COLORREF CMenuEx::LightColor() {
    return PerChannel([](int c) { return c + (255 - c) / 4; });
}

COLORREF CMenuEx::DarkColor() {
    // A channel of 192 gives 177; a channel of 20 would give 20 - 58, which is held at 0.
    return PerChannel([](int c) { return std::max(0, c - (255 - c) / 4); });
}

// A channel of 192 gives 255 - 15 = 240.
COLORREF CMenuEx::PaleColor() {
    return PerChannel([](int c) { return 255 - (255 - c) / 4; });
}

int CMenuEx::IconColumnWidth() {
    return IsMenuSymbols() ? 23 : 19;
}

int CMenuEx::SeparatorStart() {
    return IsMenuSymbols() ? 27 : 23;
}

int CMenuEx::LabelStart() {
    return IsMenuSymbols() ? 29 : 25;
}

// Copies each cell into a 32-bit bitmap of its own, so the strip is not needed afterwards. It
// stops at the shorter of cells and ids: a strip 50 pixels wide with 16-pixel cells has 3 cells,
// and the last 2 pixels are ignored.
bool CMenuEx::AddImages(CBitmap& strip, int nImageWidth, std::span<const UINT> ids) {
    const CSize size = strip.GetSize();
    if (nImageWidth <= 0 || size.cx < nImageWidth || size.cy <= 0)
        return false;
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap* oldSource = source.SelectObject(&strip);
    const int cells = size.cx / nImageWidth;
    auto& globals = Globals();
    for (int i = 0; i < cells && static_cast<std::size_t>(i) < ids.size(); ++i) {
        auto image = std::make_unique<CBitmap>();
        CDC target;
        target.CreateCompatibleDC(nullptr);
        // A cell whose bitmap cannot be made is left out of the list, and its command keeps
        // whatever image it had before.
        if (!image->CreateBitmap(nImageWidth, size.cy, 1, 32, nullptr))
            continue;
        CBitmap* oldTarget = target.SelectObject(image.get());
        target.BitBlt(0, 0, nImageWidth, size.cy, &source, i * nImageWidth, 0, SRCCOPY);
        target.SelectObject(oldTarget);
        globals.images.push_back(std::move(image));
        // The image has just been appended, so its index is the size less one. A cell with id 0 is
        // stored too, but no command leads to it. An id added again points to the newer image.
        if (ids[static_cast<std::size_t>(i)] != 0)
            globals.commandImages[ids[static_cast<std::size_t>(i)]] =
                static_cast<int>(globals.images.size()) - 1;
    }
    source.SelectObject(oldSource);
    return true;
}

bool CMenuEx::AddBitmapImages(UINT nBitmapId, int nImageWidth, std::span<const UINT> ids) {
    CBitmap strip;
    if (!strip.LoadBitmap(nBitmapId))
        return false;
    return AddImages(strip, nImageWidth, ids);
}

// The strip has no cells for separators, so zeros are dropped to line ids up with cells: {100, 0,
// 101} becomes {100, 101}, and cell 1 belongs to 101.
bool CMenuEx::AddToolBarImages(UINT nBitmapId, std::span<const UINT> buttonIds) {
    std::vector<UINT> cells;
    for (UINT id : buttonIds) {
        if (id != 0)
            cells.push_back(id);
    }
    constexpr int kButtonImageWidth = 16;
    return AddBitmapImages(nBitmapId, kButtonImageWidth, cells);
}

int CMenuEx::FindImage(UINT nID) {
    const auto& map = Globals().commandImages;
    const auto it = map.find(nID);
    return it == map.end() ? -1 : it->second;
}

void CMenuEx::RemoveImages() {
    Globals().images.clear();
    Globals().commandImages.clear();
}

void CMenuEx::OnInitMenuPopup(CMenu* pPopup) {
    MakeOwnerDraw(pPopup);
}

// Remembers whether the last selection came from the mouse; OnDrawItem uses it to leave a disabled
// item without a highlight under the mouse.
void CMenuEx::OnMenuSelect(UINT nFlags) {
    Globals().mouseSelect = (nFlags & MF_MOUSESELECT) != 0;
}

// Runs whenever a pop-up opens, so it takes in changes of the switch and of the item positions
// since the last time. Sub-menus are handled by recursion.
void CMenuEx::MakeOwnerDraw(CMenu* pPopup) {
    if (!pPopup)
        return;
    const int count = pPopup->GetMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
        MENUITEMINFO info;
        if (!pPopup->GetMenuItemInfo(static_cast<UINT>(pos), &info, TRUE))
            continue;
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_BITMAP;
        // With extended menus off the flag is taken away again, so items that were owner-drawn
        // before go back to plain ones.
        info.fType = IsExtendedMenus() ? (info.fType | MF_OWNERDRAW) : (info.fType & ~MF_OWNERDRAW);
        // OnMeasureItem and OnDrawItem find the item's state and text by this position, so it must
        // match the item's place in its own menu.
        info.dwItemData = static_cast<UINT_PTR>(pos);
        info.bHasItemBitmap = false;
        pPopup->SetMenuItemInfo(static_cast<UINT>(pos), &info, TRUE);
        if (CMenu* sub = pPopup->GetSubMenu(pos))
            MakeOwnerDraw(sub);
    }
}

// Splits at the first tab: "Open\tCtrl+O" gives "Open" and "Ctrl+O". A tab at the end still
// returns true, with an empty accelerator.
bool CMenuEx::SplitMenuText(const CString& text, CString& rLabel, CString& rAccelerator) {
    const int tab = text.Find('\t');
    if (tab < 0) {
        rLabel = text;
        rAccelerator.Empty();
        return false;
    }
    rLabel = text.Left(tab);
    rAccelerator = text.Mid(tab + 1);
    return true;
}

bool CMenuEx::OnMeasureItem(MEASUREITEMSTRUCT* pMeasure) {
    if (!pMeasure || pMeasure->CtlType != ODT_MENU)
        return false;
    // The item's own menu, which the record names (its position is the item data).
    const HMENU hMenu = pMeasure->hMenu;
    const UINT pos = static_cast<UINT>(pMeasure->itemData);
    const UINT state = GetMenuState(hMenu, pos, MF_BYPOSITION);
    // The message was for a menu, so it counts as handled, but the sizes in the record stay
    // untouched. The same holds for an item without text.
    if (state == kMenuFailed)
        return true;
    if (state & MF_SEPARATOR) {
        pMeasure->itemHeight = kSeparatorHeight;
        return true;
    }
    CString text;
    GetMenuString(hMenu, pos, text, MF_BYPOSITION);
    if (text.IsEmpty())
        return true;
    CString label;
    CString accelerator;
    const bool hasAccelerator = SplitMenuText(text, label, accelerator);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The label is measured in bold because it turns bold when highlighted; the regular width
    // could be too small for it.
    CFont* old = dc.SelectObject(&GetMenuFont(true));
    CRect labelRect(0, 0, 0, 0);
    dc.DrawText(label, &labelRect, DT_SINGLELINE | DT_CALCRECT);
    dc.SelectObject(&GetMenuFont(false));
    CRect acceleratorRect(0, 0, 0, 0);
    if (!accelerator.IsEmpty())
        dc.DrawText(accelerator, &acceleratorRect, DT_SINGLELINE | DT_CALCRECT);
    dc.SelectObject(old);
    // For a label of 60 pixels and an accelerator of 40 this gives 143; menu symbols make it 147,
    // and a tab in the text 153. The height is the taller of the two texts plus 10.
    int width = labelRect.Width() + acceleratorRect.Width() + 43;
    if (IsMenuSymbols())
        width += 4;
    if (hasAccelerator)
        width += 6;
    pMeasure->itemWidth = static_cast<UINT>(width);
    pMeasure->itemHeight = static_cast<UINT>(std::max(labelRect.Height(), acceleratorRect.Height()) + 10);
    return true;
}
