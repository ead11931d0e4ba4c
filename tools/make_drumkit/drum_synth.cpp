/*
 * Computes drum samples from sines, square waves and noise. A recipe gives each sound its length,
 * filter, falling sine and voice function; SynthesiseDrum calls that voice once per sample with
 * the time in seconds, then fades the end, scales to a common peak and converts to 16 bits. Noise,
 * filter and sine phase carry over from sample to sample in CVoiceState, so a voice must be called
 * in time order, from a fresh state for each sound. Voices needn't keep within -1..1, as the
 * scaling comes last.
 */
#include "tools/make_drumkit/drum_synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kDrumSampleRate;

// A fixed-seed noise source, so every build makes the same samples.
class CNoise {
public:
    explicit CNoise(std::uint32_t seed) : m_state(seed) {}
    double Next() {
        // Unsigned overflow is intended: it is the modulo 2^32 of this linear congruential
        // generator.
        m_state = m_state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in such a generator. The remaining 24 bits
        // run from 0 to 16777215, which maps to -1 up to just under 1.
        return static_cast<double>(m_state >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t m_state;
};

// A state-variable filter giving low, band and high pass at once.
class CSvf {
public:
    // The cutoff is capped at the sample rate / 6.5, which holds m_f to about 0.93; this filter
    // form becomes unstable when the coefficient grows too large. q is kept as its reciprocal, the
    // damping, so it must not be 0.
    CSvf(double cutoff, double q)
        : m_f(2.0 * std::sin(kPi * std::min(cutoff, kRate / 6.5) / kRate)), m_q(1.0 / q) {}
    // The order matters: low uses the previous band, high uses the new low, and band uses the new
    // high. Call it once per sample, before reading an output.
    void Run(double in) {
        m_low += m_f * m_band;
        m_high = in - m_low - m_q * m_band;
        m_band += m_f * m_high;
    }
    double Band() const { return m_band; }
    double High() const { return m_high; }
    double Low() const { return m_low; }

private:
    double m_f;
    double m_q;
    double m_low = 0.0;
    double m_band = 0.0;
    double m_high = 0.0;
};

// seconds is a time constant, not a length: the level is about 37% after one and 5% after three.
double Decay(double t, double seconds) {
    return std::exp(-t / seconds);
}

// A sine whose pitch falls from start to end with the given time constant.
class CDroppingSine {
public:
    CDroppingSine(double start, double end, double drop) : m_start(start), m_end(end), m_drop(drop) {}
    double Next(double t) {
        // The kick (150 to 45 Hz, drop 0.04) has reached 45 + 105 x 0.37, about 84 Hz, after 40
        // ms. The drop divides, so sounds without a body pass 1 instead of 0.
        const double frequency = m_end + (m_start - m_end) * std::exp(-t / m_drop);
        // The phase is summed step by step because the frequency changes; sin(2 pi f t) with a
        // moving f would give the wrong pitch.
        m_phase += 2.0 * kPi * frequency / kRate;
        return std::sin(m_phase);
    }

private:
    double m_start, m_end, m_drop;
    double m_phase = 0.0;
};

// Six detuned square waves: the metallic core of hi-hats, cymbals and bells.
double MetalCluster(double t, double base) {
    // The ratios are not whole numbers, so the squares never settle into one harmonic tone.
    static const double kRatios[] = {1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523};
    double sum = 0.0;
    for (double ratio : kRatios)
        sum += std::fmod(t * base * ratio, 1.0) < 0.5 ? 1.0 : -1.0;
    // Six values of +1 or -1 sum to at most 6, so the result stays within -1..1.
    return sum / 6.0;
}

// Everything a sound keeps from one sample to the next.
struct CVoiceState {
    // SynthesiseDrum fills this struct by position, so the order of the members matters.
    CNoise noise;
    CSvf filter;
    CDroppingSine body;
};

using Voice = double (*)(double t, CVoiceState& state);

// Also filled by position, in RecipeOf. The filter and body values count only if the voice uses
// them.
struct Recipe {
    double seconds;
    double cutoff; // of the filter
    double q;
    double bodyStart, bodyEnd, bodyDrop; // of the falling sine
    Voice voice;
};

// The noise is gone within a few milliseconds and gives the beater's click; the falling sine
// carries the rest.
double Kick(double t, CVoiceState& s) {
    return s.body.Next(t) * Decay(t, 0.18) + 0.3 * s.noise.Next() * Decay(t, 0.003);
}

double KickTight(double t, CVoiceState& s) {
    return s.body.Next(t) * Decay(t, 0.08) + 0.4 * s.noise.Next() * Decay(t, 0.002);
}

// The filter has to run on every sample, as its high-pass output is the rattle. The tone dies with
// 50 ms and the rattle with 90 ms, so the noise outlasts the drum head.
double SnareWith(double t, CVoiceState& s, double tone, double snappy) {
    s.filter.Run(s.noise.Next());
    return 0.5 * std::sin(2.0 * kPi * tone * t) * Decay(t, 0.05) + snappy * s.filter.High() * Decay(t, 0.09);
}
double Snare(double t, CVoiceState& s) {
    return SnareWith(t, s, 185.0, 0.8);
}
double SnareBright(double t, CVoiceState& s) {
    return SnareWith(t, s, 240.0, 1.1);
}

double RimShot(double t, CVoiceState& s) {
    s.filter.Run(s.noise.Next());
    return (std::sin(2.0 * kPi * 1700.0 * t) + 0.6 * std::sin(2.0 * kPi * 460.0 * t)) * Decay(t, 0.012) +
           0.3 * s.filter.Band() * Decay(t, 0.01);
}

// Three quick bursts of band-passed noise and a longer tail.
double Clap(double t, CVoiceState& s) {
    s.filter.Run(s.noise.Next());
    // Restarts the burst clock every 11 ms, so bursts begin at 0, 11 and 22 ms. Each falls to
    // about 3% before the next, and from 33 ms the tail starts again at full level.
    const double burst = std::fmod(t, 0.011);
    const double envelope = t < 0.033 ? Decay(burst, 0.003) : Decay(t - 0.033, 0.08);
    return 2.0 * s.filter.Band() * envelope;
}

// The three hi-hats share this source and differ in decay: 25 ms closed, 45 ms pedal and 250 ms
// open.
double HiHat(double t, CVoiceState& s, double seconds) {
    s.filter.Run(0.7 * MetalCluster(t, 540.0) + 0.3 * s.noise.Next());
    return s.filter.High() * Decay(t, seconds);
}
double HiHatClosed(double t, CVoiceState& s) {
    return HiHat(t, s, 0.025);
}
double HiHatPedal(double t, CVoiceState& s) {
    return 0.7 * HiHat(t, s, 0.045);
}
double HiHatOpen(double t, CVoiceState& s) {
    return HiHat(t, s, 0.25);
}

// One voice serves all three toms; their pitch and length come from the recipe.
double Tom(double t, CVoiceState& s) {
    return s.body.Next(t) * Decay(t, 0.2) + 0.1 * s.noise.Next() * Decay(t, 0.01);
}
double TomLow(double t, CVoiceState& s) {
    return Tom(t, s);
}
double TomMid(double t, CVoiceState& s) {
    return Tom(t, s);
}
double TomHigh(double t, CVoiceState& s) {
    return Tom(t, s);
}

double Crash(double t, CVoiceState& s) {
    s.filter.Run(0.5 * MetalCluster(t, 380.0) + 0.5 * s.noise.Next());
    return s.filter.High() * Decay(t, 0.55);
}

double Ride(double t, CVoiceState& s) {
    s.filter.Run(0.7 * MetalCluster(t, 620.0) + 0.15 * s.noise.Next());
    // Two decays whose weights add up to 1: the 50 ms part is the stick's ping, the 0.4 second
    // part the long wash.
    return s.filter.High() * (0.6 * Decay(t, 0.4) + 0.4 * Decay(t, 0.05));
}

double RideBell(double t, CVoiceState& s) {
    s.filter.Run(MetalCluster(t, 820.0));
    // The added sine at 2460 Hz is three times the cluster's base of 820 and lies close to the
    // filter's 2400 Hz.
    return (s.filter.Band() + 0.4 * std::sin(2.0 * kPi * 2460.0 * t)) * Decay(t, 0.35);
}

double Cowbell(double t, CVoiceState& s) {
    const double square =
        (std::fmod(t * 540.0, 1.0) < 0.5 ? 1.0 : -1.0) + (std::fmod(t * 800.0, 1.0) < 0.5 ? 1.0 : -1.0);
    // The recipe centres the filter on 800 Hz, the upper of the two squares, so the lower one at
    // 540 Hz comes through weaker.
    s.filter.Run(square);
    return s.filter.Band() * (0.7 * Decay(t, 0.09) + 0.3 * Decay(t, 0.01));
}

double Shaker(double t, CVoiceState& s) {
    s.filter.Run(s.noise.Next());
    // A 20 ms ramp softens the start: at 10 ms the attack is 0.5. The other noise sounds start at
    // full level.
    const double attack = std::min(1.0, t / 0.02);
    return 1.5 * s.filter.Band() * attack * Decay(t, 0.04);
}

double Tambourine(double t, CVoiceState& s) {
    s.filter.Run(0.6 * MetalCluster(t, 2100.0) + 0.4 * s.noise.Next());
    return s.filter.High() * Decay(t, 0.12);
}

// The state stays unnamed because this voice depends on time alone, but the Voice signature
// requires the parameter.
double Claves(double t, CVoiceState&) {
    return std::sin(2.0 * kPi * 2500.0 * t) * Decay(t, 0.025);
}

double Conga(double t, CVoiceState& s) {
    return s.body.Next(t) * Decay(t, 0.12) + 0.15 * s.noise.Next() * Decay(t, 0.002);
}
double CongaHigh(double t, CVoiceState& s) {
    return Conga(t, s);
}
double CongaLow(double t, CVoiceState& s) {
    return Conga(t, s);
}

double WoodBlock(double t, CVoiceState& s) {
    // The input sine is at the filter's own cutoff with a q of 4, so the band output builds up
    // over several cycles instead of starting at full level.
    s.filter.Run(std::sin(2.0 * kPi * 1150.0 * t));
    return (s.filter.Band() + 0.5 * std::sin(2.0 * kPi * 1890.0 * t)) * Decay(t, 0.03);
}

Recipe RecipeOf(DrumSound sound) {
    switch (sound) {
    case DrumSound::Kick:
        // Fields are seconds, cutoff, q, body start, body end, body drop and voice.
        return {0.6, 1000.0, 1.0, 150.0, 45.0, 0.04, Kick};
    case DrumSound::KickTight:
        return {0.35, 1000.0, 1.0, 200.0, 55.0, 0.02, KickTight};
    case DrumSound::Snare:
        return {0.35, 1800.0, 0.8, 0, 0, 1, Snare};
    case DrumSound::SnareBright:
        return {0.35, 3200.0, 0.8, 0, 0, 1, SnareBright};
    case DrumSound::RimShot:
        return {0.12, 2500.0, 2.0, 0, 0, 1, RimShot};
    case DrumSound::Clap:
        return {0.4, 1200.0, 2.5, 0, 0, 1, Clap};
    case DrumSound::HiHatClosed:
        return {0.12, 7000.0, 0.7, 0, 0, 1, HiHatClosed};
    case DrumSound::HiHatPedal:
        return {0.2, 6500.0, 0.7, 0, 0, 1, HiHatPedal};
    case DrumSound::HiHatOpen:
        return {0.9, 7000.0, 0.7, 0, 0, 1, HiHatOpen};
    case DrumSound::TomLow:
        // All three toms start at 1.6 times their final pitch (144 / 90, 208 / 130, 288 / 180), so
        // they sound like one set. The congas use 1.25 in the same way.
        return {0.8, 1000.0, 1.0, 144.0, 90.0, 0.05, TomLow};
    case DrumSound::TomMid:
        return {0.7, 1000.0, 1.0, 208.0, 130.0, 0.05, TomMid};
    case DrumSound::TomHigh:
        return {0.6, 1000.0, 1.0, 288.0, 180.0, 0.05, TomHigh};
    case DrumSound::Crash:
        return {2.0, 5000.0, 0.6, 0, 0, 1, Crash};
    case DrumSound::Ride:
        return {1.6, 6000.0, 0.7, 0, 0, 1, Ride};
    case DrumSound::RideBell:
        return {1.2, 2400.0, 3.0, 0, 0, 1, RideBell};
    case DrumSound::Cowbell:
        return {0.4, 800.0, 3.0, 0, 0, 1, Cowbell};
    case DrumSound::Shaker:
        return {0.18, 6000.0, 1.5, 0, 0, 1, Shaker};
    case DrumSound::Tambourine:
        return {0.45, 6000.0, 0.7, 0, 0, 1, Tambourine};
    case DrumSound::Claves:
        return {0.15, 1000.0, 1.0, 0, 0, 1, Claves};
    case DrumSound::CongaHigh:
        return {0.45, 1000.0, 1.0, 412.5, 330.0, 0.01, CongaHigh};
    case DrumSound::CongaLow:
        return {0.5, 1000.0, 1.0, 275.0, 220.0, 0.01, CongaLow};
    case DrumSound::WoodBlock:
        return {0.15, 1150.0, 4.0, 0, 0, 1, WoodBlock};
    }
    // Reached only for a value outside the enumeration; it keeps the voice pointer valid.
    return {0.15, 1000.0, 1.0, 0, 0, 1, Claves};
}

} // namespace

std::vector<std::int16_t> SynthesiseDrum(DrumSound sound) {
    const Recipe recipe = RecipeOf(sound);
    const auto frames = static_cast<size_t>(recipe.seconds * kRate);
    // Adding the sound's number to the seed gives each drum its own noise, still the same on every
    // run.
    CVoiceState state{CNoise(0x51563700u + static_cast<std::uint32_t>(sound)), CSvf(recipe.cutoff, recipe.q),
                      CDroppingSine(recipe.bodyStart, recipe.bodyEnd, recipe.bodyDrop)};
    std::vector<double> signal(frames);
    // Starts just above zero so that an all-silent signal can't cause a division by zero below.
    double peak = 1e-9;
    for (size_t i = 0; i < frames; ++i) {
        signal[i] = recipe.voice(static_cast<double>(i) / kRate, state);
        peak = std::max(peak, std::fabs(signal[i]));
    }
    // A raised-cosine fade over the last 50 ms (a quarter of the shortest sounds): the low drums still
    // ring at the end, and a shorter fade cuts their last cycle off with a thump.
    const size_t fade = std::min<size_t>(frames / 4, static_cast<size_t>(0.05 * kRate));
    // Counts back from the end: i = 0 is the last sample and gets weight 0, and the weight nears 1
    // at the start of the fade.
    for (size_t i = 0; i < fade; ++i)
        signal[frames - 1 - i] *=
            0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fade));
    std::vector<std::int16_t> pcm(frames);
    // The peak was measured before the fade, which only lowers samples, so the result can't exceed
    // 0.89.
    const double gain = 0.89 / peak; // about -1 dB below full scale
    for (size_t i = 0; i < frames; ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(signal[i] * gain, -1.0, 1.0) * 32767.0));
    return pcm;
}
