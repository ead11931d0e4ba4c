#include "engine/synth_voice.h"

#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "model/part.h"
#include "model/timbre.h"

#include <algorithm>

namespace {

// Oscillator phases at a note-on: a quarter cycle apart, so a detuned pair does not start in phase.
constexpr float kStartPhaseA = 0.125f;
constexpr float kStartPhaseB = 0.375f;
// Without keytrack every note plays the pitch of this base; with it, note 69 lands on pitch 0.33.
constexpr float kFixedPitchBase = 0.12f;
constexpr float kKeytrackPitchOffset = 0.36f;
// A full-scale source at depth 1 moves the pitch by 0.1 (ten semitones).
constexpr float kPitchModulationScale = 0.1f;
// The filter's keytrack pivots at note 24.
constexpr float kCutoffKeyPivot = 0.24f;
// The attenuator's keytrack reaches 1.0 at key 0.64.
constexpr float kGainKeyScale = 1.5625f;
// Band width of the voice's band-pass and band-stop types.
constexpr float kVoiceBandWidth = 0.3f;

constexpr std::int32_t kLfoSync[kVoiceLfoCount] = {kSwitchLfo1Sync, kSwitchLfo2Sync, kSwitchLfo3Sync};
constexpr std::int32_t kEnvelopeAdr[kVoiceEnvelopeCount] = {kSwitchEnvelope1Adr, kSwitchEnvelope2Adr,
                                                            kSwitchEnvelope3Adr};

// Modulation with a signed amount m applied to a base b in 0..1: up towards 1, down towards 0.
float Modulate(float base, float m) {
    if (m > 0.0f)
        return base + (1.0f - base) * m;
    if (m < 0.0f)
        return base * (1.0f + m);
    return base;
}

static_assert(kVoiceSlotCount == kModulationSlotCount);

} // namespace

CSynthVoice::CSynthVoice()
    : m_WaveshaperA(1), m_WaveshaperB(1), m_RingInputA(1), m_RingInputB(1),
      m_Overdrive(1), m_Lfo{CDspLfo(g_nControlRateDivisor), CDspLfo(g_nControlRateDivisor),
                            CDspLfo(g_nControlRateDivisor)},
      m_Envelope{CDspEnvelope(g_nControlRateDivisor), CDspEnvelope(g_nControlRateDivisor),
                 CDspEnvelope(g_nControlRateDivisor)} {
    m_Filter.SetBandWidth(kVoiceBandWidth);
}

void CSynthVoice::SetControlDivisor(std::int32_t divisor) {
    // The blocks re-tune from their stored settings; the next update writes them all again anyway.
    m_ControlCache.m_bValid = false;
    for (CDspLfo& lfo : m_Lfo)
        lfo.SetDivisor(divisor);
    for (CDspEnvelope& envelope : m_Envelope)
        envelope.SetDivisor(divisor);
}

float CSynthVoice::GetSource(int code) const {
    if (m_pPart == nullptr)
        return code >= 0 && code < kModulationChannelAftertouch ? m_fSources[code] : 0.0f;
    return ReadSource(code, g_MidiChannelState[PartChannel()]);
}

float CSynthVoice::ReadSource(int code, const tagMidiChannelState& state) const {
    return *SourceAddress(code, state);
}

const float* CSynthVoice::SourceAddress(int code, const tagMidiChannelState& state) const {
    static constexpr float kNoSource = 0.0f;
    if (code < kModulationChannelAftertouch)
        return code >= 0 ? &m_fSources[code] : &kNoSource;
    if (code == kModulationChannelAftertouch)
        return &state.m_fChannelPressure;
    if (code == kModulationPitchWheel)
        return &state.m_fPitchBend;
    // Codes above 138 come only from damaged files and count as "none".
    if (code > kMaxModulationSource)
        return &kNoSource;
    return &state.m_fController[code - kModulationController0];
}

int CSynthVoice::PartChannel() const {
    return std::clamp(m_pPart->GetChannel(), 0, kMidiChannels - 1);
}

void CSynthVoice::Start(std::uint32_t serial, std::uint32_t message, int partIndex, CPart* part,
                        const CWaveTable* waveA, const CWaveTable* waveB) {
    m_bActive = false;
    m_ControlCache.m_bValid = false; // a new key, maybe a new timbre
    std::fill(std::begin(m_fSources), std::end(m_fSources), 0.0f);
    m_nControlCounter = 0;
    m_nSerial.store(serial, std::memory_order_relaxed);
    m_nMessage = message;
    m_nPartIndex = partIndex;
    m_pPart = part;
    m_pTimbre = part->GetTimbre();
    m_fKey = static_cast<float>(GetNote()) * 0.01f;
    m_fSources[kModulationVelocity] = static_cast<float>(std::min((message >> 16) & 0xFF, 127u)) / 127.0f;

    const std::int32_t switches = m_pTimbre->GetSwitches();
    for (int n = 0; n < kVoiceLfoCount; ++n)
        if (switches & kLfoSync[n])
            m_Lfo[n].Restart();
    m_OscillatorA.SelectTable(waveA);
    m_OscillatorB.SelectTable(waveB);

    UpdateControl();

    m_OscillatorA.SetPhase(kStartPhaseA);
    m_OscillatorB.SetPhase(kStartPhaseB);
    for (CDspEnvelope& envelope : m_Envelope)
        envelope.Start();
    m_bActive = true;
}

