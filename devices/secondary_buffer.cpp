/*
 * Keeps a looping buffer of two halves filled from a worker thread. Create brings up the buffer,
 * the events, the worker and then the playback, whose two notification positions set the events
 * that Worker waits on. Worker locks the half the cursor has just left and passes it to the
 * virtual Fill, which the derived classes route to their callback. Close works backwards:
 * playback, worker, events.
 */
#include "devices/secondary_buffer.h"

#include "devices/direct_sound_device.h"
#include "devices/pcm_convert.h"

CSecondaryBuffer::~CSecondaryBuffer() {
    Close();
}

bool CSecondaryBuffer::Create(DWORD block, WORD bits, WORD channels) {
    CDirectSoundDevice& device = CDirectSoundDevice::Get();
    if (IsCreated() || !device.IsOpen())
        return false;
    m_format = MakePcmFormat(device.GetFormat().nSamplesPerSec, bits, channels);
    if (!m_buffer.Create(m_format, 2 * block)) {
        Close();
        return false;
    }
    m_dwHalf = block;
    device.AddLiveBuffer(this);
    m_bLive = true;
    // With 16-bit stereo a frame takes 4 bytes, so a half of 4096 bytes gives 1024 frames.
    PrepareFrames(block / m_format.nBlockAlign);
    m_pQuit = std::make_unique<CEvent>();
    m_pFirst = std::make_unique<CEvent>();
    m_pSecond = std::make_unique<CEvent>();
    // Events and frame buffers must exist by now: the worker copies the event pointers as it
    // starts, and Fill writes into the buffers.
    if (!m_thread.Create(&CSecondaryBuffer::WorkerEntry, this, false, CThread::Priority::TimeCritical)) {
        Close();
        return false;
    }
    const SoundBufferNotify positions[2] = {{0, m_pFirst.get()}, {m_dwHalf, m_pSecond.get()}};
    if (!m_buffer.SetNotificationPositions(positions, 2) ||
        !device.GetSoundDevice().PlaySecondary(&m_buffer)) {
        Close();
        return false;
    }
    return true;
}

bool CSecondaryBuffer::Close() {
    CDirectSoundDevice& device = CDirectSoundDevice::Get();
    if (m_bLive) {
        device.GetSoundDevice().StopSecondary(&m_buffer);
        device.RemoveLiveBuffer(this);
        m_bLive = false;
    }
    if (m_pQuit) {
        m_pQuit->Set();
        // No thread exists when Create failed to start it. Otherwise the join must precede the
        // resets below, since the worker waits on these events.
        if (m_thread.IsCreated())
            m_thread.Join();
    }
    m_pQuit.reset();
    m_pFirst.reset();
    m_pSecond.reset();
    m_dwHalf = 0;
    return true;
}

void CSecondaryBuffer::Fill(BYTE* data, DWORD bytes) {
    FillPcmSilence(data, bytes, m_format.wBitsPerSample);
}

DWORD CSecondaryBuffer::WorkerEntry(void* param) {
    EnableFlushToZero();
    static_cast<CSecondaryBuffer*>(param)->Worker();
    return 0;
}

// The cursor reaching offset 0 frees the second half, reaching the middle frees the first.
void CSecondaryBuffer::Worker() {
    CEvent* events[3] = {m_pQuit.get(), m_pFirst.get(), m_pSecond.get()};
    for (;;) {
        const DWORD signalled = WaitForMultipleEvents(events, 3, INFINITE);
        if (signalled != WAIT_OBJECT_0 + 1 && signalled != WAIT_OBJECT_0 + 2)
            return;
        const DWORD offset = signalled == WAIT_OBJECT_0 + 1 ? m_dwHalf : 0;
        BYTE* region = nullptr;
        DWORD bytes = 0;
        // A half that cannot be locked is skipped and the worker waits for the next event.
        if (!m_buffer.Lock(offset, m_dwHalf, &region, &bytes, nullptr, nullptr))
            continue;
        Fill(region, bytes);
        m_buffer.Unlock();
    }
}

// Joins the worker while this class's Fill and its vectors still exist; the base destructor would
// run too late for that.
CFloatSecondaryBuffer::~CFloatSecondaryBuffer() {
    Close();
}

void CFloatSecondaryBuffer::PrepareFrames(DWORD frames) {
    m_dwFrames = frames;
    m_left.assign(frames, 0.0f);
    if (m_format.nChannels == 2)
        m_right.assign(frames, 0.0f);
}

void CFloatSecondaryBuffer::Fill(BYTE* data, DWORD) {
    float* channels[2] = {m_left.data(), m_right.empty() ? nullptr : m_right.data()};
    m_pCallback(channels, m_dwFrames);
    ConvertFloatFrames(channels, m_dwFrames, m_format.wBitsPerSample, m_format.nChannels, data);
}

CRawSecondaryBuffer::~CRawSecondaryBuffer() {
    Close();
}

void CRawSecondaryBuffer::Fill(BYTE* data, DWORD bytes) {
    m_pCallback(data, bytes);
}
