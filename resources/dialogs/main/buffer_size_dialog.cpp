// The audio streaming buffer size: what the streamer plays (rate and format), the latency the buffer
// gives, and the buffer in sample frames.
#include "resources/dialogs/main/buffer_size_dialog.h"

#include "platform/ui/resources.h"
#include "resources/dialogs/main/template_controls.h"

namespace {

using namespace template_controls;

// The layout is a chain of constants: a row's Y is the row above plus that row's height and a gap,
// and the dialog height falls out at the end. Changing one gap therefore moves everything below
// it, buttons included.
constexpr short kWidth = 200;
constexpr short kLabelWidth = 46;
constexpr short kValueX = kDlgMargin + kLabelWidth + 4;
// What remains between the value column and the right margin: 200 - kDlgMargin - (kDlgMargin +
// 50), which is 150 less two margins.
constexpr short kValueWidth = kWidth - kDlgMargin - kValueX;
constexpr short kRateY = kDlgMargin;
constexpr short kFormatY = kRateY + kDlgLabelHeight + 5;
// A gap of 1 instead of 5 keeps the bytes line visually attached to the format line it qualifies.
constexpr short kFrameBytesY = kFormatY + kDlgLabelHeight + 1;
constexpr short kLatencyY = kFrameBytesY + kDlgLabelHeight + 5;
constexpr short kFieldY = kLatencyY + kDlgLabelHeight + 6;
constexpr short kFieldWidth = 40;
constexpr short kButtonY = kFieldY + kDlgEditHeight + kDlgMargin + 2;
constexpr short kHeight = kButtonY + kDlgButtonHeight + kDlgMargin;

// Item order is also the tab order, and the mnemonic of a static label goes to the next control
// that can take the focus, so "&Buffersize" has to stay directly before the number field.
constexpr tagDialogItemTemplate kItems[] = {
    Text("Sample Rate", kDlgMargin, kRateY, kLabelWidth),
    Text("0 Hz", kValueX, kRateY, kValueWidth, IDC_BUFFER_RATE),
    Text("Format", kDlgMargin, kFormatY, kLabelWidth),
    Text("Stereo, 16 Bits per Sample", kValueX, kFormatY, kValueWidth, IDC_BUFFER_FORMAT),
    Text("(4 Bytes per Sample)", kValueX, kFrameBytesY, kValueWidth, IDC_BUFFER_FRAME_BYTES),
    Text("Latency", kDlgMargin, kLatencyY, kLabelWidth),
    Text("0 ms", kValueX, kLatencyY, kValueWidth, IDC_BUFFER_LATENCY),
    Label("&Buffersize", kDlgMargin, kFieldY, kLabelWidth),
    NumberField(IDC_BUFFER_FRAMES, kValueX, kFieldY, kFieldWidth, WS_GROUP),
    Label("Samples", kValueX + kFieldWidth + 4, kFieldY, 40),
    OkButton(kWidth, kButtonY),
    CancelButton(kWidth, kButtonY),
};
constexpr tagDialogTemplate kBufferSize = MainDialog(kWidth, kHeight, "Audio Streaming Buffersize", kItems);
const CDialogTemplateRegistration g_bufferSize(kDeliverableMain, IDD_BUFFER_SIZE, kBufferSize);

} // namespace