void CSynthVoice::Release() {
    for (CDspEnvelope& envelope : m_Envelope)
        envelope.Release();
}

void CSynthVoice::Free() {
    m_bActive = false;
    m_nSerial.store(0, std::memory_order_relaxed);
}

void CSynthVoice::RefreshControlCache(const CTimbre& t, std::uint32_t editCount) {
    auto P = [&t](int n) { return t.GetParameter(n); };
    auto D = [&t](int n) { return t.GetDerived(n); };
    const float key = m_fKey;
    tagVoiceControlCache& c = m_ControlCache;
    c.m_bValid = true;
    c.m_nEditCount = editCount;
    c.m_nChannel = -1; // the slot pointers follow
    for (int n = 0; n < kVoiceSlotCount; ++n)
        c.m_nSlotSource[n] = static_cast<std::uint8_t>(t.GetModulationSource(n));
    // The depths in slot order: pitch A, distortion A, pitch B, distortion B, cutoff, gain, pan.
    constexpr int kSlotDepth[kVoiceSlotCount] = {2,  3,  4,  6,  7,  10, 11, 12, 14,
                                                 15, 39, 40, 41, 44, 45, 46, 48};
    for (int n = 0; n < kVoiceSlotCount; ++n)
        c.m_fDepth[n] = P(kSlotDepth[n]);

    const std::int32_t switches = t.GetSwitches();
    c.m_fPitchOffset[0] = D(0);
    c.m_fPitchBase[0] = (switches & kSwitchKeytrackA) ? key - kKeytrackPitchOffset : kFixedPitchBase;
    c.m_fDistortion[0] = D(1);
    c.m_nShape[0] = t.GetShapeA();
    c.m_fPitchOffset[1] = D(2);
    c.m_fPitchBase[1] = (switches & kSwitchKeytrackB) ? key - kKeytrackPitchOffset : kFixedPitchBase;
    c.m_fDistortion[1] = D(3);
    c.m_nShape[1] = t.GetShapeB();
    c.m_fCutoffBase = (key - kCutoffKeyPivot) * D(23) + D(22);
    c.m_fGainScale = D(27) * key * kGainKeyScale + D(26);
    c.m_fPanOffset = D(28);

    tagVoicePath& path = m_Path;
    path.m_nSwitches = switches;
    path.m_nFilterType = t.GetFilterType();
    for (int i = 0; i < kMixLevels; ++i)
        path.m_fMixer[i] = D(53 + i);
}

void CSynthVoice::ApplyTimbreSettings(const CTimbre& t) {
    auto D = [&t](int n) { return t.GetDerived(n); };
    const float key = m_fKey;
    const tagVoicePath& path = m_Path;
    const std::int32_t switches = path.m_nSwitches;

    for (int n = 0; n < kVoiceEnvelopeCount; ++n)
        m_Envelope[n].SetSustainMode((switches & kEnvelopeAdr[n]) == 0);

    const std::int32_t shaperSwitch[2] = {kSwitchWaveshaperA, kSwitchWaveshaperB};
    for (int shaper = 0; shaper < 2; ++shaper) {
        if ((switches & shaperSwitch[shaper]) == 0)
            continue;
        const int d = 4 + 9 * shaper;
        tagAmpParameters p;
        p.m_fInputGain = D(d);
        p.m_fLimit = D(d + 1);
        p.m_fCentre = D(d + 2);
        p.m_fPositiveThreshold = D(d + 3);
        p.m_fPositiveLower = D(d + 4);
        p.m_fPositiveUpper = D(d + 5);
        p.m_fNegativeThreshold = D(d + 6);
        p.m_fNegativeLower = D(d + 7);
        p.m_fNegativeUpper = D(d + 8);
        (shaper == 0 ? m_WaveshaperA : m_WaveshaperB).SetParameters(p);
    }

    if (path.m_fMixer[kMixRing] > 0.0f) {
        m_RingInputA.SetAmount(D(50));
        m_RingInputB.SetAmount(D(51));
    }
    if (path.m_fMixer[kMixNoise] > 0.0f)
        m_Noise.SetColor(D(52));

    // The cutoff moves every tick; the emphasis only with the timbre. The filter ends with the same
    // coefficients whichever of the two is set first.
    const float emphasis = DspClamp(D(25), 0.0f, 1.0f);
    if (path.m_nFilterType == kFilterMoogLowpass)
        m_Ladder.SetResonance(emphasis);
    else
        m_Filter.SetResonance(emphasis);

    m_Overdrive.SetAmount(D(24));

    const int lfoShape[kVoiceLfoCount] = {t.GetLfo1Shape(), t.GetLfo2Shape(), t.GetLfo3Shape()};
    for (int n = 0; n < kVoiceLfoCount; ++n) {
        const int d = 57 + 3 * n;
        m_Lfo[n].SetShape(lfoShape[n]);
        m_Lfo[n].SetRate(D(d) + D(d + 1) * key);
        m_Lfo[n].SetSymmetry(D(d + 2));
    }

    for (int n = 0; n < kVoiceEnvelopeCount; ++n) {
        const int d = 29 + 7 * n;
        m_Envelope[n].SetStages(D(d + 5) * key + D(d + 6), D(d), D(d + 1), D(d + 2), D(d + 3), D(d + 4));
    }
}

