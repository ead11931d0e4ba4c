/*
 * Builds a dialog window and its controls from a template, runs it modally or leaves it modeless,
 * and moves data between controls and members. DoModal, Create and CreateIndirect all end in
 * CreateFromTemplate, which makes the window, has CreateControls fill it, and then sends
 * WM_INITDIALOG. Button clicks come in through OnCommand and reach EndDialog by way of OnOK or
 * OnCancel. Handlers may destroy windows at many of these steps, so the code keeps handles and
 * looks them up again instead of trusting pointers.
 */
#include "platform/ui/dialog.h"

#include "platform/ui/app.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/window_record.h"

#include <cstdlib>
#include <memory>
#include <string>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// The top-level window a modal dialog belongs to: its parent's, else the main window's.
CWnd* ModalOwnerOf(CWnd* pParent) {
    // A parent object that has no window yet counts as no parent, so the main window steps in.
    CWnd* owner = pParent && pParent->m_hWnd != kNoWindow ? pParent : AfxGetMainWnd();
    return owner ? owner->GetTopLevelParent() : nullptr;
}

} // namespace

CDialog::CDialog() : m_strDeliverable(GetResourceDeliverable()) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate), m_strDeliverable(GetResourceDeliverable()) {}

// The window must go while m_font still exists, because the dialog and its controls were given a
// pointer to it. Overrides in derived classes no longer run at this point.
CDialog::~CDialog() {
    if (RecordOf(m_hWnd))
        DestroyWindow();
}

// Null goes back to the resource deliverable current at the time of the call. A window already
// made is not rebuilt.
void CDialog::SetTemplateDeliverable(const char* deliverable) {
    m_strDeliverable = deliverable ? deliverable : GetResourceDeliverable();
}

// --- Making it ---

