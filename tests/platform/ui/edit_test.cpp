/*
 * Drives an edit control through simulated keys, mouse input and window messages, then checks it
 * from two sides: by what its own methods return, and by the state read from the Qt widget behind
 * it. The fixture gives each test a focused edit on a dialog, with earlier notifications already
 * dropped. Reading the notifications or the message log also empties it, so every check covers
 * only what happened since the last read. Colour tests have to paint before they read the state,
 * because the colours are asked for during painting. Several tests run a table of cases on the
 * same edit, so a case can depend on what the one before it left.
 */
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/system_params.h"
#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/edit_fixture.h"
#include "tests/support/surface_dump.h"

namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

class CEditBox : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        // The id 101 is the prefix of the notifications the tests compare, as in "101:change".
        m_edit = MakeEdit("edit", 0, CRect(10, 10, 150, 32), 101);
        m_edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        m_edit->SetFocus();
        // Called only for its side effect: it discards what creating and focusing the edit
        // reported. Without it the first exact comparison in a test would also see those entries.
        Notes();
    }
    void TearDown() override {
        // The edit goes before the base class takes down the dialog it sits on.
        m_edit.reset();
        EditTest::TearDown();
    }
    // Sends one key stroke per character. Virtual key codes of letters are those of the capitals,
    // so 'a' (97) becomes 97 - 97 + 65 = 65, while digits are their own codes. Shift is not
    // pressed, and other punctuation would need a mapping of its own.
    void Type(const char* text) {
        for (const char* p = text; *p; ++p) {
            const char ch[2] = {*p, 0};
            const UINT vk =
                (*p >= 'a' && *p <= 'z') ? static_cast<UINT>(*p - 'a' + 'A') : static_cast<UINT>(*p);
            SimulateKeyStroke(m_edit.get(), vk, ch);
        }
    }
    CString Text() {
        CString text;
        m_edit->GetWindowText(text);
        return text;
    }
    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. After a failure the caller still gets a state, but its contents
    // mean nothing.
    tagQtControlState State() {
        tagQtControlState state;
        EXPECT_TRUE(GetQtControlState(m_edit.get(), state));
        return state;
    }
    // Paints at once, so that the next State() shows colours that fit the present enabled state.
    void RedrawWindowsNow() { PaintQtWidgetsNow(m_dialog.get()); }
    std::unique_ptr<CLoggingEdit> m_edit;
};

TEST_F(CEditBox, TypingAndTheEditingKeysWorkThroughTheWindowProcedure) {
    Type("hello");
    EXPECT_EQ(Text(), CString("hello"));
    SimulateKeyStroke(m_edit.get(), VK_HOME);
    // Shift stays down over both strokes, so the selection grows from 0 to 2 instead of the caret
    // just moving.
    SimulateKey(m_edit.get(), VK_SHIFT, true);
    SimulateKeyStroke(m_edit.get(), VK_RIGHT);
    SimulateKeyStroke(m_edit.get(), VK_RIGHT);
    SimulateKey(m_edit.get(), VK_SHIFT, false);
    int start = 0;
    int end = 0;
    m_edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    SimulateKeyStroke(m_edit.get(), VK_BACK, "\b"); // deletes the selection
    EXPECT_EQ(Text(), CString("llo"));
    SimulateKeyStroke(m_edit.get(), VK_END);
    SimulateKeyStroke(m_edit.get(), VK_BACK, "\b");
    EXPECT_EQ(Text(), CString("ll"));
    // Home first, because Delete takes the character after the caret: "ll" becomes "l".
    SimulateKeyStroke(m_edit.get(), VK_HOME);
    SimulateKeyStroke(m_edit.get(), VK_DELETE, "\x7f");
    EXPECT_EQ(Text(), CString("l"));
    SimulateKey(m_edit.get(), VK_CONTROL, true);
    // Only the last deletion comes back, "l" to "ll"; the earlier ones stay in force.
    SimulateKeyStroke(m_edit.get(), 'Z'); // undo
    SimulateKey(m_edit.get(), VK_CONTROL, false);
    EXPECT_EQ(Text(), CString("ll"));
    EXPECT_TRUE(m_edit->GetModify());
}

