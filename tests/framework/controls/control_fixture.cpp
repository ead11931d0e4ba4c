/*
 * Gives control tests a parent window that records framework messages, together with simulated
 * input and timers they advance themselves. Messages sent directly are recorded at once, while
 * posted ones appear only after pumping, so tests can tell the two apart. Setup clears the record
 * last, leaving only what the test itself causes.
 */
#include "tests/framework/controls/control_fixture.h"

#include "framework/app/framework_messages.h"
#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/system_params.h"
#include "platform/ui/testing/simulation.h"

#include <ostream>

namespace {

// Delivers what waits until nothing is left.
void PumpWaitingMessagesDry() {
    // Handling one message may post another, so a single pass would not be enough.
    while (PumpWaitingMessages()) {
    }
}

} // namespace

bool CRecordingParent::CreateAt(const CRect& rect) {
    return CreateEx(0, nullptr, "test parent", WS_POPUP | WS_VISIBLE, rect, nullptr, 0) != FALSE;
}

LRESULT CRecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages from WM_APP upwards are recorded and answered with 0; they do not reach CWnd. Lower
    // ones are handled normally, so the window still works as a real parent.
    if (message >= WM_APP) {
        m_messages.push_back({message, wParam, lParam});
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<CRecordedMessage> CRecordingParent::Of(UINT nMessage) const {
    std::vector<CRecordedMessage> result;
    for (const CRecordedMessage& message : m_messages) {
        if (message.nMessage == nMessage) {
            result.push_back(message);
        }
    }
    return result;
}

std::vector<UINT> CRecordingParent::Codes() const {
    std::vector<UINT> result;
    for (const CRecordedMessage& message : m_messages) {
        result.push_back(message.nMessage);
    }
    return result;
}

void ControlTest::SetUp() {
    // Installed before the windows are created, so timers started during creation are already
    // under the test's control.
    m_timers.Install();
    SetKeyboardRepeatSettings(1, 31);
    ResetSimulatedInput();
    ASSERT_TRUE(m_parent.CreateAt(CRect(0, 0, 400, 300)));
    ASSERT_TRUE(m_container.Create(&m_parent, CRect(10, 10, 310, 210), kContainerId));
    // Drops what creating the container produced.
    m_parent.m_messages.clear();
}

void ControlTest::TearDown() {
    ResetSimulatedInput();
    // Delivers leftover posts while the windows still exist, so none carry over into the next
    // test.
    Pump();
}

void ControlTest::Pump() {
    PumpWaitingMessagesDry();
}

std::vector<ControlTest::CNote> ControlTest::Notes() const {
    std::vector<CNote> notes;
    for (const CRecordedMessage& message : m_parent.m_messages) {
        // Idle registration is bookkeeping between windows and would clutter the expected lists.
        if (message.nMessage == UWM_ADD_IDLE_CHILD || message.nMessage == UWM_REMOVE_IDLE_CHILD) {
            continue;
        }
        // Keeps only the control's id: (3 << 16) | 4005 becomes 3.
        notes.push_back({message.nMessage, static_cast<int>(message.wParam >> 16), message.lParam});
    }
    return notes;
}

// GoogleTest finds this by name and uses it to print notes in failed comparisons. Codes appear as
// hex offsets from WM_APP.
void PrintTo(const ControlTest::CNote& note, std::ostream* os) {
    *os << "{WM_APP+0x" << std::hex << (note.nMessage - WM_APP) << std::dec << ", ctrl " << note.nControl
        << ", " << note.lParam << "}";
}

void NumericEditTest::SetUp() {
    m_timers.Install();
    SetKeyboardRepeatSettings(1, 31);
    ResetSimulatedInput();
    ASSERT_TRUE(m_parent.CreateAt(CRect(0, 0, 300, 200)));
    PumpWaitingMessagesDry(); // Qt activates the parent
    m_parent.m_messages.clear();
}

void NumericEditTest::TearDown() {
    ResetSimulatedInput();
    // The window goes first, while the test timers are still installed, so anything it stops on
    // the way out is stopped there.
    m_parent.DestroyWindow();
    PumpWaitingMessagesDry();
    m_timers.Uninstall();
}

void NumericEditTest::Advance(UINT nMilliseconds) {
    m_timers.Advance(nMilliseconds);
    // Timer handlers may post, so the posts are delivered before the caller looks at results.
    PumpWaitingMessagesDry();
}

std::vector<int> NumericEditTest::TakeValues() {
    std::vector<int> values;
    for (const CRecordedMessage& message : m_parent.Of(UWM_VALUE_CHANGED))
        values.push_back(static_cast<int>(message.lParam));
    // Clears the whole record, not just the value changes, so read other messages before calling
    // this.
    m_parent.m_messages.clear();
    return values;
}

void NumericEditTest::Type(CWnd* pWnd, const char* pszText) {
    for (const char* p = pszText; *p; ++p) {
        const char text[2] = {*p, 0};
        // Digits and capital letters have key codes equal to their ASCII values, so only the
        // characters below need translating: 'a' becomes 'A', 0x41.
        UINT vk = static_cast<unsigned char>(*p);
        if (*p >= 'a' && *p <= 'z')
            vk = static_cast<UINT>(*p - 'a' + 'A');
        else if (*p == '#')
            vk = '3'; // Shift+3 on the US layout
        else if (*p == '-')
            vk = VK_OEM_MINUS;
        else if (*p == ',')
            vk = VK_OEM_COMMA;
        else if (*p == '.')
            vk = VK_OEM_PERIOD;
        // The text goes along with the key, so 'a' arrives in lower case and '#' as itself
        // although the key is '3'.
        SimulateKeyStroke(pWnd, vk, text);
    }
}

CString NumericEditTest::TextOf(CWnd* pWnd) {
    CString text;
    pWnd->GetWindowText(text);
    return text;
}
