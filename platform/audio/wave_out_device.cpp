/*
 * Plays queued PCM headers through a sink that pulls from its own thread. Write puts a header into
 * a lock-free ring, OnPull copies it out, marks it done and signals the event. The two sides share
 * only the head and tail counters, the ring slots and each header's flags, and the order in which
 * these are stored is what makes a lock unnecessary. Reset stops the sink before it empties the
 * ring from the caller's side, and Close refuses until the ring is empty.
 */
#include "platform/audio/wave_out_device.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_names.h"

namespace {
// The pull size asked of real devices: small enough for low latency, large enough for any backend.
constexpr DWORD kSinkPeriodFrames = 512;
} // namespace

UINT CWaveOutDevice::GetDeviceCount() {
    return static_cast<UINT>(GetAudioOutputs().size());
}

bool CWaveOutDevice::GetDeviceName(UINT deviceId, CString& name) {
    const std::vector<AudioOutputInfo>& outputs = GetAudioOutputs();
    // WAVE_MAPPER is the largest UINT, so it has to be handled before the range check, which would
    // reject it.
    if (deviceId == WAVE_MAPPER) {
        if (outputs.empty())
            return false;
        name = kDefaultOutputName;
        return true;
    }
    if (deviceId >= outputs.size())
        return false;
    name = outputs[deviceId].name;
    return true;
}

CWaveOutDevice::~CWaveOutDevice() {
    if (!m_pSink)
        return;
    // The sink holds this object as its callback, so it is closed before the members that OnPull
    // uses go away. Unlike Close, this neither checks the queue nor marks its headers done.
    m_pSink->Close();
}

MMRESULT CWaveOutDevice::Open(UINT deviceId, const tWAVEFORMATEX& format, CEvent* notify) {
    if (m_pSink)
        return MMSYSERR_ALLOCATED;
    if (!IsPlayablePcm(format))
        return WAVERR_BADFORMAT;
    // An id above the int range turns negative here and is refused below as a bad id.
    const int output = deviceId == WAVE_MAPPER ? GetDefaultAudioOutput() : static_cast<int>(deviceId);
    if (output < 0 || static_cast<size_t>(output) >= GetAudioOutputs().size())
        return deviceId == WAVE_MAPPER ? MMSYSERR_NODRIVER : MMSYSERR_BADDEVICEID;
    std::unique_ptr<AudioSink> sink = GetAudioBackend().CreateSink(static_cast<size_t>(output));
    if (!sink)
        return MMSYSERR_NODRIVER;
    // The queue state is reset while no sink is pulling yet; OnPull reads the play offset and the
    // starving flag without synchronisation.
    m_head = m_tail = 0;
    m_dwPlayOffset = 0;
    m_bStarving = false;
    m_starvations = 0;
    m_format = format;
    m_pNotify = notify;
    const AudioSinkFormat sinkFormat{format.nSamplesPerSec, format.wBitsPerSample, format.nChannels};
    if (!sink->Open(sinkFormat, kSinkPeriodFrames, this))
        return MMSYSERR_NODRIVER;
    // OnPull reads m_format without a lock, so the rate the sink really opened with has to be
    // stored before Start. Sample width and channel count stay as asked.
    if (sink->GetOpenedRate() != format.nSamplesPerSec)
        m_format = MakePcmFormat(sink->GetOpenedRate(), format.wBitsPerSample, format.nChannels);
    if (!sink->Start()) {
        sink->Close();
        return MMSYSERR_NODRIVER;
    }
    m_pSink = std::move(sink);
    m_deviceId = deviceId;
    if (m_pNotify)
        m_pNotify->Set();
    return MMSYSERR_NOERROR;
}

