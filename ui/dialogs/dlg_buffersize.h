#pragma once
// CDlgBuffersize: "Audio Streaming Buffersize", the length of the audio streamer's buffer in sample
// frames with the latency it gives, for the streamer configuration it is given (the engine's). A frame
// is as many bytes as the configuration's format takes (4 for 16-bit stereo). Without a sample rate
// (no audio configuration) nothing can be changed. After IDOK the caller reads the new buffer.

#include "devices/audio_streamer.h"
#include "framework/controls/edit_value.h"
#include "ui/dialogs/cool_dialog.h"

class CDlgBuffersize : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgBuffersize)
public:
    explicit CDlgBuffersize(const tagAudioStreamerConfig& config, CWnd* pParentWnd = nullptr);
    ~CDlgBuffersize() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The buffer chosen with OK: in bytes of the configuration's format, and in frames; 0 before.
    DWORD GetBufferSize() const { return m_dwBufferSize; }
    DWORD GetBufferFrames() const { return m_dwBufferFrames; }

    // The bytes of one frame of the configuration (bits and channels that are 0 count as the defaults).
    static DWORD FrameBytesOf(const tagAudioStreamerConfig& config);
    // "50.000 ms" for 2205 frames at 44100 Hz; "---" without a rate.
    static CString FormatLatency(DWORD dwFrames, DWORD dwSampleRate);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowLatency();

    tagAudioStreamerConfig m_config;
    DWORD m_dwFrameBytes = 4;
    CEditValue m_editFrames;
    DWORD m_dwBufferSize = 0;
    DWORD m_dwBufferFrames = 0;
};
