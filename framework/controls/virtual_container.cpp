/*
 * Hosts windowless controls inside one window. Two parallel arrays carry the state: m_controls
 * holds the controls and m_keys, at the same index, the key that marks each control's timers, so
 * both must change together. A button press is hit-tested to set m_nFocus and take the mouse
 * capture; later mouse, wheel and key messages follow that index until another press moves it,
 * while timer messages find their control by key. Controls report back through the Notify methods,
 * which pass the event to the parent window. Teardown empties the list while the window still
 * exists.
 */
#include "framework/controls/virtual_container.h"

#include "framework/app/framework_messages.h"
#include "framework/controls/virtual_ctrl.h"
#include "platform/ui/paint_dc.h"

IMPLEMENT_DYNCREATE(CVirtualContainer, CStatic)

namespace {

// Stands for "not in the list". FreeKey stops below it, so a timer id with this value in its upper
// half matches no control.
constexpr std::uint32_t kNoKey = 0xFFFF;

} // namespace

CVirtualContainer::CVirtualContainer() = default;

// The window goes first, so OnDestroy can still stop timers and unregister from the parent; the
// loop then deals with controls that are in the list without a window.
CVirtualContainer::~CVirtualContainer() {
    if (GetSafeHwnd() != kNoWindow) {
        DestroyWindow();
    }
    KillControlTimers(nullptr);
    // The list owns what is still in it; each control leaves the list as it is destroyed.
    while (!m_controls.IsEmpty()) {
        CVirtualCtrl* pCtrl = m_controls[0];
        pCtrl->Destroy();
        // Destroy may already have taken the control out, which moves the next one to index 0.
        // Comparing the pointer keeps that next control from being dropped undeleted.
        if (!m_controls.IsEmpty() && m_controls[0] == pCtrl) {
            m_controls.RemoveAt(0);
            m_keys.RemoveAt(0);
        }
        delete pCtrl;
    }
}

bool CVirtualContainer::Create(CWnd* pParent, const CRect& rect, UINT nId) {
    // Set before the window is made because PreSubclassWindow tests it during creation. While it
    // is true, initialization is left to OnCreate; a failed creation clears it again.
    m_bCreated = true;
    if (!CStatic::Create("", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP, rect, pParent,
                         nId)) {
        m_bCreated = false;
        return false;
    }
    return true;
}

int CVirtualContainer::Initialize() {
    if (m_bInitialized) {
        return 1;
    }
    ModifyStyle(0, WS_TABSTOP | SS_NOTIFY);
    // The pointer is cast to CIdleClient before it becomes a number, because with two base classes
    // that part of the object can have another address than this. The receiver has to cast back to
    // the same type, and OnDestroy sends the same value to unregister. Without a parent the
    // container counts as initialized but stays unregistered.
    if (CWnd* pParent = GetParent()) {
        pParent->SendMessage(UWM_ADD_IDLE_CHILD, reinterpret_cast<WPARAM>(static_cast<CIdleClient*>(this)),
                             0);
        m_bRegistered = true;
    }
    m_bInitialized = true;
    return 1;
}

void CVirtualContainer::OnDrawBackground(CDC* /*pDC*/) {}

// Does nothing without a window, a parent or a control, so controls may report at any time, also
// during teardown.
void CVirtualContainer::Notify(UINT nMessage, const CVirtualCtrl* pCtrl, LPARAM lParam, bool bPost) {
    CWnd* pParent = GetSafeHwnd() != kNoWindow ? GetParent() : nullptr;
    if (pParent == nullptr || pCtrl == nullptr) {
        return;
    }
    // Both ids are cut to 16 bits. Control 5 in container 1001 gives 0x000503E9; a control id of
    // -1 arrives as 0xFFFF and does not spill into other bits.
    const WPARAM wParam = (static_cast<WPARAM>(static_cast<std::uint16_t>(pCtrl->GetId())) << 16) |
                          (static_cast<WPARAM>(GetDlgCtrlID()) & 0xFFFF);
    // A sent message has been handled by the parent when the call returns, so its handler runs in
    // the middle of the control's own code. A posted one waits in the queue.
    if (bPost) {
        pParent->PostMessage(nMessage, wParam, lParam);
    } else {
        pParent->SendMessage(nMessage, wParam, lParam);
    }
}

