// The phase-distortion oscillator over a run of samples, in two passes: the box means, then the
// high-pass, two oscillators side by side so that neither waits for its own last output. The arithmetic
// is Render's, operation for operation; only the state lives in locals for the run, so the table reads
// (atomic loads, which the compiler must not move) no longer force it through memory every sample, and
// the shape is chosen once.

#include "dsp/dsp_oscillator.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/dsp_pd_shapes.h"

#include <cmath>

template <class Shape, bool Sync, bool Wraps>
void CDspPdOscillator::RenderRun(float* __restrict means, bool* __restrict wraps, const bool* __restrict sync,
                                 float syncPhase, int frames) {
    const tagPdBreakpoints<float> k{m_fB, m_fP1, m_fP2, m_fS1, m_fS2};
    const float increment = m_fIncrement;
    const float* const e = m_pSamples;
    const float* const reciprocal = g_ReciprocalTable;
    const std::int32_t n = m_nLength;
    const float length = static_cast<float>(n);
    float phase = m_fPhase;
    bool wrapped = m_bWrapped;
    float lastDistorted = m_fLastDistorted;
    std::int32_t last = m_nLastIndex;
    // Entry last, carried from the read that found it: each sample then loads only its own entry.
    float lastEntry = CWaveTable::LoadEntry(e + last);

    for (int i = 0; i < frames; ++i) {
        if (Sync && sync[i])
            phase = syncPhase;
        phase += increment;
        wrapped = phase >= 1.0f;
        if (wrapped)
            phase -= 1.0f;
        if (Wraps)
            wraps[i] = wrapped;

        const float q = Shape::Apply(k, phase);
        float position = q;
        if (!wrapped && q < lastDistorted) {
            // Modulated breakpoints moved the phase back: restart the box from here, read ahead of it.
            last = static_cast<std::int32_t>(q * length);
            lastEntry = CWaveTable::LoadEntry(e + last);
            position = lastDistorted;
        } else {
            lastDistorted = q;
        }

        std::int32_t index = static_cast<std::int32_t>(position * length);
        index = index < 0 ? 0 : (index >= n ? n - 1 : index);
        float v;
        if (index == last) {
            v = index > 0 ? lastEntry - CWaveTable::LoadEntry(e + index - 1)
                          : CWaveTable::LoadEntry(e + n) - CWaveTable::LoadEntry(e + n - 1);
        } else {
            const float entry = CWaveTable::LoadEntry(e + index);
            if (index > last)
                v = (entry - lastEntry) * reciprocal[index - last];
            else
                v = (CWaveTable::LoadEntry(e + n) - lastEntry + entry - CWaveTable::LoadEntry(e)) *
                    reciprocal[index - last + n];
            last = index;
            lastEntry = entry;
        }
        means[i] = v * 0.5f;
    }

    m_fPhase = phase;
    m_bWrapped = wrapped;
    m_fLastDistorted = lastDistorted;
    m_nLastIndex = last;
}

DSP_HOT_LOOP
void CDspPdOscillator::RenderMeans(float* __restrict means, bool* __restrict wraps,
                                   const bool* __restrict sync, float syncPhase, int frames) {
    if (frames <= 0)
        return;
    if (sync != nullptr) {
        syncPhase = DspFinite(syncPhase);
        syncPhase -= std::floor(syncPhase);
        if (!(syncPhase < 1.0f))
            syncPhase = 0.0f;
    }

    auto run = [&]<class Shape>(Shape) {
        if (sync != nullptr) {
            if (wraps != nullptr)
                RenderRun<Shape, true, true>(means, wraps, sync, syncPhase, frames);
            else
                RenderRun<Shape, true, false>(means, wraps, sync, syncPhase, frames);
        } else if (wraps != nullptr) {
            RenderRun<Shape, false, true>(means, wraps, sync, syncPhase, frames);
        } else {
            RenderRun<Shape, false, false>(means, wraps, sync, syncPhase, frames);
        }
    };
    if (m_fB == 0.0f)
        return run(tagPdUndistorted{});
    switch (m_nMode) {
    case kPdSawtooth:
        if (m_fB == 1.0f)
            return run(tagPdHalfSaw{});
        return run(tagPdSawtoothShape{});
    case kPdHalfSine:
        return run(tagPdHalfSineShape{});
    case kPdSquare:
        return run(tagPdSquareShape{});
    case kPdTrapeze:
        return run(tagPdTrapezeShape{});
    case kPdPulse:
        return run(tagPdPulseShape{});
    default:
        return run(tagPdUndistorted{});
    }
}

void CDspPdOscillator::HighPassPair(CDspPdOscillator& a, const float* __restrict meansA,
                                    float* __restrict outA, CDspPdOscillator& b,
                                    const float* __restrict meansB, float* __restrict outB, int frames) {
    tagDspHighPass highPassA = a.GetHighPass();
    tagDspHighPass highPassB = b.GetHighPass();
    for (int i = 0; i < frames; ++i) {
        outA[i] = highPassA.Process(meansA[i]);
        outB[i] = highPassB.Process(meansB[i]);
    }
    a.SetHighPassState(highPassA);
    b.SetHighPassState(highPassB);
}
