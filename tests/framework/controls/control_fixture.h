#pragma once
// What the control tests share: a visible parent window that records the private messages it gets, a
// container inside it, the manual window-timer service, keyboard repeat settings of delay 1 and speed
// 31, and bitmaps of known colours registered under test ids.

#include "framework/controls/keyboard_ctrl.h"
#include "framework/controls/virtual_container.h"
#include "platform/ui/window_timers.h"
#include "tests/framework/support/test_bitmaps.h"
#include "ui/pages/base/page_layout.h" // kPageKeyboardLayout, the keyboard tests' layout

#include <gtest/gtest.h>

#include <vector>

// A message that reached the parent.
struct CRecordedMessage {
    UINT nMessage = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const CRecordedMessage&) const = default;
};

class CRecordingParent : public CWnd {
public:
    bool CreateAt(const CRect& rect);
    std::vector<CRecordedMessage> m_messages;
    // The recorded messages of one code, in order.
    std::vector<CRecordedMessage> Of(UINT nMessage) const;
    std::vector<UINT> Codes() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class ControlTest : public ::testing::Test {
public:
    // A notification of the container's controls: message, control id, lParam.
    struct CNote {
        UINT nMessage = 0;
        int nControl = 0;
        LPARAM lParam = 0;
        bool operator==(const CNote&) const = default;
    };

protected:
    static constexpr int kContainerId = 4005;

    void SetUp() override;
    void TearDown() override;

    // Delivers posted messages and pending paints.
    static void Pump();
    void Advance(UINT nMilliseconds) { m_timers.Advance(nMilliseconds); }
    std::vector<CNote> Notes() const;
    void ClearNotes() { m_parent.m_messages.clear(); }

    CManualWindowTimerService m_timers;
    CRecordingParent m_parent;
    CVirtualContainer m_container; // declared before the tests' controls, so they go first
};

// The numeric edit tests: a recording parent (the active window, so its edits take Qt's focus) and
// the manual window timers.
class NumericEditTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Advance(UINT nMilliseconds);
    // The values the parent was told (UWM_VALUE_CHANGED) since the last call.
    std::vector<int> TakeValues();
    // Types the characters into the focused window, one key stroke each.
    static void Type(CWnd* pWnd, const char* pszText);
    static CString TextOf(CWnd* pWnd);

    CManualWindowTimerService m_timers;
    CRecordingParent m_parent;
};

// Prints notes readably when an expectation fails.
void PrintTo(const ControlTest::CNote& note, std::ostream* os);
