// The class procedure of the list view windows and CListCtrl, the object that sends them their LVM_
// messages.

#include "platform/ui/list_view.h"

#include "platform/ui/header_control.h"
#include "platform/ui/list_classes.h"
#include "platform/ui/list_view_control.h"
#include "platform/ui/window_record.h"

#include <QHeaderView>

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// The classic default width of a column made without one.
constexpr int kDefaultColumnWidth = 50;

// Adds the column in two steps, because its subItem defaults to the index it lands at and the
// model decides that index. With three columns, index 9 and no LVCF_SUBITEM, the column lands at 3
// and gets subItem 3. Returns the index taken, or -1 for a null column.
LRESULT InsertColumn(CListViewControl& list, int index, const LVCOLUMN* column) {
    if (!column)
        return -1;
    tagListColumn info;
    if ((column->mask & LVCF_TEXT) && column->pszText)
        info.text = QString::fromUtf8(column->pszText);
    if (column->mask & LVCF_FMT)
        info.format = column->fmt;
    const int at = list.Model().InsertColumn(index, info);
    // A copy, since Column() hands out a read-only pointer into the model's vector; the change has
    // to go back through SetColumn.
    tagListColumn withSubItem = *list.Model().Column(at);
    withSubItem.subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : at;
    list.Model().SetColumn(at, withSubItem);
    CHeaderControl* header = CHeaderControl::Of(list.HeaderWindow());
    if (header)
        header->SetWidth(at, (column->mask & LVCF_WIDTH) ? column->cx : kDefaultColumnWidth);
    list.Layout();
    return at;
}

