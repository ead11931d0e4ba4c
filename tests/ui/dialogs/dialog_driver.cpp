/*
 * Feeds user input to modal dialogs from inside their own message loops, by way of zero-time Qt
 * timers. Poll re-arms itself until the wanted dialog has the focus, runs the test's action, and
 * hands over to WatchEnd, which polls until the dialog is gone. The input helpers find a control
 * through Item and act between two idle passes, while the query helpers read state straight from
 * the controls. The probe and fixture at the end supply the document link and project that a
 * dialog test works with.
 */
#include "tests/ui/dialogs/dialog_driver.h"

#include "platform/ui/app.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing/list_probe.h"
#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Polls of the Qt loop before a dialog that does not open counts as a failure.
constexpr int kMaxPolls = 20000;

// The top-level window of the focus, when it is a shown dialog of that template.
CDialog* ShownDialogWithFocus(UINT nTemplateId) {
    // The focus may lie on a control inside the dialog, so the walk climbs until it meets a window
    // without WS_CHILD.
    CWnd* pWnd = CWnd::GetFocus();
    while (pWnd != nullptr && (pWnd->GetStyle() & WS_CHILD) != 0)
        pWnd = pWnd->GetParent();
    if (pWnd == nullptr)
        return nullptr;
    auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(pWnd->m_hWnd));
    if (pDialog == nullptr || pDialog->GetTemplateId() != nTemplateId || !pDialog->IsWindowVisible())
        return nullptr;
    return pDialog;
}

// After the test's action the dialog must end; one that stays open fails the test instead of hanging.
void WatchEnd(HWND hDialog, UINT nTemplateId, int nPolls) {
    // The handle is captured, not the pointer, because the dialog object may be gone when the
    // timer fires. Each poll looks it up again, and a null or hidden dialog ends the watch.
    PostZeroTimeQtTimer([hDialog, nTemplateId, nPolls] {
        auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hDialog));
        if (pDialog == nullptr || !pDialog->IsWindowVisible())
            return;
        if (nPolls < kMaxPolls) {
            WatchEnd(hDialog, nTemplateId, nPolls + 1);
            return;
        }
        ADD_FAILURE() << "dialog " << nTemplateId << " stayed open after the test's action";
        // Ending the dialog lets its modal loop return, so the test can go on to report the
        // failure.
        pDialog->EndDialog(IDABORT);
    });
}

// Each unsuccessful look posts the next one instead of looping here, which leaves the message loop
// free to open the dialog. The action is moved from poll to poll, hence the mutable lambda, and
// runs at most once.
void Poll(UINT nTemplateId, DialogAction action, int nPolls) {
    PostZeroTimeQtTimer([nTemplateId, action = std::move(action), nPolls]() mutable {
        if (CDialog* pDialog = ShownDialogWithFocus(nTemplateId)) {
            // The handle is taken first because the action may close the dialog; pDialog is not
            // used after it. The watch begins only when the action returns, so time spent in a
            // nested dialog does not use up its polls.
            const HWND hDialog = pDialog->m_hWnd;
            action(*pDialog);
            WatchEnd(hDialog, nTemplateId, 0);
            return;
        }
        if (nPolls < kMaxPolls) {
            Poll(nTemplateId, std::move(action), nPolls + 1);
            return;
        }
        ADD_FAILURE() << "dialog " << nTemplateId << " did not open";
        // Whatever dialog is up ends, so the test does not hang in its loop.
        CWnd* pWnd = CWnd::GetFocus();
        while (pWnd != nullptr && (pWnd->GetStyle() & WS_CHILD) != 0)
            pWnd = pWnd->GetParent();
        if (auto* pDialog = pWnd ? dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(pWnd->m_hWnd)) : nullptr)
            pDialog->EndDialog(IDABORT);
    });
}

