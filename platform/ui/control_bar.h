#pragma once
// CControlBar: the base of the bars a frame carries along its edges (the status bar, toolbars). A bar
// is a child window of its frame (or, while it floats, of a small tool window of its own, dock_site.h)
// and its owner is the frame, which gets its commands and answers its update requests.
//
// The bar style (CBRS_*) is kept apart from the window style: Create takes both in one word, as the
// classic bars do, and the bar keeps the CBRS_ bits for itself. The alignment bits tell the edge the
// bar lies along; CBRS_BORDER_* draw an etched line on those sides; CBRS_GRIPPER a grip to drag a
// docked bar by; CBRS_TOOLTIPS and CBRS_FLYBY switch the tooltips and the status-line prompts of a
// toolbar's buttons.
//
// At idle the application sends WM_IDLEUPDATECMDUI to the main window and its visible descendants; a
// visible bar then updates its items through its owner's command route (OnUpdateCmdUI).

#include "platform/base/cstring.h"
#include "platform/ui/wnd.h"

class CDC;
class CDockSite;

// Bar styles.
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
// Every bit of the bar style: what Create keeps out of the window style.
constexpr DWORD CBRS_ALL = 0x0040FFFF;

// Layout requests of CalcDynamicLayout.
constexpr DWORD LM_STRETCH = 0x01;  // as long as the length given (docked)
constexpr DWORD LM_HORZ = 0x02;     // the length is a width
constexpr DWORD LM_MRUWIDTH = 0x04; // the floating width used last
constexpr DWORD LM_HORZDOCK = 0x08; // docked along a top or bottom edge
constexpr DWORD LM_VERTDOCK = 0x10; // docked along a left or right edge
constexpr DWORD LM_LENGTHY = 0x20;  // the length is a height
constexpr DWORD LM_COMMIT = 0x40;   // keep the result: the bar takes that layout

// The window ids of the bars inside a frame.
constexpr UINT kBarIdFirst = 59392;
constexpr UINT kBarIdLast = 59647;
constexpr UINT kToolBarId = 59392;
constexpr UINT kStatusBarId = 59393;
// The prompt shown while no command is being chosen.
constexpr const char* kBarIdleMessage = "Ready";

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    // Takes the new bar style and shows it (borders, grip, tooltips).
    void SetBarStyle(DWORD dwStyle);
    // Margins inside the bar, around its items.
    void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom);
    CRect GetBorders() const { return m_rcBorders; }

    // The edges (CBRS_ALIGN_*) the bar may be docked along; 0: it never docks or floats by dragging.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    bool IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || IsFloating(); }
    bool IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    // The frame the bar belongs to (its owner), docked or floating.
    CWnd* GetDockingFrame() const;
    // Shown in its place: the bar's window (and, floating, its tool window).
    bool IsBarVisible() const;

    // The size the bar takes when docked: along the whole length given (bStretch) or as long as its
    // items, horizontal or vertical.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size for a length, by the LM_ request; the base answers the fixed layout.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);

    // Updates the bar's items through the target's command route (the owner frame).
    virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Creates the bar's window: the CBRS_ bits of dwStyle become the bar style, the rest the window
    // style (WS_CHILD added); the owner is the parent's top-level window.
    BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, const char* lpszText);
    // The rectangle inside the borders, margins and grip.
    CRect InsideRect(const CRect& client) const;
    // How much the borders, margins and grip take on each side, docked (horizontal or vertical) or
    // floating (margins only).
    CRect InsideMargins(bool bFloating, bool bHorz) const;
    // Draws what the base draws: the face colour, the etched borders and the grip.
    virtual void DoPaint(CDC* pDC);
    // Called after the bar style changed.
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);
    // The grip's place in client coordinates (empty without one).
    CRect GripperRect() const;
    // Whether a press at the client point starts dragging the bar: on the grip of a docked bar,
    // anywhere on a floating one.
    virtual bool IsDragPoint(CPoint point) const;
    // The site of the bar's frame, null for none.
    CDockSite* DockSite() const;

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CRect m_rcBorders;

private:
    // Pressing, moving and releasing on the grip drags the bar; true when the message was that.
    bool HandleDragMessage(UINT message, WPARAM wParam, LPARAM lParam);
};

// The bars of a frame: its children with bar ids, in creation order.
bool IsBarWindow(const CWnd* pWnd);
// The etched lines the bars draw along the sides of rRect (CBRS_BORDER_*): shadow first, then
// highlight; rRect shrinks by them. A null context only measures.
void DrawEtchedBorders(CDC* pDC, CRect& rRect, DWORD dwBorderStyle);