// Answers the column messages that ItemMessage passes down. Widths and order come from the header
// window; texts, formats and subItems from the model. Without a header the width and order
// requests give 0 or FALSE, while LVM_GETCOLUMN and LVM_SETCOLUMN skip those fields and handle the
// rest. A message without a case here returns 0 and does not reach DefaultWindowProc.
LRESULT ColumnMessage(CListViewControl& list, UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = IndexOf(wParam);
    CHeaderControl* header = CHeaderControl::Of(list.HeaderWindow());
    switch (message) {
    case LVM_INSERTCOLUMN:
        return InsertColumn(list, index, reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_DELETECOLUMN: {
        const bool deleted = list.Model().DeleteColumn(index);
        list.Layout();
        return deleted ? TRUE : FALSE;
    }
    case LVM_GETCOLUMN: {
        auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
        const tagListColumn* info = list.Model().Column(index);
        if (!column || !info)
            return FALSE;
        if (column->mask & LVCF_FMT)
            column->fmt = info->format;
        if ((column->mask & LVCF_WIDTH) && header)
            column->cx = header->Width(index);
        if (column->mask & LVCF_SUBITEM)
            column->iSubItem = info->subItem;
        if ((column->mask & LVCF_ORDER) && header)
            column->iOrder = header->OrderOf(index);
        if ((column->mask & LVCF_TEXT) && column->pszText && column->cchTextMax > 0) {
            QByteArray text = info->text.toUtf8();
            text.truncate(column->cchTextMax - 1);
            CopyTextToBuffer(QString::fromUtf8(text), reinterpret_cast<LPARAM>(column->pszText));
        }
        return TRUE;
    }
    case LVM_SETCOLUMN: {
        const auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
        const tagListColumn* info = list.Model().Column(index);
        if (!column || !info)
            return FALSE;
        // Starting from the present column lets the fields whose mask bit is off keep their
        // values.
        tagListColumn changed = *info;
        if ((column->mask & LVCF_TEXT) && column->pszText)
            changed.text = QString::fromUtf8(column->pszText);
        if (column->mask & LVCF_FMT)
            changed.format = column->fmt;
        list.Model().SetColumn(index, changed);
        if ((column->mask & LVCF_WIDTH) && header)
            header->SetWidth(index, column->cx);
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        return header ? header->Width(index) : 0;
    case LVM_SETCOLUMNWIDTH: {
        if (!header || !list.Model().Column(index))
            return FALSE;
        int width = static_cast<int>(lParam);
        // Both constants are negative markers and not widths, so a measured width has to replace
        // them before the header is told.
        if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
            width = list.FittingWidth(index, width == LVSCW_AUTOSIZE_USEHEADER);
        return header->SetWidth(index, width) ? TRUE : FALSE;
    }
    case LVM_GETCOLUMNORDERARRAY:
        return header ? SendToWindow(list.HeaderWindow(), HDM_GETORDERARRAY, wParam, lParam) : FALSE;
    case LVM_SETCOLUMNORDERARRAY:
        return header ? SendToWindow(list.HeaderWindow(), HDM_SETORDERARRAY, wParam, lParam) : FALSE;
    case LVM_GETHEADER:
        return static_cast<LRESULT>(list.HeaderWindow());
    default:
        return 0;
    }
}

// Answers the item messages from the list and its model. The number in wParam is unpacked once,
// but its meaning depends on the message: a row for most, the new count for LVM_SETITEMCOUNT, the
// kind of list for the image list messages.
LRESULT ItemMessage(CWnd& wnd, CListViewControl& list, UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = IndexOf(wParam);
    switch (message) {
    case LVM_GETITEMCOUNT:
        return list.Model().Count();
    case LVM_SETITEMCOUNT:
        list.SetCount(index);
        return TRUE;
    case LVM_GETITEMSTATE:
        return static_cast<LRESULT>(list.StateOf(index) & static_cast<UINT>(lParam));
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item)
            return FALSE;
        // The batch ends when this case returns, after SetState has run, so the parent has its
        // LVN_ITEMCHANGED before the sender gets the result. Selecting and focusing one row in a
        // single call is told once.
        CListViewControl::CBatch batch(list);
        return list.SetState(index, item->state, item->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETNEXTITEM:
        return list.NextItem(index, static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
        return list.SelectedCount();
    case LVM_ENSUREVISIBLE:
        return list.EnsureVisible(index, lParam != 0) ? TRUE : FALSE;
    case LVM_REDRAWITEMS:
        list.RedrawRows(index, static_cast<int>(lParam));
        return TRUE;
    case LVM_UPDATE:
        list.RedrawRows(index, index);
        return TRUE;
    case LVM_GETTOPINDEX:
        return list.TopIndex();
    case LVM_GETCOUNTPERPAGE:
        return list.CountPerPage();
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        list.HitTest(*info, message == LVM_SUBITEMHITTEST);
        return info->iItem;
    }
    case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return FALSE;
        CRect found;
        // The caller's rectangle is input too: its left holds the area code, which is read before
        // the result replaces it. When the row has no such rectangle, nothing is written.
        if (!list.RowRect(index, rect->left, found))
            return FALSE;
        *rect = found;
        return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return FALSE;
        CRect found;
        // Here top brings the column and left the area, so both must be read before the found
        // rectangle is copied over them.
        if (!list.CellRect(index, rect->top, rect->left, found))
            return FALSE;
        *rect = found;
        return TRUE;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        // Read before the change, because the sender gets the previous style back.
        const DWORD old = list.ExtendedStyle();
        list.SetExtendedStyle(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return list.ExtendedStyle();
    case LVM_SETIMAGELIST:
        // A kind other than LVSIL_SMALL is answered with 0 and changes nothing.
        if (index != LVSIL_SMALL)
            return 0;
        return reinterpret_cast<LRESULT>(list.SetImageList(reinterpret_cast<CImageList*>(lParam)));
    case LVM_GETIMAGELIST:
        return index == LVSIL_SMALL ? reinterpret_cast<LRESULT>(list.ImageList()) : 0;
    default:
        // The 256 message numbers from LVM_FIRST on belong to the list: those without a case above
        // go to ColumnMessage, the numbers outside to the default procedure.
        if (message >= LVM_FIRST && message < LVM_FIRST + 0x100)
            return ColumnMessage(list, message, wParam, lParam);
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
}

// Hands the mouse to the Qt side, which makes the selection, and then tells the parent about the
// click. Notifications run the parent's code, which may destroy the window, so the handle is
// copied into self at the start and RecordOf(self) is asked before the list is used for a click
// notification.
LRESULT OnMouse(CWnd& wnd, CListViewControl& list, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND self = wnd.m_hWnd;
    const CPoint point(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        // On false the press ends here, with the selection untouched and no click told.
        if (!TakeFocusAndCapture(wnd))
            return 0;
        {
            // The extra scope matters: the batch sends the held item changes at the closing brace,
            // and moving the code that follows into the scope would reverse the order the parent
            // hears things in.
            CListViewControl::CBatch batch(list);
            LVHITTESTINFO hit;
            hit.pt = point;
            list.HitTest(hit, false);
            // Outside the items a press takes the selection away, as the classic list does.
            if (hit.iItem < 0)
                list.ClearSelection();
            else
                list.ForwardMouse(message, wParam, lParam);
        }
        // The selection the press made is told before the double click.
        if (message == WM_LBUTTONDBLCLK && RecordOf(self))
            list.NotifyActivate(NM_DBLCLK, point);
        return 0;
    }
    case WM_MOUSEMOVE: {
        CListViewControl::CBatch batch(list);
        list.ForwardMouse(message, wParam, lParam, GetCaptureWindow() == self);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        {
            // The steps run in a fixed order: the held item changes go out, the capture is
            // released, then the click is told. A click handler that opens a dialog thus does not
            // start with the mouse still captured by the list.
            CListViewControl::CBatch batch(list);
            list.ForwardMouse(message, wParam, lParam);
        }
        ReleaseCaptureOf(self);
        if (RecordOf(self))
            list.NotifyActivate(message == WM_LBUTTONUP ? NM_CLICK : NM_RCLICK, point);
        return 0;
    }
    default:
        return 0;
    }
}

// Other key messages are forwarded as they are. A key press goes to the parent first as
// LVN_KEYDOWN, before the list reacts; the parent's answer is not used, so it cannot hold the key
// back.
LRESULT OnKey(CWnd& wnd, CListViewControl& list, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND self = wnd.m_hWnd;
    if (message != WM_KEYDOWN) {
        list.ForwardKey(message, wParam, lParam);
        return 0;
    }
    NMLVKEYDOWN key;
    key.wVKey = static_cast<WORD>(wParam);
    // hdr is the first member, so the parent can cast the NMHDR pointer it receives back to
    // NMLVKEYDOWN.
    list.NotifyParent(LVN_KEYDOWN, key.hdr);
    // The parent's handler may have closed the window, for instance on Escape; the list must not
    // be touched then.
    if (!RecordOf(self))
        return 0;
    CListViewControl::CBatch batch(list);
    switch (wParam) {
    // These two keys are not forwarded to Qt, as PageBy moves the focused item its own way: 1 for
    // a page down, -1 for a page up.
    case VK_PRIOR:
    case VK_NEXT:
        list.PageBy(wParam == VK_NEXT ? 1 : -1);
        return 0;
    case VK_RETURN: {
        NMHDR header;
        list.NotifyParent(NM_RETURN, header);
        return 0;
    }
    default:
        list.ForwardKey(message, wParam, lParam);
        return 0;
    }
}

} // namespace

namespace {

// Sends a message down a chain: HandleFramedListMessage first, then the cases here with OnMouse
// and OnKey, then ItemMessage, ColumnMessage and, for what is no list message, DefaultWindowProc.
// A stage that answers hides the message from the later ones, so a new case works only where no
// earlier stage takes the same message.
LRESULT OnListMessage(CWnd& wnd, CWindowRecord& record, CListViewControl& list, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFramedListMessage(wnd, record, list, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The selection's colours and the focus frame follow the focus.
        if (QWidget* tree = list.Widget())
            tree->update();
        // The parent is told after the repaint is requested, since its handler may destroy the
        // window; nothing of the list is used afterwards.
        NMHDR header;
        list.NotifyParent(message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, header);
        return 0;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Notifications from a window other than the list's own header stop here with 0.
        if (!header || header->hwndFrom != list.HeaderWindow())
            return 0;
        // The header's news go on to the list's parent; a click on a title as LVN_COLUMNCLICK.
        if (header->code == HDN_ITEMCLICK) {
            // iSubItem takes the header's item index, so the parent learns which column was
            // clicked and not that column's stored subItem. The original HDN_ITEMCLICK is not
            // passed on.
            NMLISTVIEW click;
            click.iSubItem = reinterpret_cast<const NMHEADER*>(lParam)->iItem;
            list.NotifyParent(LVN_COLUMNCLICK, click.hdr);
            return 0;
        }
        // wParam and lParam go on unchanged, so the parent finds the header window in hwndFrom,
        // not the list.
        return record.parent != kNoWindow ? SendToWindow(record.parent, WM_NOTIFY, wParam, lParam) : 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
        return OnMouse(wnd, list, message, wParam, lParam);
    case WM_MOUSEWHEEL:
        list.ForwardWheel(wParam, lParam);
        return TRUE;
    case WM_KEYDOWN:
    case WM_KEYUP:
        return OnKey(wnd, list, message, wParam, lParam);
    case WM_CHAR:
        return 0; // no typing to find an item
    default:
        return ItemMessage(wnd, list, message, wParam, lParam);
    }
}

} // namespace

LRESULT ListViewWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlProc<CListViewControl>(
        wnd, message, wParam, lParam, [&](CWindowRecord& record, CListViewControl& list) -> LRESULT {
            return OnListMessage(wnd, record, list, message, wParam, lParam);
        });
}

// --- CListCtrl ---

CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(kListViewClassName, "", dwStyle, rect, pParentWnd, nID);
}

