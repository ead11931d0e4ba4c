// CToolBar: buttons from toolbar resources, the layout modes (docked row or column, floating rows),
// the idle update of the buttons and their hovering.

#include "platform/ui/tool_bar.h"

#include "platform/ui/bitmap.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dock_site.h"
#include "platform/ui/gdi_data.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/resources.h"
#include "platform/ui/tool_bar_control.h"
#include "platform/ui/window_record.h"

#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// The row length given to WrapButtons for a horizontally docked bar, far beyond any real bar's
// width, so that the buttons stay in one row.
constexpr int kOneRowLength = 32767;
// A button is this much larger than its image (the raised frame and the pressed offset).
constexpr CSize kButtonFrame(7, 7);

// The update of one button: enabling and checking change its state.
class CToolCmdUI : public CCmdUI {
public:
    CToolBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override {
        // Records that a handler has decided about enabling, whichever way it decided.
        m_bEnableChanged = TRUE;
        Change(TBSTATE_ENABLED, bOn != FALSE);
    }
    void SetCheck(int nCheck) override {
        const int index = static_cast<int>(m_nIndex);
        // Both marks are cleared before one is set, so going from 2 to 1 does not leave the button
        // checked and indeterminate at once. A value other than 1 or 2 clears both.
        const BYTE state = m_pBar->GetButtonState(index) & ~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
        const BYTE mark = nCheck == 1 ? TBSTATE_CHECKED : (nCheck == 2 ? TBSTATE_INDETERMINATE : 0);
        m_pBar->SetButtonState(index, static_cast<BYTE>(state | mark));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(const char*) override {} // buttons have no text

private:
    void Change(BYTE bit, bool on) {
        const int index = static_cast<int>(m_nIndex);
        const BYTE state = m_pBar->GetButtonState(index);
        m_pBar->SetButtonState(index, static_cast<BYTE>(on ? (state | bit) : (state & ~bit)));
    }
};

} // namespace

bool RegisterToolBarResource(const char* deliverable, UINT nID, const tagToolBarResource* pResource) {
    return pResource &&
           RegisterResource(deliverable, EResourceKind::Toolbar, nID, pResource, sizeof(*pResource));
}

const tagToolBarResource* FindToolBarResource(UINT nID) {
    const CResourceBytes bytes = FindResource(GetResourceDeliverable(), EResourceKind::Toolbar, nID);
    // The bytes are read as a tagToolBarResource, so a size other than that of the struct is
    // treated as if the resource were missing.
    if (!bytes.data || bytes.size != sizeof(tagToolBarResource))
        return nullptr;
    return static_cast<const tagToolBarResource*>(bytes.data);
}

CToolBar::CToolBar() {
    m_rcBorders = CRect(0, 0, 0, 0);
}

CToolBar::~CToolBar() {
    // The window goes while the object is still a CToolBar: once this destructor has ended,
    // virtual calls such as WindowProc would no longer reach this class.
    DestroyWindow();
}

CToolBarControl* CToolBar::Control() const {
    return CToolBarControl::Of(m_hWnd);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

// The bar's window has to exist first, because the control is built on the peer in its record.
// Until the control is there Control() has nothing to give, and the layout functions return early
// or answer with the bare frame. The widget rectangle is set at the end, as a WM_SIZE during
// creation came too early for the control.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    m_dwCtrlStyle = dwCtrlStyle;
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    if (!CreateBar(pParentWnd, dwStyle, nID, ""))
        return FALSE;
    CWindowRecord* record = RecordOf(m_hWnd);
    if (!record || !record->peer)
        return FALSE;
    auto* rows = new QWidget;
    auto* control = new CToolBarControl(*record->peer, m_hWnd, rows);
    control->SetFlat((dwCtrlStyle & TBSTYLE_FLAT) != 0);
    control->SetTooltipsShown((m_dwStyle & CBRS_TOOLTIPS) != 0);
    record->bridge = control;
    CRect client;
    GetClientRect(&client);
    control->SetWidgetRect(client);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    const tagToolBarResource* resource = FindToolBarResource(nIDResource);
    if (!resource)
        return FALSE;
    const CSize image(resource->cxImage, resource->cyImage);
    // The sizes come before the bitmap, since SetBitmap passes m_sizeImage on for dividing the
    // strip. An image of 16 x 15 makes a button of 23 x 22.
    SetSizes(image + kButtonFrame, image);
    if (!LoadBitmap(resource->nBitmapId))
        return FALSE;
    std::vector<UINT> ids(resource->buttons.begin(), resource->buttons.end());
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    CBitmap strip;
    if (!strip.LoadBitmap(nIDResource) || !SetBitmap(strip))
        return FALSE;
    // Set after SetBitmap, which resets the id to 0 because a strip given directly has no
    // resource.
    m_nBitmapId = nIDResource;
    return TRUE;
}

