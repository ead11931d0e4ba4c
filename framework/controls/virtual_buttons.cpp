/*
 * Runs a grid of button cells drawn from up to three pictures and reports presses and clicks to
 * its container. Create must succeed first: it fixes the grid and takes the control's size from
 * the normal picture. Each cell keeps its flags and text in m_cells, and OnDraw picks the picture
 * from those flags. A press is remembered by its cell position from OnLButtonDown to OnLButtonUp,
 * where the button type decides what changes and what the container hears.
 */
#include "framework/controls/virtual_buttons.h"

#include "framework/controls/control_defaults.h"
#include "framework/controls/virtual_container.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"

namespace {

bool LoadOptional(CSharedBitmap& bitmap, int nId, int nDefault) {
    nId = DefaultIfMinusOne(nId, nDefault);
    // An id of 0 at this point means no such picture and is no failure; PictureOf then uses
    // another one.
    return nId == 0 || bitmap.Load(nId);
}

} // namespace

bool CVirtualButtons::Create(CVirtualContainer* pContainer, int nId, int x, int y, int nType, int nColumns,
                             int nRows, int nNormalId, int nPressedId, int nCheckedId) {
    if (nType < kButtonPush || nType > kButtonRadio) {
        return false;
    }
    nColumns = DefaultIfMinusOne(nColumns, g_nDefButtonColumns);
    nRows = DefaultIfMinusOne(nRows, g_nDefButtonRows);
    if (nColumns <= 0 || nRows <= 0) {
        return false;
    }
    m_nType = nType;
    m_nColumns = nColumns;
    m_nRows = nRows;
    m_cells.assign(static_cast<std::size_t>(nColumns) * static_cast<std::size_t>(nRows), CCell{});
    // The normal picture is required and must offer at least one pixel per cell in each direction,
    // or a cell's drawn size would round down to 0. Its size is read only after a successful load.
    if (!m_normal.Load(DefaultIfMinusOne(nNormalId, g_nDefButtonNormal)) || m_normal.GetWidth() < nColumns ||
        m_normal.GetHeight() < nRows || !LoadOptional(m_pressed, nPressedId, g_nDefButtonPressed) ||
        !LoadOptional(m_checked, nCheckedId, g_nDefButtonChecked)) {
        Destroy();
        return false;
    }
    const CRect rect(x, y, x + m_normal.GetWidth(), y + m_normal.GetHeight());
    if (!CVirtualCtrl::Create(pContainer, nId, rect)) {
        Destroy();
        return false;
    }
    if (!OnSize(rect)) {
        Destroy();
        return false;
    }
    return true;
}

bool CVirtualButtons::Destroy() {
    m_normal.Release();
    m_pressed.Release();
    m_checked.Release();
    m_cells.clear();
    m_nPressedColumn = -1;
    m_nPressedRow = -1;
    return CVirtualCtrl::Destroy();
}

CVirtualButtons::CCell* CVirtualButtons::Cell(int nColumn, int nRow) {
    // The test for an empty vector matters after Destroy, which clears the cells but leaves the
    // grid counts.
    if (nColumn < 0 || nColumn >= m_nColumns || nRow < 0 || nRow >= m_nRows || m_cells.empty()) {
        return nullptr;
    }
    // Row by row: with 3 columns, column 1 of row 2 is index 7.
    return &m_cells[static_cast<std::size_t>(nRow) * m_nColumns + nColumn];
}

const CVirtualButtons::CCell* CVirtualButtons::Cell(int nColumn, int nRow) const {
    return const_cast<CVirtualButtons*>(this)->Cell(nColumn, nRow);
}

void CVirtualButtons::SetCellChecked(int nColumn, int nRow, bool bChecked) {
    if (CCell* pCell = Cell(nColumn, nRow)) {
        pCell->dwFlags = bChecked ? (pCell->dwFlags | kCellChecked) : (pCell->dwFlags & ~kCellChecked);
        Redraw();
    }
}

