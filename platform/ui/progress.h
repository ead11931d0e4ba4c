#pragma once
// CProgressCtrl: the progress bar, window class "msctls_progress32", drawn by its class procedure: a
// sunken frame around blocks of the highlight colour (one solid bar with PBS_SMOOTH), from the left
// (from the bottom with PBS_VERTICAL). The range starts at 0..100 and the step at 10; positions are
// clamped to the range. It repaints only when the drawn bar changes. Before painting it asks its parent
// with WM_CTLCOLORSTATIC for the background brush (the 3D face colour unless the parent gives another).

#include "platform/ui/wnd.h"

constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;

constexpr UINT PBM_SETRANGE = WM_USER + 1;   // lParam = MAKELPARAM(low, high); returns the old range
constexpr UINT PBM_SETPOS = WM_USER + 2;     // returns the old position
constexpr UINT PBM_DELTAPOS = WM_USER + 3;   // wParam = signed step; returns the old position
constexpr UINT PBM_SETSTEP = WM_USER + 4;    // returns the old step
constexpr UINT PBM_STEPIT = WM_USER + 5;     // past the upper end it starts again at the lower one
constexpr UINT PBM_SETRANGE32 = WM_USER + 6; // wParam = low, lParam = high
constexpr UINT PBM_GETRANGE = WM_USER + 7;   // wParam: TRUE for the low end; lParam: PBRANGE* or 0
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9; // lParam = colour, CLR_DEFAULT for the highlight colour
constexpr UINT PBM_SETBKCOLOR = 0x2001;       // lParam = colour, CLR_DEFAULT for the parent's brush

struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    ~CProgressCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
};

// The class name of progress bars.
constexpr const char* kProgressClassName = "msctls_progress32";
