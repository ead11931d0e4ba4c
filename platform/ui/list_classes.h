#pragma once
// The window classes of the list-type controls (list box, combo box, scroll bar, list view and its
// header) and what they share. Only platform/ui sources include this header.

#include "platform/ui/host_widget.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/window_record.h"

#include <QString>

#include <deque>
#include <memory>

LRESULT ListBoxWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT HeaderWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the classes above among the built-in ones.
void AddListControlClasses(std::deque<CWndClassInfo>& classes);

// A child window that a control makes as a part of itself (a combo box's edit, a list view's header):
// part is the object that handles its messages until the program subclasses the window, and the
// window owns it (as it owns a generic stand-in). Returns the window, kNoWindow on failure.
HWND CreateControlPart(std::unique_ptr<CWnd> part, const char* lpszClassName, DWORD dwStyle,
                       const CRect& rect, HWND hParent, UINT nID);

// An index (-1 included) in a message's wParam, and back.
inline WPARAM IndexParam(int index) {
    return static_cast<WPARAM>(static_cast<INT_PTR>(index));
}
inline int IndexOf(WPARAM wParam) {
    return static_cast<int>(static_cast<INT_PTR>(wParam));
}
// Sends a message whose lParam is a text (null counts as empty).
LRESULT SendText(HWND hWnd, UINT message, WPARAM wParam, const char* text);
// An item's text through its length and text messages (LB_GETTEXTLEN and LB_GETTEXT, ...): the length
// in bytes, or -1 (and an empty text) when there is no such item.
int ReadItemText(HWND hWnd, UINT lengthMessage, UINT textMessage, int index, CString& text);

// The text of a message's lParam (UTF-8, null for none).
QString MessageText(LPARAM lParam);
// Copies text into a caller's buffer of the classic get-text messages (no size given: as long as the
// text's length query said, plus the terminator); returns the bytes copied.
LRESULT CopyTextToBuffer(const QString& text, LPARAM buffer);

// Sets a flag for its life and gives it its old value back: a control's "the program does this itself,
// tell nobody".
class CFlagScope {
public:
    explicit CFlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~CFlagScope() { m_flag = m_old; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// A press on a control: it takes the focus and then the mouse, so that a drag stays with it; false when
// the window went away meanwhile.
bool TakeFocusAndCapture(CWnd& wnd);
// The release: the control lets the mouse go, when it still holds it.
void ReleaseCaptureOf(HWND hWnd);

// The start the class procedures of these Qt-backed controls share: WM_NCCREATE makes the control's Qt
// side (Control::Attach); every other message reaches handle(record, control) while the peer is kept
// alive (a handler may destroy the window); a window without its Qt side gets the default handling.
template <class Control, class Handler>
LRESULT RunControlProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam, Handler&& handle) {
    CWindowRecord* record = RecordOf(&wnd);
    if (!record)
        return 0;
    if (message == WM_NCCREATE) {
        Control::Attach(*record, *reinterpret_cast<const CREATESTRUCT*>(lParam));
        return DefaultWindowProc(wnd, message, wParam, lParam);
    }
    Control* control = Control::Of(wnd.m_hWnd);
    if (!control || !record->peer)
        return DefaultWindowProc(wnd, message, wParam, lParam);
    CHostWidget::CBusyScope busy(*record->peer);
    return handle(*record, *control);
}

// What the framed list controls (list box, list view) do alike: lay out on sizing and style changes,
// paint the frame, take the font, the colours on enabling, the redraw switch. True when handled.
template <class Control>
bool HandleFramedListMessage(CWnd& wnd, CWindowRecord& record, Control& control, UINT message, WPARAM wParam,
                             LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_SIZE:
        control.Layout();
        return true;
    case WM_STYLECHANGED:
        control.ApplyStyles();
        control.Layout();
        wnd.Invalidate();
        return true;
    case WM_ENABLE:
        control.RefreshColors();
        wnd.Invalidate();
        return true;
    case WM_ERASEBKGND:
        result = 1; // the frame painting fills the window
        return true;
    case WM_PAINT: {
        CPaintDC dc(&wnd);
        control.PaintFrame(dc);
        return true;
    }
    case WM_SETFONT:
        record.font = reinterpret_cast<CFont*>(wParam);
        control.ApplyFontOf(record.font);
        if (lParam)
            wnd.Invalidate();
        return true;
    case WM_SETREDRAW:
        control.SetRedraw(wParam != 0);
        return true;
    case WM_GETDLGCODE:
        result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return true;
    default:
        return false;
    }
}
