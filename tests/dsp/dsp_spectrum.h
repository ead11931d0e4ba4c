#pragma once
// The strongest component of a rendered signal, for tests that ask where a filter rings or at what pitch
// a sample plays: a Hann-windowed FFT finds the loudest bin, and the window's transform, searched between
// the neighbouring bins, places the peak to a small fraction of a bin.

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

namespace dsp_spectrum {

// Products written out: std::complex's operator* checks for infinities and calls a library routine.
inline std::complex<double> Times(std::complex<double> a, std::complex<double> b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

inline double HannWeight(std::size_t i, std::size_t count) {
    return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count));
}

// Magnitude of the windowed signal's transform at a frequency in cycles per sample.
inline double Magnitude(const std::vector<double>& windowed, double cycles) {
    std::complex<double> sum = 0.0;
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * cycles);
    std::complex<double> turn = 1.0;
    for (std::size_t i = 0; i < windowed.size(); ++i) {
        sum += windowed[i] * turn;
        turn = Times(turn, step);
        if (i % 1024 == 1023)
            turn /= std::abs(turn); // keep the rotation on the unit circle over long signals
    }
    return std::abs(sum);
}

inline void Fft(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> root =
            std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> a = x[start + k];
                const std::complex<double> b = Times(x[start + k + length / 2], w);
                x[start + k] = a + b;
                x[start + k + length / 2] = a - b;
                w = Times(w, root);
            }
        }
    }
}

} // namespace dsp_spectrum

// Frequency in Hz of the strongest component of signal[from, to), DC excluded.
inline double StrongestFrequency(const std::vector<float>& signal, double sampleRate, std::size_t from = 0,
                                 std::size_t to = static_cast<std::size_t>(-1)) {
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
    std::vector<std::complex<double>> bins(size);
    for (std::size_t i = 0; i < count; ++i)
        bins[i] = windowed[i];
    dsp_spectrum::Fft(bins);
    std::size_t best = 1;
    for (std::size_t k = 2; k < size / 2; ++k)
        if (std::abs(bins[k]) > std::abs(bins[best]))
            best = k;

    // Golden-section search of the transform between the neighbouring bins.
    const double bin = 1.0 / static_cast<double>(size);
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
