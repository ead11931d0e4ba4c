#pragma once
// A fresh engine over a fresh data model for every test, rendering offline at 44.1 kHz with fixed
// noise and LFO seeds, plus helpers to render, measure and collect the engine's posts.

#include "engine/drum_wave_source.h"
#include "engine/engine_feedback.h"
#include "engine/synth_engine.h"
#include "tests/engine/support/sound_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct tagStereoBuffer {
    std::vector<float> left;
    std::vector<float> right;
};

// MIDI short messages.
inline DWORD NoteOnMessage(int channel, int note, int velocity = 100) {
    return 0x90u | static_cast<DWORD>(channel) | (static_cast<DWORD>(note) << 8) |
           (static_cast<DWORD>(velocity) << 16);
}
inline DWORD NoteOffMessage(int channel, int note) {
    return 0x80u | static_cast<DWORD>(channel) | (static_cast<DWORD>(note) << 8);
}
inline DWORD ShortMessage(DWORD status, int channel, int data1, int data2 = 0) {
    return status | static_cast<DWORD>(channel) | (static_cast<DWORD>(data1) << 8) |
           (static_cast<DWORD>(data2) << 16);
}

// Drum waves held in memory, counted as the archive would be read.
class CMemoryWaveSource : public IDrumWaveSource {
public:
    // A 16-bit mono wave of the given samples.
    void AddWave(ULONGLONG id, const std::vector<short>& samples, DWORD rate = 44100);

    int GetWaveIndex(ULONGLONG id) const override;
    DWORD GetDataSize(int index) const override;
    const tWAVEFORMATEX* GetWaveFormat(int index) const override;
    const BYTE* LoadWave(int index) override;
    bool ReleaseWave(int index) override;

    int m_nLoads = 0;

private:
    struct tagWave {
        ULONGLONG id = 0;
        tWAVEFORMATEX format;
        std::vector<BYTE> data;
    };
    std::vector<tagWave> m_Waves;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CSynthEngine& Engine() { return *m_pEngine; }
    CPerformance& Performance() { return *m_pModel->m_pPerformances->GetCurrentPerformance(); }
    CPart& Part(int i) { return *Performance().GetPart(i); }
    CTimbre& Timbre(int i) { return *m_pModel->m_pTimbres->GetTimbre(i); }
    CDrumkit& Drumkit() { return *m_pModel->m_pDrumkit; }
    CPerformanceBank& Performances() { return *m_pModel->m_pPerformances; }

    // A plain tone: oscillator A alone, undistorted, unmodulated, full gain, filter open.
    void MakePlainTimbre(CTimbre& timbre);

    tagStereoBuffer Render(int frames, int block = 256);
    void RenderInto(tagStereoBuffer& out, int frames, int block = 256);

    // Registers a window for the engine's posts and drains what was posted to it.
    void WatchPosts();
    std::vector<std::pair<UINT, WPARAM>> TakePosts();

    std::unique_ptr<CSoundModel> m_pModel;
    CMemoryWaveSource m_WaveSource;
    std::unique_ptr<CSynthEngine> m_pEngine;
    HWND m_hView = kNoWindow;
};

// Frequency of a steady tone from its rising zero crossings (interpolated), over [from, to).
double MeasureFrequency(const std::vector<float>& signal, int from, int to, double sampleRate = 44100.0);
double Rms(const std::vector<float>& signal, int from, int to);
// FNV-1a over the bit patterns of both channels, left then right: the golden renders' checksum.
std::uint64_t Checksum(const tagStereoBuffer& out);
