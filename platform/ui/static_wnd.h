#pragma once
// CStatic: the static-text window class ("STATIC"). Its class procedure paints the text (SS_LEFT,
// SS_CENTER, SS_RIGHT) on the 3D face colour in the window's font; the class takes double clicks
// (CS_DBLCLKS), and without SS_NOTIFY a static lets the mouse through to the window beneath it.

#include "platform/ui/wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    ~CStatic() override;

    BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
};

// The class name of static windows.
constexpr const char* kStaticClassName = "STATIC";