TEST_F(CEditBox, TextGoesThroughTheMessagesAndNotifiesAsTheClassicControlDoes) {
    // The literal is split because a hex escape takes in every hex digit that follows it, and 'e'
    // is one: "\x9Fe" would be read as a single character.
    m_edit->SetWindowText("Gr\xC3\xBC\xC3\x9F"
                          "e"); // "Grüße": 7 bytes, 5 characters
    EXPECT_EQ(m_edit->GetWindowTextLength(), 7);
    EXPECT_EQ(Text(), CString("Gr\xC3\xBC\xC3\x9F"
                              "e"));
    EXPECT_EQ(Notes(), (std::vector<std::string>{"101:update", "101:change"}));
    EXPECT_EQ(State().caret, 0); // set text puts the caret at the start
    EXPECT_FALSE(m_edit->GetModify());
    // Setting the text left the caret at 0, so End is needed for the "s" to be appended.
    SimulateKeyStroke(m_edit.get(), VK_END);
    // One typed character gives the same pair as a whole new text. The check above has emptied the
    // notes, so this pair belongs to the "s" alone.
    Type("s");
    EXPECT_EQ(Notes(), (std::vector<std::string>{"101:update", "101:change"}));
    m_edit->SetSel(0, -1);
    m_edit->ReplaceSel("neu");
    EXPECT_EQ(Text(), CString("neu"));
}

// Runs start and end pairs through SetSel and compares the selection and the caret. GetSel gives
// the two positions in ascending order, so {1, 4} and {4, 1} look alike there and only the caret
// tells them apart.
TEST_F(CEditBox, SelectionFollowsTheClassicRules) {
    m_edit->SetWindowText("abcdef");
    struct CCase {
        int start;
        int end;
        int expectedStart;
        int expectedEnd;
        int expectedCaret;
    };
    // The order matters for the last case: -1 keeps the caret where it was, and the 6 it expects
    // is where {3, 100} left it.
    const CCase cases[] = {
        {0, -1, 0, 6, 6},  // all
        {2, 2, 2, 2, 2},   // a caret only
        {1, 4, 1, 4, 4},   // caret at the end
        {4, 1, 1, 4, 1},   // backwards: the caret goes to the second position
        {3, 100, 3, 6, 6}, // past the end: the end
        {-1, 0, 6, 6, 6},  // -1 removes the selection, the caret stays
    };
    for (const CCase& c : cases) {
        m_edit->SetSel(c.start, c.end);
        int start = 0;
        int end = 0;
        m_edit->GetSel(start, end);
        EXPECT_EQ(start, c.expectedStart) << c.start << "," << c.end;
        EXPECT_EQ(end, c.expectedEnd) << c.start << "," << c.end;
        EXPECT_EQ(State().caret, c.expectedCaret) << c.start << "," << c.end;
        // The form without arguments packs both positions into one value, start in the low word
        // and end in the high word: 1 and 4 give 0x00040001.
        EXPECT_EQ(m_edit->GetSel(), MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
}

TEST_F(CEditBox, TheLimitStopsTypingAndSaysSo) {
    EXPECT_EQ(m_edit->GetLimitText(), kEditDefaultLimit);
    m_edit->LimitText(3);
    // The fourth character meets a full edit and is refused.
    Type("1234");
    EXPECT_EQ(Text(), CString("123"));
    // Kept in a variable because each call empties the notes, and begin() and end() must come from
    // the same vector. The accepted characters add entries of their own, so the test counts the
    // one it wants instead of comparing the whole list.
    const std::vector<std::string> notes = Notes();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "101:maxtext"), 1);
    m_edit->SetSel(0, 1); // typing over a selection stays within the limit
    // The selected "1" goes first, which leaves two characters and room for the "9": "123" becomes
    // "923".
    Type("9");
    EXPECT_EQ(Text(), CString("923"));
}

TEST_F(CEditBox, StylesFilterWhatIsTyped) {
    struct CCase {
        DWORD style;
        const char* typed;
        const char* expected;
    };
    const CCase cases[] = {
        {ES_NUMBER, "a1b2", "12"},
        {ES_UPPERCASE, "ab1", "AB1"},
        {ES_LOWERCASE, "AB", "ab"},
        {ES_READONLY, "abc", ""},
    };
    for (const CCase& c : cases) {
        // Clears all four styles before setting the one under test, so that no filter carries over
        // from the case before.
        m_edit->ModifyStyle(ES_NUMBER | ES_UPPERCASE | ES_LOWERCASE | ES_READONLY, c.style);
        m_edit->SetReadOnly((c.style & ES_READONLY) != 0);
        // Empties the text left by the previous case; the expected strings hold only what this
        // case typed.
        m_edit->SetWindowText("");
        for (const char* p = c.typed; *p; ++p) {
            const char ch[2] = {*p, 0};
            // The key code is the capital's, while the string beside it carries the case actually
            // typed. The cast to unsigned char is needed because toupper is undefined for negative
            // values other than EOF.
            SimulateKeyStroke(m_edit.get(), static_cast<UINT>(std::toupper(static_cast<unsigned char>(*p))),
                              ch);
        }
        EXPECT_EQ(Text(), CString(c.expected)) << c.typed;
    }
    // Holds because the read-only case is the last one in the table.
    EXPECT_TRUE(State().readOnly);
}

