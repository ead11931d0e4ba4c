// Accelerator tables: resources, matching and the frame's key translation.

#include "platform/ui/accelerator.h"

#include "platform/ui/edit.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/resources.h"
#include "platform/ui/window_record.h"

#include <deque>

struct CAcceleratorTable {
    const ACCEL* entries = nullptr;
    std::size_t count = 0;
};

namespace {

constexpr BYTE kModifierBits = FSHIFT | FCONTROL | FALT;

BYTE HeldModifiers() {
    BYTE held = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        held |= FSHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        held |= FCONTROL;
    if (GetKeyState(VK_MENU) < 0)
        held |= FALT;
    return held;
}

// Keys that a focused edit field keeps beyond its editing keys: Esc and Enter belong to the field (the
// frame's edit-key forwarding decides what they do), never to an accelerator such as Panic.
bool IsKeptByFocusedEdit(const MSG& msg) {
    if (IsEditingKeyOfFocusedEdit(msg))
        return true;
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN))
        return false;
    const CWindowRecord* focus = RecordOf(GetFocusWindow());
    return focus && focus->wndClass && focus->wndClass->name == kEditClassName && HeldModifiers() == 0;
}

} // namespace

bool RegisterAcceleratorResource(const char* deliverable, UINT nID, std::span<const ACCEL> entries) {
    // The registry keeps bytes; the table record lives as long as the program.
    static auto* s_tables = new std::deque<CAcceleratorTable>;
    s_tables->push_back(CAcceleratorTable{entries.data(), entries.size()});
    return RegisterResource(deliverable, EResourceKind::Accelerators, nID, &s_tables->back(),
                            sizeof(CAcceleratorTable));
}

HACCEL LoadAccelerators(UINT nID) {
    const CResourceBytes bytes = FindResource(GetResourceDeliverable(), EResourceKind::Accelerators, nID);
    if (!bytes.data || bytes.size != sizeof(CAcceleratorTable))
        return nullptr;
    return static_cast<HACCEL>(bytes.data);
}

std::span<const ACCEL> GetAcceleratorEntries(HACCEL hAccel) {
    if (!hAccel)
        return {};
    return std::span<const ACCEL>(hAccel->entries, hAccel->count);
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccel, const MSG* pMsg) {
    if (!hAccel || !pMsg || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN))
        return 0;
    const BYTE held = HeldModifiers();
    for (const ACCEL& entry : GetAcceleratorEntries(hAccel)) {
        if (!(entry.fVirt & FVIRTKEY) || entry.key != pMsg->wParam || (entry.fVirt & kModifierBits) != held)
            continue;
        SendToWindow(hWnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}

BOOL TranslateFrameMessage(CWnd* pFrame, HACCEL hAccel, const MSG* pMsg) {
    if (!pFrame || !pMsg || pFrame->m_hWnd == kNoWindow)
        return FALSE;
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN && pMsg->message != WM_SYSCHAR)
        return FALSE;
    // Keys of other top-level windows (a dialog) are not the frame's; nor is anything while the frame
    // is disabled behind a modal dialog.
    if (TopLevelOf(pMsg->hwnd) != pFrame->m_hWnd || !pFrame->IsWindowEnabled())
        return FALSE;
    if (IsKeptByFocusedEdit(*pMsg))
        return FALSE;
    if (TranslateAccelerator(pFrame->m_hWnd, hAccel, pMsg))
        return TRUE;
    return TranslateMenuBarKey(pFrame, pMsg);
}
