#pragma once
// CVirtualButtons: a grid of push, toggle or radio buttons drawn from one picture of the whole grid in
// each state (normal, and optionally pressed and checked). Presses post UWM_BUTTON_DOWN; a release
// inside the pressed cell posts UWM_BUTTON_CLICK.

#include "framework/controls/virtual_ctrl.h"
#include "framework/graphics/shared_bitmap.h"
#include "platform/base/cstring.h"

#include <vector>

constexpr std::uint32_t kCellPressed = kCtrlClassBit1;
constexpr std::uint32_t kCellChecked = kCtrlClassBit2;

enum EButtonType { kButtonPush = 0, kButtonToggle = 1, kButtonRadio = 2 };

class CVirtualButtons : public CVirtualCtrl {
public:
    struct CCell {
        std::uint32_t dwFlags = kCtrlFlagWord;
        CString strText;
    };

    // nColumns and nRows -1 take the defaults. nNormalId -1 takes g_nDefButtonNormal; nPressedId and
    // nCheckedId -1 take their defaults and 0 means none. False for a type outside 0..2, a grid without
    // cells, a bitmap that cannot be shared, or a normal picture too small for one pixel per cell.
    bool Create(CVirtualContainer* pContainer, int nId, int x, int y, int nType, int nColumns, int nRows,
                int nNormalId, int nPressedId, int nCheckedId);
    bool CreatePush(CVirtualContainer* pContainer, int nId, int x, int y, int nColumns, int nRows,
                    int nNormalId, int nPressedId, int nCheckedId) {
        return Create(pContainer, nId, x, y, kButtonPush, nColumns, nRows, nNormalId, nPressedId, nCheckedId);
    }
    bool CreateToggle(CVirtualContainer* pContainer, int nId, int x, int y, int nColumns, int nRows,
                      int nNormalId, int nPressedId, int nCheckedId) {
        return Create(pContainer, nId, x, y, kButtonToggle, nColumns, nRows, nNormalId, nPressedId,
                      nCheckedId);
    }

    // Callers pass a cell inside the grid; others are ignored.
    void SetCellChecked(int nColumn, int nRow, bool bChecked);
    void SetCellPressed(int nColumn, int nRow, bool bPressed);
    bool IsCellChecked(int nColumn, int nRow) const;
    bool IsCellPressed(int nColumn, int nRow) const;
    void SetCellText(int nColumn, int nRow, const CString& text);
    // Flips the checked bit, redraws and returns the new state (1 checked, 0 not).
    int ToggleCell(int nColumn, int nRow);
    // The first checked cell row by row; -1, -1 and false when none is checked.
    bool FindChecked(int& nColumn, int& nRow) const;
    // Clears every checked bit without redrawing.
    void UncheckAll();
    // False outside the client rectangle.
    bool CellFromPoint(int x, int y, int& nColumn, int& nRow) const;

    int GetType() const { return m_nType; }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }

    bool Destroy() override;
    void Enable(bool bEnable) override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(unsigned nFlags, int x, int y) override;
    void OnLButtonUp(unsigned nFlags, int x, int y) override;
    void OnMouseMove(unsigned nFlags, int x, int y) override;

protected:
    CCell* Cell(int nColumn, int nRow);
    const CCell* Cell(int nColumn, int nRow) const;
    // The picture a cell shows in its state.
    const CSharedBitmap& PictureOf(const CCell& cell) const;

    int m_nType = kButtonPush;
    int m_nColumns = 1;
    int m_nRows = 1;
    CSharedBitmap m_normal;
    CSharedBitmap m_pressed;
    CSharedBitmap m_checked;
    std::vector<CCell> m_cells;
    int m_nPressedColumn = -1;
    int m_nPressedRow = -1;
    bool m_bWasPressed = false;
};
