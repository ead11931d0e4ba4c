/*
 * Keeps an integer in a range and turns mouse, wheel, key and timer input into changes of it and
 * notifications to the container. Handlers compute a new value, pass it through SetSaturated to
 * SetValue, which clamps it and refreshes the text, and then send the notifications themselves.
 * SetValue also stops all local timers when asked for a different value, so code that keeps a
 * repeat, a glide or typing going must start its timer after setting the value. A lost focus ends
 * typing and glides through CommitInterrupted.
 */
#include "framework/controls/virtual_value.h"

#include "framework/base/string_helpers.h"
#include "framework/controls/control_defaults.h"
#include "framework/controls/number_text.h"
#include "framework/controls/virtual_container.h"
#include "framework/graphics/shared_font.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/messages.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/system_params.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDefaultDragLength = 200;

bool IsCtrlDown() {
    return GetKeyState(VK_CONTROL) < 0;
}
bool IsShiftDown() {
    return GetKeyState(VK_SHIFT) < 0;
}

} // namespace

// --- Creation ---

bool CVirtualValue::Create(CVirtualContainer* pContainer, int nId, const CRect& rect, int nBackId,
                           bool bSizeFromBitmap) {
    nBackId = DefaultIfMinusOne(nBackId, g_nDefValueBack);
    CRect place = rect;
    if (nBackId != 0) {
        if (!m_background.Load(nBackId)) {
            return false;
        }
        if (bSizeFromBitmap) {
            // An empty bitmap cannot give a size. The control has not joined the container yet, so
            // releasing the bitmap is the whole cleanup.
            if (m_background.GetWidth() <= 0 || m_background.GetHeight() <= 0) {
                m_background.Release();
                return false;
            }
            place.right = place.left + m_background.GetWidth();
            place.bottom = place.top + m_background.GetHeight();
        }
    }
    return CreateValue(pContainer, nId, place, CRect(0, 0, place.Width(), place.Height()));
}

// Destroy is virtual, so on either failure a derived override also runs. The text rectangle is set
// before OnSize, so the text is built with it in place.
bool CVirtualValue::CreateValue(CVirtualContainer* pContainer, int nId, const CRect& rect,
                                const CRect& textRect) {
    if (!CVirtualCtrl::Create(pContainer, nId, rect)) {
        Destroy();
        return false;
    }
    m_rcText = textRect;
    if (!OnSize(rect)) {
        Destroy();
        return false;
    }
    return true;
}

bool CVirtualValue::Destroy() {
    m_background.Release();
    return CVirtualCtrl::Destroy();
}

// Rebuilds the text without a repaint. m_rcText does not follow the new size; that takes a call to
// SetTextRect.
bool CVirtualValue::OnSize(const CRect& rect) {
    if (!CVirtualCtrl::OnSize(rect)) {
        return false;
    }
    UpdateText(false);
    return true;
}

// --- Value, range and settings ---

bool CVirtualValue::SetValue(int v) {
    // The comparison uses v before clamping: at a maximum of 100, SetValue(101) stops the timers
    // although the value stays.
    if (v != m_range.GetValue()) {
        StopAllTimers();
    }
    if (!m_range.SetValue(v)) {
        return false;
    }
    UpdateText(true);
    return true;
}

// Takes 64-bit results, so that a step up from the largest int saturates instead of wrapping.
bool CVirtualValue::SetSaturated(std::int64_t v) {
    return SetValue(SaturateToInt(v));
}

// Leaves m_nDefault as it was, even outside the new bounds; GlideTo clamps its target, so Delete
// still ends inside the range.
bool CVirtualValue::SetRange(int a, int b) {
    const int nBefore = m_range.GetValue();
    m_range.SetBounds(a, b);
    if (m_range.GetValue() == nBefore) {
        return false;
    }
    UpdateText(true);
    return true;
}