BOOL CToolBar::SetBitmap(const CBitmap& strip) {
    CToolBarControl* control = Control();
    const CSurface* surface = strip.GetSurface().get();
    if (!control || !surface || !control->SetImages(surface->image, QSize(m_sizeImage.cx, m_sizeImage.cy)))
        return FALSE;
    m_nBitmapId = 0;
    // Buttons that exist already are refreshed so that they show the new images.
    for (int i = 0; i < GetCount(); ++i)
        control->ApplyState(i);
    return TRUE;
}

// Replaces the whole button list, so earlier states and styles are lost. Id 0 makes a separator,
// which uses up no image: the ids 101, 0, 102 get image 0, a separator and image 1. A count of 0
// is allowed and empties the bar.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    CToolBarControl* control = Control();
    if (!control || nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    std::vector<tagToolButton> buttons(static_cast<std::size_t>(nIDCount));
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        tagToolButton& button = buttons[static_cast<std::size_t>(i)];
        button.nID = lpIDArray[i];
        if (button.nID == 0) {
            button.fsStyle = TBSTYLE_SEP;
            continue;
        }
        button.nImage = image++;
    }
    m_buttonIds.assign(lpIDArray, lpIDArray + nIDCount);
    // The new list must be in place before the layout runs, as that reads the buttons from the
    // control.
    control->Buttons() = std::move(buttons);
    RecalcOwnLayout();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    // Before the window is created this only stores the sizes, because RecalcOwnLayout returns
    // when there is no control.
    RecalcOwnLayout();
}

void CToolBar::SetHeight(int cyHeight) {
    // Used by CalcLayout as a minimum height for a horizontally docked bar; 0, or a negative
    // value, leaves the height to the buttons.
    m_nFixedHeight = std::max(cyHeight, 0);
    RecalcOwnLayout();
}

int CToolBar::GetCount() const {
    const CToolBarControl* control = Control();
    return control ? static_cast<int>(control->Buttons().size()) : 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    const CToolBarControl* control = Control();
    if (!control)
        return -1;
    const auto& buttons = control->Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Plain separators are passed over, so looking for id 0 does not end at the first gap.
        if (buttons[i].nID == nIDFind && !buttons[i].IsPlainSeparator())
            return static_cast<int>(i);
    }
    return -1;
}

// Returns a copy, so changing it does not change the bar; an invalid index or a bar without a
// control gives a default button.
tagToolButton CToolBar::GetButton(int nIndex) const {
    const CToolBarControl* control = Control();
    if (!control || !control->IsValid(nIndex))
        return tagToolButton{};
    return control->Buttons()[static_cast<std::size_t>(nIndex)];
}

UINT CToolBar::GetItemID(int nIndex) const {
    return GetButton(nIndex).nID;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!lpRect)
        return;
    // The rectangles are those of the last PlaceRows; a hidden button has an empty one.
    const bool valid = nIndex >= 0 && nIndex < static_cast<int>(m_itemRects.size());
    *lpRect = valid ? m_itemRects[static_cast<std::size_t>(nIndex)] : CRect();
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    const tagToolButton button = GetButton(nIndex);
    nID = button.nID;
    nStyle = button.fsStyle;
    iImage = button.nImage;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
    CToolBarControl* control = Control();
    if (!control || !control->IsValid(nIndex))
        return;
    tagToolButton& button = control->Buttons()[static_cast<std::size_t>(nIndex)];
    // GetButtonSize depends on the style, so a new style needs a new layout, while a new id or
    // image only needs the button refreshed.
    const bool sizeChanged = button.fsStyle != static_cast<BYTE>(nStyle);
    button.nID = nID;
    button.fsStyle = static_cast<BYTE>(nStyle);
    button.nImage = iImage;
    if (sizeChanged)
        RecalcOwnLayout();
    else
        control->ApplyState(nIndex);
}