void CVirtualContainer::NotifyValueChanged(CVirtualCtrl* pCtrl, int nValue) {
    Notify(UWM_VALUE_CHANGED, pCtrl, nValue, false);
}

void CVirtualContainer::NotifyValueCommitted(CVirtualCtrl* pCtrl, int nValue) {
    Notify(UWM_VALUE_COMMITTED, pCtrl, nValue, false);
}

void CVirtualContainer::NotifyChangeBegin(CVirtualCtrl* pCtrl, int nValue) {
    Notify(UWM_CHANGE_BEGIN, pCtrl, nValue, false);
}

void CVirtualContainer::NotifyChangeEnd(CVirtualCtrl* pCtrl, int nValue) {
    Notify(UWM_CHANGE_END, pCtrl, nValue, false);
}

void CVirtualContainer::NotifyButtonDown(CVirtualCtrl* pCtrl, int nColumn, int nRow) {
    // The column travels in the low word and the row in the high word: column 2, row 1 gives
    // 0x00010002.
    Notify(UWM_BUTTON_DOWN, pCtrl, MAKELPARAM(static_cast<WORD>(nColumn), static_cast<WORD>(nRow)), true);
}

void CVirtualContainer::NotifyButtonClick(CVirtualCtrl* pCtrl, int nState) {
    Notify(UWM_BUTTON_CLICK, pCtrl, nState, true);
}

void CVirtualContainer::OnIdle() {
    for (int i = 0; i < m_controls.GetCount(); ++i) {
        m_controls[i]->OnIdle();
    }
}

// Returns the lowest key not in use. With keys 0, 1 and 2 given out and the holder of 1 removed,
// the next control gets 1 although it goes to the end of the list, so a key is not a list index.
// Reuse relies on RemoveControl having stopped the old holder's timers.
int CVirtualContainer::FreeKey() const {
    for (int nKey = 0; nKey < static_cast<int>(kNoKey); ++nKey) {
        if (m_keys.Find(nKey) < 0) {
            return nKey;
        }
    }
    return -1;
}

// Refuses null and a control that is already listed. The control learns of its container after
// both arrays have taken it, so a failed add leaves it unattached.
bool CVirtualContainer::AddControl(CVirtualCtrl* pCtrl) {
    if (pCtrl == nullptr || IndexOf(pCtrl) >= 0) {
        return false;
    }
    const int nKey = FreeKey();
    if (nKey < 0 || m_controls.Add(pCtrl) < 0) {
        return false;
    }
    if (m_keys.Add(nKey) < 0) {
        // Takes back the entry just appended, or the two arrays would differ in length and indexes
        // would no longer pair up.
        m_controls.RemoveAt(m_controls.GetCount() - 1);
        return false;
    }
    pCtrl->AttachContainer(this);
    InvalidateControl(pCtrl->GetRect());
    return true;
}

// Does not delete the control; after a successful call this container no longer owns it.
bool CVirtualContainer::RemoveControl(CVirtualCtrl* pCtrl) {
    const int nIndex = IndexOf(pCtrl);
    if (nIndex < 0) {
        return false;
    }
    // Must come before the arrays change: the timers are found through the control's key, and once
    // it has left the list KeyOf would return kNoKey and match none of them.
    KillControlTimers(pCtrl);
    if (nIndex == m_nFocus && m_bCapture) {
        ReleaseMouse(); // the press it was tracking can never be released to it now
    }
    m_controls.RemoveAt(nIndex);
    m_keys.RemoveAt(nIndex);
    if (m_nFocus == nIndex) {
        m_nFocus = -1;
    } else if (m_nFocus > nIndex) {
        --m_nFocus; // the focused control moved down one place
    }
    pCtrl->AttachContainer(nullptr);
    InvalidateControl(pCtrl->GetRect());
    return true;
}

CVirtualCtrl* CVirtualContainer::GetControl(int nIndex) const {
    return nIndex >= 0 && nIndex < m_controls.GetCount() ? m_controls[nIndex] : nullptr;
}

int CVirtualContainer::IndexOf(const CVirtualCtrl* pCtrl) const {
    return m_controls.Find(const_cast<CVirtualCtrl*>(pCtrl));
}

