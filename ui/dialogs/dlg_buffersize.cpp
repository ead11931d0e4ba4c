/*
 * Converts a buffer length between bytes and sample frames and shows the latency it gives. The
 * constructor fixes the bytes per frame, OnInitDialog divides the configured byte size by them to
 * fill the frame field, and OnOK multiplies back. A change in the field arrives in WindowProc,
 * which has the latency text made again. With a sample rate of 0 the field and the OK button are
 * disabled.
 */
#include "ui/dialogs/dlg_buffersize.h"

#include "framework/app/framework_messages.h"
#include "framework/graphics/font_ex.h"
#include "platform/ui/data_exchange.h"
#include "resources/dialogs/main/buffer_size_dialog.h"
#include "ui/settings/audio_config_setting.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDlgBuffersize, CCoolDialog)

namespace {

const char* const kNoRate = "---";

// Zero bits or channels are replaced by the same defaults as in FrameBytesOf, so the text and the
// byte count describe one format.
CString FormatOfConfig(const tagAudioStreamerConfig& config) {
    const DWORD dwBits = config.dwBitsPerSample != 0 ? config.dwBitsPerSample : kDefaultStreamerBits;
    const DWORD dwChannels = config.dwChannels != 0 ? config.dwChannels : kDefaultStreamerChannels;
    CString channels;
    if (dwChannels == 1)
        channels = "Mono";
    else if (dwChannels == 2)
        channels = "Stereo";
    else
        channels.Format("%u Channels", dwChannels);
    CString text;
    text.Format("%s, %u Bits per Sample", channels.GetString(), dwBits);
    return text;
}

} // namespace

// For 24 bits and 2 channels the result is 24 / 8 * 2 = 6. The lower limit of 1 matters for fewer
// than 8 bits, where the division gives 0 and OnInitDialog would then divide by zero.
DWORD CDlgBuffersize::FrameBytesOf(const tagAudioStreamerConfig& config) {
    const DWORD dwBits = config.dwBitsPerSample != 0 ? config.dwBitsPerSample : kDefaultStreamerBits;
    const DWORD dwChannels = config.dwChannels != 0 ? config.dwChannels : kDefaultStreamerChannels;
    return std::max<DWORD>(dwBits / 8 * dwChannels, 1);
}

// The division is done in double to keep the fraction: 512 frames at 48000 Hz give "10.667 ms".
CString CDlgBuffersize::FormatLatency(DWORD dwFrames, DWORD dwSampleRate) {
    if (dwSampleRate == 0)
        return kNoRate;
    CString text;
    text.Format("%.3lf ms", static_cast<double>(dwFrames) / static_cast<double>(dwSampleRate) * 1000.0);
    return text;
}

CDlgBuffersize::CDlgBuffersize(const tagAudioStreamerConfig& config, CWnd* pParentWnd)
    : CCoolDialog(IDD_BUFFER_SIZE, pParentWnd), m_config(config), m_dwFrameBytes(FrameBytesOf(config)),
      m_editFrames(kEditDecimal, 1, 1, static_cast<int>(kMaxAudioBufferFrames)) {}

// The window is destroyed while m_editFrames still exists; by the time the base destructor runs,
// the members of this class are already gone.
CDlgBuffersize::~CDlgBuffersize() {
    if (m_hWnd != kNoWindow && CWnd::FromHandle(m_hWnd) == this)
        DestroyWindow();
}

void CDlgBuffersize::DoDataExchange(CDataExchange* pDX) {
    CCoolDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BUFFER_FRAMES, m_editFrames);
}

BOOL CDlgBuffersize::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    for (int nID : {IDC_BUFFER_RATE, IDC_BUFFER_FORMAT, IDC_BUFFER_LATENCY, IDC_BUFFER_FRAMES})
        GetDlgItem(nID)->SetFont(&GetBoldDialogFont());
    CString text;
    if (m_config.dwSampleRate == 0)
        text = kNoRate;
    else
        text.Format("%u Hz", m_config.dwSampleRate);
    SetDlgItemText(IDC_BUFFER_RATE, text);
    SetDlgItemText(IDC_BUFFER_FORMAT, FormatOfConfig(m_config));
    text.Format("(%u %s per Sample)", m_dwFrameBytes, m_dwFrameBytes == 1 ? "Byte" : "Bytes");
    SetDlgItemText(IDC_BUFFER_FRAME_BYTES, text);
    // The division drops an incomplete frame: 8822 bytes at 4 bytes per frame show as 2205. The
    // limit is applied before the cast, so a very large size cannot turn into a negative number.
    m_editFrames.SetValue(
        static_cast<int>(std::min<DWORD>(m_config.dwBufferSize / m_dwFrameBytes, kMaxAudioBufferFrames)));
    if (m_config.dwSampleRate == 0) {
        GetHelper().EnableItem(IDC_BUFFER_FRAMES, false);
        GetHelper().EnableItem(IDOK, false);
    }
    ShowLatency();
    return TRUE;
}

void CDlgBuffersize::ShowLatency() {
    SetDlgItemText(IDC_BUFFER_LATENCY,
                   FormatLatency(static_cast<DWORD>(m_editFrames.GetValue()), m_config.dwSampleRate));
    // The label stands on the picture: the picture comes back behind the new text.
    CRect rect;
    if (GetHelper().GetItemRect(IDC_BUFFER_LATENCY, rect))
        InvalidateRect(&rect, TRUE);
}

void CDlgBuffersize::OnOK() {
    // Returning without the base call keeps the dialog open and both results at 0.
    if (m_config.dwSampleRate == 0)
        return;
    m_dwBufferFrames = static_cast<DWORD>(m_editFrames.GetValue());
    // Both results are set before the base class ends the dialog: 1024 frames of 4 bytes give 4096
    // bytes.
    m_dwBufferSize = m_dwBufferFrames * m_dwFrameBytes;
    CCoolDialog::OnOK();
}

LRESULT CDlgBuffersize::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The message carries the id of the changed control in wParam; those of other controls go on
    // to the base class.
    if (message == UWM_VALUE_CHANGED && static_cast<int>(wParam) == IDC_BUFFER_FRAMES) {
        ShowLatency();
        return 0;
    }
    return CCoolDialog::WindowProc(message, wParam, lParam);
}
