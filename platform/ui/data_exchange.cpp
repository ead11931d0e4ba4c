/*
 * Moves values between a dialog's members and its controls, in the direction set by
 * m_bSaveAndValidate: false fills the controls, true reads them back and checks them. PrepareCtrl
 * finds a control and remembers it as the last one; the range checks take no control id, so a
 * check must directly follow the exchange of its own field. A refused value goes through Refuse,
 * which shows the prompt and then leaves by the CUserException that Fail throws, so the exchanges
 * after it do not run.
 */
#include "platform/ui/data_exchange.h"

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_box.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The selection messages of combo and list boxes, spoken here by number: any control that answers
// them (the combo box, the list box) takes part in DDX_CBIndex and DDX_LBIndex.
constexpr UINT kComboGetCurSel = 0x0147;
constexpr UINT kComboSetCurSel = 0x014E;
constexpr UINT kListSetCurSel = 0x0186;
constexpr UINT kListGetCurSel = 0x0188;

// The prompt must come first because Fail does not return. Callers rely on that too: the
// assignment after a Refuse is not reached, so a refused member keeps its old value.
[[noreturn]] void Refuse(CDataExchange* pDX, const CString& prompt) {
    AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Goes through PrepareEditCtrl, so reading the text also makes this control the one a later
// refusal puts the focus on.
CString ControlText(CDataExchange* pDX, int nIDC) {
    CString text;
    pDX->PrepareEditCtrl(nIDC)->GetWindowText(text);
    return text;
}

void SetControlText(CDataExchange* pDX, int nIDC, const CString& text) {
    pDX->PrepareEditCtrl(nIDC)->SetWindowText(text);
}

// Reads a whole number into the range of T or refuses the field; writes it back otherwise.
template <class T> void ExchangeWhole(CDataExchange* pDX, int nIDC, T& value, const char* format) {
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // The format has to match T, since the value goes through a variable argument list: %d for
        // int, %u for UINT, %ld for long.
        text.Format(format, value);
        SetControlText(pDX, nIDC, text);
        return;
    }
    // Read as long long so that the range of T is tested before narrowing. For an int,
    // "3000000000" parses but lies above 2147483647 and is refused; for a UINT, "-1" lies below 0
    // and is refused instead of wrapping.
    long long read = 0;
    if (!ParseWholeNumber(ControlText(pDX, nIDC), read) ||
        read < static_cast<long long>(std::numeric_limits<T>::min()) ||
        read > static_cast<long long>(std::numeric_limits<T>::max()))
        Refuse(pDX, kPromptWholeNumber);
    value = static_cast<T>(read);
}

template <class T> void ExchangeDecimal(CDataExchange* pDX, int nIDC, T& value) {
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // digits10 is 15 for double and 6 for float, so a float 0.1 shows as 0.1 and not as
        // 0.100000001490116. A value with more digits is shown rounded.
        text.Format("%.*g", std::numeric_limits<T>::digits10, static_cast<double>(value));
        SetControlText(pDX, nIDC, text);
        return;
    }
    double read = 0;
    // The limit matters for float: 1e39 is a valid double but too large for a float. The parser
    // lets through finite numbers only, so for double the limit is not exceeded.
    if (!ParseDecimalNumber(ControlText(pDX, nIDC), read) || std::fabs(read) > std::numeric_limits<T>::max())
        Refuse(pDX, kPromptNumber);
    value = static_cast<T>(read);
}

// An index of -1 is widened through INT_PTR first, so it fills the whole WPARAM with one bits and
// the control can read it back as -1.
void ExchangeIndex(CDataExchange* pDX, int nIDC, int& index, UINT getMessage, UINT setMessage) {
    CWnd* control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(control->SendMessage(getMessage));
    else
        control->SendMessage(setMessage, static_cast<WPARAM>(static_cast<INT_PTR>(index)));
}

CString Trimmed(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    return trimmed;
}

} // namespace

bool ParseWholeNumber(const CString& text, long long& value) {
    const CString trimmed = Trimmed(text);
    if (trimmed.IsEmpty())
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long read = std::strtoll(trimmed.GetString(), &end, 10);
    // The parse must reach the end of the text: "12a" stops at the a, and "abc" stops at its first
    // character. The value is written only on success.
    if (errno == ERANGE || !end || *end != '\0')
        return false;
    value = read;
    return true;
}