INT_PTR CDialog::DoModal() {
    const tagDialogTemplate* tmpl = FindDialogTemplate(m_strDeliverable, m_nIDTemplate);
    // An object whose window still exists cannot be run a second time.
    if (!tmpl || RecordOf(m_hWnd))
        return -1;
    CWnd* owner = ModalOwnerOf(m_pParentWnd);
    const HWND ownerHandle = owner ? owner->m_hWnd : kNoWindow;
    // Kept as a handle, since the focused window may be destroyed while the dialog runs.
    const HWND focusBefore = GetFocusWindow();
    // An owner that was already disabled, say by another modal dialog, is left alone here and is
    // not enabled at the end either.
    const bool disableOwner = owner && owner->IsWindowEnabled();
    if (disableOwner)
        owner->EnableWindow(FALSE);

    // Set before creation, so that EndDialog called from OnInitDialog takes the modal branch.
    m_bModal = true;
    m_bContinueModal = true; // EndDialog during OnInitDialog clears it: the loop never runs
    m_nModalResult = -1;
    int result = -1;
    if (CreateFromTemplate(*tmpl, owner, true)) {
        // m_hWnd may change if a handler destroys the window during the loop, so the check below
        // needs the handle as it was.
        const HWND self = m_hWnd;
        if (m_bContinueModal)
            result = RunModalLoop(MLF_SHOWONIDLE | ((tmpl->dwStyle & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0));
        else
            result = m_nModalResult;
        // Hidden before the owner comes back, so the window manager does not activate something else.
        if (RecordOf(self) && FromHandle(self) == this)
            ShowWindow(SW_HIDE);
    }
    // Looked up afresh, because the owner may have been destroyed while the dialog ran.
    CWnd* ownerAfter = FromHandle(ownerHandle);
    if (disableOwner && ownerAfter)
        ownerAfter->EnableWindow(TRUE);
    // EndDialog only stops the loop; the window of a modal dialog is destroyed here, after the
    // owner is enabled again.
    if (RecordOf(m_hWnd))
        DestroyWindow();
    m_bModal = false;
    if (CWindowRecord* ownerRecord = RecordOf(ownerHandle);
        ownerRecord && ownerRecord->peer && (ownerRecord->style & WS_VISIBLE))
        ownerRecord->peer->activateWindow();
    // The focus goes back only to a window that still exists and that no other modal state blocks.
    if (RecordOf(focusBefore) && !IsInputBlocked(focusBefore))
        SetFocusWindow(focusBefore);
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    // A null parent keeps the one given to the constructor.
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    const tagDialogTemplate* tmpl = FindDialogTemplate(m_strDeliverable, m_nIDTemplate);
    return tmpl ? CreateIndirect(*tmpl, m_pParentWnd) : FALSE;
}

BOOL CDialog::CreateIndirect(const tagDialogTemplate& tmpl, CWnd* pParentWnd) {
    if (RecordOf(m_hWnd))
        return FALSE;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    m_bModal = false;
    // A child dialog sits directly in its parent, while a pop-up belongs to the parent's top-level
    // window.
    CWnd* owner = (tmpl.dwStyle & WS_CHILD) ? m_pParentWnd
                                            : (m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : nullptr);
    return CreateFromTemplate(tmpl, owner, false) ? TRUE : FALSE;
}

// Returns true only if the window survived every step. The order matters: font, base units,
// window, controls, default button, WM_INITDIALOG, focus, and showing last.
bool CDialog::CreateFromTemplate(const tagDialogTemplate& tmpl, CWnd* pOwner, bool bModal) {
    if (!CreateTemplateFont(tmpl, m_font))
        return false;
    m_baseUnits = GetDialogBaseUnits(m_font);
    const CRect area = MapDialogUnits(tmpl.rect, m_baseUnits);
    // Held back so that nobody sees the dialog half built; the test near the end reads the
    // template's own style instead.
    const DWORD style = tmpl.dwStyle & ~WS_VISIBLE;
    const bool child = (style & WS_CHILD) != 0;
    CPoint origin = area.TopLeft();
    if (!child && pOwner) {
        // A pop-up dialog's place counts from its owner's client area.
        CPoint ownerOrigin(0, 0);
        pOwner->ClientToScreen(&ownerOrigin);
        origin.Offset(ownerOrigin.x, ownerOrigin.y);
    }
    if (!CreateEx(tmpl.dwExStyle, kDialogClassName, tmpl.pszCaption, style, origin.x, origin.y, area.Width(),
                  area.Height(), pOwner ? pOwner->m_hWnd : kNoWindow, 0, nullptr))
        return false;
    const HWND self = m_hWnd;
    if (!child && (tmpl.dwStyle & DS_CENTER))
        CenterWindow();
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(&m_font), FALSE);
    if (!CreateControls(tmpl)) {
        if (RecordOf(self))
            DestroyWindow();
        return false;
    }
    // The first default push button in the template wins. It is set before WM_INITDIALOG, so
    // OnInitDialog can still choose another.
    for (CWnd* control : DialogControlsOf(*this)) {
        if (ButtonTypeOf(control) == BS_DEFPUSHBUTTON) {
            SendMessage(DM_SETDEFID, static_cast<WPARAM>(control->GetDlgCtrlID()));
            break;
        }
    }
    CWnd* first = NextTabItem(*this, nullptr, false);
    const LRESULT focusFirst = SendMessage(WM_INITDIALOG, first ? first->m_hWnd : kNoWindow, 0);
    // OnInitDialog may have destroyed the window, and then nothing more may be done with it.
    if (!RecordOf(self) || FromHandle(self) != this)
        return false;
    // TRUE: the focus goes to the first tab stop; FALSE: the dialog placed it itself.
    if (focusFirst) {
        // Searched again rather than reusing the earlier result, since OnInitDialog can change
        // which control comes first.
        if (CWnd* target = NextTabItem(*this, nullptr, false))
            DialogSetFocus(*this, target);
    }
    if (!bModal && (tmpl.dwStyle & WS_VISIBLE) && RecordOf(self))
        ShowWindow(SW_SHOWNORMAL);
    return RecordOf(self) != nullptr;
}

bool CDialog::CreateControls(const tagDialogTemplate& tmpl) {
    // Pictures a template names (bitmap and icon statics) come from the dialog's own deliverable.
    const std::string previous = GetResourceDeliverable();
    SetResourceDeliverable(m_strDeliverable);
    // Puts the previous deliverable back on every way out, including the early returns. The string
    // it refers to is declared earlier and so outlives it.
    struct CRestore {
        const std::string& deliverable;
        ~CRestore() { SetResourceDeliverable(deliverable.c_str()); }
    } restore{previous};
    for (const tagDialogItemTemplate& item : tmpl.items) {
        const CRect rect = MapDialogUnits(item.rect, m_baseUnits);
        auto control = std::make_unique<CWnd>();
        const DWORD style = (item.dwStyle | WS_CHILD) & ~WS_POPUP;
        if (!control->CreateEx(item.dwExStyle, item.pszClass, item.pszText, style, rect.left, rect.top,
                               rect.Width(), rect.Height(), m_hWnd,
                               static_cast<UINT_PTR>(static_cast<INT_PTR>(item.nID)), nullptr))
            return false;
        // A plain window: no object of the program handles it until one subclasses it.
        const HWND hControl = control->m_hWnd;
        CWindowRecord* record = RecordOf(hControl);
        if (!record)
            return false;
        // The window outlives this pass of the loop, so its record takes over the object. If
        // another object already handles the window, the plain one is deleted at the end of the
        // pass.
        if (record->pWnd == control.get())
            record->generic = std::move(control);
        // Sent by handle, because control is empty once the record owns the object.
        SendToWindow(hControl, WM_SETFONT, reinterpret_cast<WPARAM>(&m_font), FALSE);
    }
    return true;
}

