/*
 * Restyles a dialog's controls, paints its static pictures and passes idle time on. Attach walks
 * the child windows, swaps their fonts and turns pictures into image records; the converted
 * statics are destroyed, so from then on only DrawImages shows those pictures. The item functions
 * need the dialog that Attach stores, and before that they do nothing or give empty results. The
 * idle list holds the helper itself as well as the clients added to it.
 */
#include "framework/app/dialog_helper.h"

#include "framework/app/app_globals.h"
#include "framework/app/dialog_ex.h"
#include "framework/graphics/font_ex.h"
#include "platform/ui/button.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/image_list.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/static_wnd.h"

#include <cstring>

namespace {

// The artwork's transparent colour.
constexpr COLORREF kTransparentGrey = RGB(192, 192, 192);
// Static styles whose bits mark a bitmap (all of 0x0E) and an icon (both of 0x03).
constexpr DWORD kBitmapBits = 0x0E;
constexpr DWORD kIconBits = 0x03;

// Every field has to agree, and the face name is compared over its whole buffer, including the
// bytes after the terminating zero.
bool SameLogFont(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::memcmp(a.lfFaceName, b.lfFaceName, sizeof a.lfFaceName) == 0;
}

// A window no class of the program handles: the stand-in of a template control, or a plain CWnd.
bool IsPlainWindow(HWND hWnd) {
    // FromHandlePermanent makes no temporary wrapper, so null means that no object is bound to the
    // handle. The class must be exactly CWnd: a derived control draws or acts by itself, and its
    // window must not be replaced by a picture.
    CWnd* permanent = CWnd::FromHandlePermanent(hWnd);
    return !permanent || permanent->GetRuntimeClass() == RUNTIME_CLASS(CWnd);
}

// BS_GROUPBOX is 0x07, so all three low bits must be set; check boxes, 0x02 and 0x03, have only
// some of them.
bool IsGroupBox(const CWnd& wnd) {
    return wnd.GetClassName() == kButtonClassName && (wnd.GetStyle() & 0x07) == 0x07;
}

} // namespace

// Defined here, where CImageList is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CDialogHelper::CImageRecord::~CImageRecord() = default;

CDialogHelper::CDialogHelper(CDialogEx* pOwner) : m_pOwner(pOwner) {
    // Added before any other client can be, which gives the helper the first place in each idle
    // round.
    m_children.Add(this);
    // Matches m_bWaitCursor, which starts true. EndWaitCursor clears the flag, so this one begin
    // gets exactly one end, from the destructor if the dialog was never shown.
    BeginWaitCursor();
}

CDialogHelper::~CDialogHelper() {
    m_children.Remove(this);
    EndWaitCursor();
}

void CDialogHelper::OnIdle() {
    // Only a dialog whose window is up has controls to update.
    if (m_pOwner && m_pOwner->m_hWnd != kNoWindow && CWnd::FromHandle(m_pOwner->m_hWnd) == m_pOwner)
        m_pOwner->OnHelperIdle();
}

int CDialogHelper::GetItemTextLength(int nID) const {
    CWnd* item = m_pDialog ? m_pDialog->GetDlgItem(nID) : nullptr;
    return item ? item->GetWindowTextLength() : 0;
}

void CDialogHelper::EnableItem(int nID, bool bEnable) {
    if (CWnd* item = m_pDialog ? m_pDialog->GetDlgItem(nID) : nullptr)
        item->EnableWindow(bEnable ? TRUE : FALSE);
}