TEST_F(CEditBox, ClipboardAndUndoMessagesWork) {
    m_edit->SetWindowText("copy me");
    m_edit->SetSel(0, -1);
    m_edit->Cut();
    EXPECT_EQ(Text(), CString(""));
    EXPECT_TRUE(m_edit->CanUndo());
    // After the cut the edit is empty, so the two pastes simply follow each other. The undo
    // further down takes back the second one only.
    m_edit->Paste();
    m_edit->Paste();
    EXPECT_EQ(Text(), CString("copy mecopy me"));
    m_edit->Undo();
    EXPECT_EQ(Text(), CString("copy me"));
    // Forgets the undo steps but leaves the text as it is.
    m_edit->EmptyUndoBuffer();
    EXPECT_FALSE(m_edit->CanUndo());
    EXPECT_EQ(Text(), CString("copy me"));
    // Positions 4 to 7 cover " me" with its leading space, so clearing them leaves "copy".
    m_edit->SetSel(4, 7);
    m_edit->Clear();
    EXPECT_EQ(Text(), CString("copy"));
}

TEST_F(CEditBox, MarginsAlignmentAndFontFollowTheWindow) {
    // The left margin is the low word of the packed value and the right margin the high word. The
    // text rectangle must lie inside the widget by those same 3 and 5 pixels.
    m_edit->SetMargins(3, 5);
    EXPECT_EQ(m_edit->GetMargins(), MAKELONG(3, 5));
    CRect text;
    m_edit->GetRect(&text);
    EXPECT_EQ(text.left, State().widgetRect.left + 3);
    EXPECT_EQ(text.right, State().widgetRect.right - 5);
    m_edit->ModifyStyle(0, ES_RIGHT);
    EXPECT_EQ(State().alignment, 2);
    // The widget draws with the pixel size of the window's font, at any screen scale.
    EXPECT_EQ(State().fontPixelSize, 11);
    CFont font;
    // The size is in tenths of a point, so 100 means 10 points. At 96 dots per inch that is 10 *
    // 96 / 72 = 13.3, hence the 13 pixels expected below.
    ASSERT_TRUE(font.CreatePointFont(100, "Tahoma"));
    m_edit->SetFont(&font);
    EXPECT_EQ(State().fontPixelSize, 13);
    EXPECT_EQ(m_edit->GetFont(), &font);
    // The font is a local object and the edit lives on until TearDown. GetFont returned this very
    // object, so the edit has to let go of it before it is destroyed here.
    m_edit->SetFont(nullptr);
}

// A parent that colours its edits; the reflected colour of a subclass wins over it.
class CColouringEdit : public CLoggingEdit {
public:
    using CLoggingEdit::CLoggingEdit;
    // A member, because the handler returns a pointer to it and the brush must still exist after
    // the handler has returned.
    CBrush m_brush{kYellow};
    // While false the control gives no answer of its own and the parent decides.
    bool m_own = false;

protected:
    CBrush* CtlColor(CDC* pDC, UINT) override {
        if (!m_own)
            return nullptr;
        // The two colours travel by different ways: the text colour is set on the context, the
        // background comes from the returned brush.
        pDC->SetTextColor(kRed);
        return &m_brush;
    }
};

// A dialog that draws read-only fields on grey, after the default handling (which reflects the
// question to the control first), as the configuration dialogs do.
class CGreyingDialog : public CTabbingDialog {
public:
    using CTabbingDialog::CTabbingDialog;
    CBrush m_grey{RGB(232, 232, 232)};
    bool m_greyReadOnly = true;
    // The kind of the latest question, which shows whether the edit asked as an edit or as a
    // static.
    UINT m_asked = 0;

protected:
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override {
        m_asked = nCtlColor;
        // Runs first so that the control gets its say. Its brush is passed on unless the grey
        // applies, and in that case the grey replaces even a brush the control supplied.
        CBrush* brush = CTabbingDialog::OnCtlColor(pDC, pWnd, nCtlColor);
        if (nCtlColor != CTLCOLOR_STATIC || !m_greyReadOnly)
            return brush;
        pDC->SetBkColor(RGB(232, 232, 232));
        return &m_grey;
    }
};

