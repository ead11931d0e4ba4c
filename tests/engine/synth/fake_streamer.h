#pragma once
// A streamer stand-in for the engine's StartAudio: it records the configuration and never calls back;
// the test calls the render callback itself. Kept apart from the engine's headers, which must not meet
// the device library's in one file.

#include "engine/streamer_link.h"

// The factory to install with CSynthEngine::SetStreamerFactory; with refuse set it fails.
CAudioStreamer* CreateFakeStreamer(HWND hWnd, tagAudioStreamerConfig* config, EngineRenderCallback callback);
void SetFakeStreamerRefuses(bool refuse);
// Streamers alive and the callback the last one was created with.
int GetFakeStreamerCount();
EngineRenderCallback GetFakeStreamerCallback();
// A configuration of the given rate for the primary streamer, the other fields left to the defaults.
const tagAudioStreamerConfig& FakeConfig(DWORD rate);
// A configuration record to fill, and its fields.
tagAudioStreamerConfig* ConfigRecord();
DWORD ConfigRate(const tagAudioStreamerConfig* config);
DWORD ConfigBits(const tagAudioStreamerConfig* config);
DWORD ConfigBuffer(const tagAudioStreamerConfig* config);
