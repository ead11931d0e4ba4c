// Construction, MIDI dispatch, note on/off and voice allocation of the synthesizer engine.

#include "engine/synth_engine.h"

#include "dsp/midi_channel_state.h"
#include "engine/engine_feedback.h"
#include "engine/engine_lock.h"
#include "engine/engine_messages.h"
#include "model/drumkit.h"
#include "model/model_context.h"
#include "model/performance.h"
#include "model/performance_bank.h"
#include "model/timbre.h"
#include "model/wave_bank.h"

#include <algorithm>

namespace {

enum : DWORD {
    kStatusNoteOff = 0x80,
    kStatusNoteOn = 0x90,
    kStatusKeyPressure = 0xA0,
    kStatusControlChange = 0xB0,
    kStatusProgramChange = 0xC0,
    kStatusChannelPressure = 0xD0,
    kStatusPitchBend = 0xE0,
    kStatusSystem = 0xF0,
};
constexpr int kModulationWheelController = 1;

// A data byte above 127 reads as 127.
int DataByte(DWORD message, int shift) {
    return std::min(static_cast<int>((message >> shift) & 0xFF), 127);
}
int Data1(DWORD message) {
    return DataByte(message, 8);
}
int Data2(DWORD message) {
    return DataByte(message, 16);
}

// A power of two has a single bit set, so clearing its lowest bit leaves 0: 8 & 7 is 0, but 12 &
// 11 is 8. SetControlRate needs this because it uses divisor - 1 as a bit mask.
bool IsValidControlRate(int divisor) {
    return divisor >= 1 && divisor <= kMaxControlRateDivisor && (divisor & (divisor - 1)) == 0;
}

} // namespace

CSynthEngine::CSynthEngine(const tagEngineModel& model) : m_Model(model) {
    // -1 marks a voice as bound to no steady lane. This must precede the first unbinding, as 0
    // would name group 0.
    std::fill(std::begin(m_nSteadyGroup), std::end(m_nSteadyGroup), -1);
    g_pSynthEngine = this;
    for (int i = 0; i < kDrumVoiceCount; ++i)
        UpdateDrumVoice(i, true);
    UpdateDelayA();
    UpdateDelayB();
    SetEngineLink(&m_Link);
}

CSynthEngine::~CSynthEngine() {
    // Another engine may have registered itself since, and its link must stay.
    if (GetEngineLink() == &m_Link)
        SetEngineLink(nullptr);
    AllVoicesOff();
    DeleteStreamer();
    if (g_pSynthEngine == this)
        g_pSynthEngine = nullptr;
}

CPerformance* CSynthEngine::CurrentPerformance() const {
    return m_Model.m_pPerformances != nullptr ? m_Model.m_pPerformances->GetCurrentPerformance() : nullptr;
}

// An installed source decides alone, even when it returns -1. A message's channel is 0 to 15, so
// -1 matches none and WantsFeedback then passes only with kFlagAllChannels.
int CSynthEngine::CurrentChannel() const {
    if (const TrackChannelSource source = GetTrackChannelSource())
        return source();
    const CPerformance* performance = CurrentPerformance();
    return performance != nullptr ? performance->GetCurrentPart()->GetChannel() : -1;
}

bool CSynthEngine::WantsFeedback(DWORD message, DWORD kind) const {
    const DWORD flags = g_dwFlags.load(std::memory_order_relaxed);
    if ((flags & kFlagVisualFeedback) == 0 || (flags & kind) == 0)
        return false;
    return (flags & kFlagAllChannels) != 0 || static_cast<int>(message & 0x0F) == CurrentChannel();
}

