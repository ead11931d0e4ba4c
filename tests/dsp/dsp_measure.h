#pragma once
// Measurements on rendered signals shared by the DSP tests.

#include "dsp/dsp_object.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

// Puts the sample rate back to 44100 Hz after a test that changed it.
class CSampleRateGuard {
public:
    CSampleRateGuard() = default;
    ~CSampleRateGuard() { CDspObject::SetSampleRate(44100.0f); }
    CSampleRateGuard(const CSampleRateGuard&) = delete;
    CSampleRateGuard& operator=(const CSampleRateGuard&) = delete;
};

// Frequency from the upward zero crossings of a signal, interpolated between samples.
inline double MeasureFrequency(const std::vector<float>& signal, double sampleRate) {
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < signal.size(); ++i) {
        const double a = signal[i - 1];
        const double b = signal[i];
        if (a < 0.0 && b >= 0.0) {
            const double t = static_cast<double>(i - 1) + a / (a - b);
            if (crossings == 0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0.0;
    return (crossings - 1) * sampleRate / (last - first);
}

inline std::vector<float> Render(int count, const std::function<float()>& sample) {
    std::vector<float> out(static_cast<std::size_t>(count));
    for (float& v : out)
        v = sample();
    return out;
}

// Steady-state gain of a processor for a sine of the given frequency: the RMS of output over input,
// measured after a settling time.
inline double MeasureGain(const std::function<float(float)>& process, double frequency, double sampleRate,
                          float amplitude = 0.25f, int settle = 20000, int measure = 44100) {
    double in = 0.0;
    double out = 0.0;
    for (int i = 0; i < settle + measure; ++i) {
        const float x =
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate));
        const float y = process(x);
        if (i >= settle) {
            in += static_cast<double>(x) * x;
            out += static_cast<double>(y) * y;
        }
    }
    return std::sqrt(out / in);
}

// Steady-state gain for a constant input (DC) and for an input alternating every sample (Nyquist).
inline double MeasureDcGain(const std::function<float(float)>& process, float level = 0.25f) {
    float y = 0.0f;
    for (int i = 0; i < 200000; ++i)
        y = process(level);
    return y / level;
}

inline double MeasureNyquistGain(const std::function<float(float)>& process, float level = 0.25f) {
    float y = 0.0f;
    for (int i = 0; i < 200000; ++i)
        y = process(i % 2 == 0 ? level : -level);
    return std::fabs(y) / level;
}
