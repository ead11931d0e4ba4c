#pragma once
// CStatusBarEx: the status bar of the main frame. It remembers whether it is shown (the frame stores
// that as "Frame"/"StatusBar") and shows or hides itself through its frame, which lays itself out.

#include "framework/app/idle_client.h"
#include "platform/ui/status_bar.h"

#include <span>

class CStatusBarEx : public CStatusBar, public CIdleClient {
    DECLARE_DYNAMIC(CStatusBarEx)
public:
    CStatusBarEx() = default;
    ~CStatusBarEx() override;

    // A visible bar at the bottom of the frame with a border along its top, id 59393, and the panes.
    BOOL Create(CWnd* pFrame, std::span<const UINT> indicators);
    void Show(BOOL bShow);
    bool IsShown() const { return m_bShown; }

    void OnIdle() override {}

private:
    bool m_bShown = false;
};
