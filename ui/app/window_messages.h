#pragma once
// Every private window message of the workstation in one table: the framework's codes
// (WM_APP + 0x01..0x1A), the engine's and the player's posts, and the pages' own.
// The check at the end keeps every code unique and inside the private range.

#include "engine/engine_messages.h"
#include "framework/app/framework_messages.h"

#include <array>

// wParam: "Keyboard Note" (0..66), lParam: "Keyboard Velocity" (1..127); posted to the active
// view after either setting was stored.
constexpr UINT UWM_KEYBOARD_SETTINGS = WM_APP + 0x400;
// The timbre panel selected another part; posted to its view.
constexpr UINT UWM_PART_CHANGED = WM_APP + 0x402;
// A typed value of an event-list or position edit was committed; wParam: the edit's id,
// lParam: the value.
constexpr UINT UWM_EDIT_VALUE = WM_APP + 0x408;
// wParam: the event a grid asks the event list to select.
constexpr UINT UWM_SELECT_EVENT = WM_APP + 0x409;
// wParam: the visible key row 0..35 the vertical keyboard highlights.
constexpr UINT UWM_HIGHLIGHT_KEY = WM_APP + 0x40A;
constexpr UINT UWM_CLEAR_KEY_HIGHLIGHT = WM_APP + 0x40B;
// wParam: the slider lane under the cursor.
constexpr UINT UWM_SLIDER_ROW_HOVER = WM_APP + 0x40C;
// wParam: -1 when the cursor left the lanes, 0 after a double click.
constexpr UINT UWM_SLIDER_ROW_LEAVE = WM_APP + 0x40D;
// The arrangement grid moved the song position.
constexpr UINT UWM_ARRANGEMENT_CHANGED = WM_APP + 0x40F;
// The drumkit dialog, opened from inside another dialog, has closed; posted to the active view.
constexpr UINT UWM_DRUMKIT_CHANGED = WM_APP + 0x410;

namespace window_messages_detail {

constexpr std::array kAllCodes{
    UWM_DRAW_IMAGES,
    UWM_SPLASH_SHOWN,
    UWM_SPLASH_CLOSED,
    UWM_ADD_IDLE_CHILD,
    UWM_REMOVE_IDLE_CHILD,
    UWM_EDIT_RETURN,
    UWM_EDIT_ESCAPE,
    UWM_EDIT_DELETE,
    UWM_VALUE_CHANGED,
    UWM_VALUE_COMMITTED,
    UWM_CHANGE_BEGIN,
    UWM_CHANGE_END,
    UWM_BUTTON_DOWN,
    UWM_BUTTON_CLICK,
    UWM_CONTROL_HOVER,
    UWM_KEYBOARD_NOTE_ON,
    UWM_KEYBOARD_NOTE_OFF,
    UWM_KEYBOARD_SETTINGS,
    UWM_PERFORMANCE_CHANGED,
    UWM_PART_CHANGED,
    UWM_TIMBRE_CHANGED,
    UWM_NOTE_ON,
    UWM_NOTE_OFF,
    UWM_PITCH_WHEEL,
    UWM_MODULATION_WHEEL,
    UWM_EDIT_VALUE,
    UWM_SELECT_EVENT,
    UWM_HIGHLIGHT_KEY,
    UWM_CLEAR_KEY_HIGHLIGHT,
    UWM_SLIDER_ROW_HOVER,
    UWM_SLIDER_ROW_LEAVE,
    UWM_SEQUENCER_NOTIFY,
    UWM_ARRANGEMENT_CHANGED,
    UWM_DRUMKIT_CHANGED,
};

// WM_APP..0xBFFF is the range no system or control message uses.
constexpr bool AllPrivate() {
    for (UINT code : kAllCodes)
        if (code < WM_APP || code > 0xBFFF)
            return false;
    return true;
}

constexpr bool AllUnique() {
    for (std::size_t i = 0; i < kAllCodes.size(); ++i)
        for (std::size_t j = i + 1; j < kAllCodes.size(); ++j)
            if (kAllCodes[i] == kAllCodes[j])
                return false;
    return true;
}

static_assert(AllPrivate(), "a window message code lies outside WM_APP..0xBFFF");
static_assert(AllUnique(), "two window messages share a code");

} // namespace window_messages_detail
