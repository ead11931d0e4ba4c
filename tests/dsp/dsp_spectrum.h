#pragma once
// The strongest component of a rendered signal, for tests that ask where a filter rings or at what pitch
// a sample plays: a Hann-windowed FFT finds the loudest bin, and the window's transform, searched between
// the neighbouring bins, places the peak to a small fraction of a bin.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

namespace dsp_spectrum {

// Plain doubles rather than std::complex: the tests run unoptimised under the sanitizers too.
inline double HannWeight(std::size_t i, std::size_t count) {
    return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count));
}

// Magnitude of the windowed signal's transform at a frequency in cycles per sample.
inline double Magnitude(const std::vector<double>& windowed, double cycles) {
    const double stepRe = std::cos(-2.0 * std::numbers::pi * cycles);
    const double stepIm = std::sin(-2.0 * std::numbers::pi * cycles);
    double turnRe = 1.0;
    double turnIm = 0.0;
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = 0; i < windowed.size(); ++i) {
        re += windowed[i] * turnRe;
        im += windowed[i] * turnIm;
        const double nextRe = turnRe * stepRe - turnIm * stepIm;
        turnIm = turnRe * stepIm + turnIm * stepRe;
        turnRe = nextRe;
        if (i % 1024 == 1023) {
            // Back onto the unit circle over long signals.
            const double length = std::sqrt(turnRe * turnRe + turnIm * turnIm);
            turnRe /= length;
            turnIm /= length;
        }
    }
    return std::sqrt(re * re + im * im);
}

// In place, radix 2; the size is a power of two.
inline void Fft(std::vector<double>& real, std::vector<double>& imaginary) {
    const std::size_t n = real.size();
    double* re = real.data();
    double* im = imaginary.data();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::size_t half = length / 2;
        for (std::size_t k = 0; k < half; ++k) {
            const double angle =
                -2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(length);
            const double wr = std::cos(angle);
            const double wi = std::sin(angle);
            for (std::size_t a = k; a < n; a += length) {
                const std::size_t b = a + half;
                const double br = re[b] * wr - im[b] * wi;
                const double bi = re[b] * wi + im[b] * wr;
                re[b] = re[a] - br;
                im[b] = im[a] - bi;
                re[a] += br;
                im[a] += bi;
            }
        }
    }
}

} // namespace dsp_spectrum

// Frequency in Hz of the strongest component of signal[from, to), DC excluded; without refine, only to
// the nearest bin (half the window's resolution or finer).
inline double StrongestFrequency(const std::vector<float>& signal, double sampleRate, std::size_t from = 0,
                                 std::size_t to = static_cast<std::size_t>(-1), bool refine = true) {
    to = to < signal.size() ? to : signal.size();
    if (to <= from + 4)
        return 0.0;
    const std::size_t count = to - from;
    std::vector<double> windowed(count);
    for (std::size_t i = 0; i < count; ++i)
        windowed[i] = signal[from + i] * dsp_spectrum::HannWeight(i, count);

    // Zero-padded to at least twice the length: bins of half the window's resolution.
    std::size_t size = 1;
    while (size < 2 * count)
        size <<= 1;
    std::vector<double> re(size, 0.0);
    std::vector<double> im(size, 0.0);
    for (std::size_t i = 0; i < count; ++i)
        re[i] = windowed[i];
    dsp_spectrum::Fft(re, im);
    std::size_t best = 1;
    double loudest = 0.0;
    for (std::size_t k = 1; k < size / 2; ++k) {
        const double power = re[k] * re[k] + im[k] * im[k];
        if (power > loudest) {
            loudest = power;
            best = k;
        }
    }

    const double bin = 1.0 / static_cast<double>(size);
    if (!refine)
        return static_cast<double>(best) * bin * sampleRate;
    // Golden-section search of the transform between the neighbouring bins.
    double lo = (static_cast<double>(best) - 1.0) * bin;
    double hi = (static_cast<double>(best) + 1.0) * bin;
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = hi - ratio * (hi - lo);
    double b = lo + ratio * (hi - lo);
    double fa = dsp_spectrum::Magnitude(windowed, a);
    double fb = dsp_spectrum::Magnitude(windowed, b);
    for (int i = 0; i < 24; ++i) {
        if (fa < fb) {
            lo = a;
            a = b;
            fa = fb;
            b = lo + ratio * (hi - lo);
            fb = dsp_spectrum::Magnitude(windowed, b);
        } else {
            hi = b;
            b = a;
            fb = fa;
            a = hi - ratio * (hi - lo);
            fa = dsp_spectrum::Magnitude(windowed, a);
        }
    }
    return (lo + hi) / 2.0 * sampleRate;
}
