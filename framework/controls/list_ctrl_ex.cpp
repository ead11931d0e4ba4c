/*
 * Saves and restores a list's column widths and order through the application profile, and handles
 * column resets and selection. Both kinds of entry pass through ReadColumnValues and
 * WriteColumnValues, which share one byte format. The columns must exist before a load, because
 * the stored size is compared with the current column count. Default widths supplied by a derived
 * class serve both ResetColumnWidths and stored widths too narrow to use.
 */
#include "framework/controls/list_ctrl_ex.h"

#include "platform/settings/app_profile.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CListCtrlEx, CListCtrl)

namespace {

// Narrower stored widths count as no width at all (a column the user can no longer reach).
constexpr int kMinStoredWidth = 8;

} // namespace

CListCtrlEx::~CListCtrlEx() = default;

int CListCtrlEx::ColumnCount() const {
    const CHeaderCtrl* header = GetHeaderCtrl();
    return header ? header->GetItemCount() : 0;
}

bool CListCtrlEx::ReadColumnValues(const char* pszSection, const char* pszEntry,
                                   std::vector<int>& values) const {
    const CProfileStore* profile = GetAppProfile();
    std::vector<BYTE> data;
    if (!profile || !profile->GetProfileBinary(pszSection, pszEntry, data))
        return false;
    const int count = ColumnCount();
    if (count == 0 || data.size() != static_cast<std::size_t>(count) * 4)
        return false;
    values.clear();
    for (std::size_t at = 0; at < data.size(); at += 4) {
        // Each byte is widened to unsigned before shifting, since a high byte shifted by 24 as an
        // int could run into the sign bit. The bytes 2C 01 00 00 give 300.
        const std::uint32_t value = static_cast<std::uint32_t>(data[at]) |
                                    (static_cast<std::uint32_t>(data[at + 1]) << 8) |
                                    (static_cast<std::uint32_t>(data[at + 2]) << 16) |
                                    (static_cast<std::uint32_t>(data[at + 3]) << 24);
        values.push_back(static_cast<int>(value));
    }
    return true;
}

BOOL CListCtrlEx::WriteColumnValues(const char* pszSection, const char* pszEntry,
                                    const std::vector<int>& values) const {
    CProfileStore* profile = GetAppProfile();
    if (!profile)
        return FALSE;
    std::vector<BYTE> data;
    for (const int value : values) {
        const auto bits = static_cast<std::uint32_t>(value);
        // Low byte first whatever the machine's own order, as ReadColumnValues expects.
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<BYTE>(bits >> shift));
    }
    return profile->WriteProfileBinary(pszSection, pszEntry, data.data(), static_cast<UINT>(data.size()));
}

BOOL CListCtrlEx::SaveColumnWidths(const char* pszSection, const char* pszEntry) {
    std::vector<int> widths;
    for (int column = 0; column < ColumnCount(); ++column)
        widths.push_back(GetColumnWidth(column));
    return WriteColumnValues(pszSection, pszEntry, widths);
}

BOOL CListCtrlEx::SaveColumnOrder(const char* pszSection, const char* pszEntry) {
    std::vector<int> order(static_cast<std::size_t>(ColumnCount()));
    if (!order.empty() && !GetColumnOrderArray(order.data(), static_cast<int>(order.size())))
        return FALSE;
    return WriteColumnValues(pszSection, pszEntry, order);
}

BOOL CListCtrlEx::LoadColumnWidths(const char* pszSection, const char* pszEntry) {
    std::vector<int> stored;
    if (!ReadColumnValues(pszSection, pszEntry, stored))
        return FALSE;
    for (std::size_t column = 0; column < stored.size(); ++column) {
        // Only the low 16 bits count: 0x10064 is taken as 100. A width of 5 falls back to the
        // default table, and a column beyond that table keeps its present width.
        const int width = stored[column] & 0xFFFF;
        if (width >= kMinStoredWidth) {
            SetColumnWidth(static_cast<int>(column), width);
        } else if (column < m_defaultWidths.size()) {
            SetColumnWidth(static_cast<int>(column), m_defaultWidths[column]);
        }
    }
    return TRUE;
}

BOOL CListCtrlEx::LoadColumnOrder(const char* pszSection, const char* pszEntry) {
    std::vector<int> order;
    if (!ReadColumnValues(pszSection, pszEntry, order))
        return FALSE;
    // A sorted permutation reads 0, 1, 2 and so on: {2, 0, 1} passes, while {0, 0, 2} fails at
    // position 1. Sorting a copy keeps the stored order for the list.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] != static_cast<int>(i))
            return FALSE; // not a permutation of the columns
    }
    if (!SetColumnOrderArray(static_cast<int>(order.size()), order.data()))
        return FALSE;
    Invalidate();
    return TRUE;
}

void CListCtrlEx::AutoSizeColumns() {
    // Redrawing is off so that the list is not repainted after each column; the Invalidate at the
    // end then shows all the new widths at once.
    SetRedraw(FALSE);
    for (int column = 0; column < ColumnCount(); ++column)
        SetColumnWidth(column, LVSCW_AUTOSIZE);
    SetRedraw(TRUE);
    Invalidate();
}

BOOL CListCtrlEx::ResetColumnWidths() {
    if (m_defaultWidths.empty())
        return FALSE;
    SetRedraw(FALSE);
    // The table may be shorter or longer than the list; extra columns keep their width and extra
    // entries are ignored.
    const int count = std::min(ColumnCount(), static_cast<int>(m_defaultWidths.size()));
    for (int column = 0; column < count; ++column)
        SetColumnWidth(column, m_defaultWidths[static_cast<std::size_t>(column)]);
    SetRedraw(TRUE);
    Invalidate();
    return TRUE;
}

void CListCtrlEx::ResetColumnOrder() {
    std::vector<int> order(static_cast<std::size_t>(ColumnCount()));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    if (!order.empty())
        SetColumnOrderArray(static_cast<int>(order.size()), order.data());
    Invalidate();
}

int CListCtrlEx::GetSelectedItem() const {
    return GetNextItem(-1, LVNI_SELECTED);
}

void CListCtrlEx::SelectItem(int nIndex, BOOL bEnsureVisible) {
    const int count = GetItemCount();
    if (count == 0)
        return;
    const int first = GetNextItem(-1, LVNI_SELECTED);
    if (first >= 0)
        SetItemState(first, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // The search goes on from the item just cleared. If none was selected, first is -1 and it
    // starts again at the top, finding nothing.
    if (nIndex < 0) {
        const int next = GetNextItem(first, LVNI_SELECTED);
        if (next >= 0)
            SetItemState(next, 0, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    // Tested only after the deselection above, so an index past the end still clears the first
    // selected item.
    if (nIndex >= count)
        return;
    SetItemState(nIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (bEnsureVisible)
        EnsureVisible(nIndex, FALSE);
}
