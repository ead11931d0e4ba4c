/*
 * Pulls audio from a callback whenever the caller asks and writes it to a file instead of a sound
 * device. Create allocates buffers for one block, BeginRecord opens the file, and Record has the
 * float callback fill blocks, converts them and appends them until the request is met or the size
 * limit stops it. Destroy closes a file still open before it gives up the buffers.
 */
#include "devices/record_streamer.h"

#include "devices/pcm_convert.h"
#include "platform/base/cstring.h"

// Counts the created streamers of the whole process; a streamer's slot is the count just before it
// joined.
std::atomic<DWORD> CRecordStreamer::m_dwCount{0};

CRecordStreamer* CRecordStreamer::New() {
    return new CRecordStreamer();
}

CRecordStreamer::~CRecordStreamer() {
    Destroy();
}

const char* CRecordStreamer::GetName(DWORD n) {
    if (static_cast<LONG>(n) < 0 || static_cast<LONG>(n) >= static_cast<LONG>(m_dwCount.load()))
        return nullptr;
    thread_local CString name;
    name.Format("Veltrani Record Streamer #%u", n);
    return name;
}

const char* CRecordStreamer::GetName() const {
    return GetName(static_cast<DWORD>(m_nSlot));
}

bool CRecordStreamer::CreateBuffers(bool withFloat) {
    const DWORD frames = m_dwBufferSize;
    if (withFloat) {
        m_left.assign(frames, 0.0f);
        m_right.assign(frames, 0.0f);
    }
    m_pcm.assign(static_cast<size_t>(frames) * GetFrameBytes(), 0);
    m_nSlot = static_cast<LONG>(m_dwCount.fetch_add(1));
    return true;
}

bool CRecordStreamer::Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) {
    if (m_pFloatCallback || m_pRawCallback || !CheckConfig(config) || !callback)
        return false;
    m_pFloatCallback = callback;
    return CreateBuffers(true);
}

bool CRecordStreamer::Create(HWND, tagAudioStreamerConfig* config, AUDIOSTREAMER_RAW_CALLBACK callback) {
    if (m_pFloatCallback || m_pRawCallback || !CheckConfig(config) || !callback)
        return false;
    m_pRawCallback = callback;
    return CreateBuffers(false);
}

bool CRecordStreamer::Destroy() {
    // A file that will not close stops here with callbacks and buffers intact, so Destroy can be
    // tried again.
    if (m_file.IsFile() && !m_file.Close())
        return false;
    m_left.clear();
    m_right.clear();
    m_pcm.clear();
    m_pFloatCallback = nullptr;
    m_pRawCallback = nullptr;
    // The slot check keeps the count right when Destroy runs twice, as it does when the destructor
    // follows an explicit call.
    if (m_nSlot >= 0) {
        m_dwCount.fetch_sub(1);
        m_nSlot = -1;
    }
    return true;
}

bool CRecordStreamer::BeginRecord(const char* path) {
    if (m_file.IsFile())
        return false;
    if (!m_file.Create(path, m_dwSampleRate, static_cast<WORD>(m_dwBitsPerSample),
                       static_cast<WORD>(m_dwChannels)))
        return false;
    m_file.SetMaxDataSize(m_dwMaxDataSize);
    // Cleared for the new file, since a set flag makes Record refuse.
    m_bSizeLimitReached = false;
    return m_file.SetBuffer(static_cast<LONG>(m_pcm.size()));
}

bool CRecordStreamer::EndRecord() {
    return m_file.Close();
}

// Appends bytes of the PCM buffer, or the whole frames of them that still fit the file.
bool CRecordStreamer::WritePcm(DWORD bytes) {
    const DWORD room = m_file.GetRemainingCapacity();
    if (bytes > room) {
        m_bSizeLimitReached = true;
        // With 10 bytes of room and 4-byte frames, 8 bytes are written and the partial frame is
        // left out.
        const DWORD fitting = room - room % GetFrameBytes();
        if (fitting > 0)
            m_file.Write(m_pcm.data(), static_cast<LONG>(fitting));
        return false;
    }
    return m_file.Write(m_pcm.data(), static_cast<LONG>(bytes)) == static_cast<LONG>(bytes);
}

bool CRecordStreamer::Record(LONG frames) {
    if (!m_file.IsFileWrite() || frames <= 0 || m_bSizeLimitReached)
        return false;
    if (!m_pFloatCallback)
        return m_pRawCallback != nullptr;
    const auto bits = static_cast<WORD>(m_dwBitsPerSample);
    float* channels[2] = {m_left.data(), m_right.data()};
    DWORD left = static_cast<DWORD>(frames);
    while (left > 0) {
        // With a buffer of 256 frames, a request for 1000 goes as 256, 256, 256 and 232.
        const DWORD n = left < m_dwBufferSize ? left : m_dwBufferSize;
        // The callback is handed both arrays even for a mono file, which gets their mean.
        m_pFloatCallback(channels, n);
        if (m_dwChannels == 2)
            ConvertFloatFrames(channels, n, bits, 2, m_pcm.data());
        else
            ConvertFloatFramesToMonoMean(m_left.data(), m_right.data(), n, bits, m_pcm.data());
        if (!WritePcm(n * GetFrameBytes()))
            return false;
        left -= n;
    }
    return true;
}
