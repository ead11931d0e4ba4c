#pragma once
// How often windows were drawn: a test tells with it whether a change redrew only the windows whose
// picture it changed, and whether nothing at all is drawn while nothing changes.

class CWnd;

// The drawings (paints, client-context drawing) that reached the window's picture since it was made;
// 0 for a window that is gone.
unsigned GetDrawCount(const CWnd& wnd);
// The same for the window and every window inside it.
unsigned GetTreeDrawCount(const CWnd& wnd);
