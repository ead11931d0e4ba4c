#pragma once
// CListBox: the list box, window class "ListBox", and CCheckListBox, a list box with a check box in
// front of each item. Qt-backed: a Qt list view shows the items, and its input reaches it through the
// window procedure ("messages first", see qt_bridge.h), so a subclass sees every key and press first.
//
// What the class procedure does, as the classic control does:
// - Items: text and item data; LBS_SORT inserts new texts in order (list_text_order.h: case and accents
//   count only on a tie, marks before digits before letters, the guillemet entries first); an
//   insertion at an index or at the end otherwise. LB_FINDSTRING matches the start of a text,
//   LB_FINDSTRINGEXACT the whole text, both regardless of case and going round from the item after
//   the one given.
// - Selection: one item at most (LBS_NOSEL: none). A press selects the item under the mouse, the
//   arrows, Page Up/Down, Home and End move it, a typed letter selects the next item that starts with
//   it. With LBS_NOTIFY the parent gets LBN_SELCHANGE when the user changed the selection (after the
//   release for a press, at once for a key; never for LB_SETCURSEL), LBN_DBLCLK for a double click on
//   an item, LBN_SETFOCUS and LBN_KILLFOCUS.
// - Item height: the font's height until LB_SETITEMHEIGHT sets one (1..255 pixels); a check list's is
//   the font's height + 3, room for its boxes.
// - WM_SETREDRAW FALSE stops painting (the items still change), TRUE paints again.
// - Colours: WM_CTLCOLORLISTBOX before painting; a disabled list box draws grey text.
// - Frame as the edit's (WS_EX_CLIENTEDGE, WS_EX_STATICEDGE, WS_BORDER); WS_VSCROLL shows a vertical
//   scroll bar when the items do not fit (LBS_DISABLENOSCROLL: always).
// Not there: multiple selection (LBS_MULTIPLESEL, LBS_EXTENDEDSEL), multiple columns, owner drawing by
// the parent (WM_DRAWITEM), integral heights.

#include "platform/ui/wnd.h"

#include <cstdint>

using DWORD_PTR = std::uintptr_t;

// List box styles.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOREDRAW = 0x0004;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_USETABSTOPS = 0x0080;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_MULTICOLUMN = 0x0200;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
constexpr DWORD LBS_NODATA = 0x2000;
constexpr DWORD LBS_NOSEL = 0x4000;
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// List box messages. Texts are UTF-8; indexes count from 0; LB_ERR for a bad index.
constexpr UINT LB_ADDSTRING = 0x0180;    // lParam = text; returns the index it took
constexpr UINT LB_INSERTSTRING = 0x0181; // wParam = index (-1: the end), lParam = text; never sorts
constexpr UINT LB_DELETESTRING = 0x0182; // returns the count left
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186; // wParam = index, -1 for none; LB_ERR for -1 and bad indexes
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;    // wParam = index, lParam = buffer of LB_GETTEXTLEN + 1 bytes
constexpr UINT LB_GETTEXTLEN = 0x018A; // in UTF-8 bytes
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C; // wParam = start, lParam = prefix; selects and returns the match
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F; // wParam = start (-1: from the top), lParam = prefix
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMRECT = 0x0198; // lParam = RECT* in client coordinates
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0; // lParam = height in its low word
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9; // lParam = client point; index low, 1 high when outside

constexpr int LB_OKAY = 0;
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;

// List box notifications (the high word of WM_COMMAND's wParam).
constexpr UINT LBN_ERRSPACE = static_cast<UINT>(-2) & 0xFFFF;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;
// A check list's item changed its check by the user's hand (a press on its box, Space).
constexpr UINT CLBN_CHKCHANGE = 40;

constexpr const char* kListBoxClassName = "ListBox";

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    ~CListBox() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int AddString(const char* lpszItem);
    int InsertString(int nIndex, const char* lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int GetItemHeight(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int FindString(int nStartAfter, const char* lpszItem) const;
    int FindStringExact(int nIndexStart, const char* lpszFind) const;
    int SelectString(int nStartAfter, const char* lpszItem);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    // The nearest item; bOutside is TRUE when the point lies outside every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};

// A list box whose items carry a check box: a press on the box or Space toggles the check of an enabled
// item and tells the parent CLBN_CHKCHANGE; a disabled item draws grey and keeps its check. A list box
// made from a dialog template becomes a check list when a CCheckListBox subclasses it.
class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox() = default;
    ~CCheckListBox() override;

    // Adds LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, as the classic check list needs.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

    // 0 unchecked, 1 checked, 2 indeterminate.
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;

protected:
    void PreSubclassWindow() override;
};
