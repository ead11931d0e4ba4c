/*
 * Renders the background picture once, when the dialog is initialised, into a bitmap of the client
 * size and works from that bitmap afterwards. Erasing copies it to the window, GetBackgroundColor
 * samples it, and OnCtlColor fills check boxes and radio buttons with the sampled colour. While
 * there is no bitmap, erasing and the button fill fall back to the base class.
 */
#include "ui/dialogs/cool_dialog.h"

#include "framework/graphics/shared_bitmap.h"
#include "platform/ui/button.h"
#include "platform/ui/dc.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/resources.h"
#include "resources/bitmaps.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCoolDialog, CDialogEx)

namespace {

bool IsFilledButtonType(DWORD type) {
    return IsCheckBoxType(type) || IsRadioButtonType(type);
}

} // namespace

CCoolDialog::CCoolDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialogEx(nIDTemplate, pParentWnd) {
    SetTemplateDeliverable(kDeliverableMain);
}

// The handle is also looked up, so the window is destroyed here only while it still maps to this
// object.
CCoolDialog::~CCoolDialog() {
    // The window goes first: its controls may still ask for the brush while they are destroyed.
    if (m_hWnd != kNoWindow && CWnd::FromHandle(m_hWnd) == this)
        DestroyWindow();
    m_brControl.DeleteObject();
    m_bmBackground.DeleteObject();
}

BOOL CCoolDialog::OnInitDialog() {
    CDialogEx::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_nWidth = client.Width();
    m_nHeight = client.Height();

    CClientDC screen(this);
    m_bmBackground.DeleteObject();
    // The bitmap is made compatible with the window's device context, because a fresh memory
    // context holds a monochrome bitmap and would yield another one. On failure the dialog still
    // opens, without the picture.
    if (!m_bmBackground.CreateCompatibleBitmap(&screen, m_nWidth, m_nHeight))
        return TRUE;
    CSharedBitmap picture;
    if (!picture.Load(IDB_DIALOG_BACK) || picture.GetBitmap() == nullptr)
        return TRUE;
    CDC target;
    CDC source;
    target.CreateCompatibleDC(&screen);
    source.CreateCompatibleDC(&screen);
    CBitmap* pOldTarget = target.SelectObject(&m_bmBackground);
    CBitmap* pOldSource = source.SelectObject(picture.GetBitmap());
    target.StretchBlt(0, 0, m_nWidth, m_nHeight, &source, 0, 0, picture.GetWidth(), picture.GetHeight(),
                      SRCCOPY);
    // A bitmap can be selected into only one device context at a time, so m_bmBackground has to be
    // released here before OnEraseBkgnd can select it.
    source.SelectObject(pOldSource);
    target.SelectObject(pOldTarget);
    return TRUE;
}

BOOL CCoolDialog::OnEraseBkgnd(CDC* pDC) {
    if (m_bmBackground.GetSafeHandle() == nullptr)
        return CDialogEx::OnEraseBkgnd(pDC);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* pOld = memory.SelectObject(&m_bmBackground);
    pDC->BitBlt(0, 0, m_nWidth, m_nHeight, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(pOld);
    // TRUE tells Windows that the background is done, so it is not erased again over the picture.
    return TRUE;
}

COLORREF CCoolDialog::GetBackgroundColor(int x, int y) const {
    if (m_bmBackground.GetSafeHandle() == nullptr)
        return CLR_INVALID;
    // The corner of a control at the client area's edge lies just outside the picture.
    const CSize size = m_bmBackground.GetSize();
    // In a picture 300 pixels wide the valid columns are 0 to 299, so a control whose right edge
    // is 300 reads column 299.
    return m_bmBackground.GetPixel(std::clamp(x, 0, size.cx - 1), std::clamp(y, 0, size.cy - 1));
}

CBrush* CCoolDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    CBrush* pBrush = CDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd == nullptr)
        return pBrush;
    const CString kind = pWnd->GetClassName();
    if (kind.CompareNoCase("static") == 0) {
        // With the null brush nothing is painted behind a label. New text would therefore land on
        // top of the old, unless the owner invalidates the area with erasing, as
        // CDlgBuffersize::ShowLatency does.
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<CBrush*>(GetStockGdiObject(NULL_BRUSH));
    }
    if (kind.CompareNoCase("button") != 0)
        return pBrush;
    // The low four bits of a button's style hold its type as one number, not as separate flags, so
    // they are compared as a whole.
    const DWORD type = pWnd->GetStyle() & 0x0F;
    if (type == BS_GROUPBOX) {
        pDC->SetBkColor(kGroupCaptionColor);
        return pBrush;
    }
    if (!IsFilledButtonType(type))
        return pBrush;
    CRect rect;
    pWnd->GetWindowRect(&rect);
    ScreenToClient(&rect);
    const COLORREF colour = GetBackgroundColor(rect.right, rect.bottom);
    if (colour == CLR_INVALID)
        return pBrush;
    pDC->SetBkColor(colour);
    // The brush is a member because the caller paints with it after this function has returned; it
    // lasts until the next check box or radio button asks.
    m_brControl.DeleteObject();
    m_brControl.CreateSolidBrush(colour);
    return &m_brControl;
}
