#pragma once
// One timbre together with copies of its two waves: what the clipboard and the timbre exchange file carry.

#include "framework/base/object_ex.h"
#include "model/timbre.h"
#include "model/wave.h"

class CWaveBank;

class CWaveTimbre : public CObjectEx {
    DECLARE_DYNCREATE(CWaveTimbre)
public:
    // An empty timbre and two default waves.
    CWaveTimbre() = default;
    // A copy of the timbre (on waves 0 and 1) with copies of the bank's waves it plays.
    CWaveTimbre(const CTimbre& timbre, const CWaveBank& waves);
    ~CWaveTimbre() override = default;

    // The timbre, wave A, wave B.
    void Serialize(CArchive& ar) override;

    const CTimbre& GetTimbre() const { return m_Timbre; }
    const CWave& GetWaveA() const { return m_WaveA; }
    const CWave& GetWaveB() const { return m_WaveB; }

private:
    CTimbre m_Timbre;
    CWave m_WaveA;
    CWave m_WaveB;
};
