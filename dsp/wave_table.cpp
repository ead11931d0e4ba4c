/*
 * Builds one-period waves and stores them as running sums for the oscillators. SetHarmonics and
 * SetShape compute plain samples and pass them to SetSamples, which integrates them after Reserve
 * has made room. Cosines for additive waves are shared by all tables and freed with the last live
 * one. That cache and the table count have no synchronisation, so tables must be created, built
 * and destroyed on one thread.
 */
#include "dsp/wave_table.h"

#include "dsp/dsp_math.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr std::array<float, kMaxWaveTableLength + 1> MakeReciprocals() {
    std::array<float, kMaxWaveTableLength + 1> table{};
    // Starting at 1 leaves entry 0 at zero and avoids dividing by it.
    for (int k = 1; k <= kMaxWaveTableLength; ++k)
        table[k] = 1.0f / static_cast<float>(k);
    return table;
}

// Computed by the compiler: no oscillator ever has to extend it.
constexpr std::array<float, kMaxWaveTableLength + 1> kReciprocals = MakeReciprocals();

// Cosines of (sample, harmonic) pairs for the table length last built from partials, so that every
// later build of that length reuses them. Entry i x 255 + h; FLT_MAX marks one not yet computed.
// Plain pointers, so that tables in static objects may outlive any other static of this file.
float* g_pHarmonicCache = nullptr;
std::int32_t g_nHarmonicCacheLength = 0;
int g_nLiveTables = 0;

void FreeHarmonicCache() {
    delete[] g_pHarmonicCache;
    g_pHarmonicCache = nullptr;
    g_nHarmonicCacheLength = 0;
}

float* HarmonicCache(std::int32_t length) {
    if (g_nHarmonicCacheLength != length) {
        // Resets pointer and length before allocating, so a failed allocation leaves an empty
        // cache, not a stale one.
        FreeHarmonicCache();
        // Enough for the highest index, (length - 1) x 255 + 255: length 4 needs index 1020 and
        // gets 1024 entries.
        const std::size_t count = static_cast<std::size_t>(length) * 256;
        g_pHarmonicCache = new float[count];
        std::fill(g_pHarmonicCache, g_pHarmonicCache + count, FLT_MAX);
        g_nHarmonicCacheLength = length;
    }
    return g_pHarmonicCache;
}

void StoreEntry(float* entry, float value) {
    std::atomic_ref<float>(*entry).store(value, std::memory_order_relaxed);
}

bool IsValidLength(std::int32_t length) {
    return length >= 1 && length <= kMaxWaveTableLength;
}

} // namespace

const float* const g_ReciprocalTable = kReciprocals.data();

CWaveTable::CWaveTable(std::int32_t length) {
    ++g_nLiveTables;
    SetLength(length);
}

CWaveTable::~CWaveTable() {
    if (--g_nLiveTables == 0)
        FreeHarmonicCache();
}

bool CWaveTable::Reserve(std::int32_t length) {
    if (!IsValidLength(length))
        return false;
    // Replaces the buffer only when it cannot hold the period plus its wrap entry: with room for 9
    // floats, lengths up to 8 reuse it. Callers then write all length + 1 entries themselves.
    if (length + 1 > m_Samples.GetCount())
        m_Samples.Attach(std::make_unique<float[]>(static_cast<std::size_t>(length) + 1), length + 1);
    return true;
}

bool CWaveTable::SetLength(std::int32_t length) {
    if (!Reserve(length))
        return false;
    float* entries = m_Samples.GetData();
    for (std::int32_t k = 0; k <= length; ++k)
        StoreEntry(entries + k, 0.0f);
    StoreLength(length);
    return true;
}

// Samples 1, -1, 0.5 are stored as 1, 0, 0.5, with 1.5 as the wrap entry.
bool CWaveTable::SetSamples(const float* samples, std::int32_t length) {
    if (samples == nullptr || !Reserve(length))
        return false;
    float* entries = m_Samples.GetData();
    // Summed in double so that the last entries of a long period keep the precision of the first.
    double sum = 0.0;
    for (std::int32_t k = 0; k < length; ++k) {
        sum += DspFinite(samples[k]);
        StoreEntry(entries + k, static_cast<float>(sum));
    }
    StoreEntry(entries + length, static_cast<float>(sum + DspFinite(samples[0])));
    StoreLength(length);
    return true;
}

