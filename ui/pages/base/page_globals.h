#pragma once
// The live page view. Exactly one page view exists at a time; the frame switches pages by making the new
// view and then destroying the old one, so a view registers itself when its window is made and leaves
// only when it is still the one registered.
//
// Other threads (the audio thread, the MIDI input thread) never see the view object: they post to the
// view's window handle (engine/engine_feedback.h), which the view hands over here, and read the page id
// through an atomic. The pointer itself belongs to the user-interface thread.

#include "engine/engine_feedback.h"

#include <atomic>

class CViewMain;

// The page id of the live view (kPageSynthesizer, kPageMixer, kPageSequencer), 0 while none is shown.
extern std::atomic<UINT> g_nCurrentPage;

// The live page view or null. User-interface thread only.
CViewMain* GetCurrentView();

// Makes the view the live one: its window receives the engine's posts from now on; the page id is 0
// until the page names itself (SetCurrentPage).
void RegisterCurrentView(CViewMain* pView, HWND hWnd);
// The page id and, on the sequencer page, where the engine reads the current track's channel; only for
// the live view.
void SetCurrentPage(const CViewMain* pView, UINT nPage, TrackChannelSource pfnTrackChannel = nullptr);
// Clears everything when the view is still the live one, and nothing when a newer view has taken its
// place. The engine's posts stop reaching the window before it is destroyed.
void UnregisterCurrentView(const CViewMain* pView);

// Tells the running engine, if any, whether the page being made is the mixer page: only the mixer page
// reads the parts' peaks, so every other page switches the engine's part metering off.
void SetPartMeteringForPage(bool bMixerPage);
