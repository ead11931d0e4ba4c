/*
 * Moves a thumb along a track and converts between its position and the value in both directions.
 * Create checks the bitmaps and the track and works out the travel. GetThumbRect turns the value
 * into a position, and OnLButtonDown starts a drag on the thumb or turns a press on the track into
 * a target value. OnDraw refreshes the cached thumb rectangle.
 */
#include "framework/controls/virtual_slider.h"

#include "framework/controls/control_defaults.h"

#include <algorithm>
#include <limits>

bool CVirtualSlider::Create(CVirtualContainer* pContainer, int nId, int x, int y, const CRect* pTrack,
                            const CRect* pTextRect, int nBackId, int nThumbId) {
    nBackId = DefaultIfMinusOne(nBackId, g_nDefSliderBack);
    nThumbId = DefaultIfMinusOne(nThumbId, g_nDefSliderThumb);
    if (!m_background.Load(nBackId) || !m_thumb.Load(nThumbId)) {
        Destroy();
        return false;
    }
    m_rcTrack = pTrack != nullptr ? *pTrack : g_rcDefSliderTrack;
    // The thumb's travel is the track less the thumb: 120 - 20 = 100 pixels. It must be positive,
    // since OnLButtonDown divides by the same difference.
    const int nDragLength = m_rcTrack.Height() - m_thumb.GetHeight();
    if (m_background.GetWidth() <= 0 || m_background.GetHeight() <= 0 || m_thumb.GetWidth() <= 0 ||
        m_thumb.GetHeight() <= 0 || nDragLength <= 0) {
        Destroy();
        return false;
    }
    // Track and travel are in place before CreateValue, so the geometry is complete once the
    // control joins the container.
    m_nDragLength = nDragLength;
    const CRect rect(x, y, x + m_background.GetWidth(), y + m_background.GetHeight());
    return CreateValue(pContainer, nId, rect, pTextRect != nullptr ? *pTextRect : g_rcDefSliderText);
}

bool CVirtualSlider::Destroy() {
    m_thumb.Release();
    return CVirtualValue::Destroy();
}

void CVirtualSlider::OnDraw(CDC* pDC) {
    CVirtualValue::OnDraw(pDC);
    m_rcThumb = GetThumbRect();
    m_thumb.Draw(pDC, m_rcThumb.left, m_rcThumb.top);
}

CRect CVirtualSlider::GetThumbRect() const {
    return m_rcThumb;
}

bool CVirtualVSlider::OnSize(const CRect& rect) {
    if (!CVirtualSlider::OnSize(rect)) {
        return false;
    }
    m_rcThumb = GetThumbRect();
    return true;
}

CRect CVirtualVSlider::GetThumbRect() const {
    // The span of two ints can exceed int, hence the 64-bit arithmetic.
    const std::int64_t nSpan = std::int64_t{GetMax()} - GetMin();
    const std::int64_t nLength = m_nDragLength;
    std::int64_t nRaised = 0;
    if (nSpan > 0) {
        // Rounded to the nearest pixel: value 64 in 0 to 127 over 100 pixels gives (6400 + 63) /
        // 127 = 50. With an empty range the thumb stays at the bottom.
        nRaised = (nLength * (std::int64_t{GetValue()} - GetMin()) + nSpan / 2) / nSpan;
    }
    const int nTop = static_cast<int>(m_rcTrack.top + nLength - nRaised);
    return CRect(m_rcTrack.left, nTop, m_rcTrack.left + m_thumb.GetWidth(), nTop + m_thumb.GetHeight());
}

void CVirtualVSlider::OnLButtonDown(unsigned nFlags, int x, int y) {
    const CPoint point(x, y);
    if (GetThumbRect().PtInRect(point)) {
        PressToDrag(nFlags, y);
        return;
    }
    if (m_rcTrack.PtInRect(point)) {
        // A press on the track glides the thumb's centre to the press point; the thumb's travel is
        // the track's height less its own, whatever drag length the owner set.
        m_nDragOffset = 0;
        const std::int64_t nSpan = std::int64_t{GetMax()} - GetMin();
        // With the track top at 10, heights 120 and 20 and a range of 0 to 100, a press at y 70
        // travels 50 and targets 50.
        const std::int64_t nTravel = std::int64_t{y} - m_rcTrack.top - m_thumb.GetHeight() / 2;
        const std::int64_t nTarget = GetMax() - nSpan * nTravel / (m_rcTrack.Height() - m_thumb.GetHeight());
        const int nBefore = GetValue();
        // This clamp only makes the cast to int valid. A press within half a thumb of an end gives
        // a target past the range: y 10 above yields 110.
        GlideTo(static_cast<int>(std::clamp<std::int64_t>(nTarget, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max())),
                true);
        // Notifies here only if GlideTo has already moved the value.
        if (GetValue() != nBefore) {
            NotifyChanged();
        }
        CVirtualValue::OnLButtonDown(nFlags, x, y);
        return;
    }
    m_nDragOffset = 0;
    CVirtualValue::OnLButtonDown(nFlags, x, y);
}
