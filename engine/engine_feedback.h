#pragma once
// Where the engine's feedback posts go: the window of the current page view, handed over as an atomic
// window handle rather than a pointer, so the audio and MIDI input threads can post at any time. The
// UI thread clears it before a view is destroyed; a post that still races the destruction is dropped by
// the platform, because the handle of a destroyed window never matches again.

#include "platform/base/types.h"

#include <atomic>

// Bits of the "Flags" setting that decide which feedback the engine posts.
enum : DWORD {
    kFlagVisualFeedback = 0x1,   // cleared while a wave recording renders
    kFlagAllChannels = 0x2,      // feedback for every channel, not only the current one
    kFlagKeyboardFeedback = 0x8, // note-on and note-off
    kFlagWheelFeedback = 0x10,   // pitch and modulation wheel
    kDefaultFlags = 0x19,
};

// The "Flags" setting; written on the UI thread, read by every thread that dispatches MIDI.
extern std::atomic<DWORD> g_dwFlags;

// The channel of the current pattern's current track (-1 "Thru" matches no channel), installed by the
// sequencer page; null on the other pages, where the current part's channel counts.
using TrackChannelSource = int (*)();

// The page view that receives the posts (kNoWindow: none) and, on the sequencer page, its channel source.
void SetFeedbackView(HWND hView, TrackChannelSource pfnTrackChannel = nullptr);
HWND GetFeedbackView();
TrackChannelSource GetTrackChannelSource();

// Posts to the current page view; nothing while there is none. Real-time safe: no lock, no allocation.
void PostFeedback(UINT message, WPARAM wParam);
