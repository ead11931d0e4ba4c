/*
 * Builds a window that is its own button grid, in two stages. Create and CreateToggle differ only
 * in the grid type; both store the grid's description and open the window. Initialize later makes
 * the grid from those stored fields and fits the window to it, so it depends on CreateGrid having
 * run.
 */
#include "framework/controls/button_ctrl.h"

IMPLEMENT_DYNCREATE(CButtonCtrl, CVirtualContainer)

CButtonCtrl::~CButtonCtrl() {
    // The window goes first, while both halves are whole: its destruction takes the grid out of the list.
    if (GetSafeHwnd() != kNoWindow) {
        DestroyWindow();
    }
}

bool CButtonCtrl::Create(CWnd* pParent, UINT nId, int x, int y, int nColumns, int nRows, int nNormalId,
                         int nPressedId, int nCheckedId) {
    return CreateGrid(kButtonPush, pParent, nId, x, y, nColumns, nRows, nNormalId, nPressedId, nCheckedId);
}

bool CButtonCtrl::CreateToggle(CWnd* pParent, UINT nId, int x, int y, int nColumns, int nRows, int nNormalId,
                               int nPressedId, int nCheckedId) {
    return CreateGrid(kButtonToggle, pParent, nId, x, y, nColumns, nRows, nNormalId, nPressedId, nCheckedId);
}

bool CButtonCtrl::CreateGrid(int nType, CWnd* pParent, UINT nId, int x, int y, int nColumns, int nRows,
                             int nNormalId, int nPressedId, int nCheckedId) {
    // Stored before the window is created, so the description is complete however early Initialize
    // runs.
    m_nGridType = nType;
    m_nGridColumns = nColumns;
    m_nGridRows = nRows;
    m_nNormalId = nNormalId;
    m_nPressedId = nPressedId;
    m_nCheckedId = nCheckedId;
    m_bCreated = true;
    // The rectangle has no width or height; only the position counts until Initialize sets the
    // size.
    if (!CStatic::Create("", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP | SS_NOTIFY,
                         CRect(x, y, x, y), pParent, nId)) {
        m_bCreated = false;
        return false;
    }
    return true;
}

int CButtonCtrl::Initialize() {
    if (!CVirtualContainer::Initialize()) {
        return 0;
    }
    CWnd* pParent = GetParent();
    // The parent is tested first, so without one no grid is made.
    if (pParent == nullptr ||
        !CVirtualButtons::Create(this, GetDlgCtrlID(), 0, 0, m_nGridType, m_nGridColumns, m_nGridRows,
                                 m_nNormalId, m_nPressedId, m_nCheckedId)) {
        return 0;
    }
    CRect rect;
    GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client coordinates. After the conversion the top left corner stays put and only the size
    // changes.
    pParent->ScreenToClient(&rect);
    const CRect& grid = CVirtualButtons::GetRect();
    MoveWindow(rect.left, rect.top, grid.Width(), grid.Height(), TRUE);
    return 1;
}
