/*
 * Keeps a level that timers bring down and draws it as lit segments. SetLevel limits the drop,
 * repaints and starts the fall timer; OnTimer then lowers the level until it is zero and clears
 * the held peak when its time is up. Create sets the segment count that both the falling speed and
 * the bar's drawing rely on.
 */
#include "framework/controls/virtual_meter.h"

#include "framework/controls/control_defaults.h"
#include "framework/controls/virtual_container.h"

#include <algorithm>

CVirtualMeter::CVirtualMeter() {
    SetFlag(kMeterFallBack | kMeterPeakHold, true);
}

bool CVirtualMeter::Create(CVirtualContainer* pContainer, int nId, int x, int y, int nBitmapId,
                           int nSegment) {
    nBitmapId = DefaultIfMinusOne(nBitmapId, g_nDefMeterBitmap);
    nSegment = DefaultIfMinusOne(nSegment, g_nDefMeterSegment);
    if (nSegment <= 0 || !m_bitmap.Load(nBitmapId)) {
        return false;
    }
    const int nWidth = m_bitmap.GetWidth() / 2;
    // At least one whole segment must fit, because OnTimer divides by the segment count.
    if (nWidth <= 0 || m_bitmap.GetHeight() / nSegment <= 0) {
        m_bitmap.Release();
        return false;
    }
    m_nSegment = nSegment;
    m_nSegments = m_bitmap.GetHeight() / nSegment;
    const CRect rect(x, y, x + nWidth, y + m_bitmap.GetHeight());
    if (!CVirtualCtrl::Create(pContainer, nId, rect)) {
        Destroy();
        return false;
    }
    m_nLevel = 0;
    if (!OnSize(rect)) {
        Destroy();
        return false;
    }
    return true;
}

bool CVirtualMeter::Destroy() {
    m_bitmap.Release();
    return CVirtualCtrl::Destroy();
}

bool CVirtualMeter::SetMaxLevel(int nMaximum) {
    // A maximum of at least 1 keeps the divisions in the bar's OnDraw valid.
    nMaximum = std::max(nMaximum, 1);
    if (nMaximum == m_nMaxLevel) {
        return false;
    }
    m_nMaxLevel = nMaximum;
    if (m_nLevel > m_nMaxLevel) {
        m_nLevel = m_nMaxLevel;
        Redraw();
    }
    return true;
}

bool CVirtualMeter::SetLevel(int nLevel) {
    const bool bFallBack = HasFlag(kMeterFallBack);
    // With fall-back, a call with 10 at level 50 gives 49 and the timer does the rest; without it
    // the level goes straight to 10.
    const int nLower = bFallBack ? std::max(m_nLevel - 1, 0) : 0;
    // std::clamp requires a low bound no greater than the high one, which the inner max ensures.
    const int nNew = std::clamp(nLevel, nLower, std::max(nLower, m_nMaxLevel));
    if (nNew == m_nLevel) {
        return false;
    }
    m_nLevel = nNew;
    Redraw();
    CVirtualContainer* pContainer = GetContainer();
    if (bFallBack && pContainer != nullptr) {
        pContainer->SetControlTimer(this, kTimerMeterFall, kMeterFallPeriod);
        if (HasFlag(kMeterPeakHold) && m_nLevel > m_nPeak) {
            m_nPeak = m_nLevel;
            // A higher peak starts its full holding time anew; lower levels leave the running
            // timer alone.
            pContainer->KillControlTimer(this, kTimerMeterPeak);
            pContainer->SetControlTimer(this, kTimerMeterPeak, kMeterPeakPeriod);
        }
    }
    return true;
}

void CVirtualMeter::OnTimer(unsigned nLocalTimer) {
    CVirtualContainer* pContainer = GetContainer();
    if (pContainer == nullptr) {
        return;
    }
    if (nLocalTimer == kTimerMeterFall) {
        // The timer ends on the first tick that finds the level at zero, so the tick that reached
        // zero still repaints.
        if (m_nLevel <= 0) {
            pContainer->KillControlTimer(this, kTimerMeterFall);
            return;
        }
        // Two segments' worth of level per tick.
        const int nDrop = std::max(m_nMaxLevel * 2 / m_nSegments, 1);
        // With a maximum of 100 and 20 segments the drop is 200 / 20 = 10, so a level of 7 ends at
        // 0.
        m_nLevel = std::max(m_nLevel - nDrop, 0);
        Redraw();
    } else if (nLocalTimer == kTimerMeterPeak) {
        pContainer->KillControlTimer(this, kTimerMeterPeak);
        m_nPeak = 0;
        Redraw();
    }
}

void CVirtualMeterBar::OnDraw(CDC* pDC) {
    const int w = GetClientRect().Width();
    const int h = m_bitmap.GetHeight();
    // The product is taken in 64 bits to avoid overflow and the result rounds down: level 57 of
    // 100 with 20 segments lights 11.
    const int nLit = static_cast<int>(static_cast<long long>(m_nSegments) * m_nLevel / m_nMaxLevel);
    const int yLit = h - nLit * m_nSegment;
    // The unlit half supplies everything above yLit and the lit half everything below it, so the
    // two parts together cover the full height.
    m_bitmap.DrawPart(pDC, 0, 0, CRect(0, 0, w, yLit));
    m_bitmap.DrawPart(pDC, 0, yLit, CRect(w, yLit, 2 * w, h));
    if (HasFlag(kMeterPeakHold) && m_nPeak != 0) {
        const int nPeakSegments =
            static_cast<int>(static_cast<long long>(m_nSegments) * m_nPeak / m_nMaxLevel);
        const int yPeak = h - nPeakSegments * m_nSegment;
        m_bitmap.DrawPart(pDC, 0, yPeak, CRect(w, yPeak, 2 * w, yPeak + m_nSegment));
    }
}