// The wrappers below reach the list through this call. An index is packed with IndexParam and
// unpacked with IndexOf in the procedure, so a new wrapper should keep to that pair. Pointers
// travel in lParam and may refer to locals, because the answer is back before the wrapper returns.
LRESULT CListCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendToWindow(m_hWnd, message, wParam, lParam);
}

DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

// Returns the style that was in force before the change, not the new one.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
    return reinterpret_cast<CImageList*>(Send(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList)));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    return reinterpret_cast<CImageList*>(
        Send(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), reinterpret_cast<LPARAM>(pImageList)));
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<int>(Send(LVM_INSERTCOLUMN, IndexParam(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

// Sets mask bits just for the values given: -1 for nWidth or nSubItem means not given, and the
// receiver then falls back to kDefaultColumnWidth and to the column's own index. Index 2 with both
// at -1, on a list of two columns with a header, returns 2 and makes a column of width 50 and
// subItem 2.
int CListCtrl::InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMN column;
    column.mask = LVCF_TEXT | LVCF_FMT;
    // A null heading becomes an empty title. The cast is there for the type of pszText;
    // LVM_INSERTCOLUMN reads the text and does not write to it.
    column.pszText = const_cast<char*>(lpszColumnHeading ? lpszColumnHeading : "");
    column.fmt = nFormat;
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
    return static_cast<BOOL>(Send(LVM_DELETECOLUMN, IndexParam(nCol)));
}

int CListCtrl::GetColumnWidth(int nCol) const {
    return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, IndexParam(nCol)));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    return static_cast<BOOL>(Send(LVM_SETCOLUMNWIDTH, IndexParam(nCol), cx));
}