void CDialogHelper::ShowItem(int nID, bool bShow) {
    if (CWnd* item = m_pDialog ? m_pDialog->GetDlgItem(nID) : nullptr)
        item->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

const CString& CDialogHelper::GetItemText(int nID) const {
    CString& text = GetScratchString();
    // Emptied first, so a missing item gives an empty text and not the last formatted one.
    text.Empty();
    if (CWnd* item = m_pDialog ? m_pDialog->GetDlgItem(nID) : nullptr)
        item->GetWindowText(text);
    return text;
}

bool CDialogHelper::GetItemRect(int nID, CRect& rRect) const {
    CWnd* item = m_pDialog ? m_pDialog->GetDlgItem(nID) : nullptr;
    if (!item) {
        rRect.SetRectEmpty();
        return false;
    }
    item->GetWindowRect(&rRect);
    m_pDialog->ScreenToClient(&rRect);
    return true;
}

// A client listed twice would run twice in each round, so a duplicate is refused. The list holds
// bare pointers and does not own them: a client has to be removed before it is destroyed.
bool CDialogHelper::AddChild(CIdleClient* pClient) {
    if (!pClient || m_children.Find(pClient) >= 0)
        return false;
    return m_children.Add(pClient) >= 0;
}

int CDialogHelper::RemoveChild(CIdleClient* pClient) {
    if (m_children.Find(pClient) < 0)
        return -1;
    m_children.Remove(pClient);
    // The helper counts too: after the only added child has left, the answer is 1.
    return m_children.GetCount();
}

void CDialogHelper::RunChildIdle() {
    // A child may leave the list while the round runs; the index follows.
    for (int i = 0; i < m_children.GetCount(); ++i) {
        CIdleClient* pClient = m_children[i];
        pClient->OnIdle();
        // With A, B and C listed and B leaving at i = 1, C moves to place 1; the index steps back
        // to 0, the loop raises it to 1 and C gets its turn. The bound is tested first because the
        // last client may be the one that left. The old pointer is only compared, as its object
        // may be gone.
        if (i < m_children.GetCount() && m_children[i] != pClient)
            --i;
    }
}

void CDialogHelper::DrawImages() {
    // The request to draw may have waited in the queue, so the window can be gone by now.
    if (!m_pDialog || m_pDialog->m_hWnd == kNoWindow || m_images.IsEmpty())
        return;
    CClientDC dc(m_pDialog);
    for (CImageRecord* pRecord : m_images)
        pRecord->images->Draw(&dc, 0, pRecord->point, ILD_NORMAL);
}

void CDialogHelper::EndWaitCursor() {
    if (!m_bWaitCursor)
        return;
    m_bWaitCursor = false;
    ::EndWaitCursor();
}

// True only when a record in m_images holds the picture; Attach destroys the static on that answer
// alone. On every earlier return the unique_ptr frees the unfinished record.
bool CDialogHelper::ConvertStaticImage(CDialog& dialog, CWnd& child) {
    const DWORD style = child.GetStyle();
    CBitmap* pBitmap = nullptr;
    HICON hIcon = nullptr;
    // The whole mask must be set, which keeps the two kinds apart: 0x0E & 0x03 and 0x03 & 0x0E are
    // both 0x02, so neither passes the other's test. A type such as 0x07 also passes the icon
    // mask, and the null check below then drops it if it has no icon.
    if ((style & kBitmapBits) == kBitmapBits)
        pBitmap = reinterpret_cast<CBitmap*>(child.SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
    else if ((style & kIconBits) == kIconBits)
        hIcon = reinterpret_cast<HICON>(child.SendMessage(STM_GETICON));
    if (!pBitmap && !hIcon)
        return false;
    CRect rect;
    child.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    auto pRecord = std::make_unique<CImageRecord>();
    pRecord->point = rect.TopLeft();
    pRecord->images = std::make_unique<CImageList>();
    // A list for one image, in the size the static has on screen; the mask is what lets the grey
    // be left out when drawing.
    if (!pRecord->images->Create(rect.Width(), rect.Height(), ILC_MASK | ILC_COLORDDB, 1, 1))
        return false;
    const int nAdded =
        pBitmap ? pRecord->images->Add(pBitmap, kTransparentGrey) : pRecord->images->Add(hIcon);
    // A picture the list cannot take stays on its static, which keeps showing it.
    if (nAdded < 0 || m_images.Add(pRecord.get()) < 0)
        return false;
    // The array owns the record from here on; without the release it would be freed while still
    // listed.
    pRecord.release();
    return true;
}

// On a later run the records made before stay, and only statics that have gained a picture since
// are added. CDlgAbout relies on this for its icon.
void CDialogHelper::Attach(CDialog* pDialog) {
    m_pDialog = pDialog;
    if (!pDialog || pDialog->m_hWnd == kNoWindow)
        return;
    LOGFONT dialogFont;
    CFont* pDialogFont = pDialog->GetFont();
    const bool hasDialogFont = pDialogFont && pDialogFont->GetLogFont(&dialogFont);
    CWnd* pChild = pDialog->GetWindow(GW_CHILD);
    while (pChild) {
        // Fetched before the child may be destroyed, since a destroyed window can no longer name
        // its neighbour.
        CWnd* pNext = pChild->GetWindow(GW_HWNDNEXT);
        LOGFONT childFont;
        if (CFont* pFont = pChild->GetFont();
            hasDialogFont && pFont && pFont->GetLogFont(&childFont) && SameLogFont(childFont, dialogFont))
            pChild->SetFont(IsGroupBox(*pChild) ? &GetBoldDialogFont() : &GetDialogFont(), TRUE);
        // Hidden statics stay as they are: their pictures are not to be seen.
        if (IsPlainWindow(pChild->m_hWnd) && pChild->GetClassName() == kStaticClassName &&
            (pChild->GetStyle() & WS_VISIBLE) && ConvertStaticImage(*pDialog, *pChild))
            pChild->DestroyWindow();
        pChild = pNext;
    }
    // On a later run this is the font that the children's fonts are compared with.
    pDialog->SetFont(&GetDialogFont(), TRUE);
}
