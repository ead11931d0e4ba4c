#include "ui/pages/synth/timbre_clipboard.h"

#include "framework/app/clipboard_transfer.h"
#include "framework/base/object_ex.h"
#include "model/engine_link.h"
#include "model/timbre.h"
#include "model/wave_bank.h"
#include "model/wave_timbre.h"

namespace {

tagWaveRecord RecordOf(const CWave& wave) {
    tagWaveRecord record;
    record.m_Name = CName(wave);
    for (int i = 0; i < kWavePartialCount; ++i)
        record.m_Partials[i] = wave.GetHarmonics()[i];
    return record;
}

} // namespace

bool CopyTimbre(CClipboard& clipboard, const CTimbre& timbre, const CWaveBank& waves) {
    CWaveTimbre copy(timbre, waves);
    return clipboard.Copy(RUNTIME_CLASS(CWaveTimbre), copy);
}

bool PasteTimbre(CClipboard& clipboard, CTimbre& timbre, CWaveBank& waves) {
    CWaveTimbre pasted;
    if (!clipboard.Paste(RUNTIME_CLASS(CWaveTimbre), pasted))
        return false;
    const tagWaveRecord waveA = RecordOf(pasted.GetWaveA());
    const tagWaveRecord waveB = RecordOf(pasted.GetWaveB());
    // The copy puts the timbre back on its own two waves, 2 x slot and 2 x slot + 1.
    CWave* pWaveA = waves.GetWave(2 * timbre.GetSlotIndex());
    CWave* pWaveB = waves.GetWave(2 * timbre.GetSlotIndex() + 1);
    // The wavetables are built before the lock is taken; under it the objects only switch.
    pWaveA->StageRecord(waveA);
    pWaveB->StageRecord(waveB);
    {
        CModelStateGuard guard;
        timbre.Copy(pasted.GetTimbre());
        pWaveA->ApplyRecord(waveA);
        pWaveB->ApplyRecord(waveB);
    }
    waves.SelectWave(timbre.GetWaveA());
    CObjectNotify::SetDocumentModified();
    return true;
}

bool IsTimbreOnClipboard(const CClipboard& clipboard) {
    return clipboard.IsAvailable(RUNTIME_CLASS(CWaveTimbre));
}
