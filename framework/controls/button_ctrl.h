#pragma once
// CButtonCtrl: a container window that holds exactly one button grid, itself (the drum pads and the
// single buttons that sit directly on a page). Its size comes from the grid's picture.

#include "framework/controls/virtual_buttons.h"
#include "framework/controls/virtual_container.h"

class CButtonCtrl : public CVirtualContainer, public CVirtualButtons {
    DECLARE_DYNCREATE(CButtonCtrl)
public:
    CButtonCtrl() = default;
    ~CButtonCtrl() override;

    // A push grid at (x, y) of the parent; bitmap ids as for CVirtualButtons::Create.
    bool Create(CWnd* pParent, UINT nId, int x, int y, int nColumns, int nRows, int nNormalId, int nPressedId,
                int nCheckedId);
    bool CreateToggle(CWnd* pParent, UINT nId, int x, int y, int nColumns, int nRows, int nNormalId,
                      int nPressedId, int nCheckedId);

    // Makes the grid, with the container's window id as its id, and sizes the window to it; 0 when the
    // grid cannot be made or the window has no parent.
    int Initialize() override;

private:
    bool CreateGrid(int nType, CWnd* pParent, UINT nId, int x, int y, int nColumns, int nRows, int nNormalId,
                    int nPressedId, int nCheckedId);

    int m_nGridType = -1;
    int m_nGridColumns = 0;
    int m_nGridRows = 0;
    int m_nNormalId = 0;
    int m_nPressedId = 0;
    int m_nCheckedId = 0;
};
