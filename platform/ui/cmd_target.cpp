// Command maps and the command route.

#include "platform/ui/cmd_target.h"

#include "platform/ui/cmd_ui.h"

// Finds a command's handler by walking a chain of targets and, inside each target, a chain of
// command maps. OnCmdMsg calls the neighbours' own OnCmdMsg, so a neighbour's whole route is tried
// before control returns, and the first TRUE ends the search.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

bool Covers(const CCmdEntry& entry, UINT nID) {
    return nID >= entry.nFirst && nID <= entry.nLast;
}

} // namespace

// Its null pBase is what ends the walk over the maps.
const CCmdMap* CCmdTarget::GetCmdMap() const {
    static const CCmdMap kMap{};
    return &kMap;
}

// A route must not lead back to a target already on it, or an untaken command would recurse
// without end.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
    if (CCmdTarget* first = GetCmdRouteFirst(); first && first->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (DispatchFromCmdMap(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CCmdTarget* next = GetCmdRouteNext(); next && next->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

BOOL CCmdTarget::DispatchFromCmdMap(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
    const bool update = nCode == CN_UPDATE_COMMAND_UI;
    if (!update && nCode != CN_COMMAND)
        return FALSE;
    for (const CCmdMap* map = GetCmdMap(); map; map = map->pBase) {
        for (const CCmdEntry& entry : map->entries) {
            // One id may have both a command and an update entry; the code asked for picks between
            // them.
            if (!Covers(entry, nID) || (entry.kind == CCmdEntry::EKind::UpdateUI) != update)
                continue;
            // CCmdUI::DoUpdate asks this way with CN_COMMAND to disable items that have no
            // handler.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            if (update) {
                auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
                if (!pCmdUI)
                    return FALSE;
                // A handler that calls ContinueRouting lets the targets behind this one answer too.
                pCmdUI->m_bContinueRouting = FALSE;
                (this->*entry.pfnUpdate)(pCmdUI);
                // FALSE sends the request on to the next target; this object's base maps are not
                // tried.
                const BOOL handled = !pCmdUI->m_bContinueRouting;
                pCmdUI->m_bContinueRouting = FALSE;
                return handled;
            }
            if (entry.kind == CCmdEntry::EKind::CommandRange)
                (this->*entry.pfnCommandRange)(nID);
            else
                (this->*entry.pfnCommand)();
            return TRUE;
        }
    }
    return FALSE;
}
