#pragma once
// The contexts of a window: CPaintDC inside WM_PAINT (clipped to the update region, which it takes and
// clears; the background is erased first through WM_ERASEBKGND when the invalidation asked for it),
// CClientDC and CWindowDC at any time (clipped to the client area). All draw into the window's backing
// image; the screen shows the image when Qt repaints the window's peer.

#include "platform/ui/dc.h"

class CWnd;

struct PAINTSTRUCT {
    CDC* hdc = nullptr;
    BOOL fErase = FALSE; // the background still needs erasing (WM_ERASEBKGND answered 0)
    RECT rcPaint{};      // bounding box of the update region
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd = kNoWindow;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = kNoWindow;
};

// Windows have no non-client area of their own, so the window context is the client context.
class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};
