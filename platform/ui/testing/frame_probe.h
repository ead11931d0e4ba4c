#pragma once
// What tests ask of the Qt side of frames, and what other programs do to ours: the frame's QMainWindow
// parts, the place Qt gives a window, files dropped on a window, data another program puts on the
// clipboard.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

#include <string>
#include <vector>

class CWnd;

// The window's peer as Qt places it: in the top-level peer's coordinates for a child (wherever Qt's
// layouts put its widget), the peer's size alone for a top-level window.
CRect GetQtPlaceOf(CWnd* pWnd);
// True when the frame's QMainWindow has the view's peer as its central widget.
bool IsCentralViewOf(CWnd* pFrame, CWnd* pView);
// True when the frame's menu bar lies in its QMainWindow's menu area.
bool IsMenuBarInMainWindow(CWnd* pFrame);

// Drags local files over the window and drops them, as a file manager does. accepted tells whether
// the window took the drag.
void SimulateFileDrop(CWnd* pTarget, const std::vector<std::string>& paths, bool* pAccepted = nullptr);

// Another program takes the clipboard with data of one MIME type (empty: no data at all).
void SetClipboardFromOutside(const std::string& mimeType, const std::vector<BYTE>& data);