// Harmonic 1 alone at amplitude 0.5 over 4 samples gives about -0.5, 0, 0.5, 0, which the peak
// scales to -1, 0, 1, 0.
bool CWaveTable::SetHarmonics(const tagHarmonic* partials, std::int32_t count, std::int32_t length) {
    if (partials == nullptr || count < 1 || !IsValidLength(length))
        return false;
    float* cache = HarmonicCache(length);
    const float step = 1.0f / static_cast<float>(length);
    std::vector<float> samples(static_cast<std::size_t>(length));
    float peak = 0.0f;
    for (std::int32_t i = 0; i < length; ++i) {
        float d = 0.0f;
        for (std::int32_t p = 0; p < count; ++p) {
            const int h = partials[p].m_nHarmonic;
            const float a = partials[p].m_fAmplitude;
            // Written as !(a > 0) so that NaN is skipped too; isfinite then drops infinity, which
            // would spoil the peak.
            if (h == 0 || !(a > 0.0f) || !std::isfinite(a))
                continue;
            // Harmonics reaching here are 1..255, so rows of 255 never overlap: sample 0 ends at
            // index 255 and sample 1 starts at 256.
            float& c = cache[static_cast<std::size_t>(i) * 255 + h];
            if (c == FLT_MAX)
                c = static_cast<float>(std::cos(static_cast<double>(step) * i * h * 2.0 * std::numbers::pi));
            d -= a * c;
        }
        samples[i] = d;
        peak = std::max(peak, std::fabs(d));
    }
    // With every partial skipped the peak is 0; dividing by it would turn the silence into NaN.
    if (peak != 0.0f) {
        const float scale = 1.0f / peak;
        for (float& s : samples)
            s *= scale;
    }
    return SetSamples(samples.data(), length);
}

bool CWaveTable::SetShape(std::int32_t type, std::int32_t length) {
    if (type < kShapeSilence || type > kShapeHalfRampZero || !IsValidLength(length))
        return false;
    std::vector<double> s(static_cast<std::size_t>(length), 0.0);
    // Length 1 makes h zero, but each division by h runs only where i < h or i - h < h, so none is
    // reached.
    const std::int32_t h = length / 2;
    const double n = length;
    for (std::int32_t i = 0; i < length; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / n;
        const double halfRamp = i < h ? 2.0 * i / h - 1.0 : 0.0;
        switch (type) {
        case kShapeCosine:
            s[i] = std::cos(angle);
            break;
        case kShapeSine:
            s[i] = std::sin(angle);
            break;
        case kShapeRamp:
            // Length 4 gives -1, -0.5, 0, 0.5; +1 is never reached, as the next period restarts at
            // -1.
            s[i] = 2.0 * i / n - 1.0;
            break;
        case kShapeSquare:
            s[i] = i < h ? -1.0 : 1.0;
            break;
        // Length 8 gives -1, -0.5, 0, 0.5, 1, 0.5, 0, -0.5.
        case kShapeTriangle:
            // Rises over the first half, falls over the second; an odd length ends on a 0.
            if (i < h)
                s[i] = halfRamp;
            else if (i - h < h)
                s[i] = 2.0 * (h - (i - h)) / h - 1.0;
            break;
        case kShapeHalfRamp:
            s[i] = i < h ? halfRamp : 1.0;
            break;
        case kShapeHalfRampZero:
            s[i] = halfRamp;
            break;
        // Silence lands here and keeps the zeros the vector started with.
        default:
            break;
        }
    }
    std::vector<float> samples(s.begin(), s.end());
    return SetSamples(samples.data(), length);
}

const CWaveTable& DefaultWaveTable() {
    static const CWaveTable table(2);
    return table;
}

const CWaveTable& CosineWaveTable() {
    // SetShape is not const, so the shape is filled in a derived constructor and the finished
    // table can be a const static.
    struct CCosineTable : CWaveTable {
        CCosineTable() : CWaveTable(8192) { SetShape(kShapeCosine, 8192); }
    };
    static const CCosineTable table;
    return table;
}
