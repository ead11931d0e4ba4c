#pragma once
// CComboBox: the combo box, window class "ComboBox": a drop-down list (CBS_DROPDOWNLIST) or an edit
// with a list (CBS_DROPDOWN). Qt-backed: a Qt combo box draws the face and drops the list down; the
// edit part of CBS_DROPDOWN is a child window of class "Edit" (id 1001), so it types as every edit
// does. Keys and presses reach the combo through the window procedure ("messages first"); the list
// that drops down is Qt's own pop-up, as menus are.
//
// What the class procedure does, as the classic control does:
// - Items: text and item data; CBS_SORT inserts new texts in order (as the sorted list box does,
//   list_text_order.h); CB_INSERTSTRING inserts at an index (-1: the end) and never sorts. Adding items
//   selects none of them; deleting the selected item leaves no selection; CB_RESETCONTENT empties the
//   edit part too.
// - Selection: CB_SETCURSEL (-1: none) tells nothing; the user's choice (a click in the dropped list,
//   the arrows on the closed combo or in its edit part, a typed letter in a drop-down list) sends
//   CBN_SELCHANGE and CBN_SELENDOK, and puts the item's text into the edit part (selected). F4 and
//   Alt+Down drop the list; CBN_DROPDOWN comes before it shows, CBN_CLOSEUP after it went.
// - The edit part: its EN_CHANGE and EN_UPDATE reach the parent as CBN_EDITCHANGE and CBN_EDITUPDATE;
//   WM_SETTEXT, WM_GETTEXT, CB_LIMITTEXT, CB_GETEDITSEL and CB_SETEDITSEL act on it; its colours are
//   asked of the combo's parent. A drop-down list's window text is its selected item's.
// - Focus: CBN_SETFOCUS and CBN_KILLFOCUS when the focus comes to or leaves the combo (its edit part
//   included); a combo with an edit part gives the focus to it.
// - Height: the window is as tall as its face; the height it was made with (or moved to) is the
//   height of the face and the dropped list together, as in dialog templates.
// Not there: CBS_SIMPLE, owner drawing, CBN_SELENDCANCEL, CBN_DBLCLK, CB_SETITEMHEIGHT.

#include "platform/ui/wnd.h"

#include <cstdint>

using DWORD_PTR = std::uintptr_t;

// Combo box styles.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_TYPEMASK = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;
constexpr DWORD CBS_UPPERCASE = 0x2000;
constexpr DWORD CBS_LOWERCASE = 0x4000;

// Combo box messages. Texts are UTF-8; indexes count from 0; CB_ERR for a bad index.
constexpr UINT CB_GETEDITSEL = 0x0140; // returns start (low) and end (high) of the edit part's selection
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142; // lParam = start (low), end (high)
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144; // returns the count left
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148; // wParam = index, lParam = buffer of CB_GETLBTEXTLEN + 1 bytes
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETITEMHEIGHT = 0x0154; // wParam -1: the face
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;

constexpr int CB_OKAY = 0;
constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;

// Combo box notifications (the high word of WM_COMMAND's wParam).
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;

constexpr const char* kComboBoxClassName = "ComboBox";
// The control id of a combo box's edit part.
constexpr UINT kComboEditId = 1001;

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    ~CComboBox() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    int AddString(const char* lpszString);
    int InsertString(int nIndex, const char* lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int FindString(int nStartAfter, const char* lpszString) const;
    int FindStringExact(int nIndexStart, const char* lpszFind) const;
    int SelectString(int nStartAfter, const char* lpszString);
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    BOOL LimitText(int nMaxChars);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int nStartChar, int nEndChar);

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
