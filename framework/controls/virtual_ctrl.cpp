/*
 * Gives window-less controls their life cycle, drawing path and default event handling. Create
 * joins the container and then makes the font; Destroy undoes both and also runs from the
 * destructor. Redraw paints at once, passing the context from GetClientDC to Paint, which has the
 * virtual OnDraw fill a memory bitmap and copies it to the screen. InvalidateSelf instead leaves
 * the repaint to the container. The cached context lasts until OnIdle or Destroy drops it.
 */
#include "framework/controls/virtual_ctrl.h"

#include "framework/controls/control_defaults.h"
#include "framework/controls/virtual_container.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint_dc.h"

namespace {

bool g_bDefaultFontSet = false;

} // namespace

CVirtualCtrl::CVirtualCtrl() {
    // The first control constructed sets the shared default font. A different default must be
    // stored after that, or this assignment overwrites it.
    if (!g_bDefaultFontSet) {
        g_bDefaultFontSet = true;
        g_fiDefaultFont = CFontInfo{"Tahoma", 7, 0, 0, 0};
    }
}

CVirtualCtrl::~CVirtualCtrl() {
    // A virtual call in a destructor stays in this class, so the Destroy overrides of derived
    // classes do not run here.
    Destroy();
}

void CVirtualCtrl::OnIdle() {
    m_pClientDC.reset();
}

bool CVirtualCtrl::Destroy() {
    m_pClientDC.reset();
    if (m_pContainer != nullptr) {
        // The local copy keeps the pointer for the invalidation even if RemoveControl clears
        // m_pContainer through AttachContainer. The rectangle is emptied only further down,
        // because the invalidation still needs it.
        CVirtualContainer* pContainer = m_pContainer;
        pContainer->RemoveControl(this);
        pContainer->InvalidateControl(m_rect);
        m_pContainer = nullptr;
    }
    m_nId = 0;
    m_rect.SetRectEmpty();
    return m_font.Release();
}

void CVirtualCtrl::SetFlag(std::uint32_t dwBits, bool bSet) {
    if (bSet) {
        m_dwFlags |= dwBits;
    } else {
        m_dwFlags &= ~dwBits;
    }
}

void CVirtualCtrl::InvalidateSelf() {
    if (m_pContainer != nullptr) {
        m_pContainer->InvalidateControl(m_rect);
    }
}

void CVirtualCtrl::Enable(bool bEnable) {
    // Asking for the state the control already has ends here without a repaint: Enable(true) on an
    // enabled control compares false with false.
    if (IsDisabled() == !bEnable) {
        return;
    }
    SetFlag(kCtrlDisabled, !bEnable);
    InvalidateSelf();
}

void CVirtualCtrl::Show(bool bShow) {
    if (IsHidden() == !bShow) {
        return;
    }
    SetFlag(kCtrlHidden, !bShow);
    InvalidateSelf();
}

bool CVirtualCtrl::OnSize(const CRect& rect) {
    // Only the size counts: {10, 20, 60, 50} gives {0, 0, 50, 30}. m_rect is not moved.
    m_rcClient.SetRect(0, 0, rect.Width(), rect.Height());
    return true;
}

void CVirtualCtrl::OnDraw(CDC* /*pDC*/) {}
void CVirtualCtrl::OnSetFocus() {}
void CVirtualCtrl::OnKillFocus() {}
void CVirtualCtrl::OnLButtonDown(unsigned /*nFlags*/, int /*x*/, int /*y*/) {}
void CVirtualCtrl::OnLButtonUp(unsigned /*nFlags*/, int /*x*/, int /*y*/) {}

void CVirtualCtrl::OnLButtonDblClk(unsigned nFlags, int x, int y) {
    // Both calls are virtual, so a class that overrides just press and release also gets the
    // second click of a double click.
    OnLButtonDown(nFlags, x, y);
    OnLButtonUp(nFlags & ~MK_LBUTTON, x, y);
}

void CVirtualCtrl::OnRButtonDown(unsigned /*nFlags*/, int /*x*/, int /*y*/) {}
void CVirtualCtrl::OnRButtonUp(unsigned /*nFlags*/, int /*x*/, int /*y*/) {}