BYTE CToolBar::GetButtonState(int nIndex) const {
    return GetButton(nIndex).fsState;
}

void CToolBar::SetButtonState(int nIndex, BYTE fsState) {
    CToolBarControl* control = Control();
    if (!control || !control->IsValid(nIndex))
        return;
    tagToolButton& button = control->Buttons()[static_cast<std::size_t>(nIndex)];
    // The caller's wrap bit is discarded and the button's own kept: if a button ends a row and the
    // caller passes just TBSTATE_ENABLED, it is stored as enabled and still wrapped. Otherwise an
    // update of a button's state could break the rows.
    const BYTE wrap = button.fsState & TBSTATE_WRAP; // the layout's mark, not the caller's
    const BYTE state = static_cast<BYTE>((fsState & ~TBSTATE_WRAP) | wrap);
    // The command update sets the same states again and again; leaving here keeps that from
    // refreshing the button each time.
    if (state == button.fsState)
        return;
    // The exclusive or picks out a change of the hidden bit, which moves the other buttons; other
    // changes affect just this button.
    const bool hiddenChanged = ((state ^ button.fsState) & TBSTATE_HIDDEN) != 0;
    button.fsState = state;
    if (hiddenChanged)
        RecalcOwnLayout();
    else
        control->ApplyState(nIndex);
}

CSize CToolBar::GetButtonSize(int nIndex) const {
    const tagToolButton button = GetButton(nIndex);
    if (!button.IsSeparator())
        return m_sizeButton;
    // A separator that ends a row is the gap between two rows.
    return button.EndsRow() ? CSize(0, kSeparatorWidth) : CSize(kSeparatorWidth, m_sizeButton.cy);
}

CSize CToolBar::FrameExtent(DWORD dwMode) const {
    // With neither dock bit the bar counts as floating, and anything but LM_VERTDOCK counts as
    // horizontal when the margins are chosen.
    const bool floating = !(dwMode & (LM_HORZDOCK | LM_VERTDOCK));
    const CRect margins = InsideMargins(floating, !(dwMode & LM_VERTDOCK));
    return CSize(margins.left + margins.right, margins.top + margins.bottom);
}

// Breaks the buttons into rows for the given mode and returns the bar's size, frame included. The
// row breaks are written as wrap marks into the buttons themselves, so a call without LM_COMMIT is
// a mere question and must put the old states back at the end.
CSize CToolBar::CalcLayout(DWORD dwMode, int nLength) {
    CToolBarControl* control = Control();
    if (!control)
        return FrameExtent(dwMode);
    std::vector<tagToolButton>& buttons = control->Buttons();
    std::vector<BYTE> shown;
    for (const tagToolButton& button : buttons)
        shown.push_back(button.fsState);
    const ToolButtonSizeFn sizeOf = [this](int nIndex) { return GetButtonSize(nIndex); };
    const CSize extent = FrameExtent(dwMode);
    CSize size;
    if (dwMode & LM_HORZDOCK) {
        // The fixed height and the stretch length are lower bounds: they can enlarge the result
        // but do not cut off buttons.
        WrapButtons(buttons, kOneRowLength, sizeOf);
        size = CalcButtonsSize(buttons, sizeOf) + extent;
        size.cy = std::max<int>(size.cy, m_nFixedHeight);
        if (dwMode & LM_STRETCH)
            size.cx = std::max<int>(size.cx, nLength);
    } else if (dwMode & LM_VERTDOCK) {
        WrapButtons(buttons, 0, sizeOf);
        size = CalcButtonsSize(buttons, sizeOf) + extent;
        if (dwMode & LM_STRETCH)
            size.cy = std::max<int>(size.cy, nLength);
    } else {
        const bool vertical = (dwMode & LM_LENGTHY) != 0;
        // With LM_MRUWIDTH the width of the last committed floating layout is used and nLength is
        // ignored, which lets RecalcOwnLayout pass 0.
        const int length = (dwMode & LM_MRUWIDTH) ? m_nMRUWidth : nLength;
        // FitButtons works on the space for buttons alone, so the frame is taken off the length
        // and added to the result: a length of 200 with a frame 10 wide leaves 190 for the
        // buttons.
        size = FitButtons(buttons, length - (vertical ? extent.cy : extent.cx), vertical, sizeOf) + extent;
        if (dwMode & LM_COMMIT)
            m_nMRUWidth = size.cx;
    }
    if (!(dwMode & LM_COMMIT)) {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i].fsState = shown[i];
    }
    return size;
}

