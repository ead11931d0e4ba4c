/*
 * Shows a 32-bit mask as two rows of LEDs. SetState stores a changed mask and forces a repaint,
 * the paint handler opens a paint device context, and the background erase that this triggers
 * draws the LEDs.
 */
#include "ui/pages/base/indicator.h"

#include "platform/ui/paint_dc.h"
#include "resources/bitmaps.h"

IMPLEMENT_DYNAMIC(CIndicator, CStatic)

CIndicator::CIndicator() {
    m_led.Load(IDB_VOICE_LED);
}

CIndicator::~CIndicator() {
    if (GetSafeHwnd() != kNoWindow)
        DestroyWindow();
}

bool CIndicator::Create(CWnd* pParent, int x, int y) {
    // The bitmap holds two LEDs side by side, so half its width is one LED; it must be loaded
    // before the window is sized.
    const int nLedWidth = m_led.GetWidth() / 2;
    const int nLedHeight = m_led.GetHeight();
    const CRect rect(x, y, x + kIndicatorColumns * nLedWidth, y + 2 * nLedHeight);
    return CStatic::Create("", WS_CHILD | WS_VISIBLE, rect, pParent, static_cast<UINT>(-1)) != FALSE;
}

bool CIndicator::SetState(std::uint32_t dwMask) {
    if (dwMask == m_dwState)
        return false;
    m_dwState = dwMask;
    if (GetSafeHwnd() != kNoWindow) {
        // TRUE is essential: the drawing happens in OnEraseBkgnd, which a repaint without erasing
        // would not reach.
        Invalidate(TRUE);
        UpdateWindow();
    }
    return true;
}

void CIndicator::DrawLeds(CDC* pDC) const {
    const int nLedWidth = m_led.GetWidth() / 2;
    const int nLedHeight = m_led.GetHeight();
    const CRect offHalf(0, 0, nLedWidth, nLedHeight);
    const CRect onHalf(nLedWidth, 0, 2 * nLedWidth, nLedHeight);
    for (int i = 0; i < kIndicatorColumns; ++i) {
        const int x = i * nLedWidth;
        const bool bUpper = (m_dwState >> i) & 1u;
        // Mask 0x00020001 lights upper LED 0 (bit 0) and lower LED 1 (bit 17).
        const bool bLower = (m_dwState >> (i + kIndicatorColumns)) & 1u;
        m_led.DrawPart(pDC, x, 0, bUpper ? onHalf : offHalf);
        m_led.DrawPart(pDC, x, nLedHeight, bLower ? onHalf : offHalf);
    }
}

BOOL CIndicator::OnEraseBkgnd(CDC* pDC) {
    DrawLeds(pDC);
    return TRUE;
}

void CIndicator::OnPaint() {
    // Constructing the CPaintDC sends the pending erase message and validates the window; without
    // it WM_PAINT would keep coming.
    CPaintDC dc(this);
}
