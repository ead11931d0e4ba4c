// The audio streaming buffer size: what the streamer plays (rate and format), the latency the buffer
// gives, and the buffer in sample frames.
#include "resources/dialogs/main/buffer_size_dialog.h"

#include "platform/ui/edit.h"
#include "platform/ui/resources.h"
#include "resources/dialogs/main/main_layout.h"

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;

constexpr short kWidth = 200;
constexpr short kLabelWidth = 46;
constexpr short kValueX = kDlgMargin + kLabelWidth + 4;
constexpr short kValueWidth = kWidth - kDlgMargin - kValueX;
constexpr short kRateY = kDlgMargin;
constexpr short kFormatY = kRateY + kDlgLabelHeight + 5;
constexpr short kFrameBytesY = kFormatY + kDlgLabelHeight + 1;
constexpr short kLatencyY = kFrameBytesY + kDlgLabelHeight + 5;
constexpr short kFieldY = kLatencyY + kDlgLabelHeight + 6;
constexpr short kFieldWidth = 40;
constexpr short kButtonY = kFieldY + kDlgEditHeight + kDlgMargin + 2;
constexpr short kHeight = kButtonY + kDlgButtonHeight + kDlgMargin;

constexpr tagDialogItemTemplate kItems[] = {
    {"Static", "Sample Rate", IDC_STATIC, kLabel, 0, {kDlgMargin, kRateY, kLabelWidth, kDlgLabelHeight}},
    {"Static", "0 Hz", IDC_BUFFER_RATE, kLabel, 0, {kValueX, kRateY, kValueWidth, kDlgLabelHeight}},
    {"Static", "Format", IDC_STATIC, kLabel, 0, {kDlgMargin, kFormatY, kLabelWidth, kDlgLabelHeight}},
    {"Static",
     "Stereo, 16 Bits per Sample",
     IDC_BUFFER_FORMAT,
     kLabel,
     0,
     {kValueX, kFormatY, kValueWidth, kDlgLabelHeight}},
    {"Static",
     "(4 Bytes per Sample)",
     IDC_BUFFER_FRAME_BYTES,
     kLabel,
     0,
     {kValueX, kFrameBytesY, kValueWidth, kDlgLabelHeight}},
    {"Static", "Latency", IDC_STATIC, kLabel, 0, {kDlgMargin, kLatencyY, kLabelWidth, kDlgLabelHeight}},
    {"Static", "0 ms", IDC_BUFFER_LATENCY, kLabel, 0, {kValueX, kLatencyY, kValueWidth, kDlgLabelHeight}},
    {"Static",
     "&Buffersize",
     IDC_STATIC,
     kLabel,
     0,
     {kDlgMargin, kFieldY + kDlgLabelDrop, kLabelWidth, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_BUFFER_FRAMES,
     ES_CENTER | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     WS_EX_CLIENTEDGE,
     {kValueX, kFieldY, kFieldWidth, kDlgEditHeight}},
    {"Static",
     "Samples",
     IDC_STATIC,
     kLabel,
     0,
     {kValueX + kFieldWidth + 4, kFieldY + kDlgLabelDrop, 40, kDlgLabelHeight}},
    MakeOkButton(kWidth, kButtonY),
    MakeCancelButton(kWidth, kButtonY),
};
constexpr tagDialogTemplate kBufferSize = {
    kMainDialogStyle, 0,     {0, 0, kWidth, kHeight}, "Audio Streaming Buffersize", kDlgFontFace,
    kDlgFontPoints,   kItems};
const CDialogTemplateRegistration g_bufferSize(kDeliverableMain, IDD_BUFFER_SIZE, kBufferSize);

} // namespace