bool CVirtualValue::SetDefault(int v) {
    const int nClamped = std::clamp(v, m_range.GetMin(), m_range.GetMax());
    if (nClamped == m_nDefault) {
        return false;
    }
    m_nDefault = nClamped;
    return true;
}

bool CVirtualValue::SetStep(int v) {
    // Maximum minus minimum can exceed an int, hence 64 bits. The lower limit of 1 keeps the
    // remainders in PageUp and PageDown from dividing by zero.
    const std::int64_t nSpan = std::int64_t{m_range.GetMax()} - m_range.GetMin();
    const int nMax = SaturateToInt(std::max<std::int64_t>(1, nSpan));
    const int nClamped = std::clamp(v, 1, nMax);
    if (nClamped == m_nStep) {
        return false;
    }
    m_nStep = nClamped;
    return true;
}

bool CVirtualValue::SetDragLength(int nPixels) {
    if (nPixels == -1) {
        nPixels = kDefaultDragLength;
    }
    // OnMouseMove divides by this length, so it must be positive. False means either refused or
    // already set.
    if (nPixels <= 0 || nPixels == m_nDragLength) {
        return false;
    }
    m_nDragLength = nPixels;
    return true;
}

bool CVirtualValue::SetBlankZero(bool bBlankZero) {
    if (HasFlag(kValueBlankZero) == bBlankZero) {
        return false;
    }
    SetFlag(kValueBlankZero, bBlankZero);
    UpdateText(true);
    return true;
}

// Display modes other than 0 and 1 leave m_strText alone, so a text given through SetText survives
// value changes, except that a blanked zero empties it.
void CVirtualValue::UpdateText(bool bRepaint) {
    const int nValue = m_range.GetValue();
    if (nValue == 0 && HasFlag(kValueBlankZero)) {
        m_strText.Empty();
    } else if (m_nDisplayMode == 0) {
        m_strText = FormatNumber(nValue, false);
    } else if (m_nDisplayMode == 1) {
        m_strText = GetNoteName(nValue);
    }
    if (bRepaint) {
        Redraw();
    }
}

// Goes to the next multiple of the step: with step 10, both 20 and 23 give 30.
bool CVirtualValue::PageUp() {
    const std::int64_t v = m_range.GetValue();
    return SetSaturated(v + m_nStep - v % m_nStep);
}

// With step 10, 23 goes back to the multiple 20, and 20 takes a whole step to 10.
bool CVirtualValue::PageDown() {
    const std::int64_t v = m_range.GetValue();
    const std::int64_t nRemainder = v % m_nStep;
    return SetSaturated(nRemainder == 0 ? v - m_nStep : v - nRemainder);
}

// Adding half the span before dividing rounds to nearest. With range 0 to 100 and 5 frames, 12
// gives (48 + 50) / 100 = 0 and 13 gives (52 + 50) / 100 = 1.
int CVirtualValue::FrameIndex(int nFrames) const {
    const std::int64_t nSpan = std::int64_t{m_range.GetMax()} - m_range.GetMin();
    if (nSpan <= 0 || nFrames <= 1) {
        return 0;
    }
    const std::int64_t nOffset = std::int64_t{m_range.GetValue()} - m_range.GetMin();
    return static_cast<int>(((nFrames - 1) * nOffset + nSpan / 2) / nSpan);
}

// --- Timers and notifications ---

unsigned CVirtualValue::RepeatDelay() {
    // The initial 1, which gives 500 ms, stands if the query fails; settings 0 to 3 give 250 to
    // 1000 ms.
    int nDelay = 1;
    SystemParametersInfo(SPI_GETKEYBOARDDELAY, 0, &nDelay, 0);
    return static_cast<unsigned>((std::clamp(nDelay, 0, 3) + 1) * 250);
}

