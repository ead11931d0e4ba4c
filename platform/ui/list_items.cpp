/*
 * Holds the rows of a list in a vector and keeps attached Qt views in step with it. Changes to the
 * number of rows run between Qt's begin and end calls, while check and enabled changes are
 * announced per row by ChangedRow. Row numbers are checked with IsValid: readers answer a missing
 * row with an empty or zero value, setters with false. Sorting and finding take their text rules
 * from the list_text_order functions.
 */
#include "platform/ui/list_items.h"

#include "platform/ui/list_text_order.h"

#include <algorithm>

// A binary search, so the rows must already be in CompareListText order. For "a", "b", "b", "c" a
// new "b" gets 3, behind its equals.
int CListItems::SortedPosition(const QString& text) const {
    const auto it =
        std::upper_bound(m_items.begin(), m_items.end(), text, [](const QString& t, const tagItem& item) {
            return CompareListText(t, item.text) < 0;
        });
    return static_cast<int>(it - m_items.begin());
}

int CListItems::Insert(int index, const QString& text) {
    // Any negative index appends. Count() itself is also a legal position: with 3 rows, 3 appends
    // and 4 is refused.
    if (index < 0)
        index = Count();
    if (index > Count())
        return -1;
    // Qt needs this call before the vector changes and its partner after, or the views' persistent
    // indexes no longer match the rows.
    beginInsertRows(QModelIndex(), index, index);
    m_items.insert(m_items.begin() + index, tagItem{text});
    endInsertRows();
    return index;
}

bool CListItems::Remove(int index) {
    if (!IsValid(index))
        return false;
    beginRemoveRows(QModelIndex(), index, index);
    m_items.erase(m_items.begin() + index);
    endRemoveRows();
    return true;
}

void CListItems::Clear() {
    // An empty list skips the reset, which would make views drop their state for nothing.
    if (m_items.empty())
        return;
    beginResetModel();
    m_items.clear();
    endResetModel();
}

QString CListItems::Text(int index) const {
    return IsValid(index) ? m_items[static_cast<std::size_t>(index)].text : QString();
}

// Zero also stands for a missing row; a caller that must tell it from a stored 0 asks IsValid
// first.
std::uintptr_t CListItems::Data(int index) const {
    return IsValid(index) ? m_items[static_cast<std::size_t>(index)].data : 0;
}

bool CListItems::SetData(int index, std::uintptr_t data) {
    if (!IsValid(index))
        return false;
    m_items[static_cast<std::size_t>(index)].data = data;
    return true;
}

int CListItems::Check(int index) const {
    return IsValid(index) ? m_items[static_cast<std::size_t>(index)].check : 0;
}

bool CListItems::SetCheck(int index, int check) {
    if (!IsValid(index))
        return false;
    m_items[static_cast<std::size_t>(index)].check = check;
    // data() offers no role for the check state, so this signal is what tells a view to draw the
    // row again.
    ChangedRow(index);
    return true;
}

bool CListItems::IsEnabled(int index) const {
    return IsValid(index) && m_items[static_cast<std::size_t>(index)].enabled;
}

bool CListItems::SetEnabled(int index, bool enabled) {
    if (!IsValid(index))
        return false;
    m_items[static_cast<std::size_t>(index)].enabled = enabled;
    ChangedRow(index);
    return true;
}

template <typename Match> int CListItems::FindFrom(int start, Match match) const {
    const int count = Count();
    if (count == 0)
        return -1;
    // The search begins behind start and meets start itself last: with 4 rows and start 2 the
    // order is 3, 0, 1, 2. From the last row, first equals count and the remainder below brings it
    // back to 0. A start out of range searches from row 0.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        if (match(m_items[static_cast<std::size_t>(index)].text))
            return index;
    }
    return -1;
}

int CListItems::FindPrefix(int start, const QString& text) const {
    return FindFrom(start, [&](const QString& item) { return ListTextStartsWith(item, text); });
}

int CListItems::FindExact(int start, const QString& text) const {
    return FindFrom(start, [&](const QString& item) { return ListTextEquals(item, text); });
}

int CListItems::rowCount(const QModelIndex& parent) const {
    // The list is flat: rows hang under the invalid root index, and a row has no children of its
    // own.
    return parent.isValid() ? 0 : Count();
}

QVariant CListItems::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !IsValid(index.row()))
        return QVariant();
    const tagItem& item = m_items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item.text;
    case Qt::UserRole:
        return QVariant::fromValue<qulonglong>(item.data);
    default:
        return QVariant();
    }
}

Qt::ItemFlags CListItems::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Disabled items of a check list are still selectable: only their check stays as it is.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void CListItems::ChangedRow(int index) {
    // The parameter hides the model's index() method, hence this->. Callers have already checked
    // the row.
    const QModelIndex at = this->index(index);
    emit dataChanged(at, at);
}
