#pragma once
// The rules of the streamer and sample-rate commands: each starts from the configuration asked for and
// changes only its own fields, always asking for 16-bit stereo.

#include "devices/audio_streamer.h"

constexpr UINT ID_SAMPLE_RATE_FIRST = 40400;
constexpr UINT ID_SAMPLE_RATE_LAST = 40405;
constexpr UINT ID_BUFFER_SIZE = 40410;

// The rate of a sample-rate command (22050, 32000, 44100, 48000, 88200, 96000 Hz); 0 for another id.
DWORD GetSampleRateOfCommand(UINT nID);
// Kind and device from a streamer command (55200.. multimedia, 55300.. primary, 55400.. secondary);
// rate and buffer size kept. False for an id outside the choosable entries.
bool MakeStreamerConfig(const tagAudioStreamerConfig& current, UINT nID, tagAudioStreamerConfig* next);
// The rate of the command; kind, device and buffer size kept.
bool MakeSampleRateConfig(const tagAudioStreamerConfig& current, UINT nID, tagAudioStreamerConfig* next);
// A block of the number of frames of 16-bit stereo; kind, device and rate kept.
tagAudioStreamerConfig MakeBufferSizeConfig(const tagAudioStreamerConfig& current, DWORD dwFrames);
// Whether the streamer command names the configuration's kind and device.
bool IsStreamerOfConfig(const tagAudioStreamerConfig& config, UINT nID);
