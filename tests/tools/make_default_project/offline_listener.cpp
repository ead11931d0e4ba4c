/*
 * Plays notes and drum hits through a synthesizer engine offline and turns the rendered samples
 * into level, peak, finiteness and pitch. The constructor sets process-wide state (seed source,
 * sample rate, polyphony, control rate, channel states, drum source) before it starts the engine,
 * then the model lock; the destructor takes the hooks back. A play method silences leftovers,
 * dispatches the note, renders in blocks through the static callback and hands the take to
 * Measure, which uses the autocorrelation when pitch is wanted.
 */
#include "tests/tools/make_default_project/offline_listener.h"

#include "dsp/dsp_seed.h"
#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "engine/engine_lock.h"
#include "model/engine_link.h"
#include "model/project.h"

#include <algorithm>
#include <cmath>

namespace {

DWORD FixedSeed() {
    return 4242;
}

// The channel counts from zero and must stay within 0 to 15, or it would spill into the status
// bits: 0x90 with channel 9 gives 0x99.
DWORD NoteMessage(DWORD dwStatus, int nChannel, int nNote, int nVelocity) {
    return MakeShortMessage(dwStatus | static_cast<DWORD>(nChannel), nNote, nVelocity);
}

// The period of the left channel from its normalised autocorrelation: the shortest lag between 110 Hz
// and 1760 Hz whose correlation comes within 10 % of the best one, refined between its neighbours.
double MeasurePitch(const std::vector<float>& mono) {
    // At 44100 Hz the lags run from 25 (1760 Hz) to 400 (110 Hz).
    const int nMinLag = static_cast<int>(kListenRate / 1760.0);
    const int nMaxLag = static_cast<int>(kListenRate / 110.0);
    // The furthest read is mono[n - 1 + nMaxLag + 1], the last sample. With 401 samples or fewer
    // nothing is left to compare and the pitch is 0.
    const int n = static_cast<int>(mono.size()) - nMaxLag - 1;
    if (n <= 0)
        return 0.0;
    std::vector<double> r(nMaxLag + 2, 0.0);
    double energy = 0.0;
    for (int i = 0; i < n; ++i)
        energy += double{mono[i]} * mono[i];
    if (energy <= 0.0)
        return 0.0;
    double best = 0.0;
    for (int lag = nMinLag - 1; lag <= nMaxLag + 1; ++lag) {
        double sum = 0.0;
        double energyLag = 0.0;
        for (int i = 0; i < n; ++i) {
            sum += double{mono[i]} * mono[i + lag];
            energyLag += double{mono[i + lag]} * mono[i + lag];
        }
        // Dividing by the energy of both windows keeps a decaying note's correlation near 1, so
        // its fading level does not favour short lags.
        r[lag] = sum / std::sqrt(energy * energyLag);
        // The two lags just outside the range serve only as neighbours for the peak test and the
        // refinement.
        if (lag >= nMinLag && lag <= nMaxLag)
            best = std::max(best, r[lag]);
    }
    for (int lag = nMinLag; lag <= nMaxLag; ++lag) {
        // A steady tone correlates as well at twice its period: 440 Hz peaks near lag 100 and
        // again near 200. Taking the first peak avoids an answer an octave too low.
        if (r[lag] < 0.9 * best || r[lag] < r[lag - 1] || r[lag] < r[lag + 1])
            continue;
        const double a = r[lag - 1];
        const double b = r[lag];
        const double c = r[lag + 1];
        const double denominator = a - 2.0 * b + c;
        // Vertex of the parabola through the three points. With a = 0.8, b = 1.0, c = 0.9 the
        // shift is 0.5 * -0.1 / -0.3 = 0.167, so lag 100 becomes 100.167, or 440.3 Hz.
        const double shift = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
        return kListenRate / (lag + shift);
    }
    return 0.0;
}

} // namespace

COfflineListener::COfflineListener(CProject& project, CWaveArchive& archive)
    : m_Project(project), m_Source(archive) {
    SetDspSeedSource(&FixedSeed);
    CDspObject::SetSampleRate(static_cast<float>(kListenRate));
    g_nPolyphony = kMaxPolyphony;
    g_nControlRateDivisor = 16;
    // The mask is the divisor less one, which works for powers of two; the two values must change
    // together.
    g_nControlRateMask = 15;
    ResetMidiChannelStates();
    SetDrumWaveSource(&m_Source);
    m_pEngine = std::make_unique<CSynthEngine>(
        tagEngineModel{&project.GetPerformanceBank(), &project.GetWaveBank(), &project.GetDrumkit()});
    m_pEngine->StartOffline(static_cast<float>(kListenRate));
    // As the program does at start-up: loads swap their objects in under the render callback's lock.
    SetModelStateLock(&GetEngineStateLock());
}