TEST_F(CEditBox, ColoursComeFromTheParentAfterTheControlsReflectedCtlColor) {
    std::vector<CLoggedMessage> log;
    CGreyingDialog dialog(log, "greying");
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "greying", WS_POPUP, 0, 250, 200, 100, kNoWindow, 0));
    dialog.ShowWindow(SW_SHOWNA);
    // Declared after the dialog and therefore destroyed before it, the child ahead of its parent.
    CColouringEdit edit(m_log, "coloured");
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 30), &dialog, 102));
    Pump(); // the new window is shown on the screen (Qt paints only what is exposed)
    tagQtControlState state;
    PaintQtWidgetsNow(&dialog);
    ASSERT_TRUE(GetQtControlState(&edit, state));
    EXPECT_EQ(dialog.m_asked, CTLCOLOR_EDIT);
    EXPECT_EQ(state.baseColor, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(state.textColor, GetSysColor(COLOR_WINDOWTEXT));
    // A read-only edit asks with CTLCOLOR_STATIC instead of CTLCOLOR_EDIT, which is what the
    // dialog's grey depends on.
    edit.SetReadOnly(TRUE);
    PaintQtWidgetsNow(&dialog);
    ASSERT_TRUE(GetQtControlState(&edit, state));
    EXPECT_EQ(dialog.m_asked, CTLCOLOR_STATIC);
    EXPECT_EQ(state.baseColor, RGB(232, 232, 232));
    // The grey has to be switched off, or it would replace the control's yellow. The edit is still
    // read-only, so the question is the same as before and only the answer changes.
    dialog.m_greyReadOnly = false;
    edit.m_own = true;
    PaintQtWidgetsNow(&dialog);
    ASSERT_TRUE(GetQtControlState(&edit, state));
    EXPECT_EQ(state.baseColor, kYellow);
    EXPECT_EQ(state.textColor, kRed);
}

TEST_F(CEditBox, ADisabledEditIsGreyButADisabledOwnerLeavesItsLookAlone) {
    tagQtControlState state = State();
    EXPECT_EQ(state.textColor, GetSysColor(COLOR_WINDOWTEXT));
    // The edit takes no input now, yet its own enabled flag is untouched, so its colours must stay
    // the normal ones.
    m_dialog->EnableWindow(FALSE); // a modal dialog's owner
    RedrawWindowsNow();
    state = State();
    EXPECT_FALSE(state.enabled); // no Qt input either
    EXPECT_EQ(state.textColor, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(state.baseColor, GetSysColor(COLOR_WINDOW));
    // Enabled again so that the grey look below can only come from the edit's own state.
    m_dialog->EnableWindow(TRUE);
    m_edit->EnableWindow(FALSE);
    RedrawWindowsNow();
    state = State();
    EXPECT_EQ(state.textColor, GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(state.baseColor, GetSysColor(COLOR_BTNFACE));
}

TEST_F(CEditBox, TheArrowPairScrollsTheEditItselfAndRepeatsWhileHeld) {
    // Button and capture messages are logged as well, so that their absence from the list below
    // proves something.
    m_edit->m_filter = {WM_VSCROLL, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_CAPTURECHANGED};
    const CRect before = State().widgetRect;
    m_edit->ShowScrollBar(SB_VERT, TRUE);
    const CRect after = State().widgetRect;
    EXPECT_EQ(after.right, before.right - GetSystemMetrics(SM_CXVSCROLL));
    CRect client;
    m_edit->GetClientRect(&client);
    // Both points lie near the right edge, 4 pixels from the top for the up arrow and 4 from the
    // bottom for the down arrow.
    const CPoint upper(client.right - 5, client.top + 4);
    const CPoint lower(client.right - 5, client.bottom - 4);
    m_log.clear();
    SimulateMouse(m_edit.get(), WM_LBUTTONDOWN, upper);
    // The press scrolls once at once, again after 400 ms and again 50 ms later, which makes the
    // three "vscroll 0" (SB_LINEUP). The release adds "vscroll 8" (SB_ENDSCROLL). The lower arrow
    // is let go with no time passing, so it gives a single "vscroll 1" (SB_LINEDOWN) before its
    // own 8.
    Advance(400); // the first repeat
    Advance(50);
    SimulateMouse(m_edit.get(), WM_LBUTTONUP, upper);
    SimulateMouse(m_edit.get(), WM_LBUTTONDOWN, lower);
    SimulateMouse(m_edit.get(), WM_LBUTTONUP, lower);
    // The presses never reach the subclass as client clicks, and no capture comes and goes.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"edit:vscroll 0", "edit:vscroll 0", "edit:vscroll 0",
                                                "edit:vscroll 8", "edit:vscroll 1", "edit:vscroll 8"}));
    Advance(1000);
    EXPECT_TRUE(Seen().empty()); // no repeat after the release
    DumpSurface(m_dialog.get(), "edit_arrows");
}

