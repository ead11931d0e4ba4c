#pragma once
// Mouse cursors. A cursor handle names one of the standard shapes or a cursor resource; SetCursor
// changes the cursor of the window under the mouse (or holding the capture) at once.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CDC;

struct tagCursor;
using HCURSOR = const tagCursor*;
struct tagIcon;
using HICON = const tagIcon*;

// Standard cursor ids.
constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
constexpr UINT IDC_UPARROW = 32516;
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;
constexpr UINT IDC_SIZEALL = 32646;
constexpr UINT IDC_NO = 32648;
constexpr UINT IDC_HAND = 32649;
constexpr UINT IDC_APPSTARTING = 32650;

// A standard cursor (IDC_*); null for an unknown id.
HCURSOR LoadStandardCursor(UINT nIDCursor);
// A cursor resource of the current deliverable (a PNG whose hot spot is its centre); falls back to
// the standard cursor of that id, null when neither exists.
HCURSOR LoadCursor(UINT nIDResource);
// Makes the cursor current and returns the previous one; null hides it.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
// Where the mouse is now, in screen coordinates (asked of the system unless a test installs a source).
BOOL GetCursorPos(POINT* lpPoint);

// The icon resource of the current deliverable (a PNG), or null.
HICON LoadIcon(UINT nIDResource);
// The icon's size in pixels; (0, 0) for none.
CSize GetIconSize(HICON hIcon);
// Draws the icon at its own size with its transparent pixels left out; FALSE without an icon.
BOOL DrawIcon(CDC* pDC, int x, int y, HICON hIcon);

// The wait cursor: while more Begin than End calls were made, every window of the program shows the
// busy cursor. End never takes the count below zero; Restore shows it again after something else
// changed the cursor. Message boxes and file dialogs pause it while they are open (CWaitCursorPause).
void BeginWaitCursor();
void EndWaitCursor();
void RestoreWaitCursor();
int GetWaitCursorCount();
// True while the busy cursor is on the screen.
bool IsWaitCursorShown();

// Begins the wait cursor for the life of the object.
class CWaitCursor {
public:
    CWaitCursor() { BeginWaitCursor(); }
    ~CWaitCursor() { EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { RestoreWaitCursor(); }
};

// Takes the wait cursor off the screen for its life (it stays counted).
class CWaitCursorPause {
public:
    CWaitCursorPause();
    ~CWaitCursorPause();
    CWaitCursorPause(const CWaitCursorPause&) = delete;
    CWaitCursorPause& operator=(const CWaitCursorPause&) = delete;
};