bool ParseDecimalNumber(const CString& text, double& value) {
    const CString trimmed = Trimmed(text);
    if (trimmed.IsEmpty())
        return false;
    // Only plain decimal notation: strtod would also take "inf", "nan" and hexadecimal numbers.
    for (const char ch : trimmed.ToStringView()) {
        // The cast is needed because bytes above 127 may be negative as char, which isdigit does
        // not accept. The filter checks characters, not their order: "1e" passes it and is refused
        // below, where strtod stops at the e.
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' ||
              ch == 'e' || ch == 'E'))
            return false;
    }
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(trimmed.GetString(), &end);
    if (errno == ERANGE || !end || *end != '\0' || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

// --- CDataExchange ---

CWnd* CDataExchange::PrepareCtrl(int nIDC) {
    // A missing dialog or control throws without a prompt, and the last control stays as it was.
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!control)
        throw CUserException();
    m_pLastControl = control;
    return control;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
    return PrepareCtrl(nIDC);
}

// Throws in both directions, but moves the focus only while reading the controls.
void CDataExchange::Fail() {
    // The refused field gets the focus; an edit's text is selected by the dialog manager.
    if (m_bSaveAndValidate && m_pDlgWnd && m_pLastControl)
        DialogSetFocus(*m_pDlgWnd, m_pLastControl);
    throw CUserException();
}

// --- The exchanges ---

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // The exchange runs again with each UpdateData, so a member already bound to its window is
    // left alone. In that case PrepareCtrl is not called and the last control does not change.
    if (rControl.m_hWnd != kNoWindow && CWnd::FromHandle(rControl.m_hWnd) == &rControl)
        return;
    CWnd* item = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(item->m_hWnd))
        throw CUserException();
}

// Text is taken as it stands, blanks included, and is not refused here; DDV_MaxChars checks its
// length.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bSaveAndValidate)
        value = ControlText(pDX, nIDC);
    else
        SetControlText(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeWhole(pDX, nIDC, value, "%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeWhole(pDX, nIDC, value, "%u");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    ExchangeWhole(pDX, nIDC, value, "%ld");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    ExchangeDecimal(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    ExchangeDecimal(pDX, nIDC, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(control->SendMessage(BM_GETCHECK));
    else
        control->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* first = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button of the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (CWnd* member : GroupOf(first)) {
        // Other controls in the group do not count: in a group of radio button, edit, radio
        // button, the second radio button has index 1.
        if (!IsRadioButtonType(ButtonTypeOf(member)))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (member->SendMessage(BM_GETCHECK) == BST_CHECKED)
                value = index;
        } else {
            // Each radio button is set, not just the chosen one, so -1 or an index past the group
            // clears them all.
            member->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    ExchangeIndex(pDX, nIDC, index, kComboGetCurSel, kComboSetCurSel);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    ExchangeIndex(pDX, nIDC, index, kListGetCurSel, kListSetCurSel);
}

// --- The checks ---

namespace {

// long long holds both the int and the UINT range, so one comparison serves both checks and a UINT
// of 4294967295 does not turn negative. Both limits are allowed values.
void CheckWholeRange(CDataExchange* pDX, long long value, long long minVal, long long maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString prompt;
    prompt.Format(kPromptWholeRange, minVal, maxVal);
    Refuse(pDX, prompt);
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    CheckWholeRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    CheckWholeRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString prompt;
    // %g prints six significant digits, so a limit of 1234567 appears as 1.23457e+06.
    prompt.Format(kPromptNumberRange, minVal, maxVal);
    Refuse(pDX, prompt);
}

// The length is counted in UTF-16 units, not UTF-8 bytes: an accented letter stored as two bytes
// counts once, a character outside the basic plane twice.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    // The last prepared control is the edit of the DDX_Text before this check.
    if (!pDX->m_bSaveAndValidate) {
        // A negative limit is sent as 0; cast directly to WPARAM it would become a huge one.
        if (CWnd* edit = pDX->GetLastControl())
            edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(std::max(nChars, 0)));
        return;
    }
    // Characters as the edit counts them.
    if (QString::fromUtf8(value.GetString()).size() <= nChars)
        return;
    CString prompt;
    prompt.Format(kPromptMaxChars, nChars);
    Refuse(pDX, prompt);
}
