// The Qt side of the edit windows: the widget that holds the text, and the frame and arrow pair that
// the window draws around it.

#include "platform/ui/edit_control.h"

#include "platform/ui/control_frame.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/scroll_parts.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/system_params.h"
#include "platform/ui/window_record.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <climits>

namespace {

// QLineEdit keeps this many pixels between its edge and the text on its own; margins asked of the edit
// include them.
constexpr int kQtTextInset = 2;

} // namespace

// Attach gives exactly one of line and multi; the other is null, and the methods choose their
// branch by which is set. The widget handed to the base is that same object.
CEditControl::CEditControl(CHostWidget& host, HWND hWnd, QWidget* widget, QLineEdit* line,
                           QPlainTextEdit* multi)
    : CQtBridge(host, hWnd, widget), m_line(line), m_multi(multi) {}

// Builds the Qt widget for a window that has a peer and no bridge yet; a second call does nothing.
// ES_MULTILINE picks the widget type here for good, while the other styles are applied by
// ApplyStyles and can be applied again.
void CEditControl::Attach(CWindowRecord& record, const CREATESTRUCT& cs) {
    if (!record.peer || record.bridge)
        return;
    CEditControl* control = nullptr;
    if (cs.style & ES_MULTILINE) {
        auto* text = new QPlainTextEdit;
        text->setFrameShape(QFrame::NoFrame);
        text->setTabChangesFocus(false);
        control = new CEditControl(*record.peer, record.hwnd, text, nullptr, text);
        // A QPlainTextEdit is a scroll area: its mouse events arrive at the viewport, not at the
        // widget itself.
        control->AddMouseWidget(text->viewport());
        // The control is the connection's context object, so Qt drops the connection when the
        // control goes.
        QObject::connect(text, &QPlainTextEdit::textChanged, control,
                         [control] { control->NotifyTextChanged(); });
    } else {
        auto* line = new QLineEdit;
        line->setFrame(false);
        line->setDragEnabled(false);
        control = new CEditControl(*record.peer, record.hwnd, line, line, nullptr);
        QObject::connect(line, &QLineEdit::textChanged, control, [control] { control->NotifyTextChanged(); });
    }
    record.bridge = control;
    // Set before the first text, so a single-line text longer than kEditDefaultLimit is cut to it.
    control->SetLimit(kEditDefaultLimit);
    // The window's text at creation is the edit's first text; nobody is told of it.
    control->m_quietText = true;
    control->SetText(cs.lpszName ? CString(cs.lpszName) : CString());
    control->m_quietText = false;
    control->ApplyStyles();
    control->Layout();
}

CEditControl* CEditControl::Of(const CWindowRecord& record) {
    // Only edit windows carry this bridge; the class procedure asks only for them.
    return static_cast<CEditControl*>(record.bridge);
}

// Looked up by handle on each call instead of being kept, so callers must allow for null.
const CWindowRecord* CEditControl::Record() const {
    return RecordOf(m_hWnd);
}

// A parent may destroy the window while it handles EN_UPDATE, and this object with it. The handle
// is therefore copied first, no member is touched after the first notification, and EN_CHANGE goes
// out only if the window still has a record.
void CEditControl::NotifyTextChanged() {
    if (m_quietText)
        return;
    const HWND hWnd = m_hWnd;
    NotifyParent(hWnd, EN_UPDATE);
    if (RecordOf(hWnd))
        NotifyParent(hWnd, EN_CHANGE);
}

// --- Text and selection ---

CString CEditControl::GetText() const {
    if (m_line)
        return FromQString(m_line->text());
    if (m_multi) {
        // Lines end in CR LF, as the classic control gives them.
        QString text = m_multi->toPlainText();
        // Qt gives one LF for a break, so "ab" and "cd" on two lines come back as 6 characters,
        // not 5. Selection positions still count that break as one.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return FromQString(text);
    }
    return CString();
}

int CEditControl::GetTextLength() const {
    return GetText().GetLength();
}

