#pragma once
// CHyperlinkCtrl: an owner-drawn button that shows a link as underlined text, in blue, in red while the
// mouse is on it and in purple once it was opened. A click opens its text through the shell: a text
// with an at sign is a mail address and opens a mail form ("mailto:" in front); only web and mail
// links open, anything else is refused. Either way the parent then gets WM_COMMAND with the control's
// id (posted, as a command).
//
// The hover colour goes when a 50 ms timer finds the mouse outside, so a mouse that leaves quickly
// leaves the hover colour on until the next tick.

#include "framework/graphics/font_ex.h"
#include "platform/ui/button.h"

class CHyperlinkCtrl : public CButton {
    DECLARE_DYNAMIC(CHyperlinkCtrl)
public:
    // Colours in blue-green-red order: blue, red, purple.
    static constexpr COLORREF kNormalColor = 0xFF0000;
    static constexpr COLORREF kHoverColor = 0x0000FF;
    static constexpr COLORREF kVisitedColor = 0x800080;
    static constexpr UINT_PTR kHoverTimer = 1;
    static constexpr UINT kHoverCheckMs = 50;

    CHyperlinkCtrl() = default;
    ~CHyperlinkCtrl() override;

    // Owner drawing, the underlined copy of the window's font, and the width of the text.
    void Init();
    // Resizes the control to its text's width in the underlined font (place and height stay).
    void FitToText();
    // The link text (the window text), and the fit to it.
    void SetLink(const char* lpszLink);

    bool IsHovered() const { return m_bHover; }
    bool IsVisited() const { return m_bVisited; }
    // The colour the text is drawn in now.
    COLORREF GetTextColor() const;
    // What a click opens: the text, with "mailto:" in front of a mail address.
    static CString LinkTarget(const CString& text);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    // The click: opens the link, marks it visited when that worked, and tells the parent.
    void OnClicked();

private:
    CFont m_underlined;
    bool m_bHover = false;
    bool m_bVisited = false;
};
