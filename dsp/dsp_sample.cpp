#include "dsp/dsp_sample.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/dsp_vector.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace {

float ConvertPcm(const unsigned char* p, int bytesPerSample) {
    if (bytesPerSample == 1)
        return static_cast<float>(p[0]) / 128.0f - 1.0f;
    // Little-endian 16-bit, read byte by byte: wave data need not be aligned.
    const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    return static_cast<float>(value) / 32768.0f;
}

} // namespace

CDspSample::~CDspSample() {
    Clear();
}

void CDspSample::OnSampleRate(float) {
    ComputeStep();
}

void CDspSample::ComputeStep() {
    // A sound without a rate of its own plays frame by frame, as one at the engine's rate does.
    const double own = m_Format.nSamplesPerSec;
    const double engine = GetRate();
    if (own <= 0.0 || !(engine > 0.0)) {
        m_nStep = kUnitStep;
        return;
    }
    const double step = std::round(own / engine * static_cast<double>(kUnitStep));
    m_nStep = step >= 1.0 ? static_cast<std::uint64_t>(step) : 1u;
}

void CDspSample::Clear() {
    m_Format = tWAVEFORMATEX{};
    m_pLeft.reset();
    m_pRight.reset();
    m_nLength = 0;
    m_nPosition = 0;
    m_nFraction = 0;
    m_nStep = kUnitStep;
    m_bFinished = true;
}

bool CDspSample::Load(const tWAVEFORMATEX* format, const void* data, std::int32_t bytes, bool keepStereo) {
    if (format == nullptr || data == nullptr || bytes <= 0)
        return false;
    const int channels = format->nChannels;
    const int bits = format->wBitsPerSample;
    const int blockAlign = format->nBlockAlign;
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || blockAlign == 0)
        return false;
    // A frame must hold every channel's value, or the last frames would be read past the data.
    const int bytesPerSample = bits / 8;
    if (blockAlign < channels * bytesPerSample)
        return false;
    const std::int32_t frames = bytes / blockAlign;
    if (frames <= 0)
        return false;

    // One silent frame more than the sound: played at another rate, the last frame is interpolated
    // towards it.
    const bool stereo = channels == 2 && keepStereo;
    const std::size_t slots = static_cast<std::size_t>(frames) + 1;
    std::unique_ptr<float[]> left(new (std::nothrow) float[slots]);
    std::unique_ptr<float[]> right;
    if (stereo)
        right.reset(new (std::nothrow) float[slots]);
    if (left == nullptr || (stereo && right == nullptr))
        return false;
    left[frames] = 0.0f;
    if (stereo)
        right[frames] = 0.0f;

    const auto* frame = static_cast<const unsigned char*>(data);
    for (std::int32_t i = 0; i < frames; ++i, frame += blockAlign) {
        const float l = ConvertPcm(frame, bytesPerSample);
        if (channels == 1) {
            left[i] = l;
            continue;
        }
        const float r = ConvertPcm(frame + bytesPerSample, bytesPerSample);
        if (stereo) {
            left[i] = l;
            right[i] = r;
        } else {
            left[i] = (l + r) * 0.5f;
        }
    }

    Clear();
    std::memcpy(&m_Format, format, sizeof(m_Format));
    m_pLeft = std::move(left);
    m_pRight = std::move(right);
    m_nLength = frames;
    m_nPosition = frames;
    ComputeStep();
    return true;
}

void CDspSample::Trigger(float gain) {
    m_fTriggerGain = DspFinite(gain);
    m_nPosition = 0;
    m_nFraction = 0;
    m_bFinished = false;
}

bool CDspSample::SetVelocitySensitivity(float sensitivity) {
    sensitivity = DspClamp(sensitivity, 0.0f, 1.0f);
    if (sensitivity == m_fVelocitySensitivity)
        return false;
    m_fVelocitySensitivity = sensitivity;
    return true;
}

