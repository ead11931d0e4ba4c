#pragma once
// The rows and columns of a list view window, as a Qt table model over owner data: the model knows
// only the number of items and the columns; what a cell shows is asked of the list's parent
// (LVN_GETDISPINFO) when a view needs it. Only platform/ui sources include this header.

#include "platform/base/types.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

struct tagListColumn {
    QString text;
    int format = 0; // LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER
    int subItem = 0;
};

struct tagListCell {
    QString text;
    int image = -1;
    int indent = 0;
};

class CListViewModel final : public QAbstractTableModel {
public:
    explicit CListViewModel(HWND hList) : m_hList(hList) {}

    int Count() const { return m_count; }
    // Rows come and go at the end; the ones that stay keep their selection.
    void SetCount(int count);
    // Tells the views that every shown cell may read differently now.
    void CellsChanged(int first, int last);

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    const tagListColumn* Column(int index) const;
    // Returns the index the column took, -1 when index is past the end.
    int InsertColumn(int index, const tagListColumn& column);
    bool SetColumn(int index, const tagListColumn& column);
    bool DeleteColumn(int index);

    // What the cell shows: the list's parent fills what mask (LVIF_TEXT, LVIF_IMAGE, LVIF_INDENT) asks.
    tagListCell AskCell(int row, int column, UINT mask) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    HWND m_hList = kNoWindow;
    int m_count = 0;
    std::vector<tagListColumn> m_columns;
};

// Qt's alignment of a column format.
Qt::Alignment AlignmentOfFormat(int format);
