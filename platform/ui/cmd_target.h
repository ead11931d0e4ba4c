#pragma once
// CCmdTarget: the base of every object that handles commands (menu items, toolbar buttons,
// accelerators, pop-up choices). Each class keeps a small static table of its handlers, its command
// map, chained to its base class's map:
//
//   const CCmdMap* CMyView::GetCmdMap() const {
//       static const CCmdEntry kEntries[] = {
//           CmdEntry::Command(ID_EDIT_COPY, &CMyView::OnEditCopy),
//           CmdEntry::UpdateUI(ID_EDIT_COPY, &CMyView::OnUpdateEditCopy),
//           CmdEntry::CommandRange(40300, 40311, &CMyView::OnWave),
//       };
//       static const CCmdMap kMap{CView::GetCmdMap(), kEntries};
//       return &kMap;
//   }
//
// (The qualified call CView::GetCmdMap() names the base's map without a virtual call.)
//
// Routing: OnCmdMsg offers a command first to GetCmdRouteFirst (a frame's active view), then to this
// object's own map, then to GetCmdRouteNext (a view's document, a frame's application). A frame that
// routes view -> frame -> application and a view that routes view -> document give the classic road
// frame -> active view -> document -> frame -> application.

#include "platform/base/object.h"
#include "platform/base/types.h"

#include <cstddef>
#include <span>

class CCmdUI;
class CCmdTarget;

// OnCmdMsg's codes: a command to carry out, or an update-UI request (pExtra is the CCmdUI*).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// What OnCmdMsg fills in when it is only asked whether a handler exists (nothing is called then).
struct CCmdHandlerInfo {
    CCmdTarget* pTarget = nullptr;
};

// One handler of a command map. Handlers are member functions of the class that owns the map:
// void OnX() for a command, void OnX(UINT nID) for a command range, void OnUpdateX(CCmdUI*) for
// update-UI (one id or a range; CCmdUI::m_nID tells which id).
struct CCmdEntry {
    enum class EKind : unsigned char { Command, CommandRange, UpdateUI };
    EKind kind = EKind::Command;
    UINT nFirst = 0;
    UINT nLast = 0;
    void (CCmdTarget::*pfnCommand)() = nullptr;
    void (CCmdTarget::*pfnCommandRange)(UINT) = nullptr;
    void (CCmdTarget::*pfnUpdate)(CCmdUI*) = nullptr;
};

// The command map of one class and the map of its base (null for CCmdTarget's).
struct CCmdMap {
    const CCmdMap* pBase = nullptr;
    std::span<const CCmdEntry> entries;
};

// Builders of command map entries (a handler of a derived class is converted to a handler of the base;
// the compilers do not take that conversion as a constant, so maps are built at their first use).
namespace CmdEntry {
template <class T> inline CCmdEntry Command(UINT nID, void (T::*pfn)()) {
    CCmdEntry entry{CCmdEntry::EKind::Command, nID, nID};
    entry.pfnCommand = static_cast<void (CCmdTarget::*)()>(pfn);
    return entry;
}
template <class T> inline CCmdEntry CommandRange(UINT nFirst, UINT nLast, void (T::*pfn)(UINT)) {
    CCmdEntry entry{CCmdEntry::EKind::CommandRange, nFirst, nLast};
    entry.pfnCommandRange = static_cast<void (CCmdTarget::*)(UINT)>(pfn);
    return entry;
}
template <class T> inline CCmdEntry UpdateUI(UINT nID, void (T::*pfn)(CCmdUI*)) {
    CCmdEntry entry{CCmdEntry::EKind::UpdateUI, nID, nID};
    entry.pfnUpdate = static_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn);
    return entry;
}
template <class T> inline CCmdEntry UpdateUIRange(UINT nFirst, UINT nLast, void (T::*pfn)(CCmdUI*)) {
    CCmdEntry entry{CCmdEntry::EKind::UpdateUI, nFirst, nLast};
    entry.pfnUpdate = static_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn);
    return entry;
}
} // namespace CmdEntry

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Offers a command (CN_COMMAND) or an update-UI request (CN_UPDATE_COMMAND_UI, pExtra = CCmdUI*)
    // along the route; TRUE when a handler took it. With pHandlerInfo given, handlers are only looked
    // for: TRUE when one exists, and pHandlerInfo->pTarget tells whose.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo);

    // This class's command map (CCmdTarget's is empty).
    virtual const CCmdMap* GetCmdMap() const;

protected:
    // Offered the command before and after this object's own map; null: nobody.
    virtual CCmdTarget* GetCmdRouteFirst() const { return nullptr; }
    virtual CCmdTarget* GetCmdRouteNext() const { return nullptr; }

    // Looks the command up in this object's map chain only (derived maps first).
    BOOL DispatchFromCmdMap(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo);
};
