#pragma once
// The base of every signal-processing block: it knows its processing rate and sits in one registry, so a
// change of the sample rate re-tunes every live block.

#include "framework/base/array_ex.h"

#include <cstdint>

class CDspObject;

// The sample rate of the audio streamer; every block's rate derives from it.
extern float g_fDspSampleRate;

// The sample rates the engine runs at. Others are refused: far beyond them the blocks sized from the rate
// (a second of each delay line) could not even be allocated.
constexpr float kDspMinSampleRate = 8000.0f;
constexpr float kDspMaxSampleRate = 384000.0f;

// Every live block in construction order; the registry never owns them.
class CDspList : public CArrayEx<CDspObject*> {
public:
    CDspList() : CArrayEx<CDspObject*>(64, false) {}
};

// The registry, made on first use so that blocks in static objects can register safely. Blocks are made
// and destroyed only on the thread that builds the engine, so it takes no lock.
CDspList& DspRegistry();

class CDspObject {
public:
    explicit CDspObject(std::int32_t divisor);
    virtual ~CDspObject();
    CDspObject(const CDspObject&) = delete;
    CDspObject& operator=(const CDspObject&) = delete;

    // Called after the rate or the divisor changed; the rate is the block's own processing rate.
    virtual void OnSampleRate(float rate);

    // True for a rate within kDspMinSampleRate..kDspMaxSampleRate (NaN is not).
    static bool IsSampleRateSupported(float rate);
    // False when the rate is the present one or not supported; otherwise stores it and re-tunes every
    // registered block. Runs only while no audio streamer exists.
    static bool SetSampleRate(float rate);
    static void NotifyAll();

    // Divisors below 1 count as 1; false when unchanged.
    bool SetDivisor(std::int32_t divisor);

    float GetRate() const { return m_fRate; }
    float GetDivisor() const { return m_fDivisor; }
    float GetPeriod() const { return m_fPeriod; }
    std::int32_t GetDivisorInt() const { return static_cast<std::int32_t>(m_fDivisor); }

private:
    void UpdateRate();

    float m_fRate = 44100.0f; // samples or control ticks per second
    float m_fDivisor = 1.0f;  // 1 for audio-rate blocks, the control-rate divisor for LFOs and envelopes
    float m_fPeriod = 1.0f / 44100.0f;
};
