#pragma once
// Accelerator tables and their translation. A table maps a virtual key with exactly the Shift, Ctrl and
// Alt keys held to a command; a matching key-down becomes WM_COMMAND (command id low, 1 high, lParam 0)
// sent to the window, and the key message is eaten (no characters follow it).
//
// A frame translates its table in its pre-translation (TranslateFrameMessage) and only for keys that
// reach windows of its own window tree, never while it is disabled (a modal dialog runs: the dialog's
// own pre-translation sees its keys first, and nothing of the frame fires inside it). An edit field
// with the focus keeps its editing keys, Esc and Enter; Alt+letter and F10 still open the menu bar.

#include "platform/base/types.h"

#include <span>

class CWnd;
struct MSG;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = FVIRTKEY; // FVIRTKEY with FSHIFT, FCONTROL, FALT
    WORD key = 0;          // virtual key
    WORD cmd = 0;
};

struct CAcceleratorTable;
using HACCEL = const CAcceleratorTable*;

// Registers a table that lives as long as the program as accelerator resource nID of a deliverable.
bool RegisterAcceleratorResource(const char* deliverable, UINT nID, std::span<const ACCEL> entries);
// The accelerator resource nID of the current deliverable; null when there is none.
HACCEL LoadAccelerators(UINT nID);
// The entries of a table (empty for none).
std::span<const ACCEL> GetAcceleratorEntries(HACCEL hAccel);

// A key-down (WM_KEYDOWN, WM_SYSKEYDOWN) matching an entry sends its command to hWnd; non-zero then.
int TranslateAccelerator(HWND hWnd, HACCEL hAccel, const MSG* pMsg);

// The frame's share of pre-translation: its accelerators, then the menu-bar keys, for keys inside the
// frame's window tree while the frame is enabled. TRUE when the message was eaten.
BOOL TranslateFrameMessage(CWnd* pFrame, HACCEL hAccel, const MSG* pMsg);
