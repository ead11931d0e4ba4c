/*
 * Shows a value as one frame of a film strip and changes it by dragging or double-clicking. Create
 * derives the frame count and the knob area from the strip and leaves joining the container to
 * CreateValue. The mouse handlers test the press against the knob area and pass what falls outside
 * to the base class.
 */
#include "framework/controls/virtual_knob.h"

#include "framework/controls/control_defaults.h"

bool CVirtualKnob::Create(CVirtualContainer* pContainer, int nId, int x, int y, const CPoint* pOffset,
                          const CRect* pTextRect, int nBackId, int nStripId) {
    nBackId = DefaultIfMinusOne(nBackId, g_nDefKnobBack);
    nStripId = DefaultIfMinusOne(nStripId, g_nDefKnobStrip);
    if (!m_background.Load(nBackId) || !m_strip.Load(nStripId)) {
        Destroy();
        return false;
    }
    const int nStripWidth = m_strip.GetWidth();
    const int nStripHeight = m_strip.GetHeight();
    if (m_background.GetWidth() <= 0 || m_background.GetHeight() <= 0 || nStripHeight <= 0 ||
        nStripWidth < nStripHeight) {
        Destroy(); // a missing bitmap would leave no frame to show
        return false;
    }
    // Frames are square, so the height is also the frame width: a strip of 640 by 32 has 20
    // frames. The check above ensures at least one.
    m_nFrames = nStripWidth / nStripHeight;
    const CPoint offset = pOffset != nullptr ? *pOffset : g_ptDefKnobOffset;
    // The knob area is the whole strip's width, so presses right of the knob within its height count.
    m_rcKnob.SetRect(offset.x, offset.y, offset.x + nStripWidth, offset.y + nStripHeight);
    const CRect rect(x, y, x + m_background.GetWidth(), y + m_background.GetHeight());
    return CreateValue(pContainer, nId, rect, pTextRect != nullptr ? *pTextRect : g_rcDefKnobText);
}

bool CVirtualKnob::Destroy() {
    m_strip.Release();
    m_nFrames = 0;
    return CVirtualValue::Destroy();
}

void CVirtualKnob::OnDraw(CDC* pDC) {
    CVirtualValue::OnDraw(pDC);
    // Drawn after the base class, so the frame lies on top of what that painted.
    m_strip.DrawFrame(pDC, m_rcKnob.left, m_rcKnob.top, m_strip.GetHeight(), FrameIndex(m_nFrames));
}

void CVirtualKnob::OnLButtonDown(unsigned nFlags, int x, int y) {
    if (m_rcKnob.PtInRect(CPoint(x, y))) {
        PressToDrag(nFlags, y);
        return;
    }
    m_nDragOffset = 0;
    CVirtualValue::OnLButtonDown(nFlags, x, y);
}

void CVirtualKnob::OnLButtonDblClk(unsigned nFlags, int x, int y) {
    if (!m_rcKnob.PtInRect(CPoint(x, y))) {
        CVirtualValue::OnLButtonDblClk(nFlags, x, y);
        return;
    }
    // A double click steps up by one. At the maximum the value is passed unchanged, which also
    // keeps the addition from overflowing when the maximum is the largest int.
    if (SetValue(GetValue() < GetMax() ? GetValue() + 1 : GetValue())) {
        NotifyChanged();
    }
}

void CVirtualKnob::OnRButtonDblClk(unsigned nFlags, int x, int y) {
    if (!m_rcKnob.PtInRect(CPoint(x, y))) {
        CVirtualValue::OnRButtonDblClk(nFlags, x, y);
        return;
    }
    // The mirror case steps down by one and holds at the minimum.
    if (SetValue(GetValue() > GetMin() ? GetValue() - 1 : GetValue())) {
        NotifyChanged();
    }
}
