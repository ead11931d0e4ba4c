#pragma once
// CToolBar: a bar of command buttons, on QToolBar. The buttons come from a toolbar resource (a bitmap
// strip of equal cells and the command ids in order, 0 for a separator; image i belongs to the i-th
// button that is no separator) or from SetButtons and LoadBitmap. Light grey 0xC0C0C0 in the strip is
// transparent; a button whose command is disabled shows its image embossed in grey.
//
// A click posts WM_COMMAND with the button's command to the owner (the frame). With CBRS_TOOLTIPS a
// button shows its command's tooltip (the part of its string resource after the line break); with
// CBRS_FLYBY the owner's status bar shows the command's prompt while the mouse is on the button, and
// the idle text when it leaves. At idle every button is enabled and checked through the owner's command
// route; a button whose command nobody handles is disabled.
//
// Layout: each button has its own size (GetButtonSize). Docked along a top or bottom edge the buttons
// make one row (SetHeight gives that row a fixed height, the buttons centred in it); docked along a
// side, one column; floating, the rows of the width the user gave (tool_bar_layout.h). Each row is a
// QToolBar; a separator that ends a row lies between the rows as a gap.

#include "platform/ui/bitmap.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/tool_bar_layout.h"

#include <span>
#include <vector>

// Toolbar control styles (CreateEx).
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// A toolbar resource: the strip and the buttons (0 for a separator).
struct tagToolBarResource {
    UINT nBitmapId = 0;
    int cxImage = 16;
    int cyImage = 15;
    std::span<const int> buttons;
};
// Registers a resource that lives as long as the program; false for none.
bool RegisterToolBarResource(const char* deliverable, UINT nID, const tagToolBarResource* pResource);
// The toolbar resource of the current deliverable; null for none.
const tagToolBarResource* FindToolBarResource(UINT nID);

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = kToolBarId);
    // dwCtrlStyle: TBSTYLE_FLAT, TBSTYLE_TRANSPARENT; rcBorders: the margins around the buttons.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = kToolBarId);

    // The resource's strip, image size and buttons; FALSE when there is no such resource or strip.
    BOOL LoadToolBar(UINT nIDResource);
    // The strip of button images (bitmap resource of the current deliverable), cut into cells of the
    // image size.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL SetBitmap(const CBitmap& strip);
    // Buttons in order, 0 for a separator; images are given in order to the buttons.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    // The size of the buttons and of their images; a button is 7 pixels wider and higher than its
    // image unless given otherwise.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    CSize GetButtonSizeCommon() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }
    // The height of the bar while docked along a top or bottom edge (0: as high as its buttons).
    void SetHeight(int cyHeight);
    int GetFixedHeight() const { return m_nFixedHeight; }

    // --- Buttons ---
    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // The button's place in the bar's client coordinates (empty for a hidden button).
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    tagToolButton GetButton(int nIndex) const;
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    BYTE GetButtonState(int nIndex) const;
    void SetButtonState(int nIndex, BYTE fsState);
    // The image list the menus take their icons from: the strip and the buttons' commands.
    UINT GetBitmapId() const { return m_nBitmapId; }
    std::span<const UINT> GetButtonIds() const { return m_buttonIds; }

    // --- Layout ---
    // The size of the button at nIndex: buttons the common size; separators their gap, and a
    // separator that ends a row no width and its gap as height.
    virtual CSize GetButtonSize(int nIndex) const;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // The width the floating bar had last.
    int GetMRUWidth() const { return m_nMRUWidth; }

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static constexpr int kSeparatorWidth = 8;

protected:
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;
    // A floating bar is dragged by its free space, not by its buttons.
    bool IsDragPoint(CPoint point) const override;

private:
    class CToolBarControl* Control() const;
    CSize CalcLayout(DWORD dwMode, int nLength);
    // The layout request of the bar's present place (docked along an edge, floating).
    DWORD CurrentLayoutMode() const;
    // Lays the buttons out for the present place and gives the window that size.
    void RecalcOwnLayout();
    // Puts the rows where the wrap marks say, inside the bar's current client area.
    void PlaceRows();
    // The room the borders, margins and grip take, across and down, for a layout request.
    CSize FrameExtent(DWORD dwMode) const;
    // The button under a client point, -1 for none.
    int HitTest(CPoint point) const;

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    int m_nFixedHeight = 0;
    int m_nMRUWidth = 32767;
    UINT m_nBitmapId = 0;
    DWORD m_dwCtrlStyle = 0;
    std::vector<UINT> m_buttonIds;
    std::vector<CRect> m_itemRects;
};
