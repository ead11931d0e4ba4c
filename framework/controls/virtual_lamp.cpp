/*
 * Keeps a two-state light in a flag bit and shows it by picking one half of its bitmap; SetState
 * repaints only on a change.
 */
#include "framework/controls/virtual_lamp.h"

#include "framework/controls/control_defaults.h"

bool CVirtualLamp::Create(CVirtualContainer* pContainer, int nId, int x, int y, int nBitmapId) {
    if (!m_bitmap.Load(DefaultIfMinusOne(nBitmapId, g_nDefLampBitmap))) {
        return false;
    }
    const int nWidth = m_bitmap.GetWidth() / 2;
    if (nWidth <= 0 || m_bitmap.GetHeight() <= 0) {
        m_bitmap.Release();
        return false;
    }
    // Cleared before joining the container, so a lamp that is created again starts unlit.
    SetFlag(kLampOn, false);
    const CRect rect(x, y, x + nWidth, y + m_bitmap.GetHeight());
    if (!CVirtualCtrl::Create(pContainer, nId, rect) || !OnSize(rect)) {
        Destroy();
        return false;
    }
    return true;
}

bool CVirtualLamp::SetState(bool bOn) {
    if (GetState() == bOn) {
        return false;
    }
    SetFlag(kLampOn, bOn);
    Redraw();
    return true;
}

bool CVirtualLamp::Destroy() {
    m_bitmap.Release();
    return CVirtualCtrl::Destroy();
}

void CVirtualLamp::OnDraw(CDC* pDC) {
    const int nWidth = GetClientRect().Width();
    // Frame 0 is the unlit half and frame 1 the lit one.
    m_bitmap.DrawFrame(pDC, 0, 0, nWidth, GetState() ? 1 : 0);
}
