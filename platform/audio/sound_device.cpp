/*
 * Feeds an audio sink in one of two ways, chosen in CreatePrimary: by copying from a ring that the
 * program writes itself, or by mixing up to kMaxSecondaries playing CSoundBuffers. Open picks an
 * output by GUID, CreatePrimary opens and starts the sink, and from then on the sink calls OnPull
 * on its own thread. That thread and the callers share the cursor, the buffer slots and the cursor
 * watch through atomics. ReleasePrimary must silence the sink before it clears what the pulls
 * read.
 */
#include "platform/audio/sound_device.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_names.h"
#include "platform/base/event.h"

namespace {

constexpr DWORD kSinkPeriodFrames = 512;

// An armed watch always has this bit, so that the window [0, 0) of a disarmed one never matches.
constexpr std::uint64_t kWatchArmed = std::uint64_t{1} << 63;

// Entry n (n >= 1) carries a GUID of its own that stays the same while the backend's list does.
GUID GuidForOutput(size_t output) {
    GUID guid;
    guid.Data1 = static_cast<std::uint32_t>(output + 1);
    guid.Data2 = 0x7176; // "qv"
    guid.Data3 = 0x0007;
    return guid;
}

int Saturate16(int v) {
    return std::clamp(v, -32768, 32767);
}

} // namespace

const std::vector<SoundDeviceEntry>& GetSoundDevices() {
    static std::mutex lock;
    static std::vector<SoundDeviceEntry> devices;
    static unsigned generation = 0;
    std::lock_guard<std::mutex> guard(lock);
    // The list is rebuilt when the backend generation has changed. Callers get a reference to this
    // shared list, so entries must not be held across a backend change.
    if (generation != GetAudioBackendGeneration()) {
        generation = GetAudioBackendGeneration();
        devices.clear();
        const std::vector<AudioOutputInfo>& outputs = GetAudioOutputs();
        // The default entry exists only if there is an output behind it; its -1 is resolved in
        // CSoundDevice::Open.
        if (!outputs.empty())
            devices.push_back({GUID_NULL, CString(kDefaultOutputName), -1});
        for (size_t i = 0; i < outputs.size(); ++i)
            devices.push_back({GuidForOutput(i), outputs[i].name, static_cast<int>(i)});
    }
    return devices;
}

CSoundDevice::~CSoundDevice() {
    if (m_pSink)
        m_pSink->Close();
}

bool CSoundDevice::Open(const GUID& guid) {
    if (m_bOpen)
        return false;
    for (const SoundDeviceEntry& entry : GetSoundDevices()) {
        if (entry.guid != guid)
            continue;
        // The default output is looked up once here, so a later change of default does not move an
        // open device.
        m_output = entry.output >= 0 ? entry.output : GetDefaultAudioOutput();
        if (m_output < 0)
            return false;
        m_bOpen = true;
        return true;
    }
    return false;
}

bool CSoundDevice::Close() {
    if (!m_bOpen)
        return true;
    // If the sink refuses to close, the device stays open and Close can be tried again.
    if (!ReleasePrimary())
        return false;
    m_bOpen = false;
    m_output = -1;
    return true;
}

