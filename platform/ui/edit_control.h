#pragma once
// The Qt side of an edit window: its QLineEdit (or, for ES_MULTILINE, QPlainTextEdit), the text,
// selection, limit and margins kept there, the frame and arrow pair the window draws around it, and
// the tracking of an arrow press. The class procedure (edit_proc.cpp) works through it. Only
// platform/ui sources include this header.

#include "platform/base/cstring.h"
#include "platform/ui/edit.h"
#include "platform/ui/qt_bridge.h"

class CDC;
class CWnd;
class QLineEdit;
class QPlainTextEdit;
struct CREATESTRUCT;
struct CWindowRecord;

class CEditControl final : public CQtBridge {
public:
    // Makes the Qt widget inside a new edit window (WM_NCCREATE).
    static void Attach(CWindowRecord& record, const CREATESTRUCT& cs);
    // The edit part of an edit window, null while it has none.
    static CEditControl* Of(const CWindowRecord& record);

    bool IsMultiLine() const { return m_multi != nullptr; }

    // --- Text and selection (positions in UTF-16 units) ---
    CString GetText() const;
    int GetTextLength() const; // in UTF-8 bytes, as WM_GETTEXTLENGTH counts
    void SetText(const CString& text);
    void GetSelection(int& start, int& end) const;
    // Classic rules: start -1 removes the selection, end -1 (or past the text) means the end; the caret
    // goes to end.
    void SetSelection(int start, int end);
    void ReplaceSelection(const CString& text);
    void ScrollCaret();
    bool IsModified() const;
    void SetModified(bool modified);
    bool CanUndo() const;
    void Undo();
    void EmptyUndo();
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    int GetLineCount() const;

    UINT GetLimit() const { return m_limit; }
    void SetLimit(UINT limit);
    DWORD GetMargins() const {
        return MAKELONG(static_cast<WORD>(m_leftMargin), static_cast<WORD>(m_rightMargin));
    }
    void SetMargins(WPARAM which, int left, int right);
    CRect GetTextRect() const;

    // A typed character (WM_CHAR's default): the styles' filters and the limit, then the widget.
    void TypeCharacter(UINT nChar);

    // --- Styles, layout, painting ---
    // Read-only, alignment, password and scroll bars from the window's styles.
    void ApplyStyles();
    // Places the widget inside the frame and the arrow pair.
    void Layout();
    void PaintFrame(CDC& dc);

    // --- The arrow pair of a single-line edit with WS_VSCROLL ---
    bool HasArrows() const;
    // HTVSCROLL over the arrows, else 0.
    int HitTest(POINT screen) const;
    void PressArrow(POINT screen);
    void RepeatArrow();
    void ReleaseArrow();

protected:
    UINT ColorKind() const override;

private:
    CEditControl(CHostWidget& host, HWND hWnd, QWidget* widget, QLineEdit* line, QPlainTextEdit* multi);
    const CWindowRecord* Record() const;
    // EN_UPDATE and EN_CHANGE to the parent after the widget's text changed.
    void NotifyTextChanged();
    // The arrow (SB_LINEUP or SB_LINEDOWN) under a client point, -1 for none.
    int ArrowAt(CPoint client) const;
    CRect ArrowRect(int part) const;
    void SendScroll(UINT code);
    void InvalidateArrows();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    UINT m_limit = kEditDefaultLimit;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_pressedArrow = -1;
    CRect m_arrows;           // empty without the arrow pair
    bool m_quietText = false; // a change the classic control does not report (multi-line WM_SETTEXT)
};

// The window timer that repeats a held arrow; no control id comes near it.
constexpr UINT_PTR kEditArrowRepeatTimer = 0xFFFF0E01u;
