/*
 * Puts the engine's global settings into a known state, builds a model with an engine on top of
 * it, and takes both down after the test. Drum waves are served from memory, and audio is pulled
 * by calling the static render callback block by block, as a device would. Posted messages reach a
 * test through one file-wide pointer that is set just while TakePosts drains the queue. The
 * measuring functions at the end work on plain sample vectors and need no engine.
 */
#include "tests/engine/synth/engine_fixture.h"

#include "dsp/dsp_seed.h"
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "model/model_context.h"
#include "platform/base/post_queue.h"
#include "platform/base/window_table.h"

#include <cmath>
#include <cstring>

namespace {
DWORD FixedSeed() {
    return 12345;
}

// Points at TakePosts' local vector during a drain and is null otherwise; a message drained at
// another time is dropped.
std::vector<std::pair<UINT, WPARAM>>* s_pCollected = nullptr;
void CollectPost(void*, void*, const tagPostedMessage& message) {
    if (s_pCollected != nullptr)
        s_pCollected->emplace_back(message.message, message.wParam);
}
} // namespace

void CMemoryWaveSource::AddWave(ULONGLONG id, const std::vector<short>& samples, DWORD rate) {
    tagWave wave;
    wave.id = id;
    wave.format.wFormatTag = 1;
    wave.format.nChannels = 1;
    wave.format.nSamplesPerSec = rate;
    wave.format.nAvgBytesPerSec = 2 * rate;
    wave.format.nBlockAlign = 2;
    wave.format.wBitsPerSample = 16;
    // The size is in bytes, two per sample: 3000 samples become 6000.
    wave.data.resize(samples.size() * 2);
    std::memcpy(wave.data.data(), samples.data(), wave.data.size());
    m_Waves.push_back(wave);
}

// The first match wins. m_Waves outlives a TearDown and SetUp made inside one test, so an id added
// again there still finds the earlier wave.
int CMemoryWaveSource::GetWaveIndex(ULONGLONG id) const {
    for (std::size_t i = 0; i < m_Waves.size(); ++i)
        if (m_Waves[i].id == id)
            return static_cast<int>(i);
    return -1;
}

DWORD CMemoryWaveSource::GetDataSize(int index) const {
    return index >= 0 && index < static_cast<int>(m_Waves.size())
               ? static_cast<DWORD>(m_Waves[index].data.size())
               : 0;
}

const tWAVEFORMATEX* CMemoryWaveSource::GetWaveFormat(int index) const {
    return index >= 0 && index < static_cast<int>(m_Waves.size()) ? &m_Waves[index].format : nullptr;
}

const BYTE* CMemoryWaveSource::LoadWave(int index) {
    if (index < 0 || index >= static_cast<int>(m_Waves.size()))
        return nullptr;
    ++m_nLoads;
    // The buffer stays owned by m_Waves; the caller gets a view of it. An index of -1 from a
    // failed lookup was turned away above and is not counted as a load.
    return m_Waves[index].data.data();
}

bool CMemoryWaveSource::ReleaseWave(int index) {
    return index >= 0 && index < static_cast<int>(m_Waves.size());
}

void EngineTest::SetUp() {
    // Set before the engine is built, so that a seed drawn during construction is the fixed one
    // too.
    SetDspSeedSource(&FixedSeed);
    CDspObject::SetSampleRate(44100.0f);
    g_nPolyphony = kMaxPolyphony;
    // Tests change such globals, so they are set afresh here. The mask has to stay the divisor
    // minus one, here 16 and 15.
    g_nControlRateDivisor = 16;
    g_nControlRateMask = 15;
    g_dwFlags.store(kDefaultFlags);
    ResetMidiChannelStates();
    SetDrumWaveSource(&m_WaveSource);

    m_pModel = std::make_unique<CSoundModel>();
    m_pEngine = std::make_unique<CSynthEngine>(m_pModel->EngineModel());
    m_pEngine->StartOffline(44100.0f);
}

