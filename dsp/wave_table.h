#pragma once
// Integrated wavetables: entry k holds the running sum s[0] + ... + s[k] of one period, so an oscillator
// can output the mean of every sample it skipped with one subtraction and one multiplication (a box
// filter whose width follows the pitch). Entry n holds E[n-1] + E[0], one step past the end for reads
// that wrap.
//
// Tables are built on the UI thread while voices read them on the audio thread; entries are written and
// read as relaxed atomics, so a rewrite in place gives at most one block of mixed old and new values.
// A table's buffer only ever grows, so a shorter rewrite never frees memory a voice may be reading.

#include "dsp/dsp_buffer.h"

#include <atomic>
#include <cstdint>

// The longest period a table takes; the reciprocal table covers every read step up to it.
constexpr std::int32_t kMaxWaveTableLength = 8192;

// One partial of an additive wave: harmonic number 0 or an amplitude of 0 or less is silent.
struct tagHarmonic {
    std::uint8_t m_nHarmonic = 0;
    float m_fAmplitude = 0.0f;
};

// Basic shapes of CWaveTable::SetShape.
enum EWaveShape : std::int32_t {
    kShapeSilence = 0,
    kShapeCosine = 1,
    kShapeSine = 2,
    kShapeRamp = 3,
    kShapeSquare = 4,
    kShapeTriangle = 5,
    kShapeHalfRamp = 6,     // ramp over the first half, then +1
    kShapeHalfRampZero = 7, // ramp over the first half, then 0
};

class CWaveTable {
public:
    explicit CWaveTable(std::int32_t length);
    virtual ~CWaveTable();
    CWaveTable(const CWaveTable&) = delete;
    CWaveTable& operator=(const CWaveTable&) = delete;

    // False for a length outside 1..kMaxWaveTableLength; zeroes the n + 1 entries.
    bool SetLength(std::int32_t length);
    // False for a null array or a bad length; stores the running sums. Non-finite samples count as 0.
    bool SetSamples(const float* samples, std::int32_t length);
    // The wave -sum(a_h cos(2 pi h i / n)) scaled to a peak of 1 (left silent when every partial is).
    bool SetHarmonics(const tagHarmonic* partials, std::int32_t count, std::int32_t length);
    // False for a type outside 0..7 or a bad length.
    bool SetShape(std::int32_t type, std::int32_t length);

    // Read when a note selects the table, perhaps while the UI thread rewrites it (same length).
    std::int32_t GetLength() const {
        return std::atomic_ref<std::int32_t>(const_cast<std::int32_t&>(m_nLength))
            .load(std::memory_order_relaxed);
    }
    // The n + 1 integrated entries.
    const float* GetSamples() const { return m_Samples.GetData(); }
    // Entry k, read as the audio thread reads it.
    float GetEntry(std::int32_t k) const { return LoadEntry(GetSamples() + k); }

    static float LoadEntry(const float* entry) {
        return std::atomic_ref<float>(*const_cast<float*>(entry)).load(std::memory_order_relaxed);
    }

private:
    bool Reserve(std::int32_t length);
    void StoreLength(std::int32_t length) {
        std::atomic_ref<std::int32_t>(m_nLength).store(length, std::memory_order_relaxed);
    }

    CDspBuffer m_Samples;
    std::int32_t m_nLength = 0;
};

// A table of two zero samples: what an oscillator reads when no table is selected.
const CWaveTable& DefaultWaveTable();
// 8192 samples of cos(2 pi i / 8192), read by the test tone; built on first use.
const CWaveTable& CosineWaveTable();

// Entry k holds 1/k (entry 0 holds 0 and is never read), for every read step a table allows.
extern const float* const g_ReciprocalTable;