// Derives the mode from how the bar stands now, so that RecalcOwnLayout keeps a floating bar at
// its remembered width and a docked one in its row or column.
DWORD CToolBar::CurrentLayoutMode() const {
    if (IsFloating())
        return LM_HORZ | LM_MRUWIDTH;
    return (m_dwStyle & CBRS_ORIENT_VERT) ? LM_VERTDOCK : (LM_HORZ | LM_HORZDOCK);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    DWORD mode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    if (bStretch)
        mode |= LM_STRETCH;
    // Commits in any case, so the wrap marks follow the docked layout asked for last.
    // CalcDynamicLayout sends both docked modes here, even when its caller did not pass LM_COMMIT.
    return CalcLayout(mode | LM_COMMIT, 0);
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK))
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
    return CalcLayout(dwMode, nLength);
}

void CToolBar::RecalcOwnLayout() {
    if (!Control())
        return;
    const CSize size = CalcLayout(CurrentLayoutMode() | LM_COMMIT, 0);
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    // A docked bar keeps the length its frame gave it; the frame lays it out again.
    const bool docked = !IsFloating();
    // A docked bar may grow along its side but does not shrink: a row 400 wide that needs 250
    // stays 400. Across its side, and when floating, it takes the computed size.
    const int width =
        docked && !(m_dwStyle & CBRS_ORIENT_VERT) ? std::max<int>(rect.Width(), size.cx) : size.cx;
    const int height =
        docked && (m_dwStyle & CBRS_ORIENT_VERT) ? std::max<int>(rect.Height(), size.cy) : size.cy;
    // With the size unchanged no WM_SIZE would come, so the rows are placed directly; otherwise
    // the resize brings WM_SIZE, and WindowProc calls PlaceRows.
    if (rect.Width() == width && rect.Height() == height)
        PlaceRows();
    else
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    NoteBarLayoutChanged(this);
}

