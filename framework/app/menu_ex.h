#pragma once
// CMenuEx: the framework draws the pop-up menus of its frames and dialogs itself. Every item gets an
// icon column on the left with the command's toolbar or bitmap image, a bold label for the default
// and the highlighted item, the accelerator text right-aligned and flat light colours derived from the
// 3-D face colour; check marks, radio bullets, sub-menu arrows and the window commands are drawn as
// shapes. Two switches: extended menus (owner drawing at all) and menu symbols (the icon column).
//
// The frame and dialog bases route their menu messages here: OnInitMenuPopup when a pop-up opens,
// OnMenuSelect, OnMeasureItem and OnDrawItem (menu items only; they answer false for other items).
// Everything here belongs to the user-interface thread.

#include "platform/base/cstring.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/menu.h"
#include "platform/ui/owner_draw.h"

#include <span>

class CDC;

class CMenuEx {
public:
    // "Frame"/"ExtendedMenus" and "Frame"/"MenuSymbols", both on by default (the frame state reads
    // and writes them).
    static bool IsExtendedMenus();
    static void SetExtendedMenus(bool bOn);
    static bool IsMenuSymbols();
    static void SetMenuSymbols(bool bOn);

    // Images: cells of nImageWidth pixels cut from a strip (light grey 0xC0C0C0 transparent); cell i
    // shows beside command pIds[i] (id 0: the cell is skipped). False when the strip cannot be had.
    static bool AddImages(CBitmap& strip, int nImageWidth, std::span<const UINT> ids);
    static bool AddBitmapImages(UINT nBitmapId, int nImageWidth, std::span<const UINT> ids);
    // A toolbar strip of 16-pixel buttons: button i's command (0 for a separator, which has no cell).
    static bool AddToolBarImages(UINT nBitmapId, std::span<const UINT> buttonIds);
    // The image index of a command, -1 for none.
    static int FindImage(UINT nID);
    // Forgets every image (the program adds them again when its frame is made).
    static void RemoveImages();

    // Menu messages.
    static void OnInitMenuPopup(CMenu* pPopup);
    static void OnMenuSelect(UINT nFlags);
    static bool OnMeasureItem(MEASUREITEMSTRUCT* pMeasure);
    static bool OnDrawItem(DRAWITEMSTRUCT* pDraw);

    // Every item of the pop-up and its sub-menus owner-drawn (extended menus on) or plain (off), with
    // its position as item data.
    static void MakeOwnerDraw(CMenu* pPopup);
    // True when the text holds a tab: the label before it and the accelerator after it.
    static bool SplitMenuText(const CString& text, CString& rLabel, CString& rAccelerator);

    // The colours, from the 3-D face colour c per channel with d = (255 - c) / 4.
    static COLORREF LightColor(); // c + d: icon column, separator line
    static COLORREF DarkColor();  // c - d, not below 0: frame of the highlight, disabled text
    static COLORREF PaleColor();  // 255 - d: the text area

    // The geometry, from the item's left edge (4 pixels less without menu symbols).
    static int IconColumnWidth();
    static int SeparatorStart();
    static int LabelStart();
    static constexpr int kAcceleratorInset = 18;
};
