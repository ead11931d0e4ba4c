#pragma once
// The state of a scroll-bar window (its values, the part being pressed, the thumb being dragged), its
// geometry and its painting. The class procedure (scroll_bar_proc.cpp) works through it. Only
// platform/ui sources include this header.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CDC;
class CWnd;
struct SCROLLINFO;

class CScrollBarControl {
public:
    // The control of a scroll-bar window, made at its first use; Forget drops it with the window.
    static CScrollBarControl& Of(HWND hWnd);
    static void Forget(HWND hWnd);

    // --- Values (the classic rules: page within the range, position within the limit) ---
    // Applies what fMask names; returns the new position.
    int SetInfo(const SCROLLINFO& info);
    void GetInfo(SCROLLINFO& info) const;
    int Position() const { return m_pos; }
    int Limit() const;

    // --- Input (client coordinates) ---
    void Press(CWnd& wnd, CPoint point);
    void Move(CWnd& wnd, CPoint point);
    void Release(CWnd& wnd);
    void Repeat(CWnd& wnd);
    // The press ended without its release (the capture went elsewhere).
    void Cancel(CWnd& wnd);

    void Paint(CWnd& wnd, CDC& dc);

private:
    enum class EPart { None, LineLeft, PageLeft, Thumb, PageRight, LineRight };
    struct tagLayout {
        CRect left;
        CRect right;
        CRect track;
        CRect thumb; // empty when there is nothing to scroll
    };

    explicit CScrollBarControl(HWND hWnd) : m_hWnd(hWnd) {}
    tagLayout Layout(const CWnd& wnd) const;
    // The thumb's left edge for a position, and the position for a left edge.
    int ThumbLeftFor(const tagLayout& layout, int pos) const;
    int PositionFor(const tagLayout& layout, int thumbLeft) const;
    EPart PartAt(const tagLayout& layout, CPoint point) const;
    bool CanScroll() const { return Limit() > m_min; }
    // Sends the code of a held part again when the mouse is where it repeats.
    bool StillApplies(const CWnd& wnd) const;
    static UINT CodeOf(EPart part);
    void Notify(CWnd& wnd, UINT code, int pos = 0);
    void EndPress(CWnd& wnd, bool released);

    HWND m_hWnd = kNoWindow;
    int m_min = 0;
    int m_max = 0;
    int m_page = 0;
    int m_pos = 0;
    int m_trackPos = 0;
    EPart m_pressed = EPart::None;
    bool m_over = false; // the mouse is over the pressed part
    int m_grab = 0;      // the mouse's offset into the dragged thumb
    CPoint m_mouse;
};

// The window timer that repeats a held arrow or page part; no control id comes near it.
constexpr UINT_PTR kScrollBarRepeatTimer = 0xFFFF0E02u;
