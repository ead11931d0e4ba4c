/*
 * Plays audio through one shared device in two ways: the primary streamer hands its callback to
 * the device itself, the secondary one wraps the callback in a buffer object of its own. Either
 * way the format that was opened is copied into the wave object, and its rate goes back to the
 * streamer and the caller's configuration. Creating a primary streamer closes an open device
 * first, while a secondary one joins it. Both destructors go through Destroy and ignore a refusal.
 */
#include "devices/direct_sound_streamer.h"

#include "devices/direct_sound_device.h"
#include "devices/secondary_buffer.h"

DWORD CDirectSoundStreamer::GetStreamerCount() {
    return static_cast<DWORD>(GetSoundDevices().size());
}

const char* CDirectSoundStreamer::GetName(DWORD n) {
    const std::vector<SoundDeviceEntry>& devices = GetSoundDevices();
    return n < devices.size() ? devices[n].description.GetString() : nullptr;
}

const char* CDirectSoundStreamer::GetName() const {
    return GetName(m_dwDevice);
}

void CDirectSoundStreamer::TakeOpenedRate(DWORD rate, tagAudioStreamerConfig* config) {
    m_dwSampleRate = rate;
    config->dwSampleRate = rate;
}

CPrimaryStreamer* CPrimaryStreamer::New() {
    return new CPrimaryStreamer();
}

CPrimaryStreamer::~CPrimaryStreamer() {
    Destroy();
}

// The device is closed before the configuration is checked, so a call rejected for its
// configuration or callback has still ended the earlier playback.
template <class Callback>
bool CPrimaryStreamer::CreateWith(tagAudioStreamerConfig* config, Callback callback) {
    CDirectSoundDevice& device = CDirectSoundDevice::Get();
    if (m_bCreated || device.IsOpen()) {
        if (!device.Close())
            return false;
        m_bCreated = false;
    }
    if (!CheckConfig(config) || !callback || m_dwDevice >= GetStreamerCount())
        return false;
    if (!device.Open(m_dwDevice, m_dwSampleRate, static_cast<WORD>(m_dwBitsPerSample),
                     static_cast<WORD>(m_dwChannels), m_dwBufferSize, callback))
        return false;
    m_waveObject.SetFormat(device.GetFormat());
    TakeOpenedRate(device.GetFormat().nSamplesPerSec, config);
    m_bCreated = true;
    return true;
}

bool CPrimaryStreamer::Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) {
    return CreateWith(config, callback);
}

bool CPrimaryStreamer::Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_RAW_CALLBACK callback) {
    return CreateWith(config, callback);
}

bool CPrimaryStreamer::Destroy() {
    if (!m_bCreated)
        return true;
    if (!CDirectSoundDevice::Get().Close())
        return false;
    // Dropped only after the device has closed, so a refused Destroy can be repeated.
    m_bCreated = false;
    m_waveObject.Clear();
    return true;
}

CSecondaryStreamer::CSecondaryStreamer() : CDirectSoundStreamer(AUDIO_STREAMER_SECONDARY) {}

CSecondaryStreamer* CSecondaryStreamer::New() {
    return new CSecondaryStreamer();
}

CSecondaryStreamer::~CSecondaryStreamer() {
    Destroy();
}

// An open device is accepted as it is, without comparing its number or format with the
// configuration. Otherwise it is opened without a callback, since each buffer brings its own.
bool CSecondaryStreamer::OpenDeviceFor() {
    CDirectSoundDevice& device = CDirectSoundDevice::Get();
    if (device.IsOpen())
        return true;
    return m_dwDevice < GetStreamerCount() &&
           device.Open(m_dwDevice, m_dwSampleRate, static_cast<WORD>(m_dwBitsPerSample),
                       static_cast<WORD>(m_dwChannels));
}

bool CSecondaryStreamer::Start(CSecondaryBuffer& buffer, tagAudioStreamerConfig* config) {
    if (!buffer.Create(m_dwBufferSize, static_cast<WORD>(m_dwBitsPerSample), static_cast<WORD>(m_dwChannels)))
        return false;
    m_waveObject.SetFormat(buffer.GetFormat());
    TakeOpenedRate(buffer.GetFormat().nSamplesPerSec, config);
    return true;
}

bool CSecondaryStreamer::Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) {
    // The device is opened last, so a second Create or a bad configuration does not reach it.
    if (m_pFloatBuffer || m_pRawBuffer || !CheckConfig(config) || !callback || !OpenDeviceFor())
        return false;
    auto buffer = std::make_unique<CFloatSecondaryBuffer>(callback);
    // On failure the local buffer is freed and neither pointer is set, but a device opened just
    // above stays open.
    if (!Start(*buffer, config))
        return false;
    m_pFloatBuffer = std::move(buffer);
    return true;
}

bool CSecondaryStreamer::Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_RAW_CALLBACK callback) {
    if (m_pFloatBuffer || m_pRawBuffer || !CheckConfig(config) || !callback || !OpenDeviceFor())
        return false;
    auto buffer = std::make_unique<CRawSecondaryBuffer>(callback);
    if (!Start(*buffer, config))
        return false;
    m_pRawBuffer = std::move(buffer);
    return true;
}

bool CSecondaryStreamer::Destroy() {
    // Both Create overloads refuse while either pointer is set, so at most one is; with neither
    // set this picks the empty raw pointer and Destroy succeeds.
    std::unique_ptr<CSecondaryBuffer>& buffer = m_pFloatBuffer ? m_pFloatBuffer : m_pRawBuffer;
    if (!buffer)
        return true;
    if (!buffer->Close())
        return false;
    buffer.reset();
    m_waveObject.Clear();
    return true;
}

const CWaveObject* CSecondaryStreamer::GetWaveObject() const {
    return m_pFloatBuffer || m_pRawBuffer ? &m_waveObject : nullptr;
}
