/*
 * Turns the messages a parent window receives into short text notes and gives each test a new
 * parent window to collect them. A message is written down first, then offered to the test's
 * callback, and goes on to the framework only if the callback doesn't take it. Notes therefore
 * include messages the callback eats, and they pile up until a test collects them.
 */
#include "tests/platform/ui/list_fixture.h"

#include "platform/ui/list_view.h"

#include <string>

LRESULT CNotesWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && lParam != 0)
        m_notes.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
    if (message == WM_NOTIFY && lParam != 0) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        std::string note =
            "notify " + std::to_string(header->idFrom) + ":" + std::to_string(static_cast<int>(header->code));
        if (header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            note += " item " + std::to_string(change->iItem) + " " + std::to_string(change->uOldState) +
                    "->" + std::to_string(change->uNewState);
        } else if (header->code == NM_DBLCLK || header->code == NM_CLICK) {
            const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            note += " item " + std::to_string(activate->iItem) + "." + std::to_string(activate->iSubItem);
        }
        // Requests for cell data stay out of the notes, which would otherwise depend on how often
        // a list paints.
        if (header->code != LVN_GETDISPINFO)
            m_notes.push_back(note);
    }
    if (message == WM_HSCROLL)
        m_notes.push_back("hscroll " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
    if (m_onMessage) {
        // Runs a copy, so a callback that replaces or clears m_onMessage doesn't destroy the
        // function being executed.
        const auto handler = m_onMessage;
        if (handler(message, wParam, lParam))
            return m_result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void ListControlTest::SetUp() {
    CUiTest::SetUp();
    m_parent = std::make_unique<CNotesWnd>();
    ASSERT_TRUE(
        m_parent->CreateEx(0, nullptr, "dialog", WS_POPUP | WS_VISIBLE, 450, 0, 420, 320, kNoWindow, 0));
    Pump(); // Qt activates the parent, so its controls' widgets can take Qt's focus
}

void ListControlTest::TearDown() {
    m_parent.reset();
    CUiTest::TearDown();
}

std::vector<std::string> ListControlTest::Notes() {
    std::vector<std::string> notes;
    // The swap leaves m_notes empty, so the next call returns only what arrived after this one.
    notes.swap(m_parent->m_notes);
    return notes;
}
