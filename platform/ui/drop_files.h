#pragma once
// Files dropped on a window that accepts them (CFrameWnd::DragAcceptFiles): WM_DROPFILES carries a drop
// handle in wParam, valid while the message is handled.

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"

#include <vector>

struct CDropFiles {
    std::vector<CString> files; // absolute paths of local files, in the order they were dragged
    POINT point{};              // where they were dropped, in the window's client coordinates
};
using HDROP = CDropFiles*;

// With iFile 0xFFFFFFFF the number of files; otherwise the length of file iFile's path, which goes to
// pFile (when given); 0 past the end.
UINT DragQueryFile(HDROP hDrop, UINT iFile, CString* pFile = nullptr);
// The drop belongs to the window layer, which lets go of it after the message: nothing to do.
inline void DragFinish(HDROP) {}