// The virtual key that types the character on a US keyboard (0 for one it has no key of its own for,
// which then arrives as typed text alone).
UINT KeyOf(char ch) {
    // Virtual key codes of digits and letters equal the ASCII codes of the digits and capitals. So
    // 'c' and 'C' both give 67, and the case survives only in the text sent along with the key.
    if (ch >= '0' && ch <= '9')
        return static_cast<UINT>(ch);
    if (ch >= 'a' && ch <= 'z')
        return static_cast<UINT>(ch - 'a' + 'A');
    if (ch >= 'A' && ch <= 'Z')
        return static_cast<UINT>(ch);
    switch (ch) {
    case ' ':
        return VK_SPACE;
    case '-':
        return VK_OEM_MINUS;
    case '.':
        return VK_OEM_PERIOD;
    default:
        return 0;
    }
}

// Throws when the control does not exist, so callers can use the reference without a null check.
CWnd& Item(const CDialog& dialog, int nID) {
    CWnd* pItem = dialog.GetDlgItem(nID);
    if (pItem == nullptr)
        throw std::runtime_error("the dialog has no control " + std::to_string(nID));
    return *pItem;
}

void TypeKeys(CWnd& field, const char* pszText) {
    for (const char* p = pszText; *p != '\0'; ++p) {
        const char text[2] = {*p, '\0'};
        SimulateKeyStroke(&field, KeyOf(*p), text);
    }
}

// A press and release of the left button at a client point of the window (its centre by default).
void ClickAt(CWnd& wnd, std::optional<CPoint> point) {
    CRect client;
    wnd.GetClientRect(&client);
    const CPoint at = point.value_or(client.CenterPoint());
    SimulateMouse(&wnd, WM_LBUTTONDOWN, at);
    SimulateMouse(&wnd, WM_LBUTTONUP, at);
}

// The first pass brings the dialog's controls up to date before the input; the second lets the
// dialog react before the test reads its state.
template <class TInput> void InputBetweenIdlePasses(CDialog& dialog, TInput input) {
    RunIdle(dialog);
    input();
    RunIdle(dialog);
}

} // namespace

INT_PTR RunModal(CDialog& dialog, DialogAction action) {
    // The poll must be armed before DoModal, which does not return until the dialog has ended.
    WhenDialogOpens(dialog.GetTemplateId(), std::move(action));
    return dialog.DoModal();
}

void WhenDialogOpens(UINT nTemplateId, DialogAction action) {
    Poll(nTemplateId, std::move(action), 0);
}

void RunIdle(CDialog& dialog) {
    PumpWaitingMessages();
    // The input or the pumped messages may have closed the dialog, so its window is checked before
    // the idle message is sent. The dialog object itself must still exist.
    if (dialog.m_hWnd != kNoWindow && dialog.IsWindowVisible())
        dialog.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
}

void ClickButton(CDialog& dialog, int nID) {
    InputBetweenIdlePasses(dialog, [&] { ClickAt(Item(dialog, nID), std::nullopt); });
}

void ClickCheckOf(CDialog& dialog, int nListID, int nIndex) {
    InputBetweenIdlePasses(dialog, [&] {
        CWnd& list = Item(dialog, nListID);
        CRect item;
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&item));
        // The check box stands at the entry's left end, as wide as the entry is high.
        ClickAt(list, CPoint(item.left + item.Height() / 2, item.CenterPoint().y));
    });
}

void TypeInto(CDialog& dialog, int nID, const char* pszText) {
    InputBetweenIdlePasses(dialog, [&] {
        CWnd& field = Item(dialog, nID);
        dialog.GotoDlgCtrl(&field);
        // With everything selected, the first typed character replaces the old content. An empty
        // text has no character to do that, so Backspace deletes the selection instead.
        field.SendMessage(EM_SETSEL, 0, -1);
        if (pszText[0] == '\0')
            SimulateKeyStroke(&field, VK_BACK);
        else
            TypeKeys(field, pszText);
    });
}

void PressTab(CDialog& dialog) {
    InputBetweenIdlePasses(dialog, [&] { SimulateKeyStroke(&dialog, VK_TAB); });
}

void TypeAndTab(CDialog& dialog, int nID, const char* pszText) {
    TypeInto(dialog, nID, pszText);
    PressTab(dialog);
}

