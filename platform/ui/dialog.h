#pragma once
// CDialog: a dialog made from a template (dialog_template.h), modal or modeless.
//
// Making it: the template's font is made and the dialog sized in its dialog units; the window (class
// "#32770") is made hidden, gets the font, then every control in template order gets made (as plain
// windows without an object of the program until one subclasses them, DDX_Control) with that font;
// pictures the template names come from the dialog's deliverable.
// WM_INITDIALOG follows (OnInitDialog); when it answers TRUE the first tab stop gets the focus (an
// edit with its text selected). A default push button in the template is the dialog's default.
//
// DoModal: the owner (the parent's top-level window, else the main window) is disabled for the life
// of the dialog and keeps the dialog above it; the focus there is saved, and given back after the
// owner is enabled again. EndDialog inside OnInitDialog ends it before it is ever shown. Otherwise the
// modal loop shows it at the first idle time (WM_SHOWWINDOW arrives with it visible), then sends
// WM_KICKIDLE while idle. It works before the application's main loop runs. Returns EndDialog's
// result, -1 when the dialog could not be made (or the program is quitting).
//
// Create: a modeless dialog, shown when its template has WS_VISIBLE; it is destroyed by DestroyWindow.
//
// The dialog manager (dialog_manager.h) runs in PreTranslateMessage. IDOK and IDCANCEL (BN_CLICKED)
// call OnOK and OnCancel; closing the window is IDCANCEL. OnOK runs UpdateData(TRUE) and ends with IDOK
// when it succeeds; OnCancel ends with IDCANCEL.

#include "platform/ui/dialog_codes.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/font.h"
#include "platform/ui/wnd.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    // The template is looked up in the current resource deliverable at construction, then in the
    // framework's.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // The deliverable whose templates this dialog uses (the device library's dialogs name theirs).
    void SetTemplateDeliverable(const char* deliverable);
    const CString& GetTemplateDeliverable() const { return m_strDeliverable; }
    UINT GetTemplateId() const { return m_nIDTemplate; }

    virtual INT_PTR DoModal();
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const tagDialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
    // Ends a modal dialog with that result; a modeless one is hidden.
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Runs DoDataExchange: from the controls into the members (TRUE) or back; FALSE when a field was
    // refused (the field has the focus and the user was told why).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // --- The dialog manager ---
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsDialogMessage(MSG* pMsg);
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // MAKELONG(id, DC_HASDEFID), 0 without a default button.
    DWORD GetDefID();
    void SetDefID(UINT nID);
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    // Dialog units of this dialog's font to pixels.
    void MapDialogRect(LPRECT lpRect) const;
    CSize GetBaseUnits() const { return m_baseUnits; }
    CFont* GetTemplateFont() { return &m_font; }

    // --- Controls by id ---
    void SetDlgItemText(int nID, const char* lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // The item's text as a number; *lpTrans (when given) tells whether it was one.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // Checks nIDCheckButton and unchecks the others of nIDFirstButton..nIDLastButton.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // The id of the checked button of the range, 0 for none.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDTemplate = 0;

private:
    bool CreateFromTemplate(const tagDialogTemplate& tmpl, CWnd* pOwner, bool bModal);
    bool CreateControls(const tagDialogTemplate& tmpl);

    CString m_strDeliverable;
    CFont m_font;
    CSize m_baseUnits{4, 8};
    bool m_bModal = false;
};