void EngineTest::TearDown() {
    // The engine was built on the model's data, so it goes before the model does.
    m_pEngine.reset();
    SetFeedbackView(kNoWindow);
    if (m_hView != kNoWindow) {
        // Empties the queue while the window is still registered; the posts themselves are thrown
        // away.
        TakePosts();
        UnregisterWindow(m_hView);
    }
    m_pModel.reset();
    SetDrumWaveSource(nullptr);
    SetDspSeedSource(nullptr);
}

void EngineTest::MakePlainTimbre(CTimbre& timbre) {
    timbre.SetParameter(2, 0.0f);  // no pitch wheel on A
    timbre.SetParameter(10, 0.0f); // nor on B
    timbre.SetParameter(87, 1.0f); // oscillator A alone in the mixer
    timbre.SetParameter(88, 0.0f);
    timbre.SetParameter(35, 1.0f); // filter open
    timbre.SetParameter(36, 0.0f);
    timbre.SetParameter(39, 0.0f);
    timbre.SetParameter(40, 0.0f);
    timbre.SetParameter(41, 0.0f);
    timbre.SetModulationSource(14, kModulationNone); // gain from envelope 3 only
    timbre.SetModulationSource(15, kModulationNone);
    timbre.SetModulationSource(16, kModulationNone);
}

tagStereoBuffer EngineTest::Render(int frames, int block) {
    tagStereoBuffer out;
    RenderInto(out, frames, block);
    return out;
}

void EngineTest::RenderInto(tagStereoBuffer& out, int frames, int block) {
    // Appends to what out already holds, so a test can change the engine between calls and keep
    // one continuous signal.
    const std::size_t start = out.left.size();
    out.left.resize(start + frames);
    out.right.resize(start + frames);
    for (int done = 0; done < frames; done += block) {
        // The last block is cut to what remains: 2205 frames in blocks of 1000 give 1000, 1000 and
        // 205. A block of 0 would never end the loop.
        const int n = std::min(block, frames - done);
        float* channels[2] = {out.left.data() + start + done, out.right.data() + start + done};
        CSynthEngine::RenderCallback(channels, static_cast<DWORD>(n));
    }
}

void EngineTest::WatchPosts() {
    m_hView = RegisterWindow(this);
    SetFeedbackView(m_hView);
}

std::vector<std::pair<UINT, WPARAM>> EngineTest::TakePosts() {
    std::vector<std::pair<UINT, WPARAM>> collected;
    s_pCollected = &collected;
    DrainPostedMessages(&CollectPost, nullptr);
    s_pCollected = nullptr;
    return collected;
}

double MeasureFrequency(const std::vector<float>& signal, int from, int to, double sampleRate) {
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (int i = from + 1; i < to; ++i) {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            // Linear interpolation between the two samples: -0.25 followed by 0.75 crosses a
            // quarter of a frame after i - 1.
            const double t = (i - 1) + signal[i - 1] / static_cast<double>(signal[i - 1] - signal[i]);
            if (first < 0)
                first = t;
            else
                ++crossings;
            last = t;
        }
    }
    if (crossings == 0)
        return 0.0;
    // The first crossing opens the span and each later one closes a period: crossings at 100, 200
    // and 300 are 2 periods in 200 frames, 441 Hz at 44100.
    return crossings * sampleRate / (last - first);
}

double Rms(const std::vector<float>& signal, int from, int to) {
    double sum = 0;
    for (int i = from; i < to; ++i)
        sum += static_cast<double>(signal[i]) * signal[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

std::uint64_t Checksum(const tagStereoBuffer& out) {
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const std::vector<float>& channel) {
        for (const float v : channel) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            for (int b = 0; b < 4; ++b) {
                // Shifting takes the low byte first whatever the machine's byte order, and working
                // on bits keeps 0.0 and -0.0 apart.
                hash ^= (bits >> (8 * b)) & 0xFFu;
                hash *= 1099511628211ull;
            }
        }
    };
    add(out.left);
    add(out.right);
    return hash;
}
