#pragma once
// The phase-distortion shapes, one type per shape, over a float or a vector of lanes (dsp_vector.h): the
// oscillator picks one for a whole run instead of switching every sample. Each is Distort's case for
// its shape, operation for operation.

#include "dsp/dsp_vector.h"

#include <cstdint>

// Phase-distortion shapes: the breakpoints bend the read phase, the amount scales how far.
enum EPdShape : std::int32_t {
    kPdSawtooth = 0,
    kPdHalfSine = 1,
    kPdSquare = 2,
    kPdTrapeze = 3,
    kPdPulse = 4,
};

// The breakpoints as the last control update left them.
template <class T> struct tagPdBreakpoints {
    T b;
    T p1;
    T p2;
    T s1;
    T s2;
};

struct tagPdUndistorted {
    template <class T> static T Apply(const tagPdBreakpoints<T>&, T p) { return p; }
};
struct tagPdHalfSaw {
    template <class T> static T Apply(const tagPdBreakpoints<T>&, T p) { return p * 0.5f; }
};
struct tagPdSawtoothShape {
    template <class T> static T Apply(const tagPdBreakpoints<T>& k, T p) {
        return p < k.p1 ? k.s1 * p * 0.5f : ((p - k.p1) * k.s2 + 1.0f) * 0.5f;
    }
};
struct tagPdHalfSineShape {
    template <class T> static T Apply(const tagPdBreakpoints<T>& k, T p) {
        return p >= 0.5f ? p : (p < k.p1 ? T{} : (p - k.p1) * k.s1 * 0.5f);
    }
};
struct tagPdSquareShape {
    template <class T> static T Apply(const tagPdBreakpoints<T>& k, T p) {
        const T rising = p < 0.5f ? (p - k.p1) * k.s1 * 0.5f
                                  : (p < k.p2 ? DspSplat<T>(0.5f) : ((p - k.p2) * k.s2 + 1.0f) * 0.5f);
        return p < k.p1 ? T{} : rising;
    }
};
struct tagPdTrapezeShape {
    template <class T> static T Apply(const tagPdBreakpoints<T>& k, T p) {
        return p < 0.5f ? p : (p < k.p1 ? DspSplat<T>(0.5f) : ((p - k.p1) * k.s1 + 1.0f) * 0.5f);
    }
};
struct tagPdPulseShape {
    template <class T> static T Apply(const tagPdBreakpoints<T>& k, T p) {
        return p < k.b ? T{} : (p - k.b) * k.s1;
    }
};

// The breakpoints of a mode (EPdShape) from b, for a float or a vector: the fields the mode does not use
// keep their values.
template <class T> void DspDeriveBreakpoints(std::int32_t mode, tagPdBreakpoints<T>& k) {
    const T b = k.b;
    switch (mode) {
    case kPdSawtooth:
        k.p1 = (b + 1.0f) * 0.5f;
        k.s1 = 1.0f / k.p1;
        k.s2 = 1.0f / (1.0f - k.p1);
        break;
    case kPdHalfSine:
        k.p1 = b * 0.5f;
        k.s1 = 1.0f / (0.5f - k.p1);
        break;
    case kPdSquare:
        k.p1 = b * 0.5f;
        k.p2 = k.p1 + 0.5f;
        k.s1 = 1.0f / (0.5f - k.p1);
        k.s2 = 1.0f / (1.0f - k.p2);
        break;
    case kPdTrapeze:
        k.p1 = (b + 1.0f) * 0.5f;
        k.s1 = 1.0f / (1.0f - k.p1);
        break;
    case kPdPulse:
        k.s1 = 1.0f / (1.0f - b);
        break;
    default:
        break;
    }
}
