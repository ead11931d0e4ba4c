#pragma once
// Driving the workstation's dialogs as a user does, inside their modal loops: the test says what to do
// once a dialog is up, and the helpers press buttons, type into fields and choose list entries through
// the controls. A document probe counts what the data model reports to the document.

#include "framework/base/document_link.h"
#include "model/project.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "tests/support/ui_test_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class CDialog;

using DialogAction = std::function<void(CDialog&)>;

// Runs the dialog modally; the action runs once it shows and holds the focus. Returns DoModal's result.
INT_PTR RunModal(CDialog& dialog, DialogAction action);
// The same for an action that takes the dialog's own class.
template <class TDialog, class TAction>
requires(!std::is_same_v<TDialog, CDialog> && std::is_invocable_v<TAction, TDialog&>) INT_PTR
    RunModal(TDialog& dialog, TAction action) {
    return RunModal(static_cast<CDialog&>(dialog), DialogAction([&dialog, action = std::move(action)](
                                                                    CDialog&) mutable { action(dialog); }));
}
// For a dialog another dialog opens: the action runs once a shown dialog made from that template holds
// the focus. Call it before the action that opens the dialog.
void WhenDialogOpens(UINT nTemplateId, DialogAction action);

// The modal loop's idle pass, which comes between one input and the next (a dialog enables its
// controls there): waiting messages delivered, then WM_KICKIDLE to the dialog while it shows.
void RunIdle(CDialog& dialog);

// Each input below comes between two idle passes, as in the modal loop.
// A mouse press and release on the button (it takes the focus, as a click does).
void ClickButton(CDialog& dialog, int nID);
// A click on the check box of a check list's entry.
void ClickCheckOf(CDialog& dialog, int nListID, int nIndex);
// The focus to the field, everything in it selected, and the text typed over it ("" empties it).
void TypeInto(CDialog& dialog, int nID, const char* pszText);
// The Tab key: the focus leaves the field, and a numeric field commits what was typed.
void PressTab(CDialog& dialog);
// TypeInto, then Tab.
void TypeAndTab(CDialog& dialog, int nID, const char* pszText);
// The focus to a musical position field, its bars (0), beats, steps or ticks (3) chosen with the arrow
// keys, the digits typed over that part, then Tab.
void TypePartAndTab(CDialog& dialog, int nID, int nPart, const char* pszDigits);
// The Enter key, which presses the dialog's default button.
void PressEnter(CDialog& dialog);
// Drops the combo box's list and picks entry nIndex in it.
void ChooseEntry(CDialog& dialog, int nID, int nIndex);
CString TextOf(const CDialog& dialog, int nID);
bool IsItemEnabled(const CDialog& dialog, int nID);
bool IsItemChecked(const CDialog& dialog, int nID);

// A combo box's entries and selection, through its messages (whatever object the control has).
CString EntryOf(CDialog& dialog, int nComboID, int nIndex);
int EntryCountOf(CDialog& dialog, int nComboID);
int SelectionOf(CDialog& dialog, int nComboID);
// The same of a list box; SelectListItem selects as the program does (the user's LBN_SELCHANGE aside).
std::vector<std::string> ListItemsOf(CDialog& dialog, int nListID);
void SelectListItem(CDialog& dialog, int nListID, int nIndex);

// Installed as the active document while it lives.
class CDocumentProbe : public IDocumentLink {
public:
    CDocumentProbe();
    ~CDocumentProbe() override;
    CDocumentProbe(const CDocumentProbe&) = delete;
    CDocumentProbe& operator=(const CDocumentProbe&) = delete;

    void SetModifiedFlag(bool bModified) override;
    void UpdateAllViews(LPARAM lHint, CObject* pHint) override;

    int m_nModified = 0; // calls that marked the document modified
    std::vector<LPARAM> m_hints;

private:
    IDocumentLink* m_pBefore = nullptr;
};

// A window test with a project of defaults and the document probe installed.
class DialogTest : public CUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CProject> m_pProject;
    std::unique_ptr<CDocumentProbe> m_pDocument;
};
