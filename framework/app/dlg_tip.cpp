/*
 * Shows the tips of a program-wide list in turn, keeping the position and the start-up choice in
 * the profile. Initialisation shows a tip through ShowNextTip, the method behind the Next button
 * too, and the end of the window stores the check box. SetTipList has to run before the dialog
 * opens, since an empty list ends it at once.
 */
#include "framework/app/dlg_tip.h"

#include "framework/app/framework_dialog_ids.h"
#include "platform/settings/app_profile.h"
#include "platform/ui/button.h"
#include "platform/ui/dc.h"

IMPLEMENT_DYNAMIC(CDlgTip, CDialogEx)

namespace {

constexpr int kTipPoints = 10;
constexpr COLORREF kTipBackground = RGB(255, 255, 255);

std::vector<CString>& Tips() {
    static std::vector<CString> s_tips;
    return s_tips;
}

// Without a profile the default holds and WriteTipSetting drops its value, so the first tip shows
// each time.
int ReadTipSetting(const char* pszKey, int nDefault) {
    const CProfileStore* profile = GetAppProfile();
    return profile ? profile->GetProfileInt(kTipSection, pszKey, nDefault) : nDefault;
}

void WriteTipSetting(const char* pszKey, int nValue) {
    if (CProfileStore* profile = GetAppProfile())
        profile->WriteProfileInt(kTipSection, pszKey, nValue);
}

} // namespace

const std::vector<CString>& GetTipList() {
    return Tips();
}

void SetTipList(std::vector<CString> tips) {
    Tips() = std::move(tips);
}

CDlgTip::CDlgTip(CWnd* pParentWnd) : CDialogEx(IDD_TIP, pParentWnd) {
    m_font.Create("Tahoma", kTipPoints, false, false, false, 0);
    m_white.CreateSolidBrush(kTipBackground);
}

CDlgTip::~CDlgTip() {
    // Here this class's WindowProc, font and brush still exist; in the base destructor it would be
    // too late to store the check box.
    DestroyWindow();
}

bool CDlgTip::IsShownAtStartup() {
    return ReadTipSetting(kKeyStartTip, 1) != 0;
}

void CDlgTip::ShowAtStartup() {
    if (!IsShownAtStartup())
        return;
    CDlgTip dialog;
    dialog.DoModal();
}

const CCmdMap* CDlgTip::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(static_cast<UINT>(IDC_TIP_NEXT), &CDlgTip::ShowNextTip),
    };
    static const CCmdMap kMap{CDialogEx::GetCmdMap(), kEntries};
    return &kMap;
}

BOOL CDlgTip::OnInitDialog() {
    CDialogEx::OnInitDialog();
    if (GetTipList().empty()) {
        EndDialog(kNoTipsResult);
        return TRUE;
    }
    if (CWnd* text = GetDlgItem(IDC_TIP_TEXT))
        text->SetFont(&m_font);
    ShowNextTip();
    CheckDlgButton(IDC_TIP_STARTUP, ReadTipSetting(kKeyStartTip, 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* close = GetDlgItem(IDOK))
        GotoDlgCtrl(close);
    return FALSE; // the focus is placed
}

void CDlgTip::ShowNextTip() {
    const std::vector<CString>& tips = GetTipList();
    int index = ReadTipSetting(kKeyNextTip, 0);
    // The stored index is wrapped only here: with 3 tips, a stored 2 shows the last and writes 3,
    // which the next call turns into 0. This also covers a list that became shorter.
    if (index < 0 || index >= static_cast<int>(tips.size()))
        index = 0;
    if (m_hWnd)
        SetDlgItemText(IDC_TIP_TEXT, tips.empty() ? "" : tips[static_cast<std::size_t>(index)].GetString());
    WriteTipSetting(kKeyNextTip, index + 1);
}

LRESULT CDlgTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Read before the base class handles the message, while the check box still exists.
    if (message == WM_DESTROY)
        WriteTipSetting(kKeyStartTip, IsDlgButtonChecked(IDC_TIP_STARTUP) == BST_CHECKED ? 1 : 0);
    return CDialogEx::WindowProc(message, wParam, lParam);
}

CBrush* CDlgTip::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_TIP_TEXT) {
        pDC->SetBkColor(kTipBackground);
        return &m_white;
    }
    return CDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
}