// Setting 31 gives 1720 / 31 = 55 and 2000 / 60 = 33 ms; setting 0 gives 2000 / 5 = 400 ms. The
// added 5 keeps the divisor above zero.
unsigned CVirtualValue::RepeatPeriod() {
    int nSpeed = 31;
    SystemParametersInfo(SPI_GETKEYBOARDSPEED, 0, &nSpeed, 0);
    nSpeed = std::clamp(nSpeed, 0, 31);
    return static_cast<unsigned>(2000 / (((nSpeed * 55 + 15) / 31) + 5));
}

void CVirtualValue::SetTimer(unsigned nLocal, unsigned nElapse) {
    if (CVirtualContainer* pContainer = GetContainer()) {
        pContainer->SetControlTimer(this, nLocal, nElapse);
    }
}

void CVirtualValue::KillTimer(unsigned nLocal) {
    if (CVirtualContainer* pContainer = GetContainer()) {
        pContainer->KillControlTimer(this, nLocal);
    }
}

bool CVirtualValue::IsTimerRunning(unsigned nLocal) const {
    const CVirtualContainer* pContainer = GetContainer();
    return pContainer != nullptr && pContainer->IsControlTimerRunning(this, nLocal);
}

// Walks the timer ids as one unbroken run, so a new id must lie inside it to be stopped here.
// m_strTyped is kept.
void CVirtualValue::StopAllTimers() {
    for (unsigned nLocal = kTimerRepeatUp; nLocal <= kTimerNotifyingGlide; ++nLocal) {
        KillTimer(nLocal);
    }
}

void CVirtualValue::NotifyChanged() {
    if (CVirtualContainer* pContainer = GetContainer()) {
        pContainer->NotifyValueChanged(this, m_range.GetValue());
    }
}

void CVirtualValue::NotifyCommitted() {
    if (CVirtualContainer* pContainer = GetContainer()) {
        pContainer->NotifyValueCommitted(this, m_range.GetValue());
    }
}

void CVirtualValue::NotifyBegin(int nValue) {
    if (CVirtualContainer* pContainer = GetContainer()) {
        pContainer->NotifyChangeBegin(this, nValue);
    }
}

void CVirtualValue::NotifyEnd() {
    if (CVirtualContainer* pContainer = GetContainer()) {
        pContainer->NotifyChangeEnd(this, m_range.GetValue());
    }
}

// --- Glides ---

bool CVirtualValue::GlideTo(int nTarget, bool bNotify) {
    m_nGlideTarget = std::clamp(nTarget, m_range.GetMin(), m_range.GetMax());
    if (m_nGlideTarget == m_range.GetValue()) {
        return false;
    }
    if (bNotify) {
        NotifyBegin(m_range.GetValue());
    }
    // The first step is taken at once, after Begin has reported the old value; its Changed comes
    // from OnKeyDown, which compares values. The timer must start after the step, whose SetValue
    // stops all timers. From 0 to 100 the values run 25, 50, 66, 77, 84 and so on.
    GlideStep(4);
    SetTimer(bNotify ? kTimerNotifyingGlide : kTimerSilentGlide, static_cast<unsigned>(m_nGlideInterval));
    return true;
}

// One step of a glide: the distance divided, truncated toward zero, at least one toward the target.
void CVirtualValue::GlideStep(int nDivisor) {
    const std::int64_t nDistance = std::int64_t{m_nGlideTarget} - m_range.GetValue();
    std::int64_t nStep = nDistance / nDivisor;
    // Without this minimum a glide would stall near its target: a distance of 2 divided by 3
    // truncates to 0.
    if (nStep == 0) {
        nStep = nDistance > 0 ? 1 : -1;
    }
    SetSaturated(m_range.GetValue() + nStep);
}

// --- Drawing ---