void CVirtualButtons::SetCellPressed(int nColumn, int nRow, bool bPressed) {
    if (CCell* pCell = Cell(nColumn, nRow)) {
        pCell->dwFlags = bPressed ? (pCell->dwFlags | kCellPressed) : (pCell->dwFlags & ~kCellPressed);
        Redraw();
    }
}

bool CVirtualButtons::IsCellChecked(int nColumn, int nRow) const {
    const CCell* pCell = Cell(nColumn, nRow);
    return pCell != nullptr && (pCell->dwFlags & kCellChecked) != 0;
}

bool CVirtualButtons::IsCellPressed(int nColumn, int nRow) const {
    const CCell* pCell = Cell(nColumn, nRow);
    return pCell != nullptr && (pCell->dwFlags & kCellPressed) != 0;
}

void CVirtualButtons::SetCellText(int nColumn, int nRow, const CString& text) {
    if (CCell* pCell = Cell(nColumn, nRow)) {
        // Unlike the flag setters this does not redraw; the text shows at the next drawing.
        pCell->strText = text;
    }
}

int CVirtualButtons::ToggleCell(int nColumn, int nRow) {
    const bool bChecked = !IsCellChecked(nColumn, nRow);
    SetCellChecked(nColumn, nRow, bChecked);
    return bChecked ? 1 : 0;
}

bool CVirtualButtons::FindChecked(int& nColumn, int& nRow) const {
    for (int row = 0; row < m_nRows; ++row) {
        for (int column = 0; column < m_nColumns; ++column) {
            if (IsCellChecked(column, row)) {
                nColumn = column;
                nRow = row;
                return true;
            }
        }
    }
    nColumn = -1;
    nRow = -1;
    return false;
}

void CVirtualButtons::UncheckAll() {
    for (CCell& cell : m_cells) {
        // No redraw here: OnLButtonUp relies on the SetCellChecked that follows to redraw once for
        // both changes.
        cell.dwFlags &= ~kCellChecked;
    }
}

bool CVirtualButtons::CellFromPoint(int x, int y, int& nColumn, int& nRow) const {
    const CRect& client = GetClientRect();
    // An empty client area contains no point, so this also keeps the divisions below from dividing
    // by zero.
    if (!client.PtInRect(CPoint(x, y))) {
        return false;
    }
    // Multiplying before dividing avoids a rounded cell width: 100 pixels and 3 columns put x = 33
    // in column 0, 34 in column 1 and 99 in column 2.
    nColumn = x * m_nColumns / client.Width();
    nRow = y * m_nRows / client.Height();
    return true;
}

void CVirtualButtons::Enable(bool bEnable) {
    for (CCell& cell : m_cells) {
        cell.dwFlags = bEnable ? (cell.dwFlags & ~kCtrlDisabled) : (cell.dwFlags | kCtrlDisabled);
    }
    CVirtualCtrl::Enable(bEnable);
}

const CSharedBitmap& CVirtualButtons::PictureOf(const CCell& cell) const {
    // Pressed wins over checked, and each state borrows the other's picture before falling back to
    // the normal one, so one extra picture is enough to set both states apart from normal.
    if ((cell.dwFlags & kCellPressed) != 0) {
        return m_pressed.IsAttached() ? m_pressed : (m_checked.IsAttached() ? m_checked : m_normal);
    }
    if ((cell.dwFlags & kCellChecked) != 0) {
        return m_checked.IsAttached() ? m_checked : (m_pressed.IsAttached() ? m_pressed : m_normal);
    }
    return m_normal;
}

