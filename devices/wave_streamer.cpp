/*
 * Opens and closes a wave output for a streamer, fed by either a float or a raw callback. Both
 * Create overloads refuse while an output exists, open a new one in a local pointer and store it
 * once it is open, so at most one of m_pFloatOut and m_pRawOut is set and GetWaveOut can pick it.
 * AfterOpen then hands the output's format to the record, the streamer and the caller's config.
 */
#include "devices/wave_streamer.h"

#include "devices/wave_out.h"
#include "platform/base/cstring.h"

CWaveStreamer::CWaveStreamer() : CAudioStreamer(AUDIO_STREAMER_WAVE) {}

CWaveStreamer* CWaveStreamer::New() {
    return new CWaveStreamer();
}

CWaveStreamer::~CWaveStreamer() {
    Destroy();
}

DWORD CWaveStreamer::GetStreamerCount() {
    const UINT devices = CWaveOutDevice::GetDeviceCount();
    return devices ? devices + 1 : 0;
}

bool CWaveStreamer::GetDeviceID(DWORD n, UINT& id) {
    // The bound is inclusive because output n - 1 has number n: with 3 outputs, n = 3 gives id 2.
    // Number 0 passes even when there are no outputs.
    if (n > CWaveOutDevice::GetDeviceCount())
        return false;
    id = n == 0 ? WAVE_MAPPER : n - 1;
    return true;
}

const char* CWaveStreamer::GetName(DWORD n) {
    UINT id = 0;
    thread_local CString name;
    if (!GetDeviceID(n, id) || !CWaveOutDevice::GetDeviceName(id, name))
        return nullptr;
    return name;
}

const char* CWaveStreamer::GetName() const {
    const CWaveOut* out = GetWaveOut();
    if (!out || !out->IsOpen())
        return nullptr;
    const UINT id = out->GetDeviceId();
    // Undoes the shift of GetDeviceID: id 2 becomes number 3, and the mapper becomes 0.
    return GetName(id == WAVE_MAPPER ? 0 : id + 1);
}

const CWaveOut* CWaveStreamer::GetWaveOut() const {
    return m_pFloatOut ? m_pFloatOut.get() : m_pRawOut.get();
}

const CWaveObject* CWaveStreamer::GetWaveObject() const {
    return GetWaveOut() ? &m_waveObject : nullptr;
}

// A device that opened at another rate than asked reports it through the streamer and the record.
void CWaveStreamer::AfterOpen(tagAudioStreamerConfig* config) {
    // Reads through GetWaveOut, so Create must store the new output before it calls this.
    const tWAVEFORMATEX& format = GetWaveOut()->GetFormat();
    m_waveObject.SetFormat(format);
    m_dwSampleRate = format.nSamplesPerSec;
    config->dwSampleRate = m_dwSampleRate;
}

bool CWaveStreamer::Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) {
    UINT id = 0;
    if (GetWaveOut() || !CheckConfig(config) || !callback || !GetDeviceID(m_dwDevice, id))
        return false;
    // A failed open destroys this local output and leaves both members empty, so Create can be
    // called again.
    auto out = std::make_unique<CFloatWaveOut>(callback);
    if (!out->OpenFloat(id, m_dwBufferSize, m_dwSampleRate, static_cast<WORD>(m_dwBitsPerSample),
                        static_cast<WORD>(m_dwChannels)))
        return false;
    m_pFloatOut = std::move(out);
    AfterOpen(config);
    return true;
}

bool CWaveStreamer::Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_RAW_CALLBACK callback) {
    UINT id = 0;
    if (GetWaveOut() || !CheckConfig(config) || !callback || !GetDeviceID(m_dwDevice, id))
        return false;
    auto out = std::make_unique<CRawWaveOut>(callback);
    if (!out->Open(id, m_dwBufferSize, m_dwSampleRate, static_cast<WORD>(m_dwBitsPerSample),
                   static_cast<WORD>(m_dwChannels)))
        return false;
    m_pRawOut = std::move(out);
    AfterOpen(config);
    return true;
}

bool CWaveStreamer::Destroy() {
    std::unique_ptr<CWaveOut>& out = m_pFloatOut ? m_pFloatOut : m_pRawOut;
    if (!out)
        return true;
    // A refused close returns before anything is cleared, so the output and its format record stay
    // in place.
    if (!out->Close())
        return false;
    out.reset();
    m_waveObject.Clear();
    return true;
}
