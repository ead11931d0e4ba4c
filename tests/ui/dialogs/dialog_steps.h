#pragma once
// What a user does in a workstation dialog, for the tests of the dialogs: the dialog runs modally and
// the test's steps run once it shows; they press buttons, type into fields and pick list entries
// through the controls, as the mouse and the keyboard do.

#include "framework/app/dialog_ex.h"
#include "framework/base/document_link.h"
#include "platform/ui/app.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/testing/list_probe.h"
#include "platform/ui/testing/simulation.h"

#include <cctype>
#include <functional>
#include <string>
#include <utility>

// A dialog class whose modal run carries out steps once it shows.
template <class TDialog> class CDrivenDialog : public TDialog {
public:
    template <class... TArgs>
    explicit CDrivenDialog(TArgs&&... args) : TDialog(std::forward<TArgs>(args)...) {}

    // DoModal's result; the steps run on the first idle pass of the modal loop.
    INT_PTR Run(std::function<void(TDialog&)> steps) {
        m_steps = std::move(steps);
        return this->DoModal();
    }
    void OnHelperIdle() override {
        TDialog::OnHelperIdle();
        if (auto steps = std::exchange(m_steps, nullptr))
            steps(*this);
    }

private:
    std::function<void(TDialog&)> m_steps;
};

namespace dialog_steps {

inline CPoint CentreOf(CWnd& wnd) {
    CRect rect;
    wnd.GetClientRect(&rect);
    return rect.CenterPoint();
}

// One idle pass of the modal loop: the dialog enables its controls (the steps themselves run in one).
inline void Idle(CDialog& dialog) {
    PumpWaitingMessages();
    if (dialog.m_hWnd != kNoWindow && dialog.IsWindowVisible())
        dialog.SendMessage(WM_KICKIDLE);
}

// A press and release of the left button at a client point of the window.
inline void ClickAt(CWnd& wnd, CPoint point) {
    SimulateMouse(&wnd, WM_LBUTTONDOWN, point);
    SimulateMouse(&wnd, WM_LBUTTONUP, point);
    PumpWaitingMessages();
}

// A click on the control, then an idle pass.
inline void Click(CDialog& dialog, int nID) {
    CWnd* pItem = dialog.GetDlgItem(nID);
    ClickAt(*pItem, CentreOf(*pItem));
    Idle(dialog);
}

// The key that types the character: digits and letters are their own keys.
inline UINT KeyOf(char ch) {
    if (ch == ' ')
        return VK_SPACE;
    if (ch == '-')
        return VK_OEM_MINUS;
    return static_cast<UINT>(std::toupper(static_cast<unsigned char>(ch)));
}

// The focus to the field (its value or field selected, as Tab does), then the text typed over it.
inline void Type(CDialogEx& dialog, int nID, const char* pszText) {
    dialog.GotoDlgItem(nID);
    for (const char* p = pszText; *p; ++p)
        SimulateKeyStroke(CWnd::GetFocus(), KeyOf(*p), std::string(1, *p).c_str());
    PumpWaitingMessages();
}

// Tab to the next control: a numeric field commits what was typed.
inline void Tab(CDialog& dialog) {
    SimulateKeyStroke(&dialog, VK_TAB);
    Idle(dialog);
}

// Types into the field and leaves it.
inline void Enter(CDialogEx& dialog, int nID, const char* pszText) {
    Type(dialog, nID, pszText);
    Tab(dialog);
}

// The focus to a musical position field, the field of bars (0), beats, steps or ticks (3) selected
// with the arrow keys, and the number typed over it.
inline void TypePart(CDialogEx& dialog, int nID, int nPart, const char* pszDigits) {
    dialog.GotoDlgItem(nID);
    for (int i = 0; i <= nPart; ++i)
        SimulateKeyStroke(CWnd::GetFocus(), VK_RIGHT);
    SimulateKeyStroke(CWnd::GetFocus(), VK_LEFT);
    for (const char* p = pszDigits; *p; ++p)
        SimulateKeyStroke(CWnd::GetFocus(), KeyOf(*p), std::string(1, *p).c_str());
    Tab(dialog);
}

// Drops the combo box's list and picks the entry.
inline bool Choose(CDialogEx& dialog, int nID, int nIndex) {
    dialog.GotoDlgItem(nID);
    CWnd* pCombo = dialog.GetDlgItem(nID);
    SimulateKeyStroke(pCombo, VK_F4);
    const bool bChosen = ChooseInDroppedList(pCombo, nIndex);
    Idle(dialog);
    return bChosen;
}

// A click on the check box of a check list's entry.
inline void ClickCheckOf(CDialog& dialog, int nListID, int nIndex) {
    auto* pList = static_cast<CListBox*>(dialog.GetDlgItem(nListID));
    CRect item;
    pList->GetItemRect(nIndex, &item);
    ClickAt(*pList, CPoint(item.left + item.Height() / 2, item.CenterPoint().y));
    Idle(dialog);
}

inline CString TextOf(const CDialog& dialog, int nID) {
    CString text;
    dialog.GetDlgItemText(nID, text);
    return text;
}

inline bool IsEnabled(const CDialog& dialog, int nID) {
    return dialog.GetDlgItem(nID)->IsWindowEnabled() != FALSE;
}

inline bool IsChecked(const CDialog& dialog, int nID) {
    return dialog.IsDlgButtonChecked(nID) == BST_CHECKED;
}

inline int SelectionOf(CDialog& dialog, int nComboID) {
    return static_cast<int>(dialog.SendDlgItemMessage(nComboID, CB_GETCURSEL));
}

// Installed as the open document while it lives; counts what the data model tells it.
class CDocumentCounter : public IDocumentLink {
public:
    CDocumentCounter() : m_pBefore(GetDocumentLink()) { SetDocumentLink(this); }
    ~CDocumentCounter() override { SetDocumentLink(m_pBefore); }
    CDocumentCounter(const CDocumentCounter&) = delete;
    CDocumentCounter& operator=(const CDocumentCounter&) = delete;

    void SetModifiedFlag(bool bModified) override { m_nModified += bModified ? 1 : 0; }
    void UpdateAllViews(LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }

    int m_nModified = 0;
    std::vector<LPARAM> m_hints;

private:
    IDocumentLink* m_pBefore = nullptr;
};

} // namespace dialog_steps
