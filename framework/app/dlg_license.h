#pragma once
// CDlgLicense: the licence text (dialog 32211), in a read-only field on the window colour. The
// framework's licence text is empty in this system; the about box offers the dialog only when a
// program has set one.

#include "framework/app/dialog_ex.h"
#include "platform/ui/gdi_objects.h"

const CString& GetLicenseText();
void SetLicenseText(const char* pszText);
// True when the licence text is not empty.
bool IsLicenseTextSet();

class CDlgLicense : public CDialogEx {
    DECLARE_DYNAMIC(CDlgLicense)
public:
    explicit CDlgLicense(CWnd* pParentWnd = nullptr);
    ~CDlgLicense() override;

    BOOL OnInitDialog() override;

protected:
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

private:
    CBrush m_window;
};