bool CSoundDevice::CreatePrimary(tWAVEFORMATEX& format, bool writePrimary, DWORD largestBlock) {
    if (!m_bOpen || m_pSink || !IsPlayablePcm(format))
        return false;
    std::unique_ptr<AudioSink> sink = GetAudioBackend().CreateSink(static_cast<size_t>(m_output));
    if (!sink)
        return false;
    m_bWritePrimary = writePrimary;
    m_format = format;
    m_cursor = 0;
    if (writePrimary) {
        const DWORD frame = format.nBlockAlign;
        // Room for at least two of the largest blocks, cut down to whole frames so that the cursor
        // wraps on a frame boundary.
        DWORD bytes = std::max<DWORD>(kMinPrimaryBytes, 2 * largestBlock);
        m_ring.assign(bytes - bytes % frame, SilenceByte(format.wBitsPerSample));
    }
    const AudioSinkFormat sinkFormat{format.nSamplesPerSec, format.wBitsPerSample, format.nChannels};
    if (!sink->Open(sinkFormat, kSinkPeriodFrames, this)) {
        m_ring.clear();
        return false;
    }
    // The sink may run at another rate than the one asked. m_format is corrected before Start,
    // since pulls read it, and is handed back through the format parameter so the caller produces
    // audio at the real rate.
    if (sink->GetOpenedRate() != format.nSamplesPerSec)
        m_format = MakePcmFormat(sink->GetOpenedRate(), format.wBitsPerSample, format.nChannels);
    if (!sink->Start()) {
        sink->Close();
        m_ring.clear();
        return false;
    }
    // Stored only after Start has succeeded, so a non-null m_pSink means a primary is set up.
    m_pSink = std::move(sink);
    format = m_format;
    return true;
}

bool CSoundDevice::LockPrimary(DWORD offset, DWORD bytes, BYTE** first, DWORD* firstBytes, BYTE** second,
                               DWORD* secondBytes) {
    const DWORD size = GetPrimaryBytes();
    // Unlike CSoundBuffer::Lock, this needs all four result pointers.
    if (!first || !firstBytes || !second || !secondBytes || offset >= size || bytes > size)
        return false;
    const DWORD head = std::min(bytes, size - offset);
    *first = m_ring.data() + offset;
    *firstBytes = head;
    *second = bytes > head ? m_ring.data() : nullptr;
    *secondBytes = bytes - head;
    return true;
}

bool CSoundDevice::ReleasePrimary() {
    if (!m_pSink)
        return true;
    // The sink goes first, because its thread reads the ring and the slots cleared below. If it
    // refuses, nothing is changed.
    if (!m_pSink->Close())
        return false;
    m_pSink.reset();
    WatchPlayCursor(0, 0, nullptr);
    m_ring.clear();
    m_cursor = 0;
    for (auto& slot : m_secondaries)
        slot.store(nullptr);
    return true;
}

bool CSoundDevice::PlaySecondary(CSoundBuffer* buffer) {
    // The mixer takes one frame from each buffer per output frame and does not resample, so the
    // rates must be equal.
    if (!m_pSink || m_bWritePrimary || !buffer ||
        buffer->GetFormat().nSamplesPerSec != m_format.nSamplesPerSec)
        return false;
    // A buffer in two slots would advance twice per output frame, so one that already plays is
    // left alone.
    for (auto& slot : m_secondaries) {
        if (slot.load() == buffer)
            return true;
    }
    for (auto& slot : m_secondaries) {
        CSoundBuffer* empty = nullptr;
        // The exchange claims the slot only while it is still empty, so two callers cannot take
        // the same one.
        if (slot.compare_exchange_strong(empty, buffer)) {
            buffer->SetPlaying(true);
            return true;
        }
    }
    return false;
}

void CSoundDevice::StopSecondary(CSoundBuffer* buffer) {
    if (!buffer)
        return;
    for (auto& slot : m_secondaries) {
        CSoundBuffer* expected = buffer;
        slot.compare_exchange_strong(expected, nullptr);
    }
    // The pull in progress may still hold the buffer; the next one cannot see it.
    while (m_bInPull.load())
        std::this_thread::yield();
    // The cursor is reset only after the wait, or a pull still running could store its own
    // position over the 0. For the same reason this must not be called from within a pull: the
    // wait would never end.
    buffer->SetPlaying(false);
    buffer->SetCursor(0);
}

void CSoundDevice::OnPull(BYTE* pcm, DWORD frames) {
    // Raised before the slots are read, while StopSecondary clears the slot before it reads this
    // flag. So either the pull finds the slot empty or StopSecondary sees the pull and waits.
    m_bInPull.store(true);
    if (m_bWritePrimary)
        PullPrimary(pcm, frames * m_format.nBlockAlign);
    else
        PullMix(pcm, frames);
    m_bInPull.store(false);
}

