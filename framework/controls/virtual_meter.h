#pragma once
// CVirtualMeter: a level meter drawn from a bitmap of two equal halves (unlit, lit), in segments. With
// fall-back the level drops by at most one per call and then two segments every 20 ms; with peak hold
// the highest segment stays lit for a second. CVirtualMeterBar draws it as a bar growing upwards.

#include "framework/controls/virtual_ctrl.h"
#include "framework/graphics/shared_bitmap.h"

#include <cstdint>

constexpr std::uint32_t kMeterFallBack = kCtrlClassBit1;
constexpr std::uint32_t kMeterPeakHold = kCtrlClassBit2;
constexpr unsigned kTimerMeterFall = 6;
constexpr unsigned kTimerMeterPeak = 7;
constexpr unsigned kMeterFallPeriod = 20;   // ms
constexpr unsigned kMeterPeakPeriod = 1000; // ms

class CVirtualMeter : public CVirtualCtrl {
public:
    CVirtualMeter();

    // nBitmapId and nSegment -1 take g_nDefMeterBitmap and g_nDefMeterSegment. False when the bitmap
    // cannot be shared, has no pixels, or holds no whole segment.
    bool Create(CVirtualContainer* pContainer, int nId, int x, int y, int nBitmapId, int nSegment);
    bool SetLevel(int nLevel);
    // Values below 1 become 1; false when unchanged.
    bool SetMaxLevel(int nMaximum);

    bool Destroy() override;
    void OnTimer(unsigned nLocalTimer) override;

    int GetLevel() const { return m_nLevel; }
    int GetMaxLevel() const { return m_nMaxLevel; }
    int GetPeak() const { return m_nPeak; }
    int GetSegmentCount() const { return m_nSegments; }
    int GetSegmentHeight() const { return m_nSegment; }

protected:
    CSharedBitmap m_bitmap;
    int m_nSegment = 0;
    int m_nLevel = 0;
    int m_nMaxLevel = 100;
    int m_nPeak = 0;
    int m_nSegments = 0;
};

class CVirtualMeterBar : public CVirtualMeter {
public:
    void OnDraw(CDC* pDC) override;
};
