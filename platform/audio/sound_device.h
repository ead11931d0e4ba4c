#pragma once
// The sound-buffer-like device: a primary ring that the sink plays from a play cursor, or, when the
// caller does not write the primary ring itself, the mix of the secondary buffers that play. The device
// table lists the default output first (zero GUID), then every output of the backend.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_sink.h"
#include "platform/audio/sound_buffer.h"
#include "platform/base/cstring.h"
#include "platform/base/guid.h"
#include "platform/base/wave_format.h"

struct SoundDeviceEntry {
    GUID guid;
    CString description;
    int output = -1; // index in the backend's list; -1 for the default
};

// Built once per backend, on first use.
const std::vector<SoundDeviceEntry>& GetSoundDevices();

// Whether offset lies in the ring window [begin, end), which wraps round the ring's end when end <= begin.
inline bool IsInRingWindow(DWORD offset, DWORD begin, DWORD end) {
    return begin < end ? (offset >= begin && offset < end) : (offset >= begin || offset < end);
}

class CEvent;

class CSoundDevice final : private AudioSinkCallback {
public:
    static constexpr size_t kMaxSecondaries = 16;
    // A primary ring smaller than this is not worth the timer that writes it.
    static constexpr DWORD kMinPrimaryBytes = 65536;

    CSoundDevice() = default;
    ~CSoundDevice() override;
    CSoundDevice(const CSoundDevice&) = delete;
    CSoundDevice& operator=(const CSoundDevice&) = delete;

    // Selects the table entry with this GUID (zero: the default output); nothing plays yet.
    bool Open(const GUID& guid);
    // Releases the primary ring and the sink; false (still open) when the sink refuses to close.
    bool Close();
    bool IsOpen() const { return m_bOpen; }

    // Opens the sink with the format and starts it. writePrimary: the caller writes a ring of at least
    // twice largestBlock bytes (and kMinPrimaryBytes), whole frames, played from the play cursor.
    // Otherwise the device plays the mix of its secondary buffers. The format's rate may come back as
    // the one the device opened with.
    bool CreatePrimary(tWAVEFORMATEX& format, bool writePrimary, DWORD largestBlock);
    bool HasPrimary() const { return m_pSink != nullptr; }
    // The sink went away while playing (its sound server ended): the play cursor stands still.
    bool IsLost() const { return m_pSink && m_pSink->IsLost(); }
    bool IsWritePrimary() const { return m_bWritePrimary; }
    const tWAVEFORMATEX& GetFormat() const { return m_format; }
    DWORD GetPrimaryBytes() const { return static_cast<DWORD>(m_ring.size()); }
    DWORD GetPlayCursor() const { return m_cursor.load(std::memory_order_seq_cst); }
    // Regions of the primary ring at offset, wrapping round its end.
    bool LockPrimary(DWORD offset, DWORD bytes, BYTE** first, DWORD* firstBytes, BYTE** second,
                     DWORD* secondBytes);
    void UnlockPrimary() { m_published.fetch_add(1, std::memory_order_release); }
    // Arms a one-time watch: the pull that moves the play cursor into the window [begin, end) sets
    // event. The writer of the primary ring waits on it instead of polling the cursor, so it wakes only
    // when a block is due. Arm first, then read the cursor: a pull in between is never missed. A null
    // event disarms; the event must outlive the sink's pulls.
    void WatchPlayCursor(DWORD begin, DWORD end, CEvent* event);
    // Stops the sink and frees the ring; the device stays open.
    bool ReleasePrimary();

    // Mixed from the next pull on; the buffer's rate must be the device's.
    bool PlaySecondary(CSoundBuffer* buffer);
    // Returns once the device's thread no longer reads the buffer; its cursor goes back to 0.
    void StopSecondary(CSoundBuffer* buffer);

    const AudioSink* GetSink() const { return m_pSink.get(); }

private:
    void OnPull(BYTE* pcm, DWORD frames) override;
    void PullPrimary(BYTE* pcm, DWORD bytes);
    void PullMix(BYTE* pcm, DWORD frames);
    void SignalCursorWatch(DWORD cursor);

    bool m_bOpen = false;
    int m_output = -1;
    std::unique_ptr<AudioSink> m_pSink;
    tWAVEFORMATEX m_format;
    bool m_bWritePrimary = false;
    std::vector<BYTE> m_ring;
    std::atomic<DWORD> m_cursor{0};
    std::atomic<unsigned> m_published{0};
    // The watched window, begin in the high half, end in the low; zero when disarmed.
    std::atomic<std::uint64_t> m_cursorWatch{0};
    std::atomic<CEvent*> m_pCursorEvent{nullptr};
    std::array<std::atomic<CSoundBuffer*>, kMaxSecondaries> m_secondaries{};
    std::atomic<bool> m_bInPull{false};
};
