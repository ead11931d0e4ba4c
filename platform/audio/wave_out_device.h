#pragma once
// The wave-output-like device: the caller queues headers of PCM; the sink plays them in order, marks
// each one done (an atomic flag) and signals the caller's event per finished header. When the queue
// runs dry the device plays silence and goes on with the next header queued.

#include <array>
#include <atomic>
#include <memory>

#include "platform/audio/audio_sink.h"
#include "platform/base/cstring.h"
#include "platform/base/event.h"
#include "platform/base/mm_timer.h"
#include "platform/base/wave_format.h"

constexpr UINT WAVE_MAPPER = 0xFFFFFFFFu;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;

enum : DWORD {
    WHDR_DONE = 0x01,
    WHDR_PREPARED = 0x02,
    WHDR_INQUEUE = 0x10,
};

struct WAVEHDR {
    BYTE* lpData = nullptr;
    DWORD dwBufferLength = 0;
    DWORD dwBytesRecorded = 0;
    DWORD_PTR dwUser = 0;
    // Written by the device's thread when it finishes the header; read by the caller's.
    std::atomic<DWORD> dwFlags{0};
    DWORD dwLoops = 0;
};

class CWaveOutDevice final : private AudioSinkCallback {
public:
    // Output devices of the backend (the mapper is not counted).
    static UINT GetDeviceCount();
    // The name of device id, or of the default output for WAVE_MAPPER; false for an unknown id.
    static bool GetDeviceName(UINT deviceId, CString& name);

    CWaveOutDevice() = default;
    ~CWaveOutDevice() override;
    CWaveOutDevice(const CWaveOutDevice&) = delete;
    CWaveOutDevice& operator=(const CWaveOutDevice&) = delete;

    // Opens device id (or the mapper) and starts it; signals notify once opened and after every
    // finished header. The format's rate may come back changed to the one the device opened with.
    MMRESULT Open(UINT deviceId, const tWAVEFORMATEX& format, CEvent* notify);
    MMRESULT Prepare(WAVEHDR* header);
    // WAVERR_STILLPLAYING while the header is queued.
    MMRESULT Unprepare(WAVEHDR* header);
    // MMSYSERR_NODRIVER once the device is lost.
    MMRESULT Write(WAVEHDR* header);
    // Marks every queued header done and empties the queue. Not while another thread writes. A lost
    // device is not started again, so that closing it works.
    MMRESULT Reset();
    // WAVERR_STILLPLAYING while headers are queued; MMSYSERR_ERROR (still open) when the device refuses.
    MMRESULT Close();

    bool IsOpen() const { return m_pSink != nullptr; }
    // The sink went away while open (its sound server ended): headers no longer finish.
    bool IsLost() const { return m_pSink && m_pSink->IsLost(); }
    const tWAVEFORMATEX& GetFormat() const { return m_format; }
    UINT GetDeviceId() const { return m_deviceId; }
    DWORD GetQueuedCount() const;
    // Times the queue ran dry while playing, and what the sink itself reported.
    DWORD GetStarvationCount() const { return m_starvations.load(std::memory_order_relaxed); }
    const AudioSink* GetSink() const { return m_pSink.get(); }

private:
    static constexpr size_t kQueueCapacity = 64;

    void OnPull(BYTE* pcm, DWORD frames) override;

    std::unique_ptr<AudioSink> m_pSink;
    tWAVEFORMATEX m_format;
    UINT m_deviceId = WAVE_MAPPER;
    CEvent* m_pNotify = nullptr;
    // Single producer (Write) and single consumer (the sink's pull): head is the consumer's, tail the
    // producer's.
    std::array<WAVEHDR*, kQueueCapacity> m_queue{};
    std::atomic<size_t> m_head{0};
    std::atomic<size_t> m_tail{0};
    DWORD m_dwPlayOffset = 0; // consumer only: bytes of the head header already played
    std::atomic<DWORD> m_starvations{0};
    bool m_bStarving = false; // consumer only
};
