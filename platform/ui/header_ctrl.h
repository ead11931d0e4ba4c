#pragma once
// CHeaderCtrl: the column header of a list view, window class "SysHeader32", a child of the list view
// that the list makes itself (CListCtrl::GetHeaderCtrl). Qt-backed: a Qt header view draws the column
// titles; presses, drags and double clicks reach it through the window procedure ("messages first").
//
// The user resizes a column by dragging its right divider, fits it to its contents by double-clicking
// the divider, and, when the list allows it (LVS_EX_HEADERDRAGDROP), moves a column by dragging its
// title. The header keeps the widths and the display order; the list view lays its cells out by them.
// The list view's parent hears HDN_ITEMCHANGED (HDI_WIDTH) after the user resized a column,
// HDN_ENDDRAG after a move and HDN_DIVIDERDBLCLICK after a divider's double click.

#include "platform/ui/common_notify.h"
#include "platform/ui/wnd.h"

// Header messages.
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_GETITEM = HDM_FIRST + 3;     // wParam = index, lParam = HDITEM*
constexpr UINT HDM_SETITEM = HDM_FIRST + 4;     // wParam = index, lParam = const HDITEM*
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7; // wParam = index, lParam = RECT* in header coordinates
constexpr UINT HDM_ORDERTOINDEX = HDM_FIRST + 15;
constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17; // wParam = count, lParam = int[count]
constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18; // wParam = count, lParam = const int[count]

// Header notifications.
constexpr UINT HDN_ITEMCHANGED = NotifyCode(-301);
constexpr UINT HDN_ITEMCLICK = NotifyCode(-302);
constexpr UINT HDN_DIVIDERDBLCLICK = NotifyCode(-305);
constexpr UINT HDN_BEGINDRAG = NotifyCode(-310);
constexpr UINT HDN_ENDDRAG = NotifyCode(-311);

// HDITEM::mask.
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_ORDER = 0x0080;

// HDITEM::fmt.
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;

struct HDITEM {
    UINT mask = 0;
    int cxy = 0;             // width
    char* pszText = nullptr; // UTF-8; HDM_GETITEM fills up to cchTextMax bytes
    int cchTextMax = 0;
    int fmt = HDF_LEFT;
    LPARAM lParam = 0;
    int iImage = 0;
    int iOrder = 0; // display position
};

struct NMHEADER {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;
    HDITEM* pitem = nullptr;
};

constexpr const char* kHeaderClassName = "SysHeader32";

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    ~CHeaderCtrl() override;

    int GetItemCount() const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    // piArray[position] = the column shown at that position.
    BOOL GetOrderArray(int* piArray, int iCount) const;
    BOOL SetOrderArray(int iCount, int* piArray);
    int OrderToIndex(int nOrder) const;

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
