#pragma once
// CListCtrl: the list view, window class "SysListView32", in report mode (rows of cells under a column
// header, CHeaderCtrl) over owner data: the list holds only the number of items and asks its parent for
// what a cell shows (LVN_GETDISPINFO: the text, the image and the indent) when it draws the cell, so a
// list of 100,000 items costs only the rows on screen. Qt-backed: a Qt item view draws the rows; its
// keys and presses reach it through the window procedure ("messages first", see qt_bridge.h), so a
// subclass sees every press before the list selects.
//
// What the class procedure does, as the classic control does:
// - Selection (LVS_SINGLESEL: one item): a press selects the row under it (the whole row with
//   LVS_EX_FULLROWSELECT), the arrows, Page Up/Down, Home and End move the focused item. The parent hears
//   LVN_ITEMCHANGED for every item whose selected or focused state changed (by the user or by
//   LVM_SETITEMSTATE), items that lose their state first (a change of more than 64 items at once is
//   told once, with iItem -1); LVM_SETITEMCOUNT tells nothing; NM_CLICK after a press and its release,
//   NM_DBLCLK for a double click (iItem -1 outside the items), LVN_KEYDOWN before a key is handled.
//   LVS_SHOWSELALWAYS keeps the selection shown (in the button face colour) while the list has no focus.
// - Columns: LVM_INSERTCOLUMN with a title, format (LVCFMT_LEFT, LVCFMT_RIGHT) and width; widths and
//   the display order live in the header; LVS_EX_HEADERDRAGDROP lets the user move columns,
//   LVS_NOSORTHEADER makes the titles no buttons, LVS_NOCOLUMNHEADER hides the header.
// - Cells: the small image list (LVSIL_SMALL) gives the images of column 0, drawn after the indent (in
//   image widths); texts too long for their cell end in "...". Rows are as tall as the font or the
//   small images, whichever is taller, plus one pixel.
// - Hit tests and rectangles in client coordinates (the header lies at the top of the client area):
//   LVM_SUBITEMHITTEST gives the item and column under a point; LVM_GETSUBITEMRECT a cell (LVIR_BOUNDS
//   of column 0 is the whole row, as the classic control answers), LVM_GETITEMRECT a row.
// - Child windows of the list (in-place editors) lie above the rows and take the mouse where they are.
// - WM_SETREDRAW FALSE stops painting, TRUE paints again. Colours: WM_CTLCOLORLISTBOX before painting.
// Not there: the icon, small-icon and list modes, items stored by the list (LVM_INSERTITEM), label
// editing, sorting, check boxes, sub-item images, typing to find an item.

#include "platform/ui/common_notify.h"
#include "platform/ui/header_ctrl.h"
#include "platform/ui/wnd.h"

class CImageList;

// List view styles.
constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDATA = 0x1000;
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Extended list view styles (LVM_SETEXTENDEDLISTVIEWSTYLE).
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x0010;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

// List view messages.
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2; // wParam = LVSIL_*
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3; // wParam = LVSIL_*, lParam = CImageList*
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;   // wParam = start (-1: from the top), lParam = LVNI_*
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;   // wParam = item, lParam = RECT* (left = LVIR_*)
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;       // lParam = LVHITTESTINFO*
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19; // wParam = item, lParam = partly visible is enough
constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;   // wParam = first, lParam = last
constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;     // wParam = column, lParam = LVCOLUMN*
constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 26;     // wParam = column, lParam = const LVCOLUMN*
constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;  // wParam = column, lParam = const LVCOLUMN*
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30; // lParam = width, or LVSCW_AUTOSIZE(_USEHEADER)
constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;      // returns the header's window handle
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
constexpr UINT LVM_UPDATE = LVM_FIRST + 42;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43; // wParam = item (-1: all), lParam = const LVITEM*
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44; // wParam = item, lParam = mask
constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47; // wParam = count, lParam = LVSICF_*
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54; // wParam = mask (0: all), lParam = styles
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr UINT LVM_GETSUBITEMRECT =
    LVM_FIRST + 56; // wParam = item, lParam = RECT* (top = column, left = LVIR_*)
constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;      // lParam = LVHITTESTINFO*
constexpr UINT LVM_SETCOLUMNORDERARRAY = LVM_FIRST + 58; // wParam = count, lParam = const int[count]
constexpr UINT LVM_GETCOLUMNORDERARRAY = LVM_FIRST + 59; // wParam = count, lParam = int[count]

// List view notifications.
constexpr UINT LVN_ITEMCHANGED = NotifyCode(-101);
constexpr UINT LVN_COLUMNCLICK = NotifyCode(-108);
constexpr UINT LVN_GETDISPINFO = NotifyCode(-150);
constexpr UINT LVN_KEYDOWN = NotifyCode(-155);

// LVITEM::mask and what LVN_GETDISPINFO asks for.
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_INDENT = 0x0010;

// Item states.
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;

// LVM_GETNEXTITEM.
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;

// Rectangle kinds.
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;

// Hit-test results.
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEM = 0x000E;
constexpr UINT LVHT_ABOVE = 0x0008;
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;

// Column widths that fit the column: to its cells, or to its cells and its title.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// Image lists.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;

// LVCOLUMN::mask and ::fmt.
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr UINT LVCF_ORDER = 0x0020;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

// LVM_SETITEMCOUNT flags: keep the items shown (they did not change), keep the scroll position.
constexpr DWORD LVSICF_NOINVALIDATEALL = 0x0001;
constexpr DWORD LVSICF_NOSCROLL = 0x0002;

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr; // LVN_GETDISPINFO: a buffer of cchTextMax bytes for UTF-8 text
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
    int iIndent = 0;
};

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
    int iImage = 0;
    int iOrder = 0;
};

struct LVHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
};

struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

// The buffer LVN_GETDISPINFO hands out for a cell's text, in bytes with the terminator.
constexpr int kListCellTextMax = 1024;

constexpr const char* kListViewClassName = "SysListView32";

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    ~CListCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    CImageList* GetImageList(int nImageList) const;
    // The list does not own the image list, which must outlive it (or be replaced first).
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

    // --- Columns ---
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    BOOL GetColumnOrderArray(int* piArray, int iCount = -1) const;
    BOOL SetColumnOrderArray(int iCount, int* piArray);
    // The header window's object (null while the program subclassed it with an object of another class).
    CHeaderCtrl* GetHeaderCtrl() const;

    // --- Items (owner data: only their number and states) ---
    int GetItemCount() const;
    void SetItemCount(int nItems);
    BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL);
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetSelectedCount() const;
    int GetSelectionMark() const { return GetNextItem(-1, LVNI_FOCUSED); }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL RedrawItems(int nFirst, int nLast);
    int GetTopIndex() const;
    int GetCountPerPage() const;

    // --- Hit tests and rectangles (client coordinates) ---
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref);

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
