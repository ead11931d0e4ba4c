#include "devices/wave_out.h"

#include "devices/pcm_convert.h"

CWaveOut::~CWaveOut() {
    Close();
}

bool CWaveOut::Open(UINT deviceId, DWORD block, DWORD rate, WORD bits, WORD channels) {
    if (m_device.IsOpen() || m_pQuit)
        return false;
    if (deviceId != WAVE_MAPPER && deviceId >= CWaveOutDevice::GetDeviceCount())
        return false;
    m_pQuit = std::make_unique<CEvent>();
    m_pDeviceEvent = std::make_unique<CEvent>();
    m_format = MakePcmFormat(rate, bits, channels);
    if (m_device.Open(deviceId, m_format, m_pDeviceEvent.get()) != MMSYSERR_NOERROR) {
        Close();
        return false;
    }
    m_format = m_device.GetFormat(); // the rate the device opened with
    m_dwBlock = block;
    for (int i = 0; i < 2; ++i) {
        m_blocks[i].assign(block, SilenceByte(bits));
        m_headers[i].lpData = m_blocks[i].data();
        m_headers[i].dwBufferLength = block;
        m_headers[i].dwFlags = 0;
        if (m_device.Prepare(&m_headers[i]) != MMSYSERR_NOERROR ||
            m_device.Write(&m_headers[i]) != MMSYSERR_NOERROR) {
            Close();
            return false;
        }
    }
    // The worker starts only now: the device may finish the first header before the second is queued,
    // and the device's queue takes headers from one thread at a time. The event it set meanwhile stays
    // set, so the worker refills whatever is done already.
    if (!m_thread.Create(&CWaveOut::WorkerEntry, this, false, CThread::Priority::TimeCritical)) {
        Close();
        return false;
    }
    return true;
}

bool CWaveOut::Close() {
    if (m_pQuit) {
        m_pQuit->Set();
        if (m_thread.IsCreated())
            m_thread.Join();
    }
    bool ok = true;
    if (m_device.IsOpen()) {
        ok = m_device.Reset() == MMSYSERR_NOERROR;
        for (int i = 0; i < 2; ++i) {
            if (!m_headers[i].lpData)
                continue;
            if (m_device.Unprepare(&m_headers[i]) == MMSYSERR_NOERROR) {
                m_headers[i].lpData = nullptr;
                m_blocks[i] = std::vector<BYTE>();
            } else {
                ok = false;
            }
        }
        // The device signals its event until it is closed, so the events outlive it.
        if (m_device.Close() != MMSYSERR_NOERROR)
            return false;
    }
    m_pQuit.reset();
    m_pDeviceEvent.reset();
    m_dwBlock = 0;
    m_format = tWAVEFORMATEX();
    return ok;
}

void CWaveOut::Fill(BYTE* data, DWORD bytes) {
    FillPcmSilence(data, bytes, m_format.wBitsPerSample);
}

DWORD CWaveOut::WorkerEntry(void* param) {
    EnableFlushToZero();
    static_cast<CWaveOut*>(param)->Worker();
    return 0;
}

// Refills and requeues each header the device has finished, oldest first.
void CWaveOut::Worker() {
    CEvent* events[2] = {m_pQuit.get(), m_pDeviceEvent.get()};
    for (;;) {
        if (WaitForMultipleEvents(events, 2, INFINITE) != WAIT_OBJECT_0 + 1)
            return;
        for (WAVEHDR& header : m_headers) {
            if (!(header.dwFlags.load(std::memory_order_acquire) & WHDR_DONE))
                continue;
            Fill(header.lpData, header.dwBufferLength);
            m_device.Write(&header);
        }
    }
}

CFloatWaveOut::~CFloatWaveOut() {
    Close();
}

bool CFloatWaveOut::OpenFloat(UINT deviceId, DWORD block, DWORD rate, WORD bits, WORD channels) {
    if (IsOpen())
        return false;
    m_dwFrames = block / (bits == 16 ? 2 : 1) / (channels == 2 ? 2 : 1);
    m_left.assign(m_dwFrames, 0.0f);
    if (channels == 2)
        m_right.assign(m_dwFrames, 0.0f);
    if (Open(deviceId, block, rate, bits, channels))
        return true;
    m_left.clear();
    m_right.clear();
    return false;
}

void CFloatWaveOut::Fill(BYTE* data, DWORD) {
    float* channels[2] = {m_left.data(), m_right.empty() ? nullptr : m_right.data()};
    m_pCallback(channels, m_dwFrames);
    ConvertFloatFrames(channels, m_dwFrames, m_format.wBitsPerSample, m_format.nChannels, data);
}

CRawWaveOut::~CRawWaveOut() {
    Close();
}

void CRawWaveOut::Fill(BYTE* data, DWORD bytes) {
    m_pCallback(data, bytes);
}