void TypePartAndTab(CDialog& dialog, int nID, int nPart, const char* pszDigits) {
    InputBetweenIdlePasses(dialog, [&] {
        CWnd& field = Item(dialog, nID);
        dialog.GotoDlgCtrl(&field);
        // Right as far as the part after it (or the last), then one part back.
        for (int i = 0; i <= nPart; ++i)
            SimulateKeyStroke(&field, VK_RIGHT);
        SimulateKeyStroke(&field, VK_LEFT);
        TypeKeys(field, pszDigits);
    });
    // Tab is sent outside the block above, so idle passes come between the digits and the change
    // of focus.
    PressTab(dialog);
}

void PressEnter(CDialog& dialog) {
    InputBetweenIdlePasses(dialog, [&] { SimulateKeyStroke(&dialog, VK_RETURN); });
}

void ChooseEntry(CDialog& dialog, int nID, int nIndex) {
    InputBetweenIdlePasses(dialog, [&] {
        CWnd& combo = Item(dialog, nID);
        dialog.GotoDlgCtrl(&combo);
        // The list has to be open before an entry can be picked in it. A failed pick is recorded
        // as a test failure without stopping the action.
        combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
        EXPECT_TRUE(ChooseInDroppedList(&combo, nIndex)) << "control " << nID << " entry " << nIndex;
    });
}

CString TextOf(const CDialog& dialog, int nID) {
    CString text;
    Item(dialog, nID).GetWindowText(text);
    return text;
}

CString EntryOf(CDialog& dialog, int nComboID, int nIndex) {
    CWnd& combo = Item(dialog, nComboID);
    const LRESULT length = combo.SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex));
    // A negative length is the control's error answer, for instance for an index out of range, and
    // gives an empty string.
    if (length < 0)
        return CString();
    // One byte more than the length leaves room for the terminating null: a text of 5 characters
    // needs 6 bytes.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    combo.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.c_str());
}

int EntryCountOf(CDialog& dialog, int nComboID) {
    return static_cast<int>(Item(dialog, nComboID).SendMessage(CB_GETCOUNT));
}

// Gives -1 (CB_ERR) when no entry is selected.
int SelectionOf(CDialog& dialog, int nComboID) {
    return static_cast<int>(Item(dialog, nComboID).SendMessage(CB_GETCURSEL));
}

std::vector<std::string> ListItemsOf(CDialog& dialog, int nListID) {
    CWnd& list = Item(dialog, nListID);
    std::vector<std::string> items;
    const int count = static_cast<int>(list.SendMessage(LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = list.SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(i));
        // An error length is raised to 0, so the buffer still holds a terminator. The entry is
        // added all the same, which keeps positions in the result equal to list indices.
        std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        list.SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        items.emplace_back(text.c_str());
    }
    return items;
}

void SelectListItem(CDialog& dialog, int nListID, int nIndex) {
    Item(dialog, nListID).SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nIndex));
}

bool IsItemEnabled(const CDialog& dialog, int nID) {
    return Item(dialog, nID).IsWindowEnabled() != FALSE;
}

bool IsItemChecked(const CDialog& dialog, int nID) {
    // A check box in the indeterminate state counts as not checked.
    return dialog.IsDlgButtonChecked(nID) == BST_CHECKED;
}

// The link found here is put back by the destructor, so nested probes must be destroyed in reverse
// order of creation.
CDocumentProbe::CDocumentProbe() : m_pBefore(GetDocumentLink()) {
    SetDocumentLink(this);
}

CDocumentProbe::~CDocumentProbe() {
    SetDocumentLink(m_pBefore);
}

// Calls that clear the flag are not counted, so the number never goes down.
void CDocumentProbe::SetModifiedFlag(bool bModified) {
    if (bModified)
        ++m_nModified;
}

// Hints are kept in call order, repeats included; the object passed with them is ignored.
void CDocumentProbe::UpdateAllViews(LPARAM lHint, CObject*) {
    m_hints.push_back(lHint);
}

void DialogTest::SetUp() {
    CUiTest::SetUp();
    m_pProject = std::make_unique<CProject>();
    m_pDocument = std::make_unique<CDocumentProbe>();
}

// Undoes SetUp in reverse. The probe goes first, so the earlier document link is back in place
// before the project is destroyed.
void DialogTest::TearDown() {
    m_pDocument.reset();
    m_pProject.reset();
    CUiTest::TearDown();
}