CVirtualCtrl* CVirtualContainer::GetFocusControl(bool bOnlyWhenFocused) const {
    CVirtualCtrl* pCtrl = GetControl(m_nFocus);
    if (pCtrl == nullptr) {
        return nullptr;
    }
    if (bOnlyWhenFocused && (GetSafeHwnd() == kNoWindow || CWnd::GetFocus() != this)) {
        return nullptr;
    }
    return pCtrl;
}

// Searches from the end, so where rectangles overlap the control added later wins.
int CVirtualContainer::HitTest(int x, int y) const {
    for (int i = m_controls.GetCount() - 1; i >= 0; --i) {
        if (m_controls[i]->GetRect().PtInRect(CPoint(x, y))) {
            return i;
        }
    }
    return -1;
}

CVirtualCtrl* CVirtualContainer::ControlFromPoint(int x, int y) const {
    return GetControl(HitTest(x, y));
}

int CVirtualContainer::KeyOf(const CVirtualCtrl* pCtrl) const {
    const int nIndex = IndexOf(pCtrl);
    return nIndex >= 0 ? m_keys[nIndex] : static_cast<int>(kNoKey);
}

// Key 3 with local timer 2 gives 0x00030002. Local numbers above 0xFFFF lose their upper bits, so
// 0x10002 would name the same timer as 2.
std::uint32_t CVirtualContainer::MakeTimerId(const CVirtualCtrl* pCtrl, unsigned nLocal) const {
    return (static_cast<std::uint32_t>(KeyOf(pCtrl)) << 16) | (nLocal & 0xFFFF);
}

// The control must be in the list already: otherwise the id carries kNoKey and OnTimer finds
// nobody to give it to.
bool CVirtualContainer::SetControlTimer(CVirtualCtrl* pCtrl, unsigned nLocal, unsigned nElapse) {
    const std::uint32_t nId = MakeTimerId(pCtrl, nLocal);
    if (m_timers.Find(nId) >= 0 || GetSafeHwnd() == kNoWindow) {
        return false;
    }
    // Recorded before the timer starts and taken back if starting fails, so a running timer is in
    // m_timers, where the Kill methods and OnTimer look for it.
    if (m_timers.Add(nId) < 0) {
        return false;
    }
    if (SetTimer(nId, nElapse) == 0) {
        m_timers.Remove(nId);
        return false;
    }
    return true;
}

void CVirtualContainer::KillControlTimer(CVirtualCtrl* pCtrl, unsigned nLocal) {
    const std::uint32_t nId = MakeTimerId(pCtrl, nLocal);
    m_timers.Remove(nId);
    if (GetSafeHwnd() != kNoWindow) {
        KillTimer(nId);
    }
}

void CVirtualContainer::KillControlTimers(CVirtualCtrl* pCtrl) {
    // Key 0 belongs to a real control, so the loop tests the pointer, not the key, to recognize
    // "all timers".
    const std::uint32_t nKey = pCtrl != nullptr ? static_cast<std::uint32_t>(KeyOf(pCtrl)) : 0;
    // Runs backwards because RemoveAt moves the later entries down; a forward loop would skip the
    // one after each removal.
    for (int i = m_timers.GetCount() - 1; i >= 0; --i) {
        const std::uint32_t nId = m_timers[i];
        if (pCtrl != nullptr && (nId >> 16) != nKey) {
            continue;
        }
        if (GetSafeHwnd() != kNoWindow) {
            KillTimer(nId);
        }
        m_timers.RemoveAt(i);
    }
}

bool CVirtualContainer::IsControlTimerRunning(const CVirtualCtrl* pCtrl, unsigned nLocal) const {
    return m_timers.Find(MakeTimerId(pCtrl, nLocal)) >= 0;
}

CVirtualCtrl* CVirtualContainer::FindTimerControl(std::uint32_t nTimerId) const {
    // KillTimer does not remove a timer message that is already queued. Checking the list drops
    // such a late message, which could otherwise reach a control that has stopped the timer.
    if (m_timers.Find(nTimerId) < 0) {
        return nullptr;
    }
    const int nIndex = m_keys.Find(static_cast<int>(nTimerId >> 16));
    return GetControl(nIndex);
}

