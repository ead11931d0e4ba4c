// Update-UI: the item states a command's route sets, and where menus and bars ask for them.

#include "platform/ui/cmd_ui.h"

#include "platform/ui/cmd_target.h"
#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "platform/ui/window_record.h"

namespace {

constexpr UINT kFirstSystemCommand = 0xF000;

// A CCmdUI that only notes what the update handler says (for the check before a command runs).
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}
};

void SendToVisibleTree(HWND hWnd, BOOL bDisableIfNoHandler) {
    const CWindowRecord* record = RecordOf(hWnd);
    if (!record || !IsRecordVisible(*record))
        return;
    SendToWindow(hWnd, WM_IDLEUPDATECMDUI, static_cast<WPARAM>(bDisableIfNoHandler), 0);
    // A handler may create or destroy windows: the list is copied and each child checked again.
    const CWindowRecord* still = RecordOf(hWnd);
    if (!still)
        return;
    const std::vector<HWND> children = still->children;
    for (HWND child : children)
        SendToVisibleTree(child, bDisableIfNoHandler);
}

bool SplitCommandString(UINT nID, int part, CString& rText) {
    CString full;
    rText.Empty();
    if (!LoadResourceString(nID, full))
        return false;
    const int lineBreak = full.Find('\n');
    if (part == 0)
        rText = lineBreak < 0 ? full : full.Left(lineBreak);
    else if (lineBreak >= 0)
        rText = full.Mid(lineBreak + 1);
    return true;
}

} // namespace

void CCmdUI::Enable(BOOL bOn) {
    m_bEnableChanged = TRUE;
    if (m_pMenu) {
        if (m_pSubMenu)
            return; // a pop-up item keeps its state; its handler may fill the sub-menu
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        return;
    }
    if (m_pOther)
        m_pOther->EnableWindow(bOn);
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) {
        if (m_pSubMenu)
            return; // pop-up items have no check
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck == 1 ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    // Buttons (check boxes, radio buttons) take BM_SETCHECK; other controls ignore it.
    constexpr UINT kSetCheck = 0x00F1;
    if (m_pOther)
        m_pOther->SendMessage(kSetCheck, static_cast<WPARAM>(nCheck), 0);
}

void CCmdUI::SetRadio(BOOL bOn) {
    if (m_pMenu && !m_pSubMenu) {
        MENUITEMINFO info;
        if (m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE)) {
            info.fMask = MIIM_FTYPE | MIIM_STATE;
            info.fType = bOn ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
            info.fState = bOn ? (info.fState | MF_CHECKED) : (info.fState & ~MF_CHECKED);
            m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
        }
        return;
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(const char* lpszText) {
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        MENUITEMINFO info;
        info.fMask = MIIM_STRING;
        info.strTypeData = lpszText ? lpszText : "";
        m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
        return;
    }
    if (m_pOther)
        m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    if (m_nID == 0 || !pTarget)
        return TRUE; // separators and items without an id have nothing to update
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && bDisableIfNoHandler && !m_bEnableChanged) {
        CCmdHandlerInfo info;
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}

bool IsCommandEnabled(CCmdTarget& target, UINT nID) {
    CTestCmdUI state;
    state.m_nID = nID;
    target.OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state.m_bEnabled != FALSE;
}

void UpdateMenuPopupCmdUI(CMenu* pPopup, CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    if (!pPopup || !pTarget || !IsMenu(pPopup->m_hMenu))
        return;
    CCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = static_cast<UINT>(pPopup->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // separator
        if (state.m_nID == kMenuFailed) {
            // A pop-up item: the handler of its sub-menu's first command gets it (with m_pSubMenu set).
            state.m_pSubMenu = pPopup->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!state.m_pSubMenu)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == kMenuFailed)
                continue;
            state.DoUpdate(pTarget, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            state.DoUpdate(pTarget, bDisableIfNoHandler && state.m_nID < kFirstSystemCommand);
        }
        // A handler may have changed the menu: keep within its items.
        const int count = pPopup->GetMenuItemCount();
        if (count < 0)
            return;
        state.m_nIndexMax = static_cast<UINT>(count);
    }
}

void SendIdleUpdateCmdUI(CWnd* pWnd, BOOL bDisableIfNoHandler) {
    if (pWnd)
        SendToVisibleTree(pWnd->m_hWnd, bDisableIfNoHandler);
}

bool LoadCommandPrompt(UINT nID, CString& rPrompt) {
    return SplitCommandString(nID, 0, rPrompt);
}

bool LoadCommandTooltip(UINT nID, CString& rTooltip) {
    return SplitCommandString(nID, 1, rTooltip);
}
