/*
 * Gives panels a bitmap background that also sets their size.
 */
#include "ui/pages/base/panel.h"

IMPLEMENT_DYNAMIC(CPanel, CVirtualContainer)

CPanel::~CPanel() {
    if (GetSafeHwnd() != kNoWindow)
        DestroyWindow();
}

bool CPanel::CreateAt(CWnd* pParent, CPoint position, UINT nId) {
    // Takes its size from the bitmap, so LoadBackground must have succeeded before; otherwise
    // there is no picture to measure.
    const CRect rect(position.x, position.y, position.x + m_background.GetWidth(),
                     position.y + m_background.GetHeight());
    return Create(pParent, rect, nId);
}

void CPanel::OnDrawBackground(CDC* pDC) {
    m_background.Draw(pDC, 0, 0);
}

bool CPanel::LoadBackground(int nBitmapId) {
    return m_background.Load(nBitmapId) && m_background.GetWidth() > 0;
}
