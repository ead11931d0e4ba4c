/*
 * Offers Enter, Esc and Delete in a focused edit field to the frame first, then on a non-zero
 * answer moves the focus or passes the key on to the edit.
 */
#include "framework/app/edit_key_forwarding.h"

#include "framework/app/framework_messages.h"
#include "platform/ui/wnd.h"

namespace {

// The Windows edit style bit ES_WANTRETURN.
constexpr DWORD kWantReturn = 0x1000;

} // namespace

bool ForwardEditKey(CWnd* pFrame, const MSG* pMsg) {
    if (!pFrame || !pMsg || pMsg->message != WM_KEYDOWN)
        return false;
    CWnd* edit = CWnd::GetFocus();
    if (!edit || edit->GetClassName() != "Edit")
        return false;
    UINT offer = 0;
    switch (pMsg->wParam) {
    case VK_RETURN:
        offer = UWM_EDIT_RETURN;
        break;
    case VK_ESCAPE:
        offer = UWM_EDIT_ESCAPE;
        break;
    case VK_DELETE:
        offer = UWM_EDIT_DELETE;
        break;
    default:
        return false;
    }
    if (!pFrame->SendMessage(offer, static_cast<WPARAM>(edit->GetDlgCtrlID()),
                             static_cast<LPARAM>(edit->m_hWnd)))
        return false;
    const HWND editWindow = edit->m_hWnd;
    // Esc always leaves the edit, Enter only when the style lacks 0x1000. With that bit set, Enter
    // joins Delete in the send below.
    if (offer == UWM_EDIT_ESCAPE || (offer == UWM_EDIT_RETURN && !(edit->GetStyle() & kWantReturn))) {
        pFrame->SetFocus();
        return true;
    }
    // The frame may have destroyed the edit while it answered.
    if (CWnd* still = CWnd::FromHandle(editWindow))
        still->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    return true;
}
