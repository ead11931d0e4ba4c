/*
 * Keeps the content and the enabled state of a control in step: a control left unused is emptied
 * and greyed together, and CommitFields relies on that state to pass over it.
 */
#include "ui/dialogs/dialog_fields.h"

#include "framework/controls/edit_value.h"
#include "platform/ui/combo_box.h"

void ShowValueInUse(CEditValue& edit, bool bInUse) {
    // The value's text again when it was emptied before (setting an unchanged value shows nothing new).
    if (bInUse)
        edit.UpdateText();
    else
        edit.SetWindowText("");
    edit.EnableWindow(bInUse);
}

void ShowChoiceInUse(CComboBox& list, int nEntry, bool bInUse) {
    list.SetCurSel(bInUse ? nEntry : -1);
    list.EnableWindow(bInUse);
}

void FillList(CComboBox& list, std::span<const char* const> entries, int nSelected) {
    for (const char* pszEntry : entries)
        list.AddString(pszEntry);
    list.SetCurSel(nSelected);
}

void CommitFields(std::initializer_list<CEditValue*> fields) {
    for (CEditValue* pEdit : fields) {
        // The window test comes first because the enabled state can only be asked of an existing
        // window. Parsing a greyed field would read its empty text as input.
        if (pEdit->m_hWnd != kNoWindow && pEdit->IsWindowEnabled())
            pEdit->ParseText(true);
    }
}