void CVirtualContainer::InvalidateControl(const CRect& rect) {
    if (GetSafeHwnd() != kNoWindow) {
        InvalidateRect(&rect, TRUE);
    }
}

// --- Messages ---

int CVirtualContainer::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CStatic::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    m_hSavedCursor = GetCursor();
    Initialize();
    return 0;
}

void CVirtualContainer::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    // A window that was not made by Create, such as a dialog item being subclassed, has had its
    // creation message already, so OnCreate will not run for it and initialization happens here.
    if (!m_bCreated) {
        Initialize();
    }
}

void CVirtualContainer::OnDestroy() {
    // Each pass takes out the first control, either through its own Destroy or through
    // RemoveControl, so the loop ends when the list is empty. Indexing forward instead would skip
    // controls as the list shrinks.
    while (!m_controls.IsEmpty()) {
        CVirtualCtrl* pCtrl = m_controls[0];
        pCtrl->Destroy();
        if (!m_controls.IsEmpty() && m_controls[0] == pCtrl) {
            RemoveControl(pCtrl); // a control whose Destroy did not leave the list
        }
    }
    KillControlTimers(nullptr);
    // Sent, not posted, so the parent has handled the removal before this window is gone.
    if (m_bRegistered) {
        if (CWnd* pParent = GetParent()) {
            pParent->SendMessage(UWM_REMOVE_IDLE_CHILD,
                                 reinterpret_cast<WPARAM>(static_cast<CIdleClient*>(this)), 0);
        }
    }
    // With these cleared, a later Create or subclassing of the same object runs Initialize and
    // registers again.
    m_bCreated = false;
    m_bInitialized = false;
    m_bRegistered = false;
    m_bCapture = false;
    CStatic::OnDestroy();
}

void CVirtualContainer::OnPaint() {
    CPaintDC dc(this);
    for (int i = 0; i < m_controls.GetCount(); ++i) {
        CVirtualCtrl* pCtrl = m_controls[i];
        // A control that reports it has painted has its rectangle cut from the clip region. The
        // background, drawn last, then fills just the remaining area, and the controls do not
        // flicker.
        if (pCtrl->Paint(&dc)) {
            dc.ExcludeClipRect(&pCtrl->GetRect());
        }
    }
    OnDrawBackground(&dc);
}

void CVirtualContainer::OnSysColorChange() {
    CStatic::OnSysColorChange();
    Invalidate(TRUE);
}

// Either index may be -1 for no control. The old control loses its flag and is told before the new
// one gains it, so the two never hold the focus flag together.
void CVirtualContainer::FocusChanged(int nOld, int nNew) {
    if (nOld == nNew) {
        return;
    }
    if (CVirtualCtrl* pOld = GetControl(nOld)) {
        pOld->SetFlag(kCtrlFocus, false);
        pOld->OnKillFocus();
    }
    if (CVirtualCtrl* pNew = GetControl(nNew)) {
        pNew->SetFlag(kCtrlFocus, true);
        pNew->OnSetFocus();
    }
}

void CVirtualContainer::OnSetFocus(CWnd* pOldWnd) {
    CStatic::OnSetFocus(pOldWnd);
    // m_nFocus survives the window losing the input focus, so the same control gets the flag back
    // here. It starts at 0, so before any press the first control in the list receives the focus.
    if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
        pCtrl->SetFlag(kCtrlFocus, true);
        pCtrl->OnSetFocus();
    }
}

void CVirtualContainer::OnKillFocus(CWnd* pNewWnd) {
    CStatic::OnKillFocus(pNewWnd);
    if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
        pCtrl->SetFlag(kCtrlFocus, false);
        pCtrl->OnKillFocus();
    }
}

void CVirtualContainer::ReleaseMouse() {
    m_bCapture = false; // cleared first: the capture change below reports back to this window
    m_nHeldButtons = 0;
    // The capture may belong to another window by now, and ReleaseCapture would take it away from
    // that window.
    if (CWnd::GetCapture() == this) {
        ReleaseCapture();
    }
}

