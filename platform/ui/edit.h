#pragma once
// CEdit: the edit control, window class "Edit". A Qt-backed control: a QLineEdit (a QPlainTextEdit for
// ES_MULTILINE) does the typing, selecting and drawing of the text, and everything reaches it through
// the window procedure, so a subclass sees WM_KEYDOWN, WM_CHAR and the mouse messages first and may
// eat them; what it passes on (Default) is typed, moved or selected by the class procedure.
//
// What the class procedure does, as the classic control does:
// - A left press takes the focus (SetFocus) and the capture, then places the caret; the release ends
//   the capture. Keys move the caret and select (Shift), Ctrl+C/X/V/Z/A do the clipboard, undo and
//   select-all; WM_CHAR types (ES_NUMBER: digits only; ES_UPPERCASE, ES_LOWERCASE convert).
// - Text: WM_SETTEXT puts the caret at the start and, for a single-line edit, notifies EN_UPDATE and
//   EN_CHANGE as typing does; WM_GETTEXT answers the edit's own text (UTF-8). Character positions
//   (EM_SETSEL, EM_GETSEL) count UTF-16 units, as the classic wide calls do.
// - Notifications to the parent (WM_COMMAND, reflected to the control first): EN_SETFOCUS,
//   EN_KILLFOCUS, EN_UPDATE and EN_CHANGE after every change, EN_MAXTEXT when typing meets the limit.
// - Colours: before painting it asks the parent with WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC while read-only
//   or disabled): text colour and background brush. A disabled edit draws grey text.
// - Frame: WS_EX_CLIENTEDGE a sunken 2-pixel edge, WS_EX_STATICEDGE a 1-pixel one, WS_BORDER a black
//   line; none without them (an in-place cell editor).
// - WS_VSCROLL on a single-line edit shows its own arrow pair at the right (ShowScrollBar): a press
//   sends WM_VSCROLL SB_LINEUP or SB_LINEDOWN to the edit itself, repeating while held, and
//   SB_ENDSCROLL at the release. The presses arrive as WM_NCLBUTTONDOWN (HTVSCROLL): a subclass's client
//   mouse handlers never see them. A multi-line edit shows a scroll bar of its own instead.
// - WM_GETDLGCODE answers DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS (DLGC_WANTALLKEYS too for
//   a multi-line edit), so a dialog selects the text when it tabs in (EM_SETSEL 0, -1).

#include "platform/ui/wnd.h"

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// Edit messages.
constexpr UINT EM_GETSEL = 0x00B0;  // wParam, lParam: DWORD* for start and end (may be null); returns both
constexpr UINT EM_SETSEL = 0x00B1;  // wParam start, lParam end (-1: the end of the text); caret at the end
constexpr UINT EM_GETRECT = 0x00B2; // lParam: RECT* of the text area
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_REPLACESEL = 0x00C2; // lParam: const char* (UTF-8)
constexpr UINT EM_LIMITTEXT = 0x00C5;  // wParam: characters, 0 = as many as possible
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_SETMARGINS = 0x00D3; // wParam EC_LEFTMARGIN | EC_RIGHTMARGIN, lParam MAKELONG(left, right)
constexpr UINT EM_GETMARGINS = 0x00D4;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;

constexpr WPARAM EC_LEFTMARGIN = 0x0001;
constexpr WPARAM EC_RIGHTMARGIN = 0x0002;
constexpr WORD EC_USEFONTINFO = 0xFFFF;

// Edit notifications (the high word of WM_COMMAND's wParam).
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_ERRSPACE = 0x0500;
constexpr UINT EN_MAXTEXT = 0x0501;
constexpr UINT EN_HSCROLL = 0x0601;
constexpr UINT EN_VSCROLL = 0x0602;

// The class name; case and length matter to the code that looks for edits by class.
constexpr const char* kEditClassName = "Edit";
// A single-line edit takes this many characters until EM_LIMITTEXT says otherwise.
constexpr UINT kEditDefaultLimit = 30000;

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    ~CEdit() override;

    // A child edit; dwStyle with WS_CHILD, the ES_ styles, WS_VSCROLL, WS_BORDER, WS_TABSTOP, ...
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Start in the low word, end in the high word.
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(const char* lpszNewText, BOOL bCanUndo = FALSE);
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetMargins(UINT nLeft, UINT nRight);
    DWORD GetMargins() const;
    void GetRect(LPRECT lpRect) const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    int GetLineCount() const;
    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void Clear();
    void Copy();
    void Cut();
    void Paste();

protected:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};

// True for a key-down that a focused edit keeps for itself even where accelerators are translated:
// letters, digits, space, Backspace, Delete, the arrows and Home/End (with Shift), and the clipboard
// and undo keys (Ctrl+C, X, V, Z, Ctrl+Insert, Shift+Insert, Shift+Delete). The accelerator translation
// asks it before it takes a key from an edit.
bool IsEditingKeyOfFocusedEdit(const MSG& msg);
