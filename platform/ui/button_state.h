#pragma once
// What the button class procedure keeps for each button, shared by its behaviour (button.cpp) and its
// drawing (button_paint.cpp). Only platform/ui sources include this header.

#include "platform/ui/button.h"
#include "platform/ui/window_record.h"

struct CButtonExtra : CWindowExtra {
    UINT check = BST_UNCHECKED;
    bool pushed = false;    // drawn pressed (mouse held over it, or Space held)
    bool mouseDown = false; // the left button went down on it and it holds the capture
    bool spaceDown = false; // Space went down while it had the focus
    bool focused = false;
    CBitmap* bitmap = nullptr; // BS_BITMAP
    HICON icon = nullptr;      // BS_ICON
};

inline CButtonExtra* ButtonExtraOf(const CWnd& wnd) {
    return WindowExtraOf<CButtonExtra>(wnd.m_hWnd);
}

// Paints the button in its current state (WM_PAINT).
void PaintButton(CWnd& wnd);