// Another window took the mouse (a popup, deactivation): the press this container tracked is over. The
// control gets the releases it will never see, outside its rectangle, so a drag or an auto-repeat ends
// and its value is committed, while a button cell does not count it as a click. The next press is
// hit-tested again.
void CVirtualContainer::OnCaptureChanged(CWnd* pWnd) {
    if (pWnd != this && m_bCapture) {
        m_bCapture = false;
        // Copied because ForwardRelease clears bits in the member and a control's handler may
        // change it too.
        const unsigned nHeld = m_nHeldButtons;
        m_nHeldButtons = 0;
        // Remembers which buttons got a made-up release. With left and right held the value is 3,
        // and OnButtonUp swallows one real release for each of these bits.
        m_nLostButtons = nHeld;
        for (EButton button : {EButton::Left, EButton::Right, EButton::Middle}) {
            // Read again for each button, since the handler of the previous release may have
            // removed the control.
            CVirtualCtrl* pCtrl = GetControl(m_nFocus);
            if (pCtrl != nullptr && (nHeld & ButtonBit(button)) != 0) {
                ForwardRelease(button, pCtrl, 0, -1, -1);
            }
        }
    }
    CStatic::OnCaptureChanged(pWnd);
}

void CVirtualContainer::ForwardRelease(EButton button, CVirtualCtrl* pCtrl, UINT nFlags, int x, int y) {
    // Cleared before the handler runs, so if the handler causes the capture to be lost,
    // OnCaptureChanged does not release this button again.
    m_nHeldButtons &= ~ButtonBit(button);
    switch (button) {
    case EButton::Left:
        pCtrl->OnLButtonUp(nFlags, x, y);
        break;
    case EButton::Right:
        pCtrl->OnRButtonUp(nFlags, x, y);
        break;
    case EButton::Middle:
        pCtrl->OnMButtonUp(nFlags, x, y);
        break;
    }
}

void CVirtualContainer::OnButtonDown(EButton button, UINT nFlags, CPoint point) {
    auto forward = [&](CVirtualCtrl* pCtrl) {
        // Controls work in coordinates relative to their own corner: a press at 110, 45 on a
        // control at 100, 40 arrives as 10, 5.
        const CRect& rect = pCtrl->GetRect();
        const int x = point.x - rect.left;
        const int y = point.y - rect.top;
        m_nHeldButtons |= ButtonBit(button);
        switch (button) {
        case EButton::Left:
            pCtrl->OnLButtonDown(nFlags, x, y);
            break;
        case EButton::Right:
            pCtrl->OnRButtonDown(nFlags, x, y);
            break;
        case EButton::Middle:
            pCtrl->OnMButtonDown(nFlags, x, y);
            break;
        }
    };
    // A release expected after a lost capture may have gone to another window. A bit left over
    // from that would swallow the release belonging to this new press.
    m_nLostButtons = 0;
    if (m_bCapture) {
        // While one button is held, presses of the others go to the same control.
        if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
            forward(pCtrl);
        }
        return;
    }
    m_nPreviousFocus = m_nFocus;
    // Has to be set before SetFocus, whose focus message arrives during the call and reads
    // m_nFocus. A press on empty space sets -1, after which keys go to no control.
    m_nFocus = HitTest(point.x, point.y);
    if (CWnd::GetFocus() != this) {
        // When the window lacked the input focus, OnKillFocus has already cleared the previous
        // control's flag, so just the new control needs telling. When it has the focus no message
        // comes, and FocusChanged does both halves.
        SetFocus(); // OnSetFocus gives the newly hit control its focus
    } else {
        FocusChanged(m_nPreviousFocus, m_nFocus);
    }
    // Fetched after the focus calls, because their handlers may have removed controls and shifted
    // the index.
    CVirtualCtrl* pCtrl = GetControl(m_nFocus);
    if (pCtrl == nullptr) {
        return;
    }
    // The capture is in place before the control sees the press, so a handler that removes the
    // control makes RemoveControl release the mouse.
    m_bCapture = true;
    SetCapture();
    forward(pCtrl);
}

