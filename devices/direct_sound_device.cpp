#include "devices/direct_sound_device.h"

#include <algorithm>
#include <cstdint>

#include "devices/pcm_convert.h"
#include "devices/secondary_buffer.h"
#include "platform/base/thread.h"

namespace {
// The tick polls the play cursor. The next block is due once the cursor enters the block written
// last, so a whole block lies ahead of the cursor then: a poll every quarter block (1 to 10 ms) is as
// safe as one every millisecond, and an idle program no longer wakes a thousand times a second.
constexpr UINT kMinTickMs = 1;
constexpr UINT kMaxTickMs = 10;
} // namespace

UINT PrimaryTickPeriodMs(DWORD blockFrames, DWORD rate) {
    if (rate == 0)
        return kMinTickMs;
    const std::uint64_t quarterBlockMs = std::uint64_t{blockFrames} * 1000 / rate / 4;
    return static_cast<UINT>(std::clamp<std::uint64_t>(quarterBlockMs, kMinTickMs, kMaxTickMs));
}

CDirectSoundDevice& CDirectSoundDevice::Get() {
    static CDirectSoundDevice device;
    return device;
}

CDirectSoundDevice::~CDirectSoundDevice() {
    Close();
}

bool CDirectSoundDevice::Open(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
                              AUDIOSTREAMER_FLOAT_CALLBACK callback) {
    if (IsOpen() || !callback)
        return false;
    m_pFloatCallback = callback;
    return OpenDevice(entry, rate, bits, channels, buffer, Tick::Float);
}

bool CDirectSoundDevice::Open(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
                              AUDIOSTREAMER_RAW_CALLBACK callback) {
    if (IsOpen() || !callback)
        return false;
    m_pRawCallback = callback;
    return OpenDevice(entry, rate, bits, channels, buffer, Tick::Raw);
}

bool CDirectSoundDevice::Open(size_t entry, DWORD rate, WORD bits, WORD channels) {
    if (IsOpen())
        return false;
    return OpenDevice(entry, rate, bits, channels, 0, Tick::None);
}

bool CDirectSoundDevice::OpenDevice(size_t entry, DWORD rate, WORD bits, WORD channels, DWORD buffer,
                                    Tick tick) {
    const std::vector<SoundDeviceEntry>& devices = GetSoundDevices();
    if (entry >= devices.size() || !m_device.Open(devices[entry].guid)) {
        Close();
        return false;
    }
    tWAVEFORMATEX format = MakePcmFormat(rate, bits, channels);
    const bool writePrimary = tick != Tick::None;
    if (!m_device.CreatePrimary(format, writePrimary, buffer)) {
        Close();
        return false;
    }
    m_tick = tick;
    if (!writePrimary)
        return true;
    m_dwBufferBytes = m_device.GetPrimaryBytes();
    // The block is whole frames between one frame and half the ring, and the callback is asked for
    // exactly the frames of that block, so nothing it renders is thrown away.
    m_dwBlock = std::clamp<DWORD>(buffer, format.nBlockAlign, m_dwBufferBytes / 2);
    m_dwBlock -= m_dwBlock % format.nBlockAlign;
    m_dwFrames = m_dwBlock / format.nBlockAlign;
    if (tick == Tick::Float) {
        m_left.assign(m_dwFrames, 0.0f);
        if (channels == 2)
            m_right.assign(m_dwFrames, 0.0f);
    }
    m_dwPrevious = 0;
    m_dwNext = m_dwBlock;
    m_tickMs = PrimaryTickPeriodMs(m_dwFrames, rate);
    m_bPeriodBegun = timeBeginPeriod(m_tickMs) == TIMERR_NOERROR;
    m_timerId = timeSetEvent(m_tickMs, 0, &CDirectSoundDevice::OnTimer, reinterpret_cast<DWORD_PTR>(this),
                             TIME_PERIODIC);
    if (m_timerId == 0) {
        Close();
        return false;
    }
    return true;
}

void CDirectSoundDevice::StopPrimary() {
    if (m_timerId) {
        timeKillEvent(m_timerId); // waits for a tick in progress
        m_timerId = 0;
    }
    if (m_bPeriodBegun) {
        timeEndPeriod(m_tickMs);
        m_bPeriodBegun = false;
    }
    m_tick = Tick::None;
    m_dwBufferBytes = m_dwBlock = m_dwPrevious = m_dwNext = m_dwFrames = 0;
    m_left.clear();
    m_right.clear();
    m_pFloatCallback = nullptr;
    m_pRawCallback = nullptr;
}

bool CDirectSoundDevice::Close() {
    StopPrimary();
    // Each buffer's close removes it from the list.
    while (!m_liveBuffers.empty()) {
        if (!m_liveBuffers.back()->Close())
            return false;
    }
    return m_device.Close();
}

void CDirectSoundDevice::AddLiveBuffer(CSecondaryBuffer* buffer) {
    if (std::find(m_liveBuffers.begin(), m_liveBuffers.end(), buffer) == m_liveBuffers.end())
        m_liveBuffers.push_back(buffer);
}

void CDirectSoundDevice::RemoveLiveBuffer(CSecondaryBuffer* buffer) {
    m_liveBuffers.erase(std::remove(m_liveBuffers.begin(), m_liveBuffers.end(), buffer), m_liveBuffers.end());
}

void CDirectSoundDevice::OnTimer(UINT, DWORD_PTR user) {
    reinterpret_cast<CDirectSoundDevice*>(user)->OnTick();
}

// Renders the block at next once the play cursor has entered the block written last.
void CDirectSoundDevice::OnTick() {
    EnableFlushToZero();
    const DWORD cursor = m_device.GetPlayCursor();
    const bool inWindow = m_dwPrevious < m_dwNext ? (cursor >= m_dwPrevious && cursor < m_dwNext)
                                                  : (cursor >= m_dwPrevious || cursor < m_dwNext);
    if (!inWindow)
        return;
    BYTE* first = nullptr;
    BYTE* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    if (m_device.LockPrimary(m_dwNext, m_dwBlock, &first, &firstBytes, &second, &secondBytes)) {
        const tWAVEFORMATEX& format = m_device.GetFormat();
        if (m_tick == Tick::Float) {
            float* channels[2] = {m_left.data(), m_right.empty() ? nullptr : m_right.data()};
            m_pFloatCallback(channels, m_dwFrames);
            const DWORD firstFrames = firstBytes / format.nBlockAlign;
            ConvertFloatFrames(channels, firstFrames, format.wBitsPerSample, format.nChannels, first);
            if (secondBytes) {
                const float* rest[2] = {channels[0] + firstFrames,
                                        channels[1] ? channels[1] + firstFrames : nullptr};
                ConvertFloatFrames(rest, m_dwFrames - firstFrames, format.wBitsPerSample, format.nChannels,
                                   second);
            }
        } else if (m_tick == Tick::Raw) {
            m_pRawCallback(first, firstBytes);
            if (secondBytes)
                m_pRawCallback(second, secondBytes);
        }
        m_device.UnlockPrimary();
    }
    m_dwPrevious = m_dwNext;
    m_dwNext += m_dwBlock;
    if (m_dwNext >= m_dwBufferBytes)
        m_dwNext -= m_dwBufferBytes;
}