void CSynthVoice::UpdateControl() {
    // Read before any field of the timbre: a count that is seen comes with the values of its edit.
    UpdateControl(m_pTimbre->GetEditCount());
}

void CSynthVoice::UpdateControl(std::uint32_t editCount) {
    const CTimbre& t = *m_pTimbre;
    const int channel = PartChannel();
    const tagMidiChannelState& state = g_MidiChannelState[channel];

    for (int n = 0; n < kVoiceLfoCount; ++n)
        m_fSources[kModulationLfo1 + n] = m_Lfo[n].Step();
    for (int n = 0; n < kVoiceEnvelopeCount; ++n)
        m_fSources[kModulationEnvelope1 + n] = m_Envelope[n].Step();
    // Polyphonic pressure of the voice's own key, which the channel state keeps per key.
    m_fSources[kModulationPolyAftertouch] = state.m_fKeyPressure[GetNote()];

    // The blocks take the timbre's settings after the steps, as the steps ran with the previous ones.
    tagVoiceControlCache& c = m_ControlCache;
    if (NeedsRefresh(editCount)) {
        RefreshControlCache(t, editCount);
        ApplyTimbreSettings(t);
    }
    if (c.m_nChannel != channel) {
        c.m_nChannel = channel;
        for (int n = 0; n < kVoiceSlotCount; ++n)
            c.m_pSlotSource[n] = SourceAddress(c.m_nSlotSource[n], state);
    }

    // The 17 slots' sources, each read once.
    float slot[kVoiceSlotCount];
    for (int n = 0; n < kVoiceSlotCount; ++n)
        slot[n] = *c.m_pSlotSource[n];
    auto S = [&slot](int n) { return slot[n]; };
    const float* depth = c.m_fDepth;

    // Oscillators: pitch from three slots plus the derived tuning; distortion pushed up or down by two.
    const float pitchA = (S(0) * depth[0] + S(1) * depth[1] + S(2) * depth[2]) * kPitchModulationScale +
                         c.m_fPitchOffset[0] + c.m_fPitchBase[0];
    const float distortionA = Modulate(c.m_fDistortion[0], S(3) * depth[3] + S(4) * depth[4]);
    const float pitchB = (S(5) * depth[5] + S(6) * depth[6] + S(7) * depth[7]) * kPitchModulationScale +
                         c.m_fPitchOffset[1] + c.m_fPitchBase[1];
    const float distortionB = Modulate(c.m_fDistortion[1], S(8) * depth[8] + S(9) * depth[9]);

    const float cutoff = Modulate(c.m_fCutoffBase, S(10) * depth[10] + S(11) * depth[11] + S(12) * depth[12]);

    float gain = S(13) * depth[13];
    if (gain <= 0.0f) {
        gain = 0.0f;
    } else {
        for (int i = 0; i < 2; ++i) {
            const float a = depth[14 + i];
            if (a > 0.0f)
                gain *= (1.0f - a) + a * S(14 + i);
            else if (a < 0.0f)
                gain *= 1.0f + a * S(14 + i);
        }
    }
    gain = c.m_fGainScale * gain;

    m_OscillatorA.UpdateControl(c.m_nShape[0], pitchA, distortionA);
    m_OscillatorB.UpdateControl(c.m_nShape[1], pitchB, distortionB);

    const float clampedCutoff = DspClamp(cutoff, 0.0f, 1.0f);
    if (m_Path.m_nFilterType == kFilterMoogLowpass)
        m_Ladder.SetCutoff(clampedCutoff);
    else
        m_Filter.SetCutoff(clampedCutoff);

    m_Attenuator.SetLevel(DspClamp(gain, 0.0f, 2.0f));
    m_Attenuator.SetPan(DspClamp((2.0f * S(16) - 1.0f) * depth[16] + c.m_fPanOffset, -1.0f, 1.0f));
}