void CDialog::EndDialog(int nResult) {
    if (m_bModal) {
        EndModalLoop(nResult);
        return;
    }
    // A modeless dialog keeps its window and controls; it is only hidden.
    m_nModalResult = nResult;
    ShowWindow(SW_HIDE);
}

// --- Messages ---

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The answer travels back to CreateFromTemplate, which uses it to decide about the focus.
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

// The base class goes first, so a command it handles for IDOK or IDCANCEL keeps OnOK or OnCancel
// from running.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

// An override that skips this one must call UpdateData(FALSE) itself, or the controls do not get
// the members' values.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A refused field leaves the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// A CUserException thrown in DoDataExchange means refusal; other exceptions pass through. Members
// written before the throw are not restored.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// --- The dialog manager ---

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // Only the keyboard range of messages goes to the dialog manager, and only when aimed at this
    // dialog or a window inside it.
    if (!pMsg || pMsg->message < WM_KEYDOWN || pMsg->message > WM_SYSCHAR)
        return FALSE;
    CWnd* target = FromHandle(pMsg->hwnd);
    if (target != this && !IsChild(target))
        return FALSE;
    return IsDialogMessage(pMsg);
}

BOOL CDialog::IsDialogMessage(MSG* pMsg) {
    return pMsg && HandleDialogMessage(*this, *pMsg) ? TRUE : FALSE;
}

// With a low word of 0 in lParam, DialogWindowProc reads wParam as a direction: 0 is forward,
// anything else backward.
void CDialog::NextDlgCtrl() {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() {
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // TRUE in lParam makes DialogWindowProc read wParam as the handle of the target.
    if (pWndCtrl)
        SendMessage(WM_NEXTDLGCTL, pWndCtrl->m_hWnd, TRUE);
}

DWORD CDialog::GetDefID() {
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}

void CDialog::SetDefID(UINT nID) {
    SendMessage(DM_SETDEFID, nID);
}

CWnd* CDialog::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return NextTabItem(*this, pWndCtl, bPrevious != FALSE);
}

CWnd* CDialog::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return NextGroupItem(pWndCtl, bPrevious != FALSE);
}

// The rectangle is repacked as position and size: 10, 20, 60, 34 goes in as 10, 20 with width 50
// and height 14. Each value must fit in a short.
void CDialog::MapDialogRect(LPRECT lpRect) const {
    if (!lpRect)
        return;
    const CRect in(*lpRect);
    const tagDialogUnits units{static_cast<short>(in.left), static_cast<short>(in.top),
                               static_cast<short>(in.Width()), static_cast<short>(in.Height())};
    *lpRect = MapDialogUnits(units, m_baseUnits);
}

// --- Controls by id ---

void CDialog::SetDlgItemText(int nID, const char* lpszString) {
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

int CDialog::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing item gives an empty string and length 0.
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    CString text;
    // The same bits print differently: 4294967295 shows as -1 when signed.
    if (bSigned)
        text.Format("%d", static_cast<int>(nValue));
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text);
}

UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    CString text;
    GetDlgItemText(nID, text);
    long long value = 0;
    // The range is tested in 64 bits before narrowing: 3000000000 passes as unsigned but is
    // refused as signed. Failure also returns 0, so only lpTrans tells it from a real zero.
    const bool ok = ParseWholeNumber(text, value) &&
                    (bSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX);
    if (lpTrans)
        *lpTrans = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(value) : 0;
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck) {
    SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck);
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const {
    CWnd* item = GetDlgItem(nIDButton);
    // A missing button reads the same as an unchecked one.
    return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

// Both ends are included. A nIDCheckButton outside the range unchecks them all.
void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        // The lowest checked id wins, and an indeterminate button does not count.
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    }
    return 0;
}

LRESULT CDialog::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* item = GetDlgItem(nID);
    // A missing item answers 0, which a real reply may be too.
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}