// Turns the wrap marks left by the last committed layout into one rectangle per button and passes
// them to the control. It changes no button, so it can run on any WM_SIZE without a new layout.
void CToolBar::PlaceRows() {
    CToolBarControl* control = Control();
    if (!control)
        return;
    CRect client;
    GetClientRect(&client);
    control->SetWidgetRect(client);
    const CRect inside = InsideRect(client);
    const std::vector<tagToolButton>& buttons = control->Buttons();
    const int count = static_cast<int>(buttons.size());
    // One entry per button, hidden ones included, keeps the indices in step with the button list;
    // the empty rectangle of a hidden button contains no point, so HitTest cannot return it.
    m_itemRects.assign(buttons.size(), CRect());
    // Docked with a fixed height, the row stands in the middle of it.
    int y = inside.top;
    if (!IsFloating() && !(m_dwStyle & CBRS_ORIENT_VERT)) {
        const ToolButtonSizeFn sizeOf = [this](int nIndex) { return GetButtonSize(nIndex); };
        // With 40 inside and buttons 22 high, the row starts 9 lower; when the buttons are higher
        // than the space, the maximum keeps the start at the top.
        y += std::max(0, (inside.Height() - static_cast<int>(CalcButtonsSize(buttons, sizeOf).cy)) / 2);
    }
    int first = 0;
    while (first < count) {
        // A row runs to the next button that ends one, or to the last button if none does, so each
        // pass takes in at least one button and the outer loop comes to an end.
        int last = first;
        while (last < count - 1 && !buttons[static_cast<std::size_t>(last)].EndsRow())
            ++last;
        int rowHeight = 0;
        for (int i = first; i <= last; ++i) {
            const tagToolButton& button = buttons[static_cast<std::size_t>(i)];
            // A separator that ends the row is left out, because its height is the gap below the
            // row and not part of it.
            if (!button.IsHidden() && !(button.EndsRow() && button.IsSeparator()))
                rowHeight = std::max<int>(rowHeight, GetButtonSize(i).cy);
        }
        int x = inside.left;
        for (int i = first; i <= last; ++i) {
            const tagToolButton& button = buttons[static_cast<std::size_t>(i)];
            if (button.IsHidden())
                continue;
            const CSize size = GetButtonSize(i);
            // An ordinary separator is as high as its row. One that ends the row lies beneath it
            // with no width: in a row at y 0 and 22 high, its rectangle starts at 22 and is
            // kSeparatorWidth high.
            const int height = button.IsSeparator() ? (button.EndsRow() ? size.cy : rowHeight) : size.cy;
            const int top = button.EndsRow() && button.IsSeparator() ? y + rowHeight : y;
            m_itemRects[static_cast<std::size_t>(i)] = CRect(x, top, x + size.cx, top + height);
            x += size.cx;
        }
        const tagToolButton& end = buttons[static_cast<std::size_t>(last)];
        // The next row starts below this one, and below the gap too if a separator ended the row.
        y += rowHeight + (end.EndsRow() && end.IsSeparator() ? GetButtonSize(last).cy : 0);
        first = last + 1;
    }
    control->ShowRows(m_itemRects);
    Invalidate();
}

int CToolBar::HitTest(CPoint point) const {
    for (std::size_t i = 0; i < m_itemRects.size(); ++i) {
        if (m_itemRects[i].PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

bool CToolBar::IsDragPoint(CPoint point) const {
    if (IsFloating()) {
        const int hit = HitTest(point);
        // A floating bar is dragged by its gaps and separators, while a press on a button is left
        // to the button.
        return hit < 0 || GetButton(hit).IsSeparator();
    }
    return CControlBar::IsDragPoint(point);
}

void CToolBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) {
    if (CToolBarControl* control = Control())
        control->SetTooltipsShown((dwNewStyle & CBRS_TOOLTIPS) != 0);
    // Just these bits affect the margins or the direction of the rows; a change of the tooltip bit
    // alone needs no layout.
    constexpr DWORD kLayoutBits = CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_GRIPPER | CBRS_FLOATING;
    if ((dwOldStyle ^ dwNewStyle) & kLayoutBits)
        RecalcOwnLayout();
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    CToolCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    // The handle is kept in a local because a handler may destroy the bar, after which no member
    // can be read to find that out.
    const HWND self = m_hWnd;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        // A copy, since a handler may replace the button list while its button is being updated.
        const tagToolButton button = GetButton(static_cast<int>(state.m_nIndex));
        if (button.IsSeparator() || button.IsHidden())
            continue;
        state.m_nID = button.nID;
        state.DoUpdate(pTarget, bDisableIfNoHandler);
        if (!RecordOf(self))
            return; // a handler destroyed the bar
        // The count is read again because a handler may have added or removed buttons.
        state.m_nIndexMax = static_cast<UINT>(GetCount());
    }
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        PlaceRows();
        return CControlBar::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
        // Between the buttons, or over a disabled one (whose moves come to the bar).
        if (CToolBarControl* control = Control()) {
            control->SetHovered(HitTest(CPoint(lParam)));
            // A request for WM_MOUSELEAVE is used up when that message comes, so it is made again
            // on each move; without it the last button would stay highlighted after the mouse has
            // gone.
            TrackMouseLeave();
        }
        return CControlBar::WindowProc(message, wParam, lParam);
    case WM_MOUSELEAVE:
        if (CToolBarControl* control = Control())
            control->SetHovered(-1);
        return 0;
    default:
        return CControlBar::WindowProc(message, wParam, lParam);
    }
}
