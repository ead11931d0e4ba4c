/*
 * Shows a value as one frame of a strip, where a press anywhere starts a drag. With the
 * spring-back flag set, releasing the button glides the value to its rest position, and wheel,
 * keys and characters are ignored. Losing the focus during that glide completes it at once.
 */
#include "framework/controls/virtual_strip.h"

#include "framework/controls/control_defaults.h"

#include <algorithm>

void CVirtualStrip::SetDefaults(int nStripId, int nFrames) {
    g_nDefStripBitmap = nStripId;
    g_nDefStripFrames = nFrames;
}

bool CVirtualStrip::Create(CVirtualContainer* pContainer, int nId, int x, int y, int nStripId, int nFrames,
                           bool bSpringBack) {
    // The default strip brings its own frame count, so the caller's nFrames is dropped along with
    // the id.
    if (nStripId == -1) {
        nStripId = g_nDefStripBitmap;
        nFrames = g_nDefStripFrames;
    }
    if (nFrames <= 0 || !m_strip.Load(nStripId)) {
        return false;
    }
    const int nFrameWidth = m_strip.GetWidth() / nFrames;
    if (nFrameWidth <= 0 || m_strip.GetHeight() <= 0) {
        m_strip.Release();
        return false;
    }
    m_nFrames = nFrames;
    m_nDragLength = m_strip.GetHeight();
    SetFlag(kCtrlSpringBack, bSpringBack);
    const CRect rect(x, y, x + nFrameWidth, y + m_strip.GetHeight());
    // The text rectangle lies outside the control, and OnDraw does not call the base class.
    return CreateValue(pContainer, nId, rect, CRect(-1, -1, 0, 0));
}

bool CVirtualStrip::Destroy() {
    m_strip.Release();
    m_nFrames = 0;
    return CVirtualValue::Destroy();
}

void CVirtualStrip::OnDraw(CDC* pDC) {
    // After Destroy the frame count is 0, and the test avoids dividing by it.
    m_strip.DrawFrame(pDC, 0, 0, m_nFrames > 0 ? m_strip.GetWidth() / m_nFrames : 0, FrameIndex(m_nFrames));
}

void CVirtualStrip::OnLButtonDown(unsigned nFlags, int /*x*/, int y) {
    PressToDrag(nFlags, y);
}

void CVirtualStrip::OnLButtonUp(unsigned nFlags, int x, int y) {
    CVirtualValue::OnLButtonUp(nFlags, x, y);
    if (HasFlag(kCtrlSpringBack)) {
        // The rest position is 0, or the nearest end when the range excludes it: 10 to 50 rests at
        // 10.
        GlideTo(std::clamp(0, GetMin(), GetMax()), true);
    }
}

// The glide home is part of letting go of the wheel; cut short, it would leave the wheel (and the
// pitch it bends) off its rest position.
void CVirtualStrip::OnKillFocus() {
    if (HasFlag(kCtrlSpringBack) && IsTimerRunning(kTimerNotifyingGlide)) {
        const int nBefore = GetValue();
        // The target is read while the glide is still pending, and the value jumps there. The end
        // and commit notices below go out even if the value was already at the target.
        SetValue(m_nGlideTarget); // stops the glide
        if (GetValue() != nBefore) {
            NotifyChanged();
        }
        NotifyEnd();
        NotifyCommitted();
    }
    CVirtualValue::OnKillFocus();
}

void CVirtualStrip::OnMouseWheel(unsigned nFlags, int nDelta, int x, int y) {
    // The glide home starts from a button release, so a value set by the wheel would stay off the
    // rest position. OnKeyDown and OnChar hold back for the same reason.
    if (!HasFlag(kCtrlSpringBack)) {
        CVirtualValue::OnMouseWheel(nFlags, nDelta, x, y);
    }
}

void CVirtualStrip::OnKeyDown(unsigned nKey, unsigned nRepeat, unsigned nFlags) {
    if (!HasFlag(kCtrlSpringBack)) {
        CVirtualValue::OnKeyDown(nKey, nRepeat, nFlags);
    }
}

void CVirtualStrip::OnChar(unsigned nChar, unsigned nRepeat, unsigned nFlags) {
    if (!HasFlag(kCtrlSpringBack)) {
        CVirtualValue::OnChar(nChar, nRepeat, nFlags);
    }
}
