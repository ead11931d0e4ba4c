/*
 * Records the messages that reach a test window and turns such a log into short strings a test can
 * compare. WindowProc appends to a log that the test owns and passes in by reference, so several
 * windows can share one and their entries stand in order of arrival. The test's handler comes next
 * and may end the handling there; otherwise CWnd takes the message. Describe is applied to the log
 * afterwards and does not change it.
 */
#include "tests/support/logging_wnd.h"

#include <algorithm>
#include <map>

namespace {

const char* MessageName(UINT message) {
    // Messages without an entry here all read "other", so two different ones cannot be told apart
    // in the strings.
    static const std::map<UINT, const char*> s_names = {
        {WM_CREATE, "create"},
        {WM_DESTROY, "destroy"},
        {WM_NCDESTROY, "ncdestroy"},
        {WM_SETFOCUS, "setfocus"},
        {WM_KILLFOCUS, "killfocus"},
        {WM_PAINT, "paint"},
        {WM_ERASEBKGND, "erase"},
        {WM_TIMER, "timer"},
        {WM_MOUSEMOVE, "move"},
        {WM_LBUTTONDOWN, "ldown"},
        {WM_LBUTTONUP, "lup"},
        {WM_LBUTTONDBLCLK, "ldbl"},
        {WM_RBUTTONDOWN, "rdown"},
        {WM_RBUTTONUP, "rup"},
        {WM_MBUTTONDOWN, "mdown"},
        {WM_MBUTTONUP, "mup"},
        {WM_MOUSEWHEEL, "wheel"},
        {WM_CAPTURECHANGED, "capturechanged"},
        {WM_KEYDOWN, "keydown"},
        {WM_KEYUP, "keyup"},
        {WM_CHAR, "char"},
        {WM_SIZE, "size"},
        {WM_MOVE, "moved"},
        {WM_SHOWWINDOW, "show"},
        {WM_KICKIDLE, "kickidle"},
        {WM_SETCURSOR, "setcursor"},
        {WM_MOUSELEAVE, "leave"},
        {WM_ACTIVATE, "activate"},
        {WM_COMMAND, "command"},
        {WM_VSCROLL, "vscroll"},
        {WM_NCLBUTTONDOWN, "ncldown"},
        {WM_NCLBUTTONUP, "nclup"},
    };
    const auto it = s_names.find(message);
    return it == s_names.end() ? "other" : it->second;
}

} // namespace

LRESULT CLoggingWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before any handling, so a message sent while this one is handled comes after it in
    // the log.
    if (m_filter.empty() || std::find(m_filter.begin(), m_filter.end(), message) != m_filter.end())
        m_log.push_back(CLoggedMessage{m_name, message, wParam, lParam});
    if (m_onMessage) {
        // A copy: the handler may replace itself.
        const auto handler = m_onMessage;
        // m_result is read after the handler returns, so the handler can set it for this very
        // message.
        if (handler(message, wParam, lParam))
            return m_result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<std::string> Describe(const std::vector<CLoggedMessage>& log, const std::vector<UINT>& messages) {
    std::vector<std::string> out;
    for (const CLoggedMessage& entry : log) {
        // An empty list keeps every entry. WM_SIZE logged by a window named "a" becomes "a:size".
        if (messages.empty() || std::find(messages.begin(), messages.end(), entry.message) != messages.end())
            out.push_back(entry.window + ":" + MessageName(entry.message));
    }
    return out;
}
