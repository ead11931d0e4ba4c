#pragma once
// The mixer page's meters: every 20 ms each meter takes its peak from the engine (16 parts, the drums,
// the left and right output). A peak of 0 or less leaves the meter alone, so it falls back by itself.
// The engine measures the part peaks only while part metering is on: the mixer page switches it on
// when it is made, and the next page switches it off.

#include "model/performance.h"

class CSynthEngine;
class CVirtualMeter;

// The engine's peaks, read without a lock (the audio thread writes them as whole floats).
struct tagMixerPeaks {
    float m_fPart[kPartCount] = {};
    float m_fDrum = 0.0f;
    float m_fLeft = 0.0f;
    float m_fRight = 0.0f;
};
tagMixerPeaks ReadMixerPeaks(const CSynthEngine& engine);

// The meter level a peak lights (peak x 34, truncated); -1 for a peak of 0 or less, which sets nothing.
int MeterLevelOfPeak(float fPeak);

// The page's 19 meters, in the order of tagMixerPeaks; a slot may stay empty.
class CMixerMeters {
public:
    static constexpr int kDrumSlot = kPartCount;
    static constexpr int kLeftSlot = kPartCount + 1;
    static constexpr int kRightSlot = kPartCount + 2;
    static constexpr int kSlotCount = kPartCount + 3;

    void Attach(int nSlot, CVirtualMeter* pMeter);
    CVirtualMeter* GetMeter(int nSlot) const { return m_pMeters[nSlot]; }
    // Each meter whose peak is above 0 shows it.
    void Show(const tagMixerPeaks& peaks);

private:
    CVirtualMeter* m_pMeters[kSlotCount] = {};
};
