// The class procedure of the combo box windows and CComboBox, the object that sends them their CB_
// messages.

#include "platform/ui/combo_box.h"

#include "platform/ui/combo_box_control.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_classes.h"
#include "platform/ui/window_record.h"

// Turns window messages into calls on the CComboBoxControl behind a combo box window, and gives
// callers CComboBox, whose methods are thin wrappers that send those messages. A message enters at
// ComboBoxWindowProc and goes to OnComboMessage, which deals with window, focus and text matters
// itself, passes mouse and keyboard to OnInput and leaves the rest to OnItemMessage. Items,
// selection and dropped state live in the control, not in CComboBox. Notifications to the parent
// can run code that destroys the window, so steps after one look the window's record up again
// before going on.
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// Answers the CB_ messages from the item list and the control, and is the last stop: what it does
// not know goes to DefaultWindowProc. Changes of items or selection go through the control rather
// than straight to the list, because the control silences Qt's change signals meanwhile; done
// directly, a program's change would reach the parent as CBN_SELCHANGE.
LRESULT OnItemMessage(CWnd& wnd, CComboBoxControl& combo, UINT message, WPARAM wParam, LPARAM lParam) {
    CListItems& items = combo.Items();
    const int index = IndexOf(wParam);
    switch (message) {
    case CB_ADDSTRING:
        return combo.InsertText(-1, MessageText(lParam), (wnd.GetStyle() & CBS_SORT) != 0);
    case CB_INSERTSTRING:
        return combo.InsertText(index, MessageText(lParam), false);
    case CB_DELETESTRING:
        return combo.RemoveItem(index) ? items.Count() : CB_ERR;
    case CB_RESETCONTENT:
        combo.RemoveAll();
        return CB_OKAY;
    case CB_GETCOUNT:
        return items.Count();
    case CB_GETLBTEXTLEN:
        // The length is in UTF-8 bytes, not characters: an item "é" gives 2.
        return items.IsValid(index) ? static_cast<LRESULT>(items.Text(index).toUtf8().size()) : CB_ERR;
    case CB_GETLBTEXT:
        return items.IsValid(index) ? CopyTextToBuffer(items.Text(index), lParam) : CB_ERR;
    case CB_GETITEMDATA:
        return items.IsValid(index) ? static_cast<LRESULT>(items.Data(index)) : CB_ERR;
    case CB_SETITEMDATA:
        return items.SetData(index, static_cast<std::uintptr_t>(lParam)) ? CB_OKAY : CB_ERR;
    case CB_SETCURSEL:
        // Gives CB_ERR for -1 even though clearing the selection worked. A bad index clears it as
        // well: with 3 items, index 5 leaves nothing selected and returns -1.
        return combo.SetSelection(index) && index >= 0 ? index : CB_ERR;
    case CB_GETCURSEL:
        return combo.GetSelection();
    case CB_FINDSTRING:
        return items.FindPrefix(index, MessageText(lParam));
    case CB_FINDSTRINGEXACT:
        return items.FindExact(index, MessageText(lParam));
    case CB_SELECTSTRING: {
        const int found = items.FindPrefix(index, MessageText(lParam));
        // A miss leaves the present selection alone, unlike CB_SETCURSEL with a bad index. A hit
        // also puts the item's text into the edit part, without CBN_SELCHANGE.
        if (found >= 0)
            combo.SetSelection(found);
        return found;
    }
    case CB_SHOWDROPDOWN:
        // The TRUE that follows does not mean that a list is showing: a combo without items drops
        // nothing. CB_GETDROPPEDSTATE tells.
        combo.ShowList(wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return combo.IsListShown() ? TRUE : FALSE;
    case CB_GETITEMHEIGHT:
        // The item height, font height plus 2, is the one OnPopupShown divides by to find how many
        // items fit; change both together.
        return index < 0 ? combo.FaceHeight() : QFontMetrics(combo.Widget()->font()).height() + 2;
    case CB_LIMITTEXT:
        if (!RecordOf(combo.EditPart()))
            return CB_ERR;
        SendToWindow(combo.EditPart(), EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        if (!RecordOf(combo.EditPart()))
            return CB_ERR;
        return SendToWindow(combo.EditPart(), EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
        if (!RecordOf(combo.EditPart()))
            return CB_ERR;
        // The halves are widened through short so that 0xFFFF becomes -1 again, which EM_SETSEL
        // needs for "to the end". Positions must therefore stay at or below 32767.
        SendToWindow(combo.EditPart(), EM_SETSEL,
                     static_cast<WPARAM>(static_cast<INT_PTR>(static_cast<short>(LOWORD(lParam)))),
                     static_cast<short>(HIWORD(lParam)));
        return TRUE;
    default:
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
}

// Leaves most input to the Qt combo by forwarding it. A choice made there comes back through Qt's
// signals to OnCurrentChanged and OnActivated, which tell the parent, so nothing is notified here.
LRESULT OnInput(CWnd& wnd, CComboBoxControl& combo, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND self = wnd.m_hWnd;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Taking the focus notifies the parent, whose handler may destroy the combo; hence the
        // check by the saved handle before the control is used.
        wnd.SetFocus();
        if (!RecordOf(self))
            return 0;
        // A press on the face drops the list (the Qt combo does it) or closes it again.
        if (combo.IsListShown())
            combo.ShowList(false);
        else
            combo.ForwardMouse(WM_LBUTTONDOWN, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        combo.ForwardMouse(message, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        // Only a combo with the focus turns with the wheel; others leave it to the parent.
        if (GetFocusWindow() != self && GetFocusWindow() != combo.EditPart())
            return DefaultWindowProc(wnd, message, wParam, lParam);
        combo.ForwardWheel(wParam, lParam);
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The same keys are handled in CComboEditPart::HandleComboKey for when the edit part has
        // the focus; the two have to agree.
        if (wParam == VK_F4 || (message == WM_SYSKEYDOWN && (wParam == VK_DOWN || wParam == VK_UP))) {
            combo.ShowList(!combo.IsListShown());
            return 0;
        }
        // Other Alt combinations keep their default meaning instead of reaching the Qt combo.
        if (message == WM_SYSKEYDOWN)
            return DefaultWindowProc(wnd, message, wParam, lParam);
        combo.ForwardKey(message, wParam, lParam);
        return 0;
    case WM_KEYUP:
        combo.ForwardKey(message, wParam, lParam);
        return 0;
    case WM_CHAR:
        combo.ForwardCharacter(static_cast<UINT>(wParam));
        return 0;
    default:
        return 0;
    }
}

} // namespace

namespace {

// Colour requests are sorted out before the switch because they form a group tested by a function,
// not single cases.
LRESULT OnComboMessage(CWnd& wnd, CWindowRecord& record, CComboBoxControl& combo, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    const HWND self = wnd.m_hWnd;
    if (IsCtlColorMessage(message)) {
        // The edit part's colours are the parent's to choose, as for any edit.
        const HWND parent = record.parent != kNoWindow ? record.parent : record.owner;
        return parent != kNoWindow ? SendToWindow(parent, message, wParam, lParam)
                                   : DefaultWindowProc(wnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_SIZE:
        // Shrinks the window to its face and remembers the given height for the list. Given 200
        // with a face of 24, the window becomes 24 tall, and with items 18 high the list shows
        // (200 - 24) / 18 = 9 of them.
        combo.OnSized();
        return 0;
    case WM_ENABLE:
        combo.RefreshColors();
        // The edit part is a window of its own, so it has to be enabled or disabled along with the
        // combo.
        if (CWnd* edit = CWnd::FromHandle(combo.EditPart()))
            edit->EnableWindow(wParam != 0);
        wnd.Invalidate();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, since WM_PAINT fills the whole window anyway.
        return 1;
    case WM_PAINT: {
        CPaintDC dc(&wnd);
        combo.PaintBackground(dc);
        return 0;
    }
    case WM_SETFONT:
        record.font = reinterpret_cast<CFont*>(wParam);
        combo.ApplyFontOf(record.font);
        if (lParam)
            wnd.Invalidate();
        return 0;
    case WM_SETTEXT:
        // Without an edit part this selects the item with exactly that text; when none matches,
        // the selection is cleared and CB_ERR returned.
        return combo.SetText(MessageText(lParam)) ? TRUE : CB_ERR;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(combo.GetText().toUtf8().size());
    case WM_GETTEXT: {
        // wParam counts the terminator too, so 0 leaves room for nothing and would take the wParam
        // - 1 below under zero.
        if (wParam == 0 || lParam == 0)
            return 0;
        QByteArray text = combo.GetText().toUtf8();
        text.truncate(static_cast<qsizetype>(wParam - 1));
        return CopyTextToBuffer(QString::fromUtf8(text), lParam);
    }
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrows and typed characters for its own navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        // No CBN_SETFOCUS is sent on this path: the edit part's EN_SETFOCUS arrives as WM_COMMAND
        // and OnEditNotification turns it into one. Sending it here too would notify twice.
        if (CWnd* edit = CWnd::FromHandle(combo.EditPart())) {
            edit->SetFocus();
            if (RecordOf(combo.EditPart()))
                edit->SendMessage(EM_SETSEL, 0, -1);
            return 0;
        }
        combo.Widget()->update();
        NotifyParent(self, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (RecordOf(combo.EditPart()))
            return 0; // the edit part's focus is the combo's
        // Closing the list can send CBN_CLOSEUP, so that comes before CBN_KILLFOCUS, and the
        // window may be gone afterwards.
        combo.ShowList(false);
        if (RecordOf(self)) {
            combo.Widget()->update();
            NotifyParent(self, CBN_KILLFOCUS);
        }
        return 0;
    case WM_COMMAND:
        if (static_cast<HWND>(lParam) == combo.EditPart())
            combo.OnEditNotification(HIWORD(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        return OnInput(wnd, combo, message, wParam, lParam);
    default:
        return OnItemMessage(wnd, combo, message, wParam, lParam);
    }
}

} // namespace

// CComboBoxControl::Of recognises a combo by its window class having this very function as its
// procedure; for a class with another procedure it returns null.
LRESULT ComboBoxWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlProc<CComboBoxControl>(
        wnd, message, wParam, lParam, [&](CWindowRecord& record, CComboBoxControl& combo) -> LRESULT {
            return OnComboMessage(wnd, record, combo, message, wParam, lParam);
        });
}

// --- CComboBox ---

CComboBox::~CComboBox() = default;

// The type bits in dwStyle decide in Attach whether an edit part is made: CBS_DROPDOWN (2) gets
// one, CBS_DROPDOWNLIST (3) does not.
BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(kComboBoxClassName, "", dwStyle, rect, pParentWnd, nID);
}

// Can be const, and so serve the getters, because the state it changes belongs to the window and
// not to this object.
LRESULT CComboBox::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendToWindow(m_hWnd, message, wParam, lParam);
}

int CComboBox::GetCount() const {
    return static_cast<int>(Send(CB_GETCOUNT));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(Send(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int nSelect) {
    return static_cast<int>(Send(CB_SETCURSEL, IndexParam(nSelect)));
}

int CComboBox::GetLBTextLen(int nIndex) const {
    return static_cast<int>(Send(CB_GETLBTEXTLEN, IndexParam(nIndex)));
}

// CB_GETLBTEXT carries no buffer size, so the length message is handed over with it.
int CComboBox::GetLBText(int nIndex, CString& rString) const {
    return ReadItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}

int CComboBox::AddString(const char* lpszString) {
    return static_cast<int>(SendText(m_hWnd, CB_ADDSTRING, 0, lpszString));
}

int CComboBox::InsertString(int nIndex, const char* lpszString) {
    return static_cast<int>(SendText(m_hWnd, CB_INSERTSTRING, IndexParam(nIndex), lpszString));
}

int CComboBox::DeleteString(UINT nIndex) {
    return static_cast<int>(Send(CB_DELETESTRING, nIndex));
}

void CComboBox::ResetContent() {
    Send(CB_RESETCONTENT);
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(Send(CB_GETITEMDATA, IndexParam(nIndex)));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(Send(CB_SETITEMDATA, IndexParam(nIndex), static_cast<LPARAM>(dwItemData)));
}

// A bad index does not give null: CB_ERR comes back as a pointer with all bits set.
void* CComboBox::GetItemDataPtr(int nIndex) const {
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CComboBox::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CComboBox::FindString(int nStartAfter, const char* lpszString) const {
    return static_cast<int>(SendText(m_hWnd, CB_FINDSTRING, IndexParam(nStartAfter), lpszString));
}

int CComboBox::FindStringExact(int nIndexStart, const char* lpszFind) const {
    return static_cast<int>(SendText(m_hWnd, CB_FINDSTRINGEXACT, IndexParam(nIndexStart), lpszFind));
}

int CComboBox::SelectString(int nStartAfter, const char* lpszString) {
    return static_cast<int>(SendText(m_hWnd, CB_SELECTSTRING, IndexParam(nStartAfter), lpszString));
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
    Send(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
}

BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(Send(CB_GETDROPPEDSTATE));
}

BOOL CComboBox::LimitText(int nMaxChars) {
    return static_cast<BOOL>(Send(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)));
}

// Start and end come packed in 16 bits each: a selection from 2 to 5 gives 0x00050002.
DWORD CComboBox::GetEditSel() const {
    return static_cast<DWORD>(Send(CB_GETEDITSEL));
}

// SetEditSel(0, -1) packs -1 as 0xFFFF in the high word; OnItemMessage widens it back to -1, and
// the whole text is selected.
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    return static_cast<BOOL>(
        Send(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
}
