/*
 * Reads the engine's peaks into a plain struct, puts them in slot order, turns each into a level
 * and hands it to the meter attached there.
 */
#include "ui/pages/mixer/mixer_meters.h"

#include "dsp/engine_globals.h"
#include "engine/synth_engine.h"
#include "framework/controls/virtual_meter.h"
#include "ui/pages/mixer/mixer_ids.h"

tagMixerPeaks ReadMixerPeaks(const CSynthEngine& engine) {
    tagMixerPeaks peaks;
    for (int i = 0; i < kPartCount; ++i)
        peaks.m_fPart[i] = engine.GetPartPeak(i);
    peaks.m_fDrum = engine.GetDrumPeak();
    peaks.m_fLeft = engine.GetLeftPeak();
    peaks.m_fRight = engine.GetRightPeak();
    return peaks;
}

int MeterLevelOfPeak(float fPeak) {
    // Written as a negated comparison so that a NaN peak also gives -1.
    if (!(fPeak > 0.0f))
        return -1;
    // 0.5 gives 17; 0.02 gives 0.68, cut to level 0, which Show still sets.
    return static_cast<int>(fPeak * kMixerMeterLevels);
}

void CMixerMeters::Attach(int nSlot, CVirtualMeter* pMeter) {
    // An index outside the slots is ignored.
    if (nSlot >= 0 && nSlot < kSlotCount)
        m_pMeters[nSlot] = pMeter;
}

void CMixerMeters::Show(const tagMixerPeaks& peaks) {
    float fPeaks[kSlotCount];
    for (int i = 0; i < kPartCount; ++i)
        fPeaks[i] = peaks.m_fPart[i];
    fPeaks[kDrumSlot] = peaks.m_fDrum;
    fPeaks[kLeftSlot] = peaks.m_fLeft;
    fPeaks[kRightSlot] = peaks.m_fRight;
    for (int i = 0; i < kSlotCount; ++i) {
        const int nLevel = MeterLevelOfPeak(fPeaks[i]);
        if (m_pMeters[i] != nullptr && nLevel >= 0)
            m_pMeters[i]->SetLevel(nLevel);
    }
}