void CVirtualCtrl::OnRButtonDblClk(unsigned nFlags, int x, int y) {
    OnRButtonDown(nFlags, x, y);
    OnRButtonUp(nFlags & ~MK_RBUTTON, x, y);
}

void CVirtualCtrl::OnMButtonDown(unsigned /*nFlags*/, int /*x*/, int /*y*/) {}
void CVirtualCtrl::OnMButtonUp(unsigned /*nFlags*/, int /*x*/, int /*y*/) {}
void CVirtualCtrl::OnMouseMove(unsigned /*nFlags*/, int /*x*/, int /*y*/) {}
void CVirtualCtrl::OnMouseWheel(unsigned /*nFlags*/, int /*nDelta*/, int /*x*/, int /*y*/) {}
void CVirtualCtrl::OnKeyDown(unsigned /*nKey*/, unsigned /*nRepeat*/, unsigned /*nFlags*/) {}
void CVirtualCtrl::OnKeyUp(unsigned /*nKey*/, unsigned /*nRepeat*/, unsigned /*nFlags*/) {}
void CVirtualCtrl::OnChar(unsigned /*nChar*/, unsigned /*nRepeat*/, unsigned /*nFlags*/) {}
void CVirtualCtrl::OnTimer(unsigned /*nLocalTimer*/) {}

bool CVirtualCtrl::Paint(CDC* pDC) {
    if (pDC == nullptr || IsHidden()) {
        return false;
    }
    CBitmap buffer;
    if (!buffer.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height())) {
        return false;
    }
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    // The bitmap has the control's size and its own origin, so OnDraw works from (0, 0) and the
    // copy below moves the result to m_rect.
    CBitmap* pOld = memory.SelectObject(&buffer);
    OnDraw(&memory);
    pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &memory, 0, 0, SRCCOPY);
    // GDI cannot delete a bitmap that is still selected into a context, so the old one goes back
    // before both locals are destroyed.
    memory.SelectObject(pOld);
    return true;
}

bool CVirtualCtrl::Create(CVirtualContainer* pContainer, int nId, const CRect& rect) {
    // Rectangle and id are set before AddControl so the container can already read them; a refusal
    // clears them again.
    m_rect = rect;
    m_nId = nId;
    if (pContainer == nullptr || !pContainer->AddControl(this)) {
        m_rect.SetRectEmpty();
        m_nId = 0;
        return false;
    }
    if (!m_font.Create(g_fiDefaultFont.strFace, g_fiDefaultFont.nSize, g_fiDefaultFont.bBold != 0,
                       g_fiDefaultFont.bItalic != 0, g_fiDefaultFont.bUnderline != 0, 0)) {
        // This reaches the derived override, and the derived Create then calls Destroy again, so
        // every override has to bear a second call.
        Destroy();
        return false;
    }
    return true;
}

CDC* CVirtualCtrl::GetClientDC() {
    // A missing window is not remembered, so a later call tries again.
    if (m_pClientDC == nullptr) {
        if (m_pContainer == nullptr || m_pContainer->GetSafeHwnd() == kNoWindow) {
            return nullptr;
        }
        m_pClientDC = std::make_unique<CClientDC>(m_pContainer);
    }
    return m_pClientDC.get();
}

void CVirtualCtrl::Redraw() {
    // Without a container window the context is null and Paint returns false, so setters may call
    // this before Create.
    Paint(GetClientDC());
}

bool CVirtualCtrl::SetFont(const char* pszFace, int nSize, bool bBold, bool bItalic, bool bUnderline,
                           bool bRedraw) {
    if (pszFace == nullptr || *pszFace == '\0' || nSize <= 0) {
        return false;
    }
    if (!m_font.Create(pszFace, nSize, bBold, bItalic, bUnderline, 0)) {
        return false;
    }
    if (bRedraw) {
        Redraw();
    }
    return true;
}

bool CVirtualCtrl::SetColors(COLORREF crBack, COLORREF crText, bool bRedraw) {
    if (crBack == m_crBack && crText == m_crText) {
        return false;
    }
    m_crBack = crBack;
    m_crText = crText;
    if (bRedraw) {
        Redraw();
    }
    return true;
}
