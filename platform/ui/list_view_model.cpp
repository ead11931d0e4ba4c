/*
 * Keeps the columns and the row count of a list view and announces their changes through the
 * begin/end calls that Qt views rely on. Cell contents are not stored: AskCell sends the list's
 * parent a WM_NOTIFY with LVN_GETDISPINFO and copies the answer out, and data() gets its text that
 * way. Column() is the bounds check the other column methods lean on. Reading a cell therefore
 * runs application code, which matters to callers in the middle of a change.
 */
#include "platform/ui/list_view_model.h"

#include "platform/ui/list_view.h"
#include "platform/ui/window_record.h"

#include <algorithm>
#include <cstring>

// The low two bits hold the justification, so other format flags do not disturb the result; the
// value 3 falls to the left, like 0.
Qt::Alignment AlignmentOfFormat(int format) {
    switch (format & 0x3) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Growing from 5 to 8 announces rows 5 to 7 as new; shrinking back announces the same rows as
// removed. m_count changes between the begin and end calls because Qt expects rowCount() to switch
// there. An equal count emits nothing.
void CListViewModel::SetCount(int count) {
    count = std::max(count, 0);
    if (count > m_count) {
        beginInsertRows(QModelIndex(), m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else if (count < m_count) {
        beginRemoveRows(QModelIndex(), count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
}

void CListViewModel::CellsChanged(int first, int last) {
    if (m_count == 0 || m_columns.empty())
        return;
    // Clamping last against first keeps the range valid: with 10 rows, 12 to 20 becomes 9 to 9,
    // and 5 to 2 becomes 5 to 5.
    first = std::clamp(first, 0, m_count - 1);
    last = std::clamp(last, first, m_count - 1);
    emit dataChanged(index(first, 0), index(last, ColumnCount() - 1));
}

const tagListColumn* CListViewModel::Column(int index) const {
    return index >= 0 && index < ColumnCount() ? &m_columns[static_cast<std::size_t>(index)] : nullptr;
}

// An index outside 0 to ColumnCount() appends: 9 with three columns inserts at 3 and returns 3.
int CListViewModel::InsertColumn(int index, const tagListColumn& column) {
    if (index < 0 || index > ColumnCount())
        index = ColumnCount();
    beginInsertColumns(QModelIndex(), index, index);
    m_columns.insert(m_columns.begin() + index, column);
    endInsertColumns();
    return index;
}

bool CListViewModel::SetColumn(int index, const tagListColumn& column) {
    if (!Column(index))
        return false;
    m_columns[static_cast<std::size_t>(index)] = column;
    emit headerDataChanged(Qt::Horizontal, index, index);
    return true;
}

// Later columns move down one index but keep their subItem, so they go on asking for the same
// data: subItems 0, 1, 2 become 0, 2 when column 1 goes.
bool CListViewModel::DeleteColumn(int index) {
    if (!Column(index))
        return false;
    beginRemoveColumns(QModelIndex(), index, index);
    m_columns.erase(m_columns.begin() + index);
    endRemoveColumns();
    return true;
}

tagListCell CListViewModel::AskCell(int row, int column, UINT mask) const {
    tagListCell cell;
    const CWindowRecord* record = RecordOf(m_hList);
    const tagListColumn* info = Column(column);
    if (!record || record->destroying || record->parent == kNoWindow || !info || row < 0 || row >= m_count)
        return cell;
    char buffer[kListCellTextMax] = {};
    NMLVDISPINFO ask;
    ask.hdr.hwndFrom = m_hList;
    ask.hdr.idFrom = static_cast<UINT_PTR>(record->id);
    ask.hdr.code = LVN_GETDISPINFO;
    ask.item.mask = mask;
    ask.item.iItem = row;
    ask.item.iSubItem = info->subItem;
    ask.item.pszText = buffer;
    ask.item.cchTextMax = kListCellTextMax;
    // The parent's code runs here and may change the list, so record and info are not read again
    // afterwards.
    SendToWindow(record->parent, WM_NOTIFY, ask.hdr.idFrom, reinterpret_cast<LPARAM>(&ask));
    // The answer may point at a text of the parent's own instead of filling the buffer.
    if ((mask & LVIF_TEXT) && ask.item.pszText) {
        const char* text = ask.item.pszText;
        // The buffer's length is capped in case the parent filled it without a terminator; a text
        // of the parent's own must be null-terminated.
        const std::size_t length = text == buffer ? strnlen(buffer, sizeof buffer - 1) : std::strlen(text);
        cell.text = QString::fromUtf8(text, static_cast<qsizetype>(length));
    }
    if (mask & LVIF_IMAGE)
        cell.image = ask.item.iImage;
    if (mask & LVIF_INDENT)
        cell.indent = std::max(ask.item.iIndent, 0);
    return cell;
}

int CListViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count;
}

int CListViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant CListViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    // Only the text is asked of the parent; the cells are drawn by the list itself (list_view_control).
    if (role == Qt::DisplayRole)
        return AskCell(index.row(), index.column(), LVIF_TEXT).text;
    if (role == Qt::TextAlignmentRole) {
        const tagListColumn* column = Column(index.column());
        return static_cast<int>(AlignmentOfFormat(column ? column->format : 0));
    }
    return QVariant();
}

QVariant CListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const tagListColumn* column = orientation == Qt::Horizontal ? Column(section) : nullptr;
    if (!column)
        return QVariant();
    if (role == Qt::DisplayRole)
        return column->text;
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(AlignmentOfFormat(column->format));
    return QVariant();
}

Qt::ItemFlags CListViewModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