void CVirtualContainer::OnButtonUp(EButton button, UINT nFlags, CPoint point) {
    CVirtualCtrl* pCtrl = GetControl(m_nFocus);
    if (pCtrl == nullptr) {
        return;
    }
    // The control was already given this release when the capture was lost, so the bit is used up
    // and nothing is forwarded.
    if ((m_nLostButtons & ButtonBit(button)) != 0) {
        m_nLostButtons &= ~ButtonBit(button);
        return;
    }
    const CRect rect = pCtrl->GetRect();
    const int x = point.x - rect.left;
    const int y = point.y - rect.top;
    ForwardRelease(button, pCtrl, nFlags, x, y);
    // A left release keeps the capture while the right button is down and the other way round.
    bool bKeepCapture = false;
    // nFlags lists the buttons still down after this release. Letting go of left while right is
    // held keeps the moves and the right release coming to this window.
    if (button == EButton::Left) {
        bKeepCapture = (nFlags & MK_RBUTTON) != 0;
    } else if (button == EButton::Right) {
        bKeepCapture = (nFlags & MK_LBUTTON) != 0;
    }
    if (!bKeepCapture) {
        ReleaseMouse();
    }
}

void CVirtualContainer::OnLButtonDown(UINT nFlags, CPoint point) {
    OnButtonDown(EButton::Left, nFlags, point);
}
void CVirtualContainer::OnRButtonDown(UINT nFlags, CPoint point) {
    OnButtonDown(EButton::Right, nFlags, point);
}
void CVirtualContainer::OnMButtonDown(UINT nFlags, CPoint point) {
    OnButtonDown(EButton::Middle, nFlags, point);
}
void CVirtualContainer::OnLButtonUp(UINT nFlags, CPoint point) {
    OnButtonUp(EButton::Left, nFlags, point);
}
void CVirtualContainer::OnRButtonUp(UINT nFlags, CPoint point) {
    OnButtonUp(EButton::Right, nFlags, point);
}
void CVirtualContainer::OnMButtonUp(UINT nFlags, CPoint point) {
    OnButtonUp(EButton::Middle, nFlags, point);
}

// Windows sends this in place of the second button-down, so there is no hit test here; the first
// press has already chosen m_nFocus.
void CVirtualContainer::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
        pCtrl->OnLButtonDblClk(nFlags, point.x - pCtrl->GetRect().left, point.y - pCtrl->GetRect().top);
    }
}

void CVirtualContainer::OnRButtonDblClk(UINT nFlags, CPoint point) {
    if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
        pCtrl->OnRButtonDblClk(nFlags, point.x - pCtrl->GetRect().left, point.y - pCtrl->GetRect().top);
    }
}

void CVirtualContainer::OnMouseMove(UINT nFlags, CPoint point) {
    // Hover is reported on each move over a control, not just on entering it, and not during a
    // drag. Over empty space m_nHoveredId keeps its last value.
    if (!m_bCapture) {
        if (CVirtualCtrl* pHovered = ControlFromPoint(point.x, point.y)) {
            m_nHoveredId = pHovered->GetId();
            Notify(UWM_CONTROL_HOVER, pHovered, 0, false);
        }
    }
    // Moves go to the focused control, not the one under the pointer, so the coordinates can be
    // negative or beyond its size. A drag can thus continue outside the control.
    if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
        pCtrl->OnMouseMove(nFlags, point.x - pCtrl->GetRect().left, point.y - pCtrl->GetRect().top);
    }
}

BOOL CVirtualContainer::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
        pCtrl->OnMouseWheel(nFlags, zDelta, pt.x - pCtrl->GetRect().left, pt.y - pCtrl->GetRect().top);
    }
    // Counts as handled even when no control has the focus.
    return TRUE;
}

void CVirtualContainer::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
        pCtrl->OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CVirtualContainer::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
        pCtrl->OnKeyUp(nChar, nRepCnt, nFlags);
    }
}

void CVirtualContainer::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (CVirtualCtrl* pCtrl = GetControl(m_nFocus)) {
        pCtrl->OnChar(nChar, nRepCnt, nFlags);
    }
}

void CVirtualContainer::OnTimer(UINT_PTR nIDEvent) {
    if (CVirtualCtrl* pCtrl = FindTimerControl(static_cast<std::uint32_t>(nIDEvent))) {
        // The lower half of the id is the number the control chose itself: 0x00030002 reaches the
        // control with key 3 as timer 2.
        pCtrl->OnTimer(static_cast<unsigned>(nIDEvent & 0xFFFF));
    }
}