void CDspSample::RenderAdd(float* __restrict left, float* __restrict right, float* __restrict sum,
                           int frames) {
    if (m_bFinished || frames <= 0)
        return;
    if (m_nStep != kUnitStep) {
        RenderAddResampled(left, right, sum, frames);
        return;
    }
    const std::int32_t available = m_nLength > m_nPosition ? m_nLength - m_nPosition : 0;
    const int count = frames < available ? frames : static_cast<int>(available);
    const float* l = m_pLeft.get();
    if (l != nullptr) {
        const float* r = (m_pRight != nullptr ? m_pRight.get() : l) + m_nPosition;
        l += m_nPosition;
        const float trigger = m_fTriggerGain;
        const float leftGain = GetLeftGain();
        const float rightGain = GetRightGain();
        for (int i = 0; i < count; ++i)
            AddFrame(left, right, sum, i, l[i] * trigger * leftGain, r[i] * trigger * rightGain);
    } else {
        AddZeros(left, right, sum, 0, count);
    }
    m_nPosition += count;
    if (count < frames) {
        // The frame after the last one finds the end; it and the rest of the run sound silence.
        AddZeros(left, right, sum, count, frames);
        m_bFinished = true;
    }
}

namespace {

// Eight frames of AddFrame's arithmetic side by side, each lane its frame's.
void AddLaneFrames(float* left, float* right, float* sum, int i, tDspFloatLanes a, tDspFloatLanes b) {
    const auto add = [i](float* row, tDspFloatLanes v) {
        tDspFloatLanes total;
        std::memcpy(&total, row + i, sizeof(total));
        total += v;
        std::memcpy(row + i, &total, sizeof(total));
    };
    add(left, a);
    add(right, b);
    if (sum != nullptr)
        add(sum, a < b ? b : a);
}

} // namespace

DSP_HOT_LOOP
void CDspSample::RenderAddResampled(float* __restrict left, float* __restrict right, float* __restrict sum,
                                    int frames) {
    const std::uint64_t step = m_nStep;
    const std::uint64_t end = static_cast<std::uint64_t>(m_nLength) << 32;
    std::uint64_t phase = GetPhase();
    // The output frames whose position lies before the end.
    const std::uint64_t available = phase < end ? (end - phase + step - 1) / step : 0;
    const int count = available < static_cast<std::uint64_t>(frames) ? static_cast<int>(available) : frames;
    const float* l = m_pLeft.get();
    if (l != nullptr) {
        const float* r = m_pRight.get();
        const float trigger = m_fTriggerGain;
        const float leftGain = GetLeftGain();
        const float rightGain = GetRightGain();
        int i = 0;
        // Eight frames at a time: their positions and the frames around them one by one, then
        // Interpolate's arithmetic for all eight at once. A mono sound (the drums' and the preview's) is
        // read once for both sides.
        for (; i + kDspLanes <= count; i += kDspLanes) {
            tDspUintLanes fraction{};
            tDspFloatLanes l0{};
            tDspFloatLanes l1{};
            tDspFloatLanes r0{};
            tDspFloatLanes r1{};
            for (int j = 0; j < kDspLanes; ++j, phase += step) {
                const auto k = static_cast<std::size_t>(phase >> 32);
                fraction[j] = static_cast<std::uint32_t>(phase);
                l0[j] = l[k];
                l1[j] = l[k + 1];
                if (r != nullptr) {
                    r0[j] = r[k];
                    r1[j] = r[k + 1];
                }
            }
            const tDspFloatLanes f = __builtin_convertvector(fraction, tDspFloatLanes) * 0x1p-32f;
            const tDspFloatLanes v = l0 + (l1 - l0) * f;
            const tDspFloatLanes w = r != nullptr ? r0 + (r1 - r0) * f : v;
            AddLaneFrames(left, right, sum, i, v * trigger * leftGain, w * trigger * rightGain);
        }
        for (; i < count; ++i, phase += step) {
            const float v = Interpolate(l, phase);
            const float w = r != nullptr ? Interpolate(r, phase) : v;
            AddFrame(left, right, sum, i, v * trigger * leftGain, w * trigger * rightGain);
        }
    } else {
        AddZeros(left, right, sum, 0, count);
        phase += step * static_cast<std::uint64_t>(count);
    }
    SetPhase(phase);
    if (count < frames) {
        // As frame by frame: the frame after the last one finds the end.
        AddZeros(left, right, sum, count, frames);
        m_bFinished = true;
    }
}

void CDspSample::AddZeros(float* __restrict left, float* __restrict right, float* __restrict sum, int from,
                          int to) {
    for (int i = from; i < to; ++i) {
        left[i] += 0.0f;
        right[i] += 0.0f;
        if (sum != nullptr)
            sum[i] += 0.0f;
    }
}
