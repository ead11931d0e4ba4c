// The class procedure of the list box windows and CListBox / CCheckListBox, the objects that send them
// their LB_ messages.

#include "platform/ui/list_box.h"

#include "platform/ui/list_box_control.h"
#include "platform/ui/list_classes.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_record.h"

// Answers the messages of list box windows and offers them to callers as plain method calls. A
// CListBox method packs its arguments into an LB_ message and sends it, so the object keeps no
// list state of its own. The class procedure lets the shared list handling go first, then treats
// focus, keys and mouse, and leaves the rest to OnItemMessage. Input is forwarded to the Qt view,
// whose selection changes come back as notifications to the parent. Check and enabled states have
// no message here, so CCheckListBox reaches the control directly.
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {

// Looks the window up anew, so a window that is already gone is simply skipped. CLBN_CHKCHANGE
// does not pass through here and so does not depend on LBS_NOTIFY.
void NotifyIf(HWND hWnd, UINT code) {
    const CWindowRecord* record = RecordOf(hWnd);
    if (record && (record->style & LBS_NOTIFY))
        NotifyParent(hWnd, code);
}

// A press selects (Qt does it from the forwarded press); on a check list's box it also toggles.
LRESULT OnMouse(CWnd& wnd, CListBoxControl& list, UINT message, WPARAM wParam, LPARAM lParam) {
    // Kept as a copy, because handlers run by the calls below may destroy the window; the list may
    // be used again only after RecordOf(self) has confirmed it.
    const HWND self = wnd.m_hWnd;
    const CPoint point(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // On failure the press is dropped before BeginPress, so no half-open press is left behind.
        if (!TakeFocusAndCapture(wnd))
            return 0;
        // Must come before the forwarded press, during which Qt changes the selection; otherwise
        // LBN_SELCHANGE would go out at once instead of at the release.
        list.BeginPress();
        list.ForwardMouse(message, wParam, lParam);
        if (!RecordOf(self))
            return 0;
        // A press on the box also selects the item, but that change is told only at the release,
        // after CLBN_CHKCHANGE. A double click there toggles once more and sends no LBN_DBLCLK.
        if (const int box = list.CheckBoxAt(point); box >= 0) {
            list.ToggleCheckByUser(box);
            return 0;
        }
        bool outside = false;
        const int item = list.ItemAt(point, outside);
        // ItemAt also returns the nearest item for a point beside the items, so outside must be
        // checked to ignore a double click on empty space.
        if (message == WM_LBUTTONDBLCLK && item >= 0 && !outside) {
            list.EndPress(); // the selection the first press made is told before the double click
            if (RecordOf(self))
                NotifyIf(self, LBN_DBLCLK);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        // The last argument is true only while this window holds the capture, which the press
        // took.
        list.ForwardMouse(message, wParam, lParam, GetCaptureWindow() == self);
        return 0;
    case WM_LBUTTONUP:
        // Forwarded while the press is still open, so a selection change Qt makes on the release
        // is reported together with the one from the press.
        list.ForwardMouse(message, wParam, lParam);
        ReleaseCaptureOf(self);
        // Losing the capture can already have ended the press through WM_CAPTURECHANGED; EndPress
        // then finds nothing to do, and the parent hears of the change once.
        if (RecordOf(self))
            list.EndPress();
        return 0;
    default:
        return 0;
    }
}

// Turns each LB_ message into a call on the control or its items and maps failure to LB_ERR.
// Selection changes made here stay silent, as the control's methods suppress them.
LRESULT OnItemMessage(CWnd& wnd, CListBoxControl& list, UINT message, WPARAM wParam, LPARAM lParam) {
    CListItems& items = list.Items();
    const int index = IndexOf(wParam);
    switch (message) {
    case LB_ADDSTRING:
        // The style is read at each insertion, and sorting applies to this message alone;
        // LB_INSERTSTRING puts the text where it is told even with LBS_SORT.
        return list.InsertText(-1, MessageText(lParam), (wnd.GetStyle() & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return list.InsertText(index, MessageText(lParam), false);
    case LB_DELETESTRING:
        // Deleting one of three items returns 2, and deleting the last one returns 0, which is
        // success and not an error.
        return list.RemoveItem(index) ? items.Count() : LB_ERR;
    case LB_RESETCONTENT:
        list.RemoveAll();
        return LB_OKAY;
    case LB_GETCOUNT:
        return items.Count();
    case LB_GETTEXTLEN:
        // Counts bytes, not characters: an "é" adds 2. The caller's buffer needs one more for the
        // terminating zero.
        return items.IsValid(index) ? static_cast<LRESULT>(items.Text(index).toUtf8().size()) : LB_ERR;
    case LB_GETTEXT:
        return items.IsValid(index) ? CopyTextToBuffer(items.Text(index), lParam) : LB_ERR;
    case LB_GETITEMDATA:
        // Item data of -1 looks the same as LB_ERR to the caller.
        return items.IsValid(index) ? static_cast<LRESULT>(items.Data(index)) : LB_ERR;
    case LB_SETITEMDATA:
        return items.SetData(index, static_cast<std::uintptr_t>(lParam)) ? LB_OKAY : LB_ERR;
    case LB_SETCURSEL:
        // Index -1 does clear the selection, yet still answers LB_ERR, so that result alone does
        // not mean nothing happened.
        return list.SetSelection(index) && index >= 0 ? index : LB_ERR;
    case LB_GETCURSEL: {
        const int selected = list.GetSelection();
        return selected >= 0 ? selected : LB_ERR;
    }
    case LB_GETCARETINDEX:
        return list.GetCaret();
    case LB_SETCARETINDEX:
        // Moves the selection along with the caret, and -1 clears the selection and returns
        // LB_OKAY.
        return list.SetSelection(index) ? LB_OKAY : LB_ERR;
    case LB_FINDSTRING:
        return items.FindPrefix(index, MessageText(lParam));
    case LB_FINDSTRINGEXACT:
        return items.FindExact(index, MessageText(lParam));
    case LB_SELECTSTRING: {
        const int found = items.FindPrefix(index, MessageText(lParam));
        // Without a match the old selection stays, and the negative result goes back to the
        // caller.
        if (found >= 0)
            list.SetSelection(found);
        return found;
    }
    case LB_GETITEMHEIGHT:
        // All items share one height, so the index in wParam plays no part.
        return list.ItemHeight();
    case LB_SETITEMHEIGHT:
        // Only the low word counts: 256 is refused as too high, while 65556 (0x10014) sets 20.
        return list.SetItemHeight(LOWORD(static_cast<WPARAM>(lParam))) ? LB_OKAY : LB_ERR;
    case LB_GETTOPINDEX:
        return list.TopIndex();
    case LB_SETTOPINDEX:
        return list.SetTopIndex(index) ? LB_OKAY : LB_ERR;
    case LB_GETITEMRECT:
        if (!items.IsValid(index) || !lParam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = list.ItemRect(index);
        return LB_OKAY;
    case LB_ITEMFROMPOINT: {
        bool outside = true;
        const int item = list.ItemAt(CPoint(lParam), outside);
        // Index 3 with the point outside gives 0x00010003. An empty list answers 0xFFFF in the low
        // word and 1 in the high word.
        return static_cast<LRESULT>(
            MAKELONG(static_cast<WORD>(item < 0 ? 0xFFFF : item), static_cast<WORD>(outside ? 1 : 0)));
    }
    default:
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
}

} // namespace

// RunControlProc supplies the window's record and control to the lambda. Within it the order
// matters: a message that HandleFramedListMessage takes never reaches the cases below.
LRESULT ListBoxWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlProc<CListBoxControl>(
        wnd, message, wParam, lParam, [&](CWindowRecord& record, CListBoxControl& list) -> LRESULT {
            LRESULT result = 0;
            if (HandleFramedListMessage(wnd, record, list, message, wParam, lParam, result))
                return result;
            switch (message) {
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                if (QWidget* view = list.Widget())
                    view->update(); // the caret's dotted frame shows only with the focus
                NotifyIf(wnd.m_hWnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
                return 0;
            case WM_KEYDOWN:
                // Space acts on the item with the caret, which need not be selected, and is kept
                // from the view. Without a caret the index is -1 and ToggleCheckByUser ignores it.
                if (wParam == VK_SPACE && list.IsCheckList()) {
                    list.ToggleCheckByUser(list.GetCaret());
                    return 0;
                }
                // No press is open for a key as a rule, so a selection change Qt makes here is
                // told to the parent at once.
                list.ForwardKey(message, wParam, lParam);
                return 0;
            case WM_KEYUP:
                list.ForwardKey(message, wParam, lParam);
                return 0;
            case WM_CHAR:
                if (wParam == ' ' && list.IsCheckList())
                    return 0; // Space toggled the check; it searches nothing
                list.ForwardCharacter(static_cast<UINT>(wParam));
                return 0;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
            case WM_LBUTTONUP:
            case WM_MOUSEMOVE:
                return OnMouse(wnd, list, message, wParam, lParam);
            case WM_CAPTURECHANGED:
                // The capture can be lost without a button release. Without this the press would
                // stay open and later changes by key would be held back too.
                list.EndPress();
                return 0;
            case WM_MOUSEWHEEL:
                list.ForwardWheel(wParam, lParam);
                return TRUE;
            default:
                return OnItemMessage(wnd, list, message, wParam, lParam);
            }
        });
}

// --- CListBox ---

CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(kListBoxClassName, "", dwStyle, rect, pParentWnd, nID);
}

LRESULT CListBox::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendToWindow(m_hWnd, message, wParam, lParam);
}

int CListBox::GetCount() const {
    return static_cast<int>(Send(LB_GETCOUNT));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(Send(LB_GETCURSEL));
}

// Returns LB_ERR for -1 although the selection is cleared.
int CListBox::SetCurSel(int nSelect) {
    return static_cast<int>(Send(LB_SETCURSEL, IndexParam(nSelect)));
}

int CListBox::GetTextLen(int nIndex) const {
    return static_cast<int>(Send(LB_GETTEXTLEN, IndexParam(nIndex)));
}

// Passes both the length and the text message, since the text can be fetched only into a buffer of
// known size.
int CListBox::GetText(int nIndex, CString& rString) const {
    return ReadItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}

int CListBox::AddString(const char* lpszItem) {
    return static_cast<int>(SendText(m_hWnd, LB_ADDSTRING, 0, lpszItem));
}

int CListBox::InsertString(int nIndex, const char* lpszItem) {
    return static_cast<int>(SendText(m_hWnd, LB_INSERTSTRING, IndexParam(nIndex), lpszItem));
}

int CListBox::DeleteString(UINT nIndex) {
    return static_cast<int>(Send(LB_DELETESTRING, nIndex));
}

void CListBox::ResetContent() {
    Send(LB_RESETCONTENT);
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(Send(LB_GETITEMDATA, IndexParam(nIndex)));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(Send(LB_SETITEMDATA, IndexParam(nIndex), static_cast<LPARAM>(dwItemData)));
}

// A bad index yields LB_ERR cast to a pointer, which is not null, so a null test does not detect
// it.
void* CListBox::GetItemDataPtr(int nIndex) const {
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CListBox::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CListBox::GetItemHeight(int nIndex) const {
    return static_cast<int>(Send(LB_GETITEMHEIGHT, IndexParam(nIndex)));
}

// Sets the height of the whole list; nIndex is sent but not used.
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(Send(LB_SETITEMHEIGHT, IndexParam(nIndex), static_cast<LPARAM>(cyItemHeight)));
}

int CListBox::FindString(int nStartAfter, const char* lpszItem) const {
    return static_cast<int>(SendText(m_hWnd, LB_FINDSTRING, IndexParam(nStartAfter), lpszItem));
}

int CListBox::FindStringExact(int nIndexStart, const char* lpszFind) const {
    return static_cast<int>(SendText(m_hWnd, LB_FINDSTRINGEXACT, IndexParam(nIndexStart), lpszFind));
}

int CListBox::SelectString(int nStartAfter, const char* lpszItem) {
    return static_cast<int>(SendText(m_hWnd, LB_SELECTSTRING, IndexParam(nStartAfter), lpszItem));
}

int CListBox::GetTopIndex() const {
    return static_cast<int>(Send(LB_GETTOPINDEX));
}

int CListBox::SetTopIndex(int nIndex) {
    return static_cast<int>(Send(LB_SETTOPINDEX, IndexParam(nIndex)));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<int>(Send(LB_GETITEMRECT, IndexParam(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

// Each coordinate travels as 16 bits in one half of lParam. An empty list returns 0xFFFF with
// bOutside set, so check the count before using the result as an index.
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    const auto answer = static_cast<DWORD>(
        Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
    bOutside = HIWORD(answer) != 0;
    return LOWORD(answer);
}

// --- CCheckListBox ---

CCheckListBox::~CCheckListBox() = default;

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CListBox::Create(dwStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, pParentWnd, nID))
        return FALSE;
    // Possible only after the window exists, since the control is made during its creation.
    if (CListBoxControl* list = CListBoxControl::Of(m_hWnd))
        list->MakeCheckList();
    return TRUE;
}

// Covers a list box that already exists, such as one from a dialog template, which never passes
// through Create.
void CCheckListBox::PreSubclassWindow() {
    CListBox::PreSubclassWindow();
    if (CListBoxControl* list = CListBoxControl::Of(m_hWnd))
        list->MakeCheckList();
}

// A value outside 0..2 is stored as unchecked. Nothing is sent to the parent, unlike a toggle by
// the user.
void CCheckListBox::SetCheck(int nIndex, int nCheck) {
    if (CListBoxControl* list = CListBoxControl::Of(m_hWnd))
        list->Items().SetCheck(nIndex, nCheck < 0 || nCheck > 2 ? 0 : nCheck);
}

// Answers -1 for a bad index or when the window is not a list box, which keeps both apart from
// unchecked.
int CCheckListBox::GetCheck(int nIndex) const {
    const CListBoxControl* list = CListBoxControl::Of(m_hWnd);
    return list && list->Items().IsValid(nIndex) ? list->Items().Check(nIndex) : -1;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
    if (CListBoxControl* list = CListBoxControl::Of(m_hWnd))
        list->Items().SetEnabled(nIndex, bEnabled != FALSE);
}

// Answers FALSE as well when the object has no list box window.
BOOL CCheckListBox::IsEnabled(int nIndex) const {
    const CListBoxControl* list = CListBoxControl::Of(m_hWnd);
    return list && list->Items().IsEnabled(nIndex) ? TRUE : FALSE;
}