// Copies from the ring at the play cursor and moves the cursor on; what plays is whatever the writer
// left there, as with a looping hardware buffer.
void CSoundDevice::PullPrimary(BYTE* pcm, DWORD bytes) {
    (void)m_published.load(std::memory_order_acquire);
    const DWORD size = GetPrimaryBytes();
    DWORD cursor = m_cursor.load(std::memory_order_relaxed);
    while (bytes > 0) {
        // With a 4096-byte ring and the cursor at 3584, a pull of 2048 bytes copies 512 to the
        // end, then 1536 from the start, and leaves the cursor at 1536.
        const DWORD n = std::min(bytes, size - cursor);
        std::memcpy(pcm, m_ring.data() + cursor, n);
        pcm += n;
        bytes -= n;
        cursor += n;
        if (cursor == size)
            cursor = 0;
    }
    m_cursor.store(cursor, std::memory_order_seq_cst);
    SignalCursorWatch(cursor);
}

void CSoundDevice::WatchPlayCursor(DWORD begin, DWORD end, CEvent* event) {
    // The event is stored first, so a pull that sees the armed watch also finds its event. A null
    // event disarms the watch.
    m_pCursorEvent.store(event, std::memory_order_seq_cst);
    // Flag, begin and end share one word so that they change together: begin 0x1000 and end 0x2000
    // give 0x8000100000002000. The flag takes bit 63, which leaves begin 31 bits.
    const std::uint64_t watch = kWatchArmed | (std::uint64_t{begin} << 32) | end;
    m_cursorWatch.store(event ? watch : 0, std::memory_order_seq_cst);
}

// The cursor is stored before the watch is read and the watch before the writer reads the cursor, so
// either this pull sees the armed watch or the writer sees the moved cursor.
void CSoundDevice::SignalCursorWatch(DWORD cursor) {
    std::uint64_t watch = m_cursorWatch.load(std::memory_order_seq_cst);
    if ((watch & kWatchArmed) == 0)
        return;
    const auto begin = static_cast<DWORD>((watch & ~kWatchArmed) >> 32);
    const auto end = static_cast<DWORD>(watch);
    // The exchange makes the watch fire once. If another watch was set since the load, it fails
    // and the new one stays armed.
    if (!IsInRingWindow(cursor, begin, end) || !m_cursorWatch.compare_exchange_strong(watch, 0))
        return;
    if (CEvent* event = m_pCursorEvent.load(std::memory_order_seq_cst))
        event->Set();
}

void CSoundDevice::PullMix(BYTE* pcm, DWORD frames) {
    CSoundBuffer* playing[kMaxSecondaries];
    size_t count = 0;
    for (auto& slot : m_secondaries) {
        if (CSoundBuffer* buffer = slot.load()) {
            // Makes the samples published by the buffer's Unlock visible before this pull reads
            // them. The slots are read once per pull, so a buffer added later is heard from the
            // next one.
            buffer->Acquire();
            playing[count++] = buffer;
        }
    }
    const bool eight = m_format.wBitsPerSample == 8;
    for (DWORD i = 0; i < frames; ++i) {
        int left = 0;
        int right = 0;
        for (size_t b = 0; b < count; ++b) {
            int l = 0, r = 0;
            playing[b]->NextFrame(l, r);
            left += l;
            right += r;
        }
        // Sums are clamped only after all buffers are added: 30000 + 10000 gives 32767. A mono
        // device gets the average of both sides, and out[1] is then not used.
        const int out[2] = {Saturate16(m_format.nChannels == 2 ? left : (left + right) / 2),
                            Saturate16(right)};
        for (WORD c = 0; c < m_format.nChannels; ++c) {
            if (eight) {
                *pcm++ = static_cast<BYTE>((out[c] >> 8) + 0x80);
            } else {
                const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(out[c]));
                *pcm++ = static_cast<BYTE>(v & 0xFF);
                *pcm++ = static_cast<BYTE>(v >> 8);
            }
        }
    }
}