void CEditControl::SetText(const CString& text) {
    QString value = ToQString(text);
    if (m_line) {
        m_line->setText(value);
        m_line->setCursorPosition(0);
        return;
    }
    if (m_multi) {
        // Leaves one LF for each CR LF; GetText puts the CR back.
        value.remove(QLatin1Char('\r'));
        // A multi-line edit does not report a text set by the program.
        const bool quiet = m_quietText;
        // The old value is restored afterwards instead of false, because Attach calls this with
        // the flag already set and needs it to stay set.
        m_quietText = true;
        m_multi->setPlainText(value);
        m_quietText = quiet;
    }
}

// Gives start <= end whichever way the selection was made; without a selection both are the caret
// position. The side the caret is on is lost, so a caller that needs it must ask the widget.
void CEditControl::GetSelection(int& start, int& end) const {
    start = end = 0;
    if (m_line) {
        if (m_line->hasSelectedText()) {
            start = m_line->selectionStart();
            end = start + static_cast<int>(m_line->selectedText().size());
        } else {
            start = end = m_line->cursorPosition();
        }
    } else if (m_multi) {
        const QTextCursor cursor = m_multi->textCursor();
        start = cursor.selectionStart();
        end = cursor.selectionEnd();
    }
}

// A start of -1 only drops the selection. A negative or too large end means the end of the text,
// and start is clamped: with 5 characters, (0, -1) selects all 5 and (9, 9) puts the caret at 5. A
// start beyond end is kept as a backward selection, so (4, 1) selects 1 to 4 with the caret at 1.
void CEditControl::SetSelection(int start, int end) {
    if (m_line) {
        const int length = static_cast<int>(m_line->text().size());
        if (start == -1) {
            m_line->deselect();
            return;
        }
        if (end < 0 || end > length)
            end = length;
        start = std::clamp(start, 0, length);
        if (start == end)
            m_line->setCursorPosition(end);
        else
            m_line->setSelection(start, end - start); // a backward selection leaves the caret at end
        return;
    }
    if (m_multi) {
        QTextCursor cursor = m_multi->textCursor();
        // characterCount includes the closing paragraph separator, so an empty document counts 1
        // and has length 0.
        const int length = m_multi->document()->characterCount() - 1;
        if (start == -1) {
            cursor.clearSelection();
        } else {
            if (end < 0 || end > length)
                end = length;
            cursor.setPosition(std::clamp(start, 0, length));
            // The first setPosition moves anchor and caret together; this one moves the caret
            // alone, which makes the selection in either direction.
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        // textCursor() returned a copy; the widget shows the change only once it is set back.
        m_multi->setTextCursor(cursor);
    }
}

// Without a selection the text goes in at the caret. A line edit holds to its maximum length here;
// a multi-line edit does not, since its limit is tested only in TypeCharacter.
void CEditControl::ReplaceSelection(const CString& text) {
    if (m_line)
        m_line->insert(ToQString(text));
    else if (m_multi)
        m_multi->textCursor().insertText(ToQString(text).remove(QLatin1Char('\r')));
}

void CEditControl::ScrollCaret() {
    if (m_multi)
        m_multi->ensureCursorVisible();
    // A line edit always keeps its caret in view.
}

bool CEditControl::IsModified() const {
    if (m_line)
        return m_line->isModified();
    return m_multi && m_multi->document()->isModified();
}

void CEditControl::SetModified(bool modified) {
    if (m_line)
        m_line->setModified(modified);
    else if (m_multi)
        m_multi->document()->setModified(modified);
}

bool CEditControl::CanUndo() const {
    if (m_line)
        return m_line->isUndoAvailable();
    return m_multi && m_multi->document()->isUndoAvailable();
}

void CEditControl::Undo() {
    if (m_line)
        m_line->undo();
    else if (m_multi)
        m_multi->undo();
}

void CEditControl::EmptyUndo() {
    if (m_multi) {
        m_multi->document()->clearUndoRedoStacks();
        return;
    }
    if (!m_line)
        return;
    // A line edit forgets its undo steps only when its text is set: set it again, quietly, as it was.
    int start = 0;
    int end = 0;
    // Selection, modified flag and caret are all read before setText, which resets them.
    GetSelection(start, end);
    const bool modified = m_line->isModified();
    const int caret = m_line->cursorPosition();
    m_quietText = true;
    m_line->setText(m_line->text());
    m_quietText = false;
    m_line->setModified(modified);
    // Passes the anchor first and the caret second, so the direction survives: a selection of 2 to
    // 5 with the caret at 2 is restored as SetSelection(5, 2).
    if (start != end)
        SetSelection(caret == start ? end : start, caret);
    else
        m_line->setCursorPosition(caret);
}

void CEditControl::Cut() {
    if (m_line)
        m_line->cut();
    else if (m_multi)
        m_multi->cut();
}

void CEditControl::Copy() {
    if (m_line)
        m_line->copy();
    else if (m_multi)
        m_multi->copy();
}

void CEditControl::Paste() {
    if (m_line)
        m_line->paste();
    else if (m_multi)
        m_multi->paste();
}

// The read-only test has to be made here, because del and removeSelectedText change the text even
// in a read-only widget.
void CEditControl::Clear() {
    if (m_line && !m_line->isReadOnly())
        m_line->del();
    else if (m_multi && !m_multi->isReadOnly())
        m_multi->textCursor().removeSelectedText();
}

// Counts paragraphs: one that wraps over several rows counts once, and an empty document counts 1.
int CEditControl::GetLineCount() const {
    return m_multi ? m_multi->document()->blockCount() : 1;
}

// QLineEdit enforces the limit itself, as an int, hence the cap at INT_MAX. QPlainTextEdit has no
// such setting, so m_limit is kept for TypeCharacter to test.
void CEditControl::SetLimit(UINT limit) {
    m_limit = limit == 0 ? 0x7FFFFFFEu : limit;
    if (m_line)
        m_line->setMaxLength(static_cast<int>(std::min<UINT>(m_limit, INT_MAX)));
}

// A side whose bit is missing from which keeps its margin. For a line edit the built-in inset is
// taken off: a margin of 5 sets 3, and a margin of 1 sets 0, leaving the text 2 pixels in.
void CEditControl::SetMargins(WPARAM which, int left, int right) {
    // The font's own margins are the widget's.
    if (which & EC_LEFTMARGIN)
        m_leftMargin = left == EC_USEFONTINFO ? 0 : left;
    if (which & EC_RIGHTMARGIN)
        m_rightMargin = right == EC_USEFONTINFO ? 0 : right;
    if (m_line)
        m_line->setTextMargins(std::max(m_leftMargin - kQtTextInset, 0), 0,
                               std::max(m_rightMargin - kQtTextInset, 0), 0);
    else if (m_multi) {
        QTextFrame* root = m_multi->document()->rootFrame();
        QTextFrameFormat format = root->frameFormat();
        format.setLeftMargin(m_leftMargin);
        format.setRightMargin(m_rightMargin);
        root->setFrameFormat(format);
    }
}

// Mirrors SetMargins: a margin below kQtTextInset still counts as that inset.
CRect CEditControl::GetTextRect() const {
    CRect rect = GetWidgetRect();
    rect.left += std::max(m_leftMargin, kQtTextInset);
    rect.right -= std::max(m_rightMargin, kQtTextInset);
    return rect;
}

// Filters a WM_CHAR before the widget sees it. The styles are read from the window record each
// time, so a changed ES_NUMBER or case style works from the next character on.
void CEditControl::TypeCharacter(UINT nChar) {
    const CWindowRecord* record = Record();
    if (!record || (record->style & ES_READONLY))
        return;
    if (nChar == '\r' || nChar == '\n') {
        if (m_multi)
            ForwardKey(WM_KEYDOWN, VK_RETURN, 0); // a line break; single-line edits ignore Enter
        return;
    }
    // Has to come before the control-character test, which would drop it, and before the limit
    // test, since deleting must work in a full edit.
    if (nChar == VK_BACK) {
        ForwardCharacter(nChar);
        return;
    }
    // Drops the remaining control characters, such as those Ctrl with a letter produces, and Tab.
    if (nChar < 0x20 || nChar == 0x7F)
        return;
    if ((record->style & ES_NUMBER) && (nChar < '0' || nChar > '9'))
        return;
    // A QChar holds one UTF-16 unit, so characters above 0xFFFF are typed unconverted. With both
    // styles set, ES_UPPERCASE wins.
    if (nChar <= 0xFFFF && (record->style & (ES_UPPERCASE | ES_LOWERCASE))) {
        const QChar ch(static_cast<char16_t>(nChar));
        nChar = (record->style & ES_UPPERCASE) ? ch.toUpper().unicode() : ch.toLower().unicode();
    }
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    const int length =
        m_line ? static_cast<int>(m_line->text().size()) : m_multi->document()->characterCount() - 1;
    // The selection is about to be replaced, so it does not count. With a limit of 10 and 10
    // characters, 3 of them selected, 7 is below the limit and the character is typed; with none
    // selected the parent gets EN_MAXTEXT instead.
    if (static_cast<UINT>(length - (end - start)) >= m_limit) {
        NotifyParent(m_hWnd, EN_MAXTEXT);
        return;
    }
    ForwardCharacter(nChar);
}

// --- Styles, layout, painting ---

UINT CEditControl::ColorKind() const {
    const CWindowRecord* record = Record();
    return record && (record->style & (ES_READONLY | WS_DISABLED)) ? CTLCOLOR_STATIC : CTLCOLOR_EDIT;
}

// Carries the record's current style over to the widget, so it must run again after a style change
// that concerns the widget. ES_RIGHT wins over ES_CENTER.
void CEditControl::ApplyStyles() {
    const CWindowRecord* record = Record();
    if (!record)
        return;
    const DWORD style = record->style;
    const bool readOnly = (style & ES_READONLY) != 0;
    if (m_line) {
        m_line->setReadOnly(readOnly);
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (style & ES_RIGHT)
            horizontal = Qt::AlignRight;
        else if (style & ES_CENTER)
            horizontal = Qt::AlignHCenter;
        m_line->setAlignment(horizontal | Qt::AlignVCenter);
        m_line->setEchoMode((style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    } else if (m_multi) {
        m_multi->setReadOnly(readOnly);
        // Must follow setReadOnly, which leaves only selection by mouse; this brings back moving
        // and selecting with the keyboard.
        if (readOnly)
            m_multi->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_multi->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
        m_multi->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
        // Without a horizontal scroll bar, lines wrap at the widget's width so that no text lies
        // out of reach.
        m_multi->setLineWrapMode((style & WS_HSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
}

bool CEditControl::HasArrows() const {
    const CWindowRecord* record = Record();
    return m_line && record && (record->style & WS_VSCROLL);
}

void CEditControl::Layout() {
    const CWindowRecord* record = Record();
    if (!record)
        return;
    CRect inner = ControlInnerRect(*record);
    // Emptied first, so that an edit that lost WS_VSCROLL also loses its arrows: painting and hit
    // testing take an empty rectangle to mean none.
    m_arrows = CRect();
    if (HasArrows()) {
        // Never wider than the inner area: with a metric of 17, an inner width of 60 leaves 43 for
        // the text, and one of 10 goes to the arrows entirely.
        const int width = std::min(GetSystemMetrics(SM_CXVSCROLL), std::max(inner.Width(), 0));
        m_arrows = CRect(inner.right - width, inner.top, inner.right, inner.bottom);
        inner.right = m_arrows.left;
    }
    // A window smaller than its frame would give a negative size; it becomes an empty one.
    inner.right = std::max(inner.right, inner.left);
    inner.bottom = std::max(inner.bottom, inner.top);
    SetWidgetRect(inner);
}

void CEditControl::PaintFrame(CDC& dc) {
    const CWindowRecord* record = Record();
    if (!record)
        return;
    PaintControlFrame(dc, *record, RefreshColors());
    if (m_arrows.IsRectEmpty())
        return;
    // For a pair 17 wide and 20 high the arrows get (min(17, 10) - 2) / 2 = 4 rows; at a height of
    // 8 they get 1.
    const bool enabled = !(record->style & WS_DISABLED);
    // Both arrows as tall as the smaller button allows, at most 4 rows.
    const int rows = std::clamp((std::min(m_arrows.Width(), m_arrows.Height() / 2) - 2) / 2, 1, 4);
    DrawScrollArrowButton(dc, ArrowRect(SB_LINEUP), rows, EArrowDirection::Up,
                          m_pressedArrow == static_cast<int>(SB_LINEUP), enabled);
    DrawScrollArrowButton(dc, ArrowRect(SB_LINEDOWN), rows, EArrowDirection::Down,
                          m_pressedArrow == static_cast<int>(SB_LINEDOWN), enabled);
}

// --- The arrow pair ---

CRect CEditControl::ArrowRect(int part) const {
    // With an odd height the lower button gets the extra row: 21 splits into 10 and 11.
    const int middle = m_arrows.top + m_arrows.Height() / 2;
    if (part == static_cast<int>(SB_LINEUP))
        return CRect(m_arrows.left, m_arrows.top, m_arrows.right, middle);
    return CRect(m_arrows.left, middle, m_arrows.right, m_arrows.bottom);
}

// -1 means no arrow. SB_LINEUP is 0, so callers must compare with 0 by sign, not test for truth.
int CEditControl::ArrowAt(CPoint client) const {
    if (m_arrows.IsRectEmpty() || !m_arrows.PtInRect(client))
        return -1;
    return ArrowRect(SB_LINEUP).PtInRect(client) ? static_cast<int>(SB_LINEUP)
                                                 : static_cast<int>(SB_LINEDOWN);
}

int CEditControl::HitTest(POINT screen) const {
    CWnd* wnd = CWnd::FromHandle(m_hWnd);
    if (!wnd || m_arrows.IsRectEmpty())
        return 0;
    CPoint client(screen);
    wnd->ScreenToClient(&client);
    return ArrowAt(client) >= 0 ? HTVSCROLL : 0;
}

void CEditControl::InvalidateArrows() {
    if (CWnd* wnd = CWnd::FromHandle(m_hWnd))
        wnd->InvalidateRect(&m_arrows, FALSE);
}

void CEditControl::SendScroll(UINT code) {
    SendToWindow(m_hWnd, WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(code), 0), 0);
}

// The pressed state, the repaint and the tracking come before the first scroll message, because
// its handler may end the press or destroy the window. Afterwards the window is looked up again by
// the copied handle, and only if it exists is the member read; the repeat timer starts only while
// the arrow is still down.
void CEditControl::PressArrow(POINT screen) {
    CWnd* wnd = CWnd::FromHandle(m_hWnd);
    if (!wnd)
        return;
    CPoint client(screen);
    wnd->ScreenToClient(&client);
    const int part = ArrowAt(client);
    if (part < 0)
        return;
    const HWND self = m_hWnd;
    m_pressedArrow = part;
    InvalidateArrows();
    BeginNonClientTracking(self);
    SendScroll(static_cast<UINT>(part));
    if (CWnd* still = CWnd::FromHandle(self); still && m_pressedArrow >= 0)
        still->SetTimer(kEditArrowRepeatTimer, kScrollFirstRepeat);
}

void CEditControl::RepeatArrow() {
    CWnd* wnd = CWnd::FromHandle(m_hWnd);
    if (!wnd)
        return;
    if (m_pressedArrow < 0 || GetNonClientTracking() != m_hWnd) {
        // The press ended without its release (deactivation): end it here.
        ReleaseArrow();
        return;
    }
    // Replaces the longer or shorter first delay with the steady period. It is set before the
    // scroll message, so a handler that ends the press kills this timer too.
    wnd->SetTimer(kEditArrowRepeatTimer, kScrollRepeatPeriod);
    CPoint client(GetLastMousePosition());
    wnd->ScreenToClient(&client);
    // Held outside its arrow, the press waits until the mouse comes back.
    if (ArrowAt(client) == m_pressedArrow)
        SendScroll(static_cast<UINT>(m_pressedArrow));
}

// Timer and tracking are ended even when no arrow is down, so it can be called more than once;
// SB_ENDSCROLL goes out once for each press.
void CEditControl::ReleaseArrow() {
    if (CWnd* wnd = CWnd::FromHandle(m_hWnd))
        wnd->KillTimer(kEditArrowRepeatTimer);
    EndNonClientTracking(m_hWnd);
    if (m_pressedArrow < 0)
        return;
    // Cleared before the message is sent, so a handler that gets back here finds no press. The
    // message comes last because the window may not survive it.
    m_pressedArrow = -1;
    InvalidateArrows();
    SendScroll(SB_ENDSCROLL);
}