TEST_F(CEditBox, AReadOnlyMultiLineEditShowsLinesAndReportsNoSetText) {
    auto text = MakeEdit("text", ES_MULTILINE | ES_READONLY | WS_VSCROLL, CRect(10, 40, 200, 120), 103);
    text->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    // Drops what creation reported; the check after SetWindowText wants no notification at all,
    // unlike the single-line edit, which sends two.
    Notes();
    text->SetWindowText("First line of the description.\r\nSecond line.");
    EXPECT_TRUE(Notes().empty());
    CString back;
    text->GetWindowText(back);
    EXPECT_EQ(back, CString("First line of the description.\r\nSecond line."));
    EXPECT_EQ(text->GetLineCount(), 2);
    text->SetFocus();
    SimulateKeyStroke(text.get(), 'X', "x");
    text->GetWindowText(back);
    // Had the "x" been taken at the start of the text, the first five characters would read
    // "xFirs".
    EXPECT_EQ(back.Left(5), CString("First"));
    // Masked to the one flag, so other dialog codes in the answer do not matter.
    EXPECT_EQ(text->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    tagQtControlState state;
    ASSERT_TRUE(GetQtControlState(text.get(), state));
    EXPECT_TRUE(state.readOnly);
    DumpSurface(m_dialog.get(), "edit_multiline");
}

TEST_F(CEditBox, OnlyTheEditingKeysOfAFocusedEditAreKeptFromTheAccelerators) {
    struct CCase {
        UINT vk;
        UINT modifiers; // MK_CONTROL, MK_SHIFT
        bool kept;
    };
    // Plain characters, caret keys and clipboard shortcuts are kept for the edit. Keys such as
    // Escape, Return and F5 are not, and Ctrl can turn a kept key into one that is not: Delete
    // alone is kept, Ctrl+Delete is left to the accelerators.
    const CCase cases[] = {
        {'A', 0, true},
        {'7', 0, true},
        {VK_SPACE, 0, true},
        {VK_BACK, 0, true},
        {VK_DELETE, 0, true},
        {VK_LEFT, MK_SHIFT, true},
        {'C', MK_CONTROL, true},
        {'V', MK_CONTROL, true},
        {VK_OEM_MINUS, 0, true},
        {'P', MK_CONTROL, false},
        {VK_DELETE, MK_CONTROL, false},
        {VK_ESCAPE, 0, false},
        {VK_RETURN, 0, false},
        {VK_F5, 0, false},
        {VK_PRIOR, 0, false},
    };
    for (const CCase& c : cases) {
        if (c.modifiers & MK_CONTROL)
            SimulateKey(m_edit.get(), VK_CONTROL, true);
        if (c.modifiers & MK_SHIFT)
            SimulateKey(m_edit.get(), VK_SHIFT, true);
        // The message names only the key. Ctrl and Shift count through the simulated keyboard
        // state, so they must be pressed before the question is asked.
        const MSG msg{m_edit->m_hWnd, WM_KEYDOWN, c.vk, 0, 0, {}};
        EXPECT_EQ(IsEditingKeyOfFocusedEdit(msg), c.kept) << "key " << c.vk;
        // Lets go of the modifiers; otherwise the Ctrl of one case would still be held in the
        // next.
        ResetSimulatedInput();
    }
    m_dialog->SetFocus();
    // The same plain 'A' that the first case keeps, but now both the focus and the message belong
    // to the dialog.
    const MSG letter{m_dialog->m_hWnd, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(IsEditingKeyOfFocusedEdit(letter)); // not an edit
}

} // namespace
