#include "ui/dialogs/dialog_fields.h"

#include "framework/controls/edit_value.h"
#include "platform/ui/combo_box.h"

#include <algorithm>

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
    FitDroppedList(list, static_cast<int>(entries.size()));
}

void FitDroppedList(CComboBox& list, int nEntries) {
    // A combo box is as high as its face and its dropped list together; the face stays as it is.
    CWnd* pParent = list.GetParent();
    if (!pParent)
        return;
    CRect rect;
    list.GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    const int nFace = static_cast<int>(list.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    const int nItem = static_cast<int>(list.SendMessage(CB_GETITEMHEIGHT, 0));
    const int nShown = std::clamp(nEntries, 1, kMaxDroppedEntries);
    list.MoveWindow(rect.left, rect.top, rect.Width(), nFace + nShown * nItem + 4);
}

void CommitFields(std::initializer_list<CEditValue*> fields) {
    for (CEditValue* pEdit : fields) {
        if (pEdit->m_hWnd != kNoWindow && pEdit->IsWindowEnabled())
            pEdit->ParseText(true);
    }
}