void CVirtualValue::OnDraw(CDC* pDC) {
    if (m_background.IsAttached() && m_background.GetWidth() > 0) {
        m_background.Draw(pDC, 0, 0);
    } else {
        pDC->FillSolidRect(&GetClientRect(), GetSysColor(COLOR_WINDOW));
    }
    CFont* pOldFont = GetFont() != nullptr ? pDC->SelectObject(GetFont()) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    CRect textRect = m_rcText;
    pDC->DrawText(m_strText, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (pOldFont != nullptr) {
        pDC->SelectObject(pOldFont);
    }
    if (HasFocus() && HasFlag(kCtrlFocusFrame)) {
        pDC->DrawFocusRect(&m_rcText);
    }
}

// --- Focus ---

void CVirtualValue::OnSetFocus() {
    if (HasFlag(kCtrlFocusFrame)) {
        Redraw();
    }
}

// What was running is read first, because stopping the timers and emptying the text erase it. The
// text is checked beside its timer because a SetValue call can stop the timer and leave the text.
// A silent glide stops where it is, with nothing sent.
void CVirtualValue::CommitInterrupted() {
    const bool bTyping = IsTimerRunning(kTimerTypedNumber) || !m_strTyped.IsEmpty();
    const bool bNotifyingGlide = IsTimerRunning(kTimerNotifyingGlide);
    StopAllTimers();
    m_strTyped.Empty();
    if (bNotifyingGlide) {
        NotifyEnd();
    }
    if (bTyping || bNotifyingGlide) {
        NotifyCommitted();
    }
}

void CVirtualValue::OnKillFocus() {
    CommitInterrupted();
    if (HasFlag(kCtrlFocusFrame)) {
        Redraw();
    }
}

// --- Mouse ---

void CVirtualValue::OnLButtonDown(unsigned nFlags, int x, int y) {
    if (!m_rcText.PtInRect(CPoint(x, y))) {
        return;
    }
    if ((nFlags & MK_CONTROL) != 0) {
        SetFlag(kCtrlDragging, true);
        KillTimer(kTimerSilentGlide);
        KillTimer(kTimerNotifyingGlide);
        SetCursor(LoadStandardCursor(IDC_SIZENS));
        // The start value is read after NotifyBegin, so a value the container sets during that
        // call becomes the base of the drag.
        NotifyBegin(m_range.GetValue());
        m_nDragStartY = y;
        m_nDragStartValue = m_range.GetValue();
        return;
    }
    // At the maximum a press changes nothing and starts no repeat. Otherwise the timer is set
    // last, because the value change stops all timers.
    if (m_range.GetValue() < m_range.GetMax()) {
        SetSaturated(std::int64_t{m_range.GetValue()} + 1);
        NotifyChanged();
        SetTimer(kTimerRepeatUp, RepeatDelay());
    }
}

void CVirtualValue::OnRButtonDown(unsigned /*nFlags*/, int x, int y) {
    if (!m_rcText.PtInRect(CPoint(x, y))) {
        return;
    }
    if (m_range.GetValue() > m_range.GetMin()) {
        SetSaturated(std::int64_t{m_range.GetValue()} - 1);
        NotifyChanged();
        SetTimer(kTimerRepeatDown, RepeatDelay());
    }
}

// The press is replayed at the corner, which the base handler accepts as inside m_rcText, and
// m_nDragOffset keeps the distance to the real press. With top 0 and a press at 30 the offset is
// -30, so a move to 10 gives 0 + 30 - 10 = 20 pixels of travel. The qualified call keeps a derived
// OnLButtonDown that uses this method from being entered again.
void CVirtualValue::PressToDrag(unsigned nFlags, int y) {
    m_nDragOffset = m_rcText.top - y;
    CVirtualValue::OnLButtonDown(nFlags | MK_CONTROL, m_rcText.left, m_rcText.top);
}

void CVirtualValue::OnLButtonUp(unsigned /*nFlags*/, int /*x*/, int /*y*/) {
    KillTimer(kTimerRepeatUp);
    SetFlag(kCtrlDragging, false);
    if (CVirtualContainer* pContainer = GetContainer()) {
        SetCursor(pContainer->GetSavedCursor());
    }
    NotifyEnd();
    NotifyCommitted();
}

void CVirtualValue::OnRButtonUp(unsigned /*nFlags*/, int /*x*/, int /*y*/) {
    KillTimer(kTimerRepeatDown);
    NotifyCommitted();
}

void CVirtualValue::OnMouseMove(unsigned /*nFlags*/, int /*x*/, int y) {
    if (!HasFlag(kCtrlDragging)) {
        return;
    }
    const std::int64_t nTravel = std::int64_t{m_nDragStartY} - m_nDragOffset - y;
    const std::int64_t nSpan = std::int64_t{m_range.GetMax()} - m_range.GetMin();
    const int nBefore = m_range.GetValue();
    // Working from the start of the drag, not from the last move, keeps truncation from adding up,
    // and returning to the press point restores the start value. Multiplying first keeps small
    // moves: range 0 to 100 over 200 pixels turns 3 pixels into 300 / 200 = 1.
    SetSaturated(m_nDragStartValue + nSpan * nTravel / m_nDragLength);
    if (m_range.GetValue() != nBefore) {
        NotifyChanged();
    }
}

// Only the sign of nDelta counts, however large it is. No release follows a wheel turn, so Changed
// and Committed go out together.
void CVirtualValue::OnMouseWheel(unsigned nFlags, int nDelta, int /*x*/, int /*y*/) {
    if (nDelta == 0) {
        return;
    }
    bool bChanged;
    if ((nFlags & MK_CONTROL) != 0) {
        bChanged = nDelta > 0 ? PageUp() : PageDown();
    } else {
        bChanged = SetSaturated(std::int64_t{m_range.GetValue()} + (nDelta > 0 ? 1 : -1));
    }
    if (bChanged) {
        NotifyChanged();
        NotifyCommitted();
    }
}

// --- Keys ---

void CVirtualValue::ApplyTypedText() {
    // The timer starts after SetValue, which may stop it. Only the value is clamped; m_strTyped
    // keeps what was typed, and further digits extend that.
    SetValue(ReadDecimal(m_strTyped).nValue);
    SetTimer(kTimerTypedNumber, kTypedNumberTimeout);
}

void CVirtualValue::TypeDigit(char chDigit) {
    KillTimer(kTimerTypedNumber);
    m_strTyped += chDigit;
    ApplyTypedText();
}

void CVirtualValue::TypeSign(bool bNegative) {
    KillTimer(kTimerTypedNumber);
    // With nothing typed, the sign starts from the current value: '-' at 25 gives "-25", and a
    // following 3 makes "-253". The absolute value is taken as long long because that of the
    // smallest int does not fit an int.
    if (m_strTyped.IsEmpty()) {
        const std::int64_t nAbsolute = std::llabs(static_cast<long long>(m_range.GetValue()));
        m_strTyped.Format(bNegative ? "-%lld" : "%lld", static_cast<long long>(nAbsolute));
    } else if (bNegative) {
        if (m_strTyped.GetAt(0) != '-') {
            m_strTyped.Insert(0, '-');
        }
    } else {
        m_strTyped.Remove('-');
    }
    ApplyTypedText();
}

void CVirtualValue::OnKeyDown(unsigned nKey, unsigned /*nRepeat*/, unsigned /*nFlags*/) {
    // Clearing both flags on every key press keeps a pending skip from swallowing the sign of a
    // later key. Only direct steps set m_bKeyStep: typed numbers commit when their timer runs out
    // and glides on arrival, not on key release.
    m_bKeyStep = false;
    m_bSkipSignChar = false;
    const int nBefore = m_range.GetValue();
    const std::int64_t v = nBefore;
    const bool bCtrl = IsCtrlDown();
    const bool bShift = IsShiftDown();
    bool bStepped = false;

    switch (nKey) {
    case VK_HOME:
        GlideTo(m_range.GetMax(), true);
        break;
    case VK_END:
        GlideTo(m_range.GetMin(), true);
        break;
    case VK_DELETE:
        GlideTo(m_nDefault, true);
        break;
    case VK_UP:
    case VK_RIGHT:
        if (!bCtrl) {
            bStepped = SetSaturated(v + 1);
        } else if (bShift) {
            GlideTo(m_range.GetMax(), true);
        } else {
            bStepped = PageUp();
        }
        break;
    case VK_DOWN:
    case VK_LEFT:
        if (!bCtrl) {
            bStepped = SetSaturated(v - 1);
        } else if (bShift) {
            GlideTo(m_range.GetMin(), true);
        } else {
            bStepped = PageDown();
        }
        break;
    case VK_PRIOR:
        bStepped = PageUp();
        break;
    case VK_NEXT:
        bStepped = PageDown();
        break;
    case VK_ADD:
    case VK_SUBTRACT:
        TypeSign(nKey == VK_SUBTRACT);
        m_bSkipSignChar = true;
        break;
    default:
        if (nKey >= '0' && nKey <= '9') {
            TypeDigit(static_cast<char>(nKey));
        } else if (nKey >= VK_NUMPAD0 && nKey <= VK_NUMPAD9) {
            TypeDigit(static_cast<char>('0' + (nKey - VK_NUMPAD0)));
        }
        break;
    }
    m_bKeyStep = bStepped;
    // One comparison covers steps, typed numbers and the first step of a glide, so the handler
    // sends at most one Changed.
    if (m_range.GetValue() != nBefore) {
        NotifyChanged();
    }
}

// The main-row '+' and '-' have no key codes of their own; they act by the character they type. The
// keypad's signs were handled as keys, so their characters are skipped.
void CVirtualValue::OnChar(unsigned nChar, unsigned /*nRepeat*/, unsigned /*nFlags*/) {
    if (nChar != '+' && nChar != '-') {
        return;
    }
    if (m_bSkipSignChar) {
        m_bSkipSignChar = false;
        return;
    }
    const int nBefore = m_range.GetValue();
    TypeSign(nChar == '-');
    if (m_range.GetValue() != nBefore) {
        NotifyChanged();
    }
}

void CVirtualValue::OnKeyUp(unsigned /*nKey*/, unsigned /*nRepeat*/, unsigned /*nFlags*/) {
    if (m_bKeyStep) {
        m_bKeyStep = false;
        NotifyCommitted();
    }
}

void CVirtualValue::OnTimer(unsigned nLocalTimer) {
    switch (nLocalTimer) {
    case kTimerRepeatUp:
    case kTimerRepeatDown: {
        // The same timer serves first for the delay and then, set again below, for the repeat
        // period. At a limit it keeps running without sending Changed.
        KillTimer(nLocalTimer);
        const int nBefore = m_range.GetValue();
        SetSaturated(std::int64_t{nBefore} + (nLocalTimer == kTimerRepeatUp ? 1 : -1));
        if (m_range.GetValue() != nBefore) {
            NotifyChanged();
        }
        SetTimer(nLocalTimer, RepeatPeriod());
        break;
    }
    case kTimerTypedNumber:
        KillTimer(kTimerTypedNumber);
        // Emptying the text makes the next digit start a new number.
        m_strTyped.Empty();
        NotifyCommitted();
        break;
    case kTimerSilentGlide:
    case kTimerNotifyingGlide: {
        KillTimer(nLocalTimer);
        const int nBefore = m_range.GetValue();
        // The step's SetValue stops all timers, so an unfinished glide sets its timer again below.
        // End and Committed follow the last Changed; a silent glide sends none of them.
        GlideStep(3);
        const bool bArrived = m_range.GetValue() == m_nGlideTarget;
        if (nLocalTimer == kTimerNotifyingGlide && m_range.GetValue() != nBefore) {
            NotifyChanged();
        }
        if (!bArrived) {
            SetTimer(nLocalTimer, static_cast<unsigned>(m_nGlideInterval));
        } else if (nLocalTimer == kTimerNotifyingGlide) {
            NotifyEnd();
            NotifyCommitted();
        }
        break;
    }
    default:
        break;
    }
}
