#pragma once
// The window messages the engine and the sequencer player post to the current page view.

#include "platform/base/types.h"

// A program change on the global channel selected another performance.
constexpr UINT UWM_PERFORMANCE_CHANGED = WM_APP + 0x401;
// A program change gave a part another timbre (one post per part).
constexpr UINT UWM_TIMBRE_CHANGED = WM_APP + 0x403;
// wParam: the note-on short message.
constexpr UINT UWM_NOTE_ON = WM_APP + 0x404;
// wParam: the note-off short message.
constexpr UINT UWM_NOTE_OFF = WM_APP + 0x405;
// wParam: the pitch-bend short message.
constexpr UINT UWM_PITCH_WHEEL = WM_APP + 0x406;
// wParam: the controller-1 short message.
constexpr UINT UWM_MODULATION_WHEEL = WM_APP + 0x407;
// The transport changed or the song reached its end.
constexpr UINT UWM_SEQUENCER_NOTIFY = WM_APP + 0x40E;
