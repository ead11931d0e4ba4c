/*
 * Bundles a timbre with its own copies of the two waves it plays, so later edits to the bank don't
 * reach them. Storing and loading must keep the same order.
 */
#include "model/wave_timbre.h"

#include "model/wave_bank.h"
#include "platform/base/archive.h"

IMPLEMENT_DYNCREATE(CWaveTimbre, CObjectEx)

CWaveTimbre::CWaveTimbre(const CTimbre& timbre, const CWaveBank& waves) {
    m_Timbre.Copy(timbre);
    // The indices come from the timbre passed in, because the copy in m_Timbre is on waves 0 and
    // 1.
    m_WaveA.Copy(*waves.GetWave(timbre.GetWaveA()));
    m_WaveB.Copy(*waves.GetWave(timbre.GetWaveB()));
}

void CWaveTimbre::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_Timbre.Serialize(ar);
        m_WaveA.Serialize(ar);
        m_WaveB.Serialize(ar);
        return;
    }
    // All three are read and checked before any of them changes.
    CTimbre timbre;
    timbre.Serialize(ar);
    tagWaveRecord waveA;
    tagWaveRecord waveB;
    CWave::LoadRecord(ar, waveA);
    CWave::LoadRecord(ar, waveB);
    m_Timbre.AssignStored(timbre);
    m_WaveA.ApplyRecord(waveA);
    m_WaveB.ApplyRecord(waveB);
}
