#pragma once
// CListCtrlEx: a report-style list control that keeps the widths and the order of its columns in the
// application profile between runs, and offers helpers for a list with one selected item. The
// sequencer's event list stores its columns under "Settings"/"Event Column Width" and
// "Settings"/"Event Column Order".
//
// Stored values (binary profile entries under a section and entry the caller chooses): the widths as
// one 32-bit little-endian integer per column, in column order; the order as one 32-bit integer per
// display position, the column shown there. A stored entry is applied only when it holds exactly as
// many values as the list has columns (data written when the list had another column count is
// ignored); an order is applied only when it is a permutation of 0..n - 1; a stored width below 8
// pixels counts as the column's default width (its width from the default-width table when there is
// one, else the width it has now). A refused entry changes nothing.

#include "platform/ui/list_view.h"

#include <vector>

class CListCtrlEx : public CListCtrl {
    DECLARE_DYNAMIC(CListCtrlEx)
public:
    CListCtrlEx() = default;
    ~CListCtrlEx() override;

    // FALSE when there is no profile or it cannot be written.
    BOOL SaveColumnWidths(const char* pszSection, const char* pszEntry);
    BOOL SaveColumnOrder(const char* pszSection, const char* pszEntry);
    // FALSE, and nothing changed, when the entry cannot be read or does not fit the columns.
    BOOL LoadColumnWidths(const char* pszSection, const char* pszEntry);
    BOOL LoadColumnOrder(const char* pszSection, const char* pszEntry);

    // Fits every column to its shown cells (as a double click on its divider does), with painting
    // held back meanwhile, then repaints.
    virtual void AutoSizeColumns();
    // Every column takes its width from the default-width table (painting held back meanwhile); FALSE
    // without a table.
    virtual BOOL ResetColumnWidths();
    // Column i shown at position i for every column; repaints.
    virtual void ResetColumnOrder();

    // The first selected item, -1 for none.
    int GetSelectedItem() const;
    // Nothing for an empty list. Takes the selected and focused states from the first selected item
    // (for a negative index also from the next selected one); for an index inside the list selects and
    // focuses that item and, with bEnsureVisible, scrolls it fully into view. An index past the end only
    // deselects.
    void SelectItem(int nIndex, BOOL bEnsureVisible);

protected:
    // The default-width table: empty until a derived list fills it.
    void SetDefaultWidths(std::vector<int> widths) { m_defaultWidths = std::move(widths); }
    const std::vector<int>& GetDefaultWidths() const { return m_defaultWidths; }

private:
    int ColumnCount() const;
    // The values of a stored entry, when it holds exactly one per column.
    bool ReadColumnValues(const char* pszSection, const char* pszEntry, std::vector<int>& values) const;
    BOOL WriteColumnValues(const char* pszSection, const char* pszEntry,
                           const std::vector<int>& values) const;

    std::vector<int> m_defaultWidths;
};