// A negative iCount stands for the header's full number of items, or 0 without a header. piArray
// must then have room for that many ints.
BOOL CListCtrl::GetColumnOrderArray(int* piArray, int iCount) const {
    if (iCount < 0) {
        const CHeaderCtrl* header = GetHeaderCtrl();
        iCount = header ? header->GetItemCount() : 0;
    }
    return static_cast<BOOL>(
        Send(LVM_GETCOLUMNORDERARRAY, IndexParam(iCount), reinterpret_cast<LPARAM>(piArray)));
}

BOOL CListCtrl::SetColumnOrderArray(int iCount, int* piArray) {
    return static_cast<BOOL>(
        Send(LVM_SETCOLUMNORDERARRAY, IndexParam(iCount), reinterpret_cast<LPARAM>(piArray)));
}

// The cast gives null when the CWnd found for the handle is not a CHeaderCtrl, so callers have to
// check the result, as GetColumnOrderArray does.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    return dynamic_cast<CHeaderCtrl*>(CWnd::FromHandle(static_cast<HWND>(Send(LVM_GETHEADER))));
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(Send(LVM_GETITEMCOUNT));
}

void CListCtrl::SetItemCount(int nItems) {
    Send(LVM_SETITEMCOUNT, IndexParam(nItems), 0);
}

BOOL CListCtrl::SetItemCountEx(int iCount, DWORD dwFlags) {
    return static_cast<BOOL>(Send(LVM_SETITEMCOUNT, IndexParam(iCount), static_cast<LPARAM>(dwFlags)));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    return static_cast<int>(Send(LVM_GETNEXTITEM, IndexParam(nItem), nFlags));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(Send(LVM_GETITEMSTATE, IndexParam(nItem), nMask));
}

// nMask picks the state bits to change and nState gives their new values: LVIS_SELECTED in nMask
// with nState 0 deselects the item. Item -1 applies the change to the whole list.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEM item;
    item.mask = LVIF_STATE;
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(Send(LVM_SETITEMSTATE, IndexParam(nItem), reinterpret_cast<LPARAM>(&item)));
}

UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(Send(LVM_GETSELECTEDCOUNT));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(Send(LVM_ENSUREVISIBLE, IndexParam(nItem), bPartialOK));
}

BOOL CListCtrl::RedrawItems(int nFirst, int nLast) {
    return static_cast<BOOL>(Send(LVM_REDRAWITEMS, IndexParam(nFirst), nLast));
}

int CListCtrl::GetTopIndex() const {
    return static_cast<int>(Send(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const {
    return static_cast<int>(Send(LVM_GETCOUNTPERPAGE));
}

// Goes through the overload below, which lets the list write its findings into info; the flags are
// therefore read after the call. pFlags may be null.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info;
    info.pt = pt;
    const int item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

// The result is the item the list also writes into the structure, or -1 for a null pointer.
int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) {
    return static_cast<int>(Send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
}

// The message has no parameter left for nCode, so it travels in lpRect->left. If the call fails,
// left still holds nCode and the other sides are as the caller left them.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    if (!lpRect)
        return FALSE;
    lpRect->left = static_cast<int>(nCode);
    return static_cast<BOOL>(Send(LVM_GETITEMRECT, IndexParam(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

// Works on a local rectangle, which carries the column in top and the area in left, so ref keeps
// its old value when the call fails.
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) {
    RECT rect{};
    rect.top = iSubItem;
    rect.left = nArea;
    if (!Send(LVM_GETSUBITEMRECT, IndexParam(iItem), reinterpret_cast<LPARAM>(&rect)))
        return FALSE;
    ref = rect;
    return TRUE;
}
