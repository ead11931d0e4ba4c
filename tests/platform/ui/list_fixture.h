#pragma once
// What the tests of the list-type controls share: a dialog-like parent window that writes down the
// notifications its controls send (WM_COMMAND codes, WM_NOTIFY codes with their item, WM_HSCROLL
// codes with their position), and helpers to read a list's texts.

#include "tests/support/ui_test_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A notification as the parent saw it: "<id>:<code>" for WM_COMMAND, "notify <id>:<code> item <n>"
// for WM_NOTIFY, "hscroll <code> <pos>" for WM_HSCROLL.
class CNotesWnd : public CWnd {
public:
    std::vector<std::string> m_notes;
    // Runs for every message first; true eats it (m_result is the answer).
    std::function<bool(UINT, WPARAM, LPARAM)> m_onMessage;
    LRESULT m_result = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class ListControlTest : public CUiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The notes since the last call.
    std::vector<std::string> Notes();

    std::unique_ptr<CNotesWnd> m_parent;
};
