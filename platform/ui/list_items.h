#pragma once
// The items of a list box or of a combo box's list: text, item data, and (for a check list) the check
// state and whether the item is enabled. A Qt list model, so the Qt views show it as it is. Only
// platform/ui sources include this header.

#include "platform/base/types.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

class CListItems final : public QAbstractListModel {
public:
    CListItems() = default;

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }

    // The index the text takes in a sorted list (after the texts that equal it).
    int SortedPosition(const QString& text) const;
    // Inserts at index (-1: at the end); returns the index, -1 when index is past the end.
    int Insert(int index, const QString& text);
    // Inserts where a list's styles say: in order when sorted, else at index.
    int InsertText(int index, const QString& text, bool sorted) {
        return Insert(sorted ? SortedPosition(text) : index, text);
    }
    bool Remove(int index);
    void Clear();

    QString Text(int index) const;
    std::uintptr_t Data(int index) const;
    bool SetData(int index, std::uintptr_t data);
    // 0 unchecked, 1 checked, 2 indeterminate.
    int Check(int index) const;
    bool SetCheck(int index, int check);
    bool IsEnabled(int index) const;
    bool SetEnabled(int index, bool enabled);

    // The first item after start (-1: from the first item) that starts with or equals text, going
    // round to the start; -1 when none does.
    int FindPrefix(int start, const QString& text) const;
    int FindExact(int start, const QString& text) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct tagItem {
        QString text;
        std::uintptr_t data = 0;
        int check = 0;
        bool enabled = true;
    };
    template <typename Match> int FindFrom(int start, Match match) const;
    void ChangedRow(int index);

    std::vector<tagItem> m_items;
};
