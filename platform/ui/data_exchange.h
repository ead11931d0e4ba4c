#pragma once
// Dialog data exchange: DoDataExchange binds a dialog's members to its controls with the DDX_ calls
// below; UpdateData(FALSE) fills the controls from the members, UpdateData(TRUE) reads them back and
// checks them (DDV_). A field that cannot be read or is out of range is refused: the user is told why
// in a message box, the field gets the focus (an edit with its text selected) and UpdateData answers
// FALSE; the members read before it keep their new values, the others stay as they were.
//
// Combo-box and list-box indexes go through their messages (CB_GETCURSEL / CB_SETCURSEL and
// LB_GETCURSEL / LB_SETCURSEL, -1 for no selection), so any control that answers them takes part.

#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/ui/wnd.h"

class CDialog;

// What refuses a field: UpdateData catches it.
class CUserException : public CException {
public:
    CUserException() = default;
};

class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control of that id, remembered as the one a refusal puts the focus on; a missing control
    // is refused.
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC);
    // Puts the focus on the last prepared control and throws CUserException.
    [[noreturn]] void Fail();
    CWnd* GetLastControl() const { return m_pLastControl; }

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    CWnd* m_pLastControl = nullptr;
};

// Subclasses the dialog's control of that id with rControl (the first time).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value); // also DWORD
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// A check box: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A radio group that starts at nIDC (a WS_GROUP control): the index of its checked button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);

// Range checks after the DDX_Text of the same field; only when reading the controls.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
// Limits the edit to that many characters (when filling the controls) and refuses a longer text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// A whole number in decimal, with an optional sign and blanks around it; false for anything else.
bool ParseWholeNumber(const CString& text, long long& value);
// A number with an optional fraction ("1.5", "-2", ".25", "3e2"); false for anything else.
bool ParseDecimalNumber(const CString& text, double& value);

// The texts of the refusals.
constexpr const char* kPromptWholeNumber = "Please enter a whole number.";
constexpr const char* kPromptNumber = "Please enter a number.";
constexpr const char* kPromptWholeRange = "Please enter a whole number from %lld to %lld.";
constexpr const char* kPromptNumberRange = "Please enter a number from %g to %g.";
constexpr const char* kPromptMaxChars = "Please enter no more than %d characters.";
