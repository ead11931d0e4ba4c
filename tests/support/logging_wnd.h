#pragma once
// A window that writes down every message it receives (before handling it as CWnd does), for tests
// that check which messages arrive and in which order.

#include "platform/ui/wnd.h"

#include <functional>
#include <string>
#include <vector>

struct CLoggedMessage {
    std::string window; // the name given at construction
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class CLoggingWnd : public CWnd {
public:
    CLoggingWnd(std::vector<CLoggedMessage>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    // Runs before the default handling; returning true skips it (the result is then m_result).
    std::function<bool(UINT, WPARAM, LPARAM)> m_onMessage;
    LRESULT m_result = 0;
    // Only these messages are logged (all when empty).
    std::vector<UINT> m_filter;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    const std::string& Name() const { return m_name; }

private:
    std::vector<CLoggedMessage>& m_log;
    std::string m_name;
};

// The messages of one kind in a log, in order ("window:message" strings are easy to compare).
std::vector<std::string> Describe(const std::vector<CLoggedMessage>& log, const std::vector<UINT>& messages);