void CSynthEngine::DispatchMidi(DWORD message) {
    // 0x00643C93 splits into type 0x90, channel 3, note 60 and velocity 100. A low byte below 0x80
    // is no status byte, and it is dropped here along with the system messages.
    const DWORD type = message & 0xF0;
    if (type < kStatusNoteOff || type == kStatusSystem)
        return;
    const int channel = static_cast<int>(message & 0x0F);
    tagMidiChannelState& state = g_MidiChannelState[channel];

    // Held over the whole switch, so no block begins between the voices of a layered note. Methods
    // called below take the lock again, which its recursion allows.
    CSingleLock lock(GetEngineStateLock());
    switch (type) {
    case kStatusKeyPressure:
        state.m_fKeyPressure[Data1(message)] = static_cast<float>(Data2(message)) / 127.0f;
        break;
    case kStatusControlChange:
        state.m_fController[Data1(message)] = static_cast<float>(Data2(message)) / 127.0f;
        if (Data1(message) == kModulationWheelController && WantsFeedback(message, kFlagWheelFeedback))
            PostFeedback(UWM_MODULATION_WHEEL, message);
        break;
    case kStatusProgramChange:
        ProgramChange(channel, Data1(message));
        break;
    case kStatusChannelPressure:
        state.m_fChannelPressure = static_cast<float>(Data1(message)) / 127.0f;
        break;
    case kStatusPitchBend:
        // 0 gives -1, 16383 gives +1; the centre 8192 gives +1/16383.
        state.m_fPitchBend =
            static_cast<float>((Data2(message) << 7) | Data1(message)) * 0.00012207776f - 1.0f;
        if (WantsFeedback(message, kFlagWheelFeedback))
            PostFeedback(UWM_PITCH_WHEEL, message);
        break;
    case kStatusNoteOn:
        if (Data2(message) > 0) {
            // Drums and parts are tested separately, so a note on a shared channel can sound both.
            if (m_Model.m_pDrumkit != nullptr && channel == m_Model.m_pDrumkit->GetChannel())
                TriggerDrum(message);
            if (CPerformance* performance = CurrentPerformance()) {
                // Every part on the channel starts its own voice: parts sharing a channel layer.
                for (int part = 0; part < kPartCount; ++part)
                    if (performance->GetPart(part)->GetChannel() == channel)
                        NoteOn(message, part);
            }
            if (WantsFeedback(message, kFlagKeyboardFeedback))
                PostFeedback(UWM_NOTE_ON, message);
            break;
        }
        // A note-on with velocity 0 is a note-off by MIDI convention.
        NoteOff(message);
        break;
    case kStatusNoteOff:
        NoteOff(message);
        break;
    default:
        break;
    }
}

// On the global channel the program picks a performance and the parts are left alone, even those
// listening on that channel. Elsewhere it picks the timbre of every part on the channel. A message
// is posted only when the selection returns true.
void CSynthEngine::ProgramChange(int channel, int program) {
    if (channel == GetGlobalMidiChannel()) {
        if (m_Model.m_pPerformances != nullptr && m_Model.m_pPerformances->SelectPerformance(program, false))
            PostFeedback(UWM_PERFORMANCE_CHANGED, 0);
        return;
    }
    CPerformance* performance = CurrentPerformance();
    if (performance == nullptr)
        return;
    // Sounding voices keep the timbre they started with; the new one sounds from the next note-on.
    for (int part = 0; part < kPartCount; ++part) {
        CPart* pPart = performance->GetPart(part);
        if (pPart->GetChannel() == channel && pPart->SelectTimbre(program, false))
            PostFeedback(UWM_TIMBRE_CHANGED, 0);
    }
}

void CSynthEngine::NoteOn(DWORD message, int partIndex) {
    CSingleLock lock(GetEngineStateLock());
    CPerformance* performance = CurrentPerformance();
    if (!HasAudio() || performance == nullptr || partIndex < 0 || partIndex >= kPartCount)
        return;
    CPart* part = performance->GetPart(partIndex);
    if (!part->IsActive() || part->GetTimbre() == nullptr)
        return;
    // 0 means "free", so a counter that wraps skips it.
    if (++m_nNoteSerial == 0)
        m_nNoteSerial = 1;

    // The first free voice, else the oldest note (the smallest serial; the lowest index wins a tie).
    CSynthVoice* voice = nullptr;
    CSynthVoice* oldest = &m_Voices[0];
    // With serials 7, 5 and 9 in three voices, none is 0 and voice 1 is taken. A 0 ends the search
    // at once.
    for (int i = 0; i < g_nPolyphony; ++i) {
        if (m_Voices[i].GetSerial() == 0) {
            voice = &m_Voices[i];
            break;
        }
        if (m_Voices[i].GetSerial() < oldest->GetSerial())
            oldest = &m_Voices[i];
    }
    if (voice == nullptr)
        voice = oldest;
    // A stolen voice may still have its state in a steady lane. It must leave the lane before
    // Start, or a later unbinding would write the old note's state over the new one.
    UnbindVoice(static_cast<int>(voice - m_Voices));

    const CTimbre* timbre = part->GetTimbre();
    const CWaveTable* waveA = nullptr;
    const CWaveTable* waveB = nullptr;
    if (m_Model.m_pWaves != nullptr) {
        // Selectors are bytes, so every value names one of the 256 waves.
        waveA = &m_Model.m_pWaves->GetWave(timbre->GetWaveA() & 0xFF)->GetWaveTable();
        waveB = &m_Model.m_pWaves->GetWave(timbre->GetWaveB() & 0xFF)->GetWaveTable();
    }
    voice->Start(m_nNoteSerial, message, partIndex, part, waveA, waveB);
}