COfflineListener::~COfflineListener() {
    SetModelStateLock(nullptr);
    // The engine goes while the drum source is still registered, so the source stays reachable
    // during its teardown.
    m_pEngine.reset();
    SetDrumWaveSource(nullptr);
    SetDspSeedSource(nullptr);
}

std::vector<float> COfflineListener::Render(int nFrames) {
    constexpr int kBlock = 256;
    std::vector<float> left(kBlock);
    std::vector<float> right(kBlock);
    std::vector<float> stereo;
    stereo.reserve(static_cast<std::size_t>(nFrames) * 2);
    for (int done = 0; done < nFrames; done += kBlock) {
        // The last block may be short: 1000 frames render as three blocks of 256 and one of 232.
        const int n = std::min(kBlock, nFrames - done);
        float* channels[2] = {left.data(), right.data()};
        CSynthEngine::RenderCallback(channels, static_cast<DWORD>(n));
        for (int i = 0; i < n; ++i) {
            stereo.push_back(left[i]);
            stereo.push_back(right[i]);
        }
    }
    return stereo;
}

void COfflineListener::Silence() {
    m_pEngine->AllVoicesOff();
    // This block is thrown away, so that what the engine still puts out after the voices are cut
    // does not enter the next take.
    Render(256);
}

tagSoundMeasure COfflineListener::Measure(const std::vector<float>& stereo, bool bPitch) {
    tagSoundMeasure measure;
    double sum = 0.0;
    for (const float x : stereo) {
        if (!std::isfinite(x)) {
            measure.m_bFinite = false;
            continue;
        }
        sum += double{x} * x;
        measure.m_dPeak = std::max(measure.m_dPeak, double{std::fabs(x)});
    }
    // A silent or empty take keeps -999 dB, as the logarithm of zero is of no use. A constant 0.5
    // has a mean square of 0.25 and gives -6.0 dB.
    if (!stereo.empty() && sum > 0.0)
        measure.m_dRmsDb = 10.0 * std::log10(sum / static_cast<double>(stereo.size()));
    if (bPitch) {
        std::vector<float> mono;
        // Starting at the middle leaves the attack out of the pitch. Both channels are summed; the
        // higher level does not matter to a normalised correlation.
        for (std::size_t i = stereo.size() / 2; i + 1 < stereo.size(); i += 2)
            mono.push_back(stereo[i] + stereo[i + 1]);
        measure.m_dPitchHz = MeasurePitch(mono);
    }
    return measure;
}

tagSoundMeasure COfflineListener::PlayTimbre(int nTimbre, int nNote, int nVelocity, double dHoldSeconds) {
    Silence();
    CPerformance& performance = *m_Project.GetPerformanceBank().GetPerformance(0);
    m_Project.GetPerformanceBank().SelectPerformance(0);
    CPart& part = *performance.GetPart(0);
    part.SetChannel(0);
    part.SelectTimbre(nTimbre);
    part.SetMute(false);
    m_pEngine->DispatchMidi(NoteMessage(0x90, 0, nNote, nVelocity));
    const std::vector<float> held = Render(static_cast<int>(dHoldSeconds * kListenRate));
    m_pEngine->DispatchMidi(NoteMessage(0x80, 0, nNote, 0));
    std::vector<float> take = held;
    const std::vector<float> release = Render(static_cast<int>(0.3 * kListenRate));
    take.insert(take.end(), release.begin(), release.end());
    // Peak and finiteness cover the release too; level and pitch are then replaced by those of the
    // held part, which the fading tail would falsify.
    tagSoundMeasure measure = Measure(take, false);
    measure.m_dRmsDb = Measure(held, false).m_dRmsDb;
    measure.m_dPitchHz = Measure(held, true).m_dPitchHz;
    return measure;
}

tagSoundMeasure COfflineListener::PlayDrum(int nChannel, int nNote, int nVelocity, double dSeconds) {
    Silence();
    m_pEngine->DispatchMidi(NoteMessage(0x90, nChannel, nNote, nVelocity));
    const std::vector<float> take = Render(static_cast<int>(dSeconds * kListenRate));
    m_pEngine->DispatchMidi(NoteMessage(0x80, nChannel, nNote, 0));
    return Measure(take, false);
}
