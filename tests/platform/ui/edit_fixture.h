#pragma once
// What the edit and bridge tests share: a dialog-like top-level window whose pre-translation moves
// the focus with Tab as a dialog manager does, edits in it that write down what their window
// procedure sees (and may eat), and the notifications the dialog gets from them.

#include "platform/ui/edit.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

#include <functional>
#include <string>
#include <vector>

// An edit subclass: logs the messages of its filter (as "name:message" through the log) and eats
// those the predicate says.
class CLoggingEdit : public CEdit {
public:
    CLoggingEdit(std::vector<CLoggedMessage>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    std::vector<UINT> m_filter;
    std::function<bool(UINT, WPARAM, LPARAM)> m_eat;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<CLoggedMessage>& m_log;
    std::string m_name;
};

// Tab moves the focus to the next child (Shift+Tab to the previous one) unless the focus wants it,
// and selects the text of an edit it lands on; a stand-in for the dialog manager.
class CTabbingDialog : public CLoggingWnd {
public:
    using CLoggingWnd::CLoggingWnd;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The edit notifications it got, as "<control id>:<code name>".
    std::vector<std::string> m_notes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class EditTest : public CUiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A child edit of the dialog with a logging subclass.
    std::unique_ptr<CLoggingEdit> MakeEdit(const char* name, DWORD style, CRect rect, UINT id);
    std::vector<std::string> Seen();
    std::vector<std::string> Notes();

    std::vector<CLoggedMessage> m_log;
    std::unique_ptr<CTabbingDialog> m_dialog;
};

// "name:keydown 0x35", "name:char 0x35", other messages by Describe's names.
std::string DescribeEntry(const CLoggedMessage& entry);
