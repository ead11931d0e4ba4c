/*
 * Records what edits and their dialog receive, so that tests can compare it as plain text. An edit
 * logs the messages in its filter and may then eat them, while the dialog notes the edits'
 * notifications and moves the focus on Tab. Seen and Notes hand over what has gathered and empty
 * it, so each call covers only the time since the last one.
 */
#include "tests/platform/ui/edit_fixture.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* NoteName(UINT code) {
    switch (code) {
    case EN_SETFOCUS:
        return "setfocus";
    case EN_KILLFOCUS:
        return "killfocus";
    case EN_CHANGE:
        return "change";
    case EN_UPDATE:
        return "update";
    case EN_MAXTEXT:
        return "maxtext";
    default:
        return "other";
    }
}

} // namespace

std::string DescribeEntry(const CLoggedMessage& entry) {
    char hex[16];
    // At least two digits, so 9 becomes "0x09". The value is cut to an unsigned, whose eight
    // digits at most fit the buffer.
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(entry.wParam));
    switch (entry.message) {
    case WM_KEYDOWN:
        return entry.window + ":keydown " + hex;
    case WM_CHAR:
        return entry.window + ":char " + hex;
    case WM_VSCROLL:
        return entry.window + ":vscroll " + std::to_string(LOWORD(entry.wParam));
    default:
        return Describe({entry}, {}).front();
    }
}

LRESULT CLoggingEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before the predicate runs, so an eaten message still shows in the log although CEdit
    // never gets it.
    if (std::find(m_filter.begin(), m_filter.end(), message) != m_filter.end())
        m_log.push_back(CLoggedMessage{m_name, message, wParam, lParam});
    if (m_eat && m_eat(message, wParam, lParam))
        return 0;
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL CTabbingDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_TAB)
        return FALSE;
    CWnd* focus = CWnd::GetFocus();
    // An edit that wants Tab for itself gets the key as ordinary input.
    if (!focus || !IsChild(focus) || (focus->SendMessage(WM_GETDLGCODE) & DLGC_WANTTAB))
        return FALSE;
    // GetKeyState sets the top bit while the key is down, which makes the result negative.
    const bool back = GetKeyState(VK_SHIFT) < 0;
    CWnd* next = focus->GetWindow(back ? GW_HWNDPREV : GW_HWNDNEXT);
    // Past the last child the focus wraps round to the first, or the other way with Shift.
    if (!next)
        next = focus->GetWindow(back ? GW_HWNDLAST : GW_HWNDFIRST);
    if (next) {
        next->SetFocus();
        if (next->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
            next->SendMessage(EM_SETSEL, 0, -1);
    }
    return TRUE;
}

LRESULT CTabbingDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only controls send a nonzero lParam; menu commands are left out.
    if (message == WM_COMMAND && lParam != 0)
        m_notes.push_back(std::to_string(LOWORD(wParam)) + ":" + NoteName(HIWORD(wParam)));
    return CLoggingWnd::WindowProc(message, wParam, lParam);
}

void EditTest::SetUp() {
    CUiTest::SetUp();
    m_dialog = std::make_unique<CTabbingDialog>(m_log, "dialog");
    m_dialog->m_filter = {WM_SETFOCUS, WM_KILLFOCUS};
    ASSERT_TRUE(
        m_dialog->CreateEx(0, nullptr, "dialog", WS_POPUP | WS_VISIBLE, 450, 0, 300, 200, kNoWindow, 0));
    Pump(); // Qt activates the dialog, so its widgets can take Qt's focus
    m_log.clear();
}

void EditTest::TearDown() {
    // The dialog goes while the base fixture is still set up.
    m_dialog.reset();
    CUiTest::TearDown();
}

std::unique_ptr<CLoggingEdit> EditTest::MakeEdit(const char* name, DWORD style, CRect rect, UINT id) {
    // The caller owns the edit; the dialog is only its parent window.
    auto edit = std::make_unique<CLoggingEdit>(m_log, name);
    EXPECT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | style, rect, m_dialog.get(), id));
    return edit;
}

std::vector<std::string> EditTest::Seen() {
    std::vector<std::string> seen;
    for (const CLoggedMessage& entry : m_log)
        seen.push_back(DescribeEntry(entry));
    m_log.clear();
    return seen;
}

std::vector<std::string> EditTest::Notes() {
    std::vector<std::string> notes;
    notes.swap(m_dialog->m_notes);
    return notes;
}
