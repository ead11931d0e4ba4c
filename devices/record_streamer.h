#pragma once
// The record streamer renders faster than real time into a RIFF/WAVE file: the caller asks for frames,
// and the streamer pulls them from the float callback in chunks, converts them to the file's PCM and
// appends them, all on the caller's thread. It stops at the size a WAV file can describe and says so.

#include <atomic>
#include <vector>

#include "devices/audio_streamer.h"
#include "devices/wave_file.h"

class ORVELKIT_API CRecordStreamer final : public CAudioStreamer {
public:
    static CRecordStreamer* New();
    ~CRecordStreamer() override;

    // The window is not used by this kind; the factory checks it.
    bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_RAW_CALLBACK callback) override;
    bool Create(HWND hWnd, tagAudioStreamerConfig* config, AUDIOSTREAMER_FLOAT_CALLBACK callback) override;
    bool Destroy() override;
    const char* GetName() const override;
    const CWaveObject* GetWaveObject() const override { return &m_file; }

    // Counted (live) record streamers and the name of slot n, "Veltrani Record Streamer #n". Names are
    // returned in a buffer of the calling thread that the next name call overwrites.
    static DWORD GetStreamerCount() { return m_dwCount.load(); }
    static const char* GetName(DWORD n);

    bool BeginRecord(const char* path);
    // Renders frames frames into the file. False before BeginRecord, on a failed write, and when the
    // file reached the size limit (it then holds every whole frame that fitted).
    bool Record(LONG frames);
    bool EndRecord();
    bool IsRecording() const { return m_file.IsFileWrite(); }
    bool IsSizeLimitReached() const { return m_bSizeLimitReached; }
    // Lowers the file's size limit for the next recordings (tests).
    void SetMaxDataSize(DWORD bytes) { m_dwMaxDataSize = bytes; }

    static std::atomic<DWORD> m_dwCount;

private:
    CRecordStreamer() : CAudioStreamer(AUDIO_STREAMER_RECORD) {}
    bool CreateBuffers(bool withFloat);
    bool WritePcm(DWORD bytes);

    LONG m_nSlot = -1;
    AUDIOSTREAMER_FLOAT_CALLBACK m_pFloatCallback = nullptr;
    AUDIOSTREAMER_RAW_CALLBACK m_pRawCallback = nullptr;
    std::vector<float> m_left;
    std::vector<float> m_right;
    std::vector<BYTE> m_pcm;
    CWaveFile m_file;
    bool m_bSizeLimitReached = false;
    DWORD m_dwMaxDataSize = CWaveFile::kMaxDataSize;
};
