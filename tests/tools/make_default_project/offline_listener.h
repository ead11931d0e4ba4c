#pragma once
// Renders a project offline through the synthesizer engine, as the program plays it, and measures what
// comes out: pitch, level, peak and whether any sample is not a number.

#include "devices/wave_archive.h"
#include "engine/drum_wave_source.h"
#include "engine/synth_engine.h"

#include <memory>
#include <vector>

class CProject;

constexpr double kListenRate = 44100.0;

// The drumkit wave archive as the drum voices' source.
class CArchiveWaveSource : public IDrumWaveSource {
public:
    explicit CArchiveWaveSource(CWaveArchive& archive) : m_Archive(archive) {}
    int GetWaveIndex(ULONGLONG id) const override { return m_Archive.GetWaveIndex(id); }
    DWORD GetDataSize(int index) const override { return m_Archive.GetDataSize(index); }
    const tWAVEFORMATEX* GetWaveFormat(int index) const override { return m_Archive.GetWaveFormat(index); }
    const BYTE* LoadWave(int index) override { return m_Archive.LoadWave(index); }
    bool ReleaseWave(int index) override { return m_Archive.ReleaseWave(index); }

private:
    CWaveArchive& m_Archive;
};

struct tagSoundMeasure {
    double m_dRmsDb = -999.0; // of the whole take, both channels
    double m_dPeak = 0.0;     // largest magnitude of any sample
    bool m_bFinite = true;    // no NaN or infinity
    double m_dPitchHz = 0.0;  // 0 when no steady period was found
};

class COfflineListener {
public:
    // An engine over the project's sound objects, drums from the archive, fixed noise seeds; the engine's
    // state lock is the model's while it lives.
    COfflineListener(CProject& project, CWaveArchive& archive);
    ~COfflineListener();
    COfflineListener(const COfflineListener&) = delete;
    COfflineListener& operator=(const COfflineListener&) = delete;

    // Part 1 of performance 0 on channel 1 plays the timbre: a note held for the hold time, then
    // released; the measures cover the held part (pitch from its second half).
    tagSoundMeasure PlayTimbre(int nTimbre, int nNote, int nVelocity, double dHoldSeconds = 0.7);
    // One hit on the drum channel.
    tagSoundMeasure PlayDrum(int nChannel, int nNote, int nVelocity, double dSeconds = 0.5);
    // Left and right interleaved take of the frames, as the callback renders them.
    std::vector<float> Render(int nFrames);
    void Silence();

    CSynthEngine& Engine() { return *m_pEngine; }

    static tagSoundMeasure Measure(const std::vector<float>& stereo, bool bPitch);

private:
    CProject& m_Project;
    CArchiveWaveSource m_Source;
    std::unique_ptr<CSynthEngine> m_pEngine;
};