void CSynthEngine::NoteOff(DWORD message) {
    {
        // This scope ends the method's own hold on the lock before the feedback is posted; under
        // DispatchMidi the outer hold remains.
        CSingleLock lock(GetEngineStateLock());
        const DWORD channel = message & 0x0F;
        const DWORD note = (message >> 8) & 0xFF;
        for (int i = 0; i < g_nPolyphony; ++i) {
            CSynthVoice& voice = m_Voices[i];
            const DWORD held = voice.GetMessage();
            // Velocity is left out of the match, as it may differ between note-on and note-off.
            // The loop runs on after a hit, because layered parts and repeated notes can hold
            // several voices on one note.
            if (voice.GetSerial() != 0 && (held & 0x0F) == channel && ((held >> 8) & 0xFF) == note) {
                UnbindVoice(i);
                voice.Release();
            }
        }
    }
    if (WantsFeedback(message, kFlagKeyboardFeedback))
        PostFeedback(UWM_NOTE_OFF, message);
}

void CSynthEngine::AllVoicesOff() {
    CSingleLock lock(GetEngineStateLock());
    UnbindVoices();
    // All of them, not only the first g_nPolyphony: none may sound on when the count grows again.
    for (CSynthVoice& voice : m_Voices)
        voice.Free();
    // No voice holds a serial any more, so the count can restart and the next note gets 1.
    m_nNoteSerial = 0;
    m_DelayA.Clear();
    m_DelayB.Clear();
}

void CSynthEngine::ResetControllers() {
    CSingleLock lock(GetEngineStateLock());
    ResetMidiChannelStates();
}

void CSynthEngine::SetPolyphony(int count) {
    count = std::clamp(count, 1, static_cast<int>(kMaxPolyphony));
    CSingleLock lock(GetEngineStateLock());
    if (count == g_nPolyphony)
        return;
    // Silenced before the count changes: the note and render loops stop at g_nPolyphony, so a
    // voice above a smaller count would stay allocated, out of reach of NoteOff.
    if (g_pSynthEngine != nullptr)
        g_pSynthEngine->AllVoicesOff();
    g_nPolyphony = count;
}

void CSynthEngine::SetControlRate(int divisor) {
    if (!IsValidControlRate(divisor))
        return;
    CSingleLock lock(GetEngineStateLock());
    if (divisor == g_nControlRateDivisor)
        return;
    // The voices' divisor and the two globals change under one hold of the lock, so no block sees
    // them disagree. A divisor of 64 gives the mask 63, and counter & 63 is 0 once every 64 steps.
    if (g_pSynthEngine != nullptr)
        g_pSynthEngine->SetRateDivisor(divisor);
    g_nControlRateDivisor = divisor;
    g_nControlRateMask = divisor - 1;
}

// Sets the divisor in this engine's voices only; the globals are left to SetControlRate. Voices
// above the polyphony get it too, ready for a larger count.
void CSynthEngine::SetRateDivisor(int divisor) {
    CSingleLock lock(GetEngineStateLock());
    AllVoicesOff();
    for (CSynthVoice& voice : m_Voices)
        voice.SetControlDivisor(divisor);
}

// Voices 0 and 3 allocated give binary 1001, which is 9. The clamp keeps the shift at 31 or less,
// within a DWORD's 32 bits.
DWORD CSynthEngine::GetActiveVoices() const {
    DWORD bits = 0;
    const int count = std::clamp(g_nPolyphony, 1, static_cast<int>(kMaxPolyphony));
    for (int i = 0; i < count; ++i)
        if (m_Voices[i].GetSerial() != 0)
            bits |= DWORD{1} << i;
    return bits;
}
