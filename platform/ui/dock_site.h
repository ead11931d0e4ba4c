#pragma once
// CDockSite: where a frame's bars go. A frame that carries bars keeps one and calls RepositionBars
// from its layout: the visible docked bars lie along the edges of its client area in the order they
// became its children, each taking its band from what the ones before it left (so the status bar,
// made first, lies outermost along the bottom), and the rest is the view's.
//
// A bar whose docking is enabled (CControlBar::EnableDocking) on an edge the site accepts
// (EnableDocking here) can be dragged by its grip: dropped near an edge of the client area it docks
// there, anywhere else it floats in a small tool window of its own, captioned with the bar's title
// (its window text). A double click on the grip floats the bar; a double click on a floating bar's
// free space docks it again where it was docked last. Closing the tool window hides the bar.
//
// The site is told when a bar changes its size (NoteBarLayoutChanged) and then runs the layout
// handler its frame gave it.

#include "platform/ui/control_bar.h"

#include <functional>
#include <vector>

class CDockSite {
public:
    explicit CDockSite(CWnd* pFrame);
    ~CDockSite();
    CDockSite(const CDockSite&) = delete;
    CDockSite& operator=(const CDockSite&) = delete;

    // The site of a frame (the one made for it), null for none.
    static CDockSite* Of(const CWnd* pFrame);

    CWnd* GetFrame() const { return m_pFrame; }
    // The edges (CBRS_ALIGN_*) bars may be docked along.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    // What the frame does when its bars changed: its layout (RecalcLayout).
    void SetLayoutHandler(std::function<void()> handler) { m_layout = std::move(handler); }
    void RequestLayout();

    // Docks the bar along an edge (CBRS_ALIGN_*; 0: the first one both accept, top first), after the
    // bars already there. A floating bar's tool window goes.
    void DockControlBar(CControlBar* pBar, DWORD dwEdge = 0);
    // Floats the bar in its tool window, whose top-left corner goes to the screen point.
    void FloatControlBar(CControlBar* pBar, CPoint screenPoint);
    // Shows or hides a bar where it is (with its tool window when it floats) and lays the frame out.
    void ShowControlBar(CControlBar* pBar, BOOL bShow);
    // The tool window of a floating bar, null for a docked one.
    CWnd* GetFloatingFrame(const CControlBar* pBar) const;

    // Lays the visible docked bars out along the edges of rClient (the frame's client coordinates)
    // and leaves in rClient what is left.
    void RepositionBars(CRect& rClient);
    // WM_IDLEUPDATECMDUI to the floating bars, which lie outside the frame's window tree.
    void SendIdleUpdateToFloatingBars(BOOL bDisableIfNoHandler);

    // --- Dragging (the bars call these from their mouse messages; points in screen coordinates) ---
    void BeginDrag(CControlBar* pBar, CPoint screenPoint);
    bool IsDragging(const CControlBar* pBar) const { return m_drag.pBar && m_drag.pBar == pBar; }
    void TrackDrag(CPoint screenPoint);
    void EndDrag(CPoint screenPoint);
    void CancelDrag();
    // Where a drop at the point would put the bar: an edge (CBRS_ALIGN_*), or 0 to float it; and the
    // rectangle it would take there (screen coordinates).
    DWORD DropEdgeAt(const CControlBar* pBar, CPoint screenPoint, CRect* pRect = nullptr) const;
    // A double click on the bar: docked bars float, floating ones dock again.
    void ToggleDocking(CControlBar* pBar);

private:
    struct tagDrag {
        CControlBar* pBar = nullptr;
        CPoint grab;        // the pressed point inside the bar
        CPoint start;       // where the press was (screen)
        bool moved = false; // past the drag threshold
    };
    struct tagFloating {
        CControlBar* pBar = nullptr;
        CWnd* pFrame = nullptr;
        DWORD dwLastEdge = CBRS_ALIGN_TOP;
    };

    friend class CFloatingBarFrame;
    friend void NoteBarLayoutChanged(CControlBar* pBar);
    friend void NoteBarDestroyed(CControlBar* pBar);

    tagFloating* FloatingOf(const CControlBar* pBar);
    const tagFloating* FloatingOf(const CControlBar* pBar) const;
    // The tool window went away (it was closed with the frame, or its bar was destroyed).
    void ForgetFloatingFrame(const CWnd* pFloatingFrame);
    // The tool window takes the floating bar's size.
    void FitFloatingFrame(const tagFloating& floating);
    DWORD AcceptedEdge(const CControlBar* pBar, DWORD dwEdge) const;
    void ShowFeedback(const CRect& screenRect);
    void HideFeedback();

    CWnd* m_pFrame = nullptr;
    DWORD m_dwDockStyle = 0;
    std::function<void()> m_layout;
    std::vector<tagFloating> m_floating;
    tagDrag m_drag;
    class CDragFeedback* m_pFeedback = nullptr;
    bool m_bInLayout = false;
};

// A bar changed its size or visibility: its frame's site lays the frame out (or fits the tool window
// of a floating bar).
void NoteBarLayoutChanged(CControlBar* pBar);
// A bar's window is being destroyed: a tool window it floats in goes too.
void NoteBarDestroyed(CControlBar* pBar);