void CVirtualButtons::OnDraw(CDC* pDC) {
    const int nCellWidth = m_normal.GetWidth() / m_nColumns;
    const int nCellHeight = m_normal.GetHeight() / m_nRows;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetTextColor());
    CFont* pOldFont = GetFont() != nullptr ? pDC->SelectObject(GetFont()) : nullptr;
    for (int row = 0; row < m_nRows; ++row) {
        for (int column = 0; column < m_nColumns; ++column) {
            const CCell& cell = *Cell(column, row);
            CRect rect(column * nCellWidth, row * nCellHeight, (column + 1) * nCellWidth,
                       (row + 1) * nCellHeight);
            // The same rectangle gives the place in the control and the part of the picture, so
            // the pressed and checked pictures follow the cell grid of the normal one.
            PictureOf(cell).DrawPart(pDC, rect.left, rect.top, rect);
            if (cell.strText.IsEmpty()) {
                continue;
            }
            // The shift comes after DrawPart so that it moves the text and not the picture.
            if ((cell.dwFlags & (kCellPressed | kCellChecked)) != 0) {
                rect.OffsetRect(1, 1);
            }
            pDC->DrawText(cell.strText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    if (pOldFont != nullptr) {
        pDC->SelectObject(pOldFont);
    }
}

void CVirtualButtons::OnLButtonDown(unsigned /*nFlags*/, int x, int y) {
    int nColumn = -1;
    int nRow = -1;
    if (!CellFromPoint(x, y, nColumn, nRow)) {
        return;
    }
    m_nPressedColumn = nColumn;
    m_nPressedRow = nRow;
    // Read before the cell is set, or it would be true every time. OnMouseMove leaves a cell that
    // was already down as it is.
    m_bWasPressed = IsCellPressed(nColumn, nRow);
    SetCellPressed(nColumn, nRow, true);
    if (CVirtualContainer* pContainer = GetContainer()) {
        pContainer->NotifyButtonDown(this, nColumn, nRow);
    }
}

void CVirtualButtons::OnMouseMove(unsigned /*nFlags*/, int x, int y) {
    if (m_nPressedColumn < 0 || m_bWasPressed) {
        return;
    }
    int nColumn = -1;
    int nRow = -1;
    const bool bOver =
        CellFromPoint(x, y, nColumn, nRow) && nColumn == m_nPressedColumn && nRow == m_nPressedRow;
    SetCellPressed(m_nPressedColumn, m_nPressedRow, bOver);
}

void CVirtualButtons::OnLButtonUp(unsigned /*nFlags*/, int x, int y) {
    if (m_nPressedColumn < 0) {
        return;
    }
    const int nColumn = m_nPressedColumn;
    const int nRow = m_nPressedRow;
    // Cleared before the container is told, so a handler that comes back into this control finds
    // no press under way.
    m_nPressedColumn = -1;
    m_nPressedRow = -1;
    SetCellPressed(nColumn, nRow, false);
    int nUpColumn = -1;
    int nUpRow = -1;
    // Releasing elsewhere cancels the click: the cell comes up but nothing is toggled or reported
    // as clicked.
    const bool bInside = CellFromPoint(x, y, nUpColumn, nUpRow) && nUpColumn == nColumn && nUpRow == nRow;
    CVirtualContainer* pContainer = GetContainer();
    if (!bInside || pContainer == nullptr) {
        return;
    }
    switch (m_nType) {
    case kButtonPush:
        pContainer->NotifyButtonClick(this, 0);
        break;
    case kButtonToggle:
        pContainer->NotifyButtonClick(this, ToggleCell(nColumn, nRow));
        break;
    case kButtonRadio: {
        int nCheckedColumn = -1;
        int nCheckedRow = -1;
        // A click on the cell found checked changes and reports nothing, so a radio group cannot
        // be emptied by clicking.
        if (FindChecked(nCheckedColumn, nCheckedRow) && nCheckedColumn == nColumn && nCheckedRow == nRow) {
            break;
        }
        UncheckAll();
        SetCellChecked(nColumn, nRow, true);
        pContainer->NotifyButtonClick(this, 1);
        break;
    }
    default:
        break;
    }
}
