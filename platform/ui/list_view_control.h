#pragma once
// The Qt side of a list view window: the owner-data model, the Qt tree view that draws its rows (as a
// flat table), the header window above it, the small image list, and the item-changed notifications
// that follow every change of an item's selected or focused state. The class procedure
// (list_view_proc.cpp) works through it. Only platform/ui sources include this header.

#include "platform/ui/list_view_model.h"
#include "platform/ui/messages.h"
#include "platform/ui/qt_bridge.h"

#include <QImage>

#include <map>
#include <utility>
#include <vector>

class CDC;
class CImageList;
class CQtListTree;
class QHeaderView;
class QPainter;
struct CREATESTRUCT;
struct CWindowRecord;
struct LVHITTESTINFO;

class CListViewControl final : public CQtBridge {
public:
    // Makes the Qt view and the header window inside a new list view window (WM_NCCREATE).
    static void Attach(CWindowRecord& record, const CREATESTRUCT& cs);
    // The list part of a list view window, null for other windows.
    static CListViewControl* Of(HWND hWnd);

    CListViewModel& Model() { return *m_model; }
    HWND HeaderWindow() const { return m_header; }
    // The Qt header the tree view lays its cells out by; the header window keeps it in step.
    QHeaderView& TreeHeader() const;

    DWORD ExtendedStyle() const { return m_extended; }
    void SetExtendedStyle(DWORD mask, DWORD style);
    CImageList* ImageList() const { return m_images; }
    CImageList* SetImageList(CImageList* images);

    // --- Items and their states ---
    void SetCount(int count);
    UINT StateOf(int row) const;
    // LVIS_SELECTED and LVIS_FOCUSED of the mask take the state's bits; row -1: every item.
    bool SetState(int row, UINT state, UINT mask);
    int NextItem(int start, UINT flags) const;
    int SelectedCount() const;
    bool EnsureVisible(int row, bool partialOk);
    int TopIndex() const;
    int CountPerPage() const;
    void RedrawRows(int first, int last);
    // Page Up / Page Down as the classic list moves the focused item: to the edge of the page first.
    void PageBy(int direction);

    // --- Notifications: a batch holds LVN_ITEMCHANGED back until it ends, so that an item whose
    // selected and focused states both change is told once ---
    class CBatch {
    public:
        explicit CBatch(CListViewControl& control);
        ~CBatch();
        CBatch(const CBatch&) = delete;
        CBatch& operator=(const CBatch&) = delete;

    private:
        CListViewControl& m_control;
    };
    // The parent hears code with the item and column under a client point (NM_CLICK, NM_DBLCLK, ...).
    void NotifyActivate(UINT code, CPoint client);
    LRESULT NotifyParent(UINT code, NMHDR& header) const;

    // --- Geometry (client coordinates of the window) ---
    int RowHeight() const;
    void HitTest(LVHITTESTINFO& info, bool subItems) const;
    // The cell (column > 0, or column 0 with LVIR_LABEL / LVIR_ICON), the row (column 0, LVIR_BOUNDS).
    bool CellRect(int row, int column, int area, CRect& rect) const;
    bool RowRect(int row, int area, CRect& rect) const;
    // The width that fits the column's shown cells (and, with useHeader, its title).
    int FittingWidth(int column, bool useHeader) const;
    // The columns' widths or number changed: the scroll bars follow now.
    void ColumnsChanged();
    // Deselects every item (a press outside the items).
    void ClearSelection();

    // --- Styles, font, layout, painting ---
    void ApplyStyles();
    void ApplyFontOf(CFont* pFont);
    void Layout();
    void PaintFrame(CDC& dc);
    void SetRedraw(bool redraw);
    // Draws one row of the tree view (called by the view for each row it shows).
    void PaintRow(QPainter& painter, const QRect& rowRect, int row) const;

protected:
    UINT ColorKind() const override;

private:
    CListViewControl(CHostWidget& host, HWND hWnd, CQtListTree* tree);
    const CWindowRecord* Record() const;
    QPoint ToViewport(CPoint client) const;
    CRect FromViewport(const QRect& rect) const;
    void PaintCell(QPainter& painter, const QRect& cell, int row, int column, bool selected) const;
    const QImage* ImageOf(int image, COLORREF back) const;
    void RecalculateRows();

    void NoteBefore(int row, UINT oldState);
    void OnSelectionChanged(const class QItemSelection& selected, const class QItemSelection& deselected);
    void OnCurrentChanged(int current, int previous);
    void Flush();

    CQtListTree* m_tree = nullptr;
    CListViewModel* m_model = nullptr; // a Qt child of the tree
    HWND m_header = kNoWindow;
    CImageList* m_images = nullptr;
    mutable std::map<std::pair<int, COLORREF>, QImage> m_imageCache;
    DWORD m_extended = 0;
    struct tagPending {
        int row = -1;
        UINT oldState = 0;
    };
    std::vector<tagPending> m_pending;
    int m_batch = 0;
    bool m_quiet = false;
    int m_current = -1;
};
