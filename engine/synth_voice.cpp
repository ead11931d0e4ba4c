#include "engine/synth_voice.h"

#include "engine/dsp/engine_globals.h"
#include "engine/dsp/midi_channel_state.h"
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
    if (code < kModulationChannelAftertouch)
        return code >= 0 ? m_fSources[code] : 0.0f;
    if (code == kModulationChannelAftertouch)
        return state.m_fChannelPressure;
    if (code == kModulationPitchWheel)
        return state.m_fPitchBend;
    // Codes above 138 come only from damaged files and count as "none".
    if (code > kMaxModulationSource)
        return 0.0f;
    return state.m_fController[code - kModulationController0];
}

int CSynthVoice::PartChannel() const {
    return std::clamp(m_pPart->GetChannel(), 0, kMidiChannels - 1);
}

void CSynthVoice::Start(std::uint32_t serial, std::uint32_t message, int partIndex, CPart* part,
                        const CWaveTable* waveA, const CWaveTable* waveB) {
    m_bActive = false;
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

void CSynthVoice::UpdateControl() {
    const CTimbre& t = *m_pTimbre;
    auto P = [&t](int n) { return t.GetParameter(n); };
    auto D = [&t](int n) { return t.GetDerived(n); };
    const float key = m_fKey;
    const tagMidiChannelState& state = g_MidiChannelState[PartChannel()];

    for (int n = 0; n < kVoiceLfoCount; ++n)
        m_fSources[kModulationLfo1 + n] = m_Lfo[n].Step();
    for (int n = 0; n < kVoiceEnvelopeCount; ++n)
        m_fSources[kModulationEnvelope1 + n] = m_Envelope[n].Step();
    // Polyphonic pressure of the voice's own key, which the channel state keeps per key.
    m_fSources[kModulationPolyAftertouch] = state.m_fKeyPressure[GetNote()];

    // The 17 slots' sources, each read once.
    float slot[kModulationSlotCount];
    for (int n = 0; n < kModulationSlotCount; ++n)
        slot[n] = ReadSource(t.GetModulationSource(n), state);
    auto S = [&slot](int n) { return slot[n]; };

    const std::int32_t switches = t.GetSwitches();

    // Oscillators: pitch from three slots plus the derived tuning; distortion pushed up or down by two.
    const float baseA = (switches & kSwitchKeytrackA) ? key - kKeytrackPitchOffset : kFixedPitchBase;
    const float pitchA = (S(0) * P(2) + S(1) * P(3) + S(2) * P(4)) * kPitchModulationScale + D(0) + baseA;
    const float distortionA = Modulate(D(1), S(3) * P(6) + S(4) * P(7));
    const float baseB = (switches & kSwitchKeytrackB) ? key - kKeytrackPitchOffset : kFixedPitchBase;
    const float pitchB = (S(5) * P(10) + S(6) * P(11) + S(7) * P(12)) * kPitchModulationScale + D(2) + baseB;
    const float distortionB = Modulate(D(3), S(8) * P(14) + S(9) * P(15));

    const float cutoff =
        Modulate((key - kCutoffKeyPivot) * D(23) + D(22), S(10) * P(39) + S(11) * P(40) + S(12) * P(41));

    float gain = S(13) * P(44);
    if (gain <= 0.0f) {
        gain = 0.0f;
    } else {
        const float depth[2] = {P(45), P(46)};
        const float source[2] = {S(14), S(15)};
        for (int i = 0; i < 2; ++i) {
            if (depth[i] > 0.0f)
                gain *= (1.0f - depth[i]) + depth[i] * source[i];
            else if (depth[i] < 0.0f)
                gain *= 1.0f + depth[i] * source[i];
        }
    }
    gain = (D(27) * key * kGainKeyScale + D(26)) * gain;

    for (int n = 0; n < kVoiceEnvelopeCount; ++n)
        m_Envelope[n].SetSustainMode((switches & kEnvelopeAdr[n]) == 0);

    m_OscillatorA.UpdateControl(t.GetShapeA(), pitchA, distortionA);
    m_OscillatorB.UpdateControl(t.GetShapeB(), pitchB, distortionB);

    tagVoicePath& path = m_Path;
    path.m_nSwitches = switches;
    path.m_nFilterType = t.GetFilterType();
    for (int i = 0; i < kMixLevels; ++i)
        path.m_fMixer[i] = D(53 + i);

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

    const float clampedCutoff = DspClamp(cutoff, 0.0f, 1.0f);
    const float emphasis = DspClamp(D(25), 0.0f, 1.0f);
    if (path.m_nFilterType == kFilterMoogLowpass) {
        m_Ladder.SetCutoff(clampedCutoff);
        m_Ladder.SetResonance(emphasis);
    } else {
        m_Filter.SetCutoff(clampedCutoff);
        m_Filter.SetResonance(emphasis);
    }

    m_Overdrive.SetAmount(D(24));

    m_Attenuator.SetLevel(DspClamp(gain, 0.0f, 2.0f));
    m_Attenuator.SetPan(DspClamp((2.0f * S(16) - 1.0f) * P(48) + D(28), -1.0f, 1.0f));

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
