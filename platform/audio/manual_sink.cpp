/*
 * Plays the device's part by hand: frames move only when Pump is called, which pulls them through
 * the callback and appends them to m_played. The backend hands each sink to its caller and keeps a
 * raw pointer in m_sinks so that GetSink can find it. Sink and backend may be destroyed in either
 * order, because each destructor clears the pointer the other holds. A sink must be opened and
 * then started before Pump does anything, and a lost one must be closed and opened again.
 */
#include "platform/audio/manual_sink.h"

#include <algorithm>

CManualSink::~CManualSink() {
    if (m_pBackend)
        m_pBackend->Forget(this);
}

bool CManualSink::Open(const AudioSinkFormat& format, DWORD periodFrames, AudioSinkCallback* callback) {
    if (m_open || !callback || m_refuseOpen || format.FrameBytes() == 0)
        return false;
    std::lock_guard<std::mutex> lock(m_pumpLock);
    m_pCallback = callback;
    m_format = format;
    m_periodFrames = periodFrames;
    // A forced rate of 48000 is reported even when 44100 was asked; m_format still holds the rate
    // asked.
    m_openedRate = m_forcedRate ? m_forcedRate : format.rate;
    m_played.clear();
    m_lost = false;
    m_open = true;
    return true;
}

bool CManualSink::Start() {
    if (!m_open || m_lost)
        return false;
    m_started = true;
    return true;
}

bool CManualSink::Stop() {
    std::lock_guard<std::mutex> lock(m_pumpLock);
    m_started = false;
    return true;
}

bool CManualSink::Close() {
    if (!m_open)
        return true;
    if (m_refuseClose)
        return false;
    // Stop takes m_pumpLock itself and the mutex is not recursive, so it has to return before
    // Close locks.
    Stop();
    std::lock_guard<std::mutex> lock(m_pumpLock);
    m_pCallback = nullptr;
    m_open = false;
    return true;
}

void CManualSink::SimulateLoss() {
    std::lock_guard<std::mutex> lock(m_pumpLock);
    m_started = false;
    // The exchange reports the loss once per opening, however often this is called.
    if (m_open && !m_lost.exchange(true))
        NoteAudioSinkLost();
}

bool CManualSink::Pump(DWORD frames) {
    // The lock is held through OnPull, so the callback must not call Stop, Close or TakePlayed on
    // this sink.
    std::lock_guard<std::mutex> lock(m_pumpLock);
    if (!m_open || !m_started)
        return false;
    const size_t bytes = static_cast<size_t>(frames) * m_format.FrameBytes();
    m_scratch.assign(bytes, 0xEE); // a pattern no test writes, so an unfilled byte shows
    m_pCallback->OnPull(m_scratch.data(), frames);
    m_played.insert(m_played.end(), m_scratch.begin(), m_scratch.end());
    return true;
}

std::vector<BYTE> CManualSink::TakePlayed() {
    std::lock_guard<std::mutex> lock(m_pumpLock);
    std::vector<BYTE> played;
    played.swap(m_played);
    return played;
}

CManualAudioBackend::CManualAudioBackend(std::vector<AudioOutputInfo> outputs)
    : m_outputs(std::move(outputs)) {}

CManualAudioBackend::~CManualAudioBackend() {
    std::lock_guard<std::mutex> lock(m_lock);
    for (CManualSink* sink : m_sinks) {
        if (sink)
            sink->m_pBackend = nullptr;
    }
}

std::vector<AudioOutputInfo> CManualAudioBackend::EnumerateOutputs() {
    return m_outputs;
}

std::unique_ptr<AudioSink> CManualAudioBackend::CreateSink(size_t output) {
    if (output >= m_outputs.size())
        return nullptr;
    auto sink = std::make_unique<CManualSink>();
    sink->m_pBackend = this;
    sink->SetRefuseOpen(m_refuseOpen);
    sink->SetForcedRate(m_forcedRate);
    std::lock_guard<std::mutex> lock(m_lock);
    // The table stays empty until the first sink is made, which is why GetSink checks against its
    // size. A second sink for the same output takes over the slot, and Forget for the older one
    // then finds nothing to clear.
    m_sinks.resize(m_outputs.size(), nullptr);
    m_sinks[output] = sink.get();
    return sink;
}

CManualSink* CManualAudioBackend::GetSink(size_t output) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return output < m_sinks.size() ? m_sinks[output] : nullptr;
}

void CManualAudioBackend::Forget(const CManualSink* sink) {
    std::lock_guard<std::mutex> lock(m_lock);
    std::replace(m_sinks.begin(), m_sinks.end(), const_cast<CManualSink*>(sink),
                 static_cast<CManualSink*>(nullptr));
}