MMRESULT CWaveOutDevice::Prepare(WAVEHDR* header) {
    if (!m_pSink)
        return MMSYSERR_INVALHANDLE;
    if (!header || !header->lpData)
        return MMSYSERR_INVALPARAM;
    header->dwFlags.fetch_or(WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

MMRESULT CWaveOutDevice::Unprepare(WAVEHDR* header) {
    if (!header)
        return MMSYSERR_INVALPARAM;
    // No open sink is required, so headers can still be unprepared after Close.
    if (header->dwFlags.load() & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    header->dwFlags.fetch_and(~static_cast<DWORD>(WHDR_PREPARED));
    return MMSYSERR_NOERROR;
}

MMRESULT CWaveOutDevice::Write(WAVEHDR* header) {
    if (!m_pSink)
        return MMSYSERR_INVALHANDLE;
    if (!header)
        return MMSYSERR_INVALPARAM;
    if (m_pSink->IsLost())
        return MMSYSERR_NODRIVER;
    const DWORD flags = header->dwFlags.load();
    if (!(flags & WHDR_PREPARED))
        return WAVERR_UNPREPARED;
    if (flags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    // Whole frames only: a trailing partial frame stays as it was and is never played.
    if (header->dwBufferLength < m_format.nBlockAlign)
        return MMSYSERR_INVALPARAM;
    // Both counters run on without being reduced to the ring size; only the slot index is. With
    // head 6 and tail 70 the difference is 64, the ring is full, and slot 70 % 64 = 6 is still the
    // one OnPull reads. The acquire on head pairs with OnPull's release, so a slot is reused only
    // after the consumer has left it.
    const size_t tail = m_tail.load(std::memory_order_relaxed);
    if (tail - m_head.load(std::memory_order_acquire) >= kQueueCapacity)
        return MMSYSERR_ERROR;
    // The flags must be set before the tail is published. Once OnPull sees the new tail it may
    // finish the header at once, and a later store here would wipe out its WHDR_DONE.
    header->dwFlags.store((flags & ~static_cast<DWORD>(WHDR_DONE)) | WHDR_INQUEUE, std::memory_order_relaxed);
    m_queue[tail % kQueueCapacity] = header;
    m_tail.store(tail + 1, std::memory_order_release);
    return MMSYSERR_NOERROR;
}

// A header that is partly played still counts, since head moves only when its last whole frame has
// been copied.
DWORD CWaveOutDevice::GetQueuedCount() const {
    return static_cast<DWORD>(m_tail.load(std::memory_order_acquire) -
                              m_head.load(std::memory_order_acquire));
}

// The sink's thread: copies queued headers out in order, silence where there are none.
void CWaveOutDevice::OnPull(BYTE* pcm, DWORD frames) {
    DWORD wanted = frames * m_format.nBlockAlign;
    while (wanted > 0) {
        const size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) {
            // Counts a dry spell once, however many pulls it lasts; the flag clears when a header
            // turns up again.
            if (!m_bStarving)
                m_starvations.fetch_add(1, std::memory_order_relaxed);
            m_bStarving = true;
            // The fill byte depends on the sample width because 8-bit PCM is unsigned and its
            // silence is not zero.
            std::memset(pcm, SilenceByte(m_format.wBitsPerSample), wanted);
            return;
        }
        m_bStarving = false;
        WAVEHDR* header = m_queue[head % kQueueCapacity];
        // With 4-byte frames a header of 1003 bytes plays 1000. A pull of 512 frames wants 2048
        // bytes, so it takes those 1000, finishes the header and looks to the next one for the
        // remaining 1048.
        const DWORD playable = header->dwBufferLength - header->dwBufferLength % m_format.nBlockAlign;
        const DWORD n = std::min(wanted, playable - m_dwPlayOffset);
        std::memcpy(pcm, header->lpData + m_dwPlayOffset, n);
        pcm += n;
        wanted -= n;
        m_dwPlayOffset += n;
        if (m_dwPlayOffset < playable)
            continue;
        m_dwPlayOffset = 0;
        const DWORD flags = header->dwFlags.load(std::memory_order_relaxed);
        // The header is not touched after this store, because the caller may reuse it as soon as
        // it sees WHDR_DONE. Head moves next to free the slot, and the event comes last so that a
        // woken caller finds both changes made.
        header->dwFlags.store((flags & ~static_cast<DWORD>(WHDR_INQUEUE)) | WHDR_DONE,
                              std::memory_order_release);
        m_head.store(head + 1, std::memory_order_release);
        if (m_pNotify)
            m_pNotify->Set();
    }
}

MMRESULT CWaveOutDevice::Reset() {
    if (!m_pSink)
        return MMSYSERR_INVALHANDLE;
    // With the sink stopped nothing else touches the queue.
    m_pSink->Stop();
    const size_t tail = m_tail.load();
    for (size_t i = m_head.load(); i != tail; ++i) {
        WAVEHDR* header = m_queue[i % kQueueCapacity];
        const DWORD flags = header->dwFlags.load();
        header->dwFlags.store((flags & ~static_cast<DWORD>(WHDR_INQUEUE)) | WHDR_DONE);
    }
    m_head.store(tail);
    // The head header may have been partly played; a leftover offset would make the next header
    // start in its middle.
    m_dwPlayOffset = 0;
    if (m_pNotify)
        m_pNotify->Set();
    // When Start fails the queue has already been emptied and its headers marked done.
    return m_pSink->IsLost() || m_pSink->Start() ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

MMRESULT CWaveOutDevice::Close() {
    if (!m_pSink)
        return MMSYSERR_INVALHANDLE;
    if (GetQueuedCount() > 0)
        return WAVERR_STILLPLAYING;
    if (!m_pSink->Close())
        return MMSYSERR_ERROR;
    m_pSink.reset();
    // Cleared only after the sink has closed, since OnPull signals through this pointer.
    m_pNotify = nullptr;
    m_deviceId = WAVE_MAPPER;
    return MMSYSERR_NOERROR;
}
