#pragma once
// A streamer stand-in whose own thread calls the render callback over and over, as a sound card would,
// from its creation until it is destroyed. Every call first looks whether the application's engine
// pointer and the engine's own registration are still there; a call that finds either missing counts
// as a fault. A refusing factory stands for a device that cannot be opened.

#include "engine/streamer_link.h"

CAudioStreamer* CreateRunningStreamer(HWND hWnd, tagAudioStreamerConfig* config,
                                      EngineRenderCallback callback);
void SetRunningStreamerRefuses(bool bRefuse);
int GetRunningStreamerCount();
// Callbacks made, and those that found no engine, since the last reset.
long GetRunningStreamerCallbacks();
long GetRunningStreamerFaults();
void ResetRunningStreamerCounts();
// Blocks until the live streamer has made at least n more callbacks (false when none is alive).
bool WaitForRunningStreamerCallbacks(long n);
