#pragma once
// The engine's side of the device library's audio streamers, behind declarations only, so that the
// engine's headers need no device header.

#include "platform/base/types.h"

class CAudioStreamer;
struct tagAudioStreamerConfig;

using EngineRenderCallback = void (*)(float** channels, DWORD frames);
// Creates a streamer for the callback and updates the configuration in place with the values it uses;
// null on failure. The device library's CreateAudioStreamer by default.
using AudioStreamerFactory = CAudioStreamer* (*)(HWND hWnd, tagAudioStreamerConfig* config,
                                                 EngineRenderCallback callback);

constexpr int kStreamerConfigFields = 6;

AudioStreamerFactory GetDefaultStreamerFactory();
// Creates a streamer through the factory from a copy of the requested configuration; the fields the
// streamer settled on land in used (all zero on failure).
CAudioStreamer* CreateEngineStreamer(AudioStreamerFactory factory, HWND hWnd,
                                     const tagAudioStreamerConfig& requested, EngineRenderCallback callback,
                                     DWORD used[kStreamerConfigFields]);
// Stops and releases a streamer; false when it refused to stop (it then stays alive).
bool DeleteEngineStreamer(CAudioStreamer* pStreamer);
// The configuration's sample rate, the streamers' default for 0.
float GetStreamerConfigRate(const tagAudioStreamerConfig& config);
void CopyStreamerConfig(const DWORD fields[kStreamerConfigFields], tagAudioStreamerConfig* config);
