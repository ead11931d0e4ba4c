#pragma once
// The modulation sources as menu commands, and the pop-up menus of the synthesizer page's controls:
// 176 (every source, the MIDI controllers in eight sub-menus of 16), 210 (the three envelopes), 171
// (oscillator distortion types) and 173 (filter types).

#include "platform/base/cstring.h"

constexpr unsigned kCmdModulationNone = 50900;        // LFOs 50901..50903, envelopes 50904..50906
constexpr unsigned kCmdModulationVelocity = 51000;    // .. 51003: velocity, aftertouches, pitch wheel
constexpr unsigned kCmdModulationController0 = 52000; // .. 52127
constexpr unsigned kCmdModulationLast = 52127;

// The command of a source code 0..138; a code outside gives the command of source 0.
unsigned ModulationCommandOfSource(int nSource);
// The source code of a command; -1 for an id that names no source.
int ModulationSourceOfCommand(unsigned nCommand);

// The MIDI controller's name (0..127), "«not assigned»" for numbers without one.
const char* GetControllerName(int nController);
// A controller's menu item: its number right-aligned in three places with every blank doubled, so the
// numbers line up in a proportional font, then " - " and the name with '&' escaped.
CString ControllerMenuText(int nController);

class CWnd;

// The window a control's pop-up menu sends its command to: the page view that holds the control (its
// command map handles the page's menus), or the main window when the control sits on no view.
CWnd* MenuOwnerOf(const CWnd* pControl);

// Registers menus 171, 173, 176 and 210 as resources of the main program; again changes nothing.
void RegisterSynthMenuResources();
