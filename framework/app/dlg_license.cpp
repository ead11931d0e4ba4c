/*
 * Keeps one licence text for the whole program and shows it in a dialog that copies it into its
 * field on initialisation, so a later SetLicenseText does not reach a dialog already open.
 */
#include "framework/app/dlg_license.h"

#include "framework/app/framework_dialog_ids.h"
#include "platform/ui/dc.h"
#include "platform/ui/sys_colors.h"

IMPLEMENT_DYNAMIC(CDlgLicense, CDialogEx)

namespace {

CString& LicenseText() {
    static CString s_text;
    return s_text;
}

} // namespace

const CString& GetLicenseText() {
    return LicenseText();
}

void SetLicenseText(const char* pszText) {
    LicenseText() = pszText ? pszText : "";
}

bool IsLicenseTextSet() {
    return !LicenseText().IsEmpty();
}

CDlgLicense::CDlgLicense(CWnd* pParentWnd) : CDialogEx(IDD_LICENSE, pParentWnd) {
    m_window.CreateSolidBrush(GetSysColor(COLOR_WINDOW));
}

CDlgLicense::~CDlgLicense() {
    DestroyWindow();
}

BOOL CDlgLicense::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetDlgItemText(IDC_LICENSE_TEXT, GetLicenseText());
    return TRUE;
}

CBrush* CDlgLicense::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_LICENSE_TEXT) {
        // The text's own background must match the returned brush, or the letters would stand on
        // boxes of another colour.
        pDC->SetBkColor(GetSysColor(COLOR_WINDOW));
        return &m_window;
    }
    return CDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
}
