#pragma once
// CDlgTip: the tip of the day (dialog 32201). It shows the next tip of the framework's tip list and lets
// the user say whether it opens when the program starts; both live in the profile section "Tip"
// ("StartTip", on by default, and "NextTip", the index of the tip to show next).
//
// With no tips (the programs give none) the dialog ends during its initialisation with result 3,
// before it is ever shown, and stores "StartTip" = 0: the first start runs it unseen, and later
// starts no longer run it.

#include "framework/app/dialog_ex.h"
#include "framework/graphics/font_ex.h"
#include "platform/ui/gdi_objects.h"

#include <vector>

constexpr const char* kTipSection = "Tip";
constexpr const char* kKeyStartTip = "StartTip";
constexpr const char* kKeyNextTip = "NextTip";
// What DoModal returns when there was no tip to show.
constexpr int kNoTipsResult = 3;

// The tips, in order. The programs set none; tests give some.
const std::vector<CString>& GetTipList();
void SetTipList(std::vector<CString> tips);

class CDlgTip : public CDialogEx {
    DECLARE_DYNAMIC(CDlgTip)
public:
    explicit CDlgTip(CWnd* pParentWnd = nullptr);
    ~CDlgTip() override;

    // Runs the dialog when "StartTip" is on (the start of the message loop).
    static void ShowAtStartup();
    static bool IsShownAtStartup();

    BOOL OnInitDialog() override;
    // Shows tip "NextTip" (0 when that is out of the list) and stores the index after it at once.
    void ShowNextTip();
    const CCmdMap* GetCmdMap() const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

private:
    CFontEx m_font;
    CBrush m_white;
};
