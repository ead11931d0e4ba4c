#include "ui/dialogs/selection_entry.h"

#include "platform/ui/combo_box.h"

const char* const g_pszEmptyDrumEntry = "   \xC2\xAB"
                                        "empty\xC2\xBB";

CString FormatSelectionNumber(int nIndex, int nDigits) {
    CString number;
    number.Format("%*d", nDigits, nIndex + 1);
    // A blank is about half as wide as a digit in the dialog font: two of them keep the numbers aligned.
    number.Replace(" ", "  ");
    return " " + number;
}

CString FormatSelectionEntry(int nIndex, int nDigits, const CString& name) {
    return FormatSelectionNumber(nIndex, nDigits) + "   " + name;
}

void ReplaceSelectionEntry(CComboBox& list, int nIndex, const CString& text) {
    list.DeleteString(static_cast<UINT>(nIndex));
    list.InsertString(nIndex, text);
    list.SetCurSel(nIndex);
}
