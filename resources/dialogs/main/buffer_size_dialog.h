#pragma once
// The audio streaming buffer size dialog: template and control ids.

#include "platform/base/types.h"

constexpr UINT IDD_BUFFER_SIZE = 220;

constexpr int IDC_BUFFER_RATE = 1093;        // "44100 Hz", bold
constexpr int IDC_BUFFER_FORMAT = 1095;      // "Stereo, 16 Bits per Sample", bold
constexpr int IDC_BUFFER_FRAME_BYTES = 1096; // "(4 Bytes per Sample)"
constexpr int IDC_BUFFER_LATENCY = 1098;     // "50.000 ms", bold
constexpr int IDC_BUFFER_FRAMES = 1091;      // the buffer in sample frames, bold
