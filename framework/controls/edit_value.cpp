/*
 * Keeps an integer in m_range and its text in the edit window in step, in both directions. The
 * setters change m_range and then write the text through UpdateText; typing changes only the text,
 * until ParseText reads it back, clamps it, rewrites it and, when asked, tells the parent. Such a
 * commit comes from the timer, the loss of focus, a stepping key or UpdateAll, among others. The
 * parent is told by a synchronous message whose handler may destroy the window, which is why
 * OnKillFocus tests m_hWnd again after it.
 */
#include "framework/controls/edit_value.h"

#include "framework/app/framework_messages.h"
#include "framework/base/string_helpers.h"
#include "framework/controls/number_text.h"
#include "platform/ui/cursor.h"

#include <algorithm>
#include <climits>
#include <vector>

IMPLEMENT_DYNAMIC(CEditValue, CEdit)

namespace {

// A local static, so the list exists before the first edit registers, even when that edit is a
// static object.
CArrayEx<CEditValue*>& InstanceList() {
    static CArrayEx<CEditValue*> s_list;
    return s_list;
}

// The remainder of a division rounding down: a Ctrl step snaps to the multiple of the page below or
// above also where the value went below 0 (a remainder toward zero would snap the wrong way there).
std::int64_t FloorMod(std::int64_t value, std::int64_t divisor) {
    const std::int64_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

bool IsLetter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

} // namespace

CEditValue::CEditValue(int nType, int nValue, int nMin, int nMax, unsigned nFlags) : m_nType(nType) {
    switch (nType) {
    case kEditDecimal:
        m_nPageStep = 10;
        break;
    case kEditHexadecimal:
        m_nPageStep = 16;
        break;
    case kEditLetter:
        m_nPageStep = 1;
        break;
    case kEditNote:
        m_nPageStep = 12;
        break;
    default:
        // The stored type is corrected too, because FitToType, FormatText and ReadText all switch
        // on it later.
        m_nType = kEditDecimal;
        m_nPageStep = 1;
        break;
    }
    FitToType(nMin, nMax);
    m_range.SetRangeAndValue(nValue, nMin, nMax);
    ClampDefault();
    // Only possible once the range is set: a decimal edit of 0..5 gets a page step of 5 instead of
    // 10.
    m_nPageStep = ClampStep(m_nPageStep);
    m_nFlags = nFlags & kEditFlagMask;
    InstanceList().Add(this);
}

CEditValue::~CEditValue() {
    InstanceList().Remove(this);
}

const CArrayEx<CEditValue*>& CEditValue::GetInstances() {
    return InstanceList();
}

bool CEditValue::Create(CWnd* pParent, const CRect& rect, UINT nId, DWORD dwStyle) {
    // Set before the window is made, because PreSubclassWindow also runs during creation. With the
    // flag up it leaves Initialize to OnCreate; a window attached by subclassing gets no OnCreate
    // and is initialized there.
    m_bCreated = true;
    if (!CEdit::Create(dwStyle | WS_CHILD, rect, pParent, nId)) {
        m_bCreated = false;
        return false;
    }
    return true;
}

int CEditValue::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    Initialize();
    return 0;
}

void CEditValue::PreSubclassWindow() {
    CEdit::PreSubclassWindow();
    if (!m_bCreated)
        Initialize();
}

void CEditValue::Initialize() {
    UpdateText();
    SelectField();
}

// --- Range, value and steps ---

void CEditValue::FitToType(int& a, int& b) const {
    switch (m_nType) {
    case kEditHexadecimal:
        a = std::max(a, 0);
        b = std::max(b, 0);
        break;
    case kEditLetter: {
        int nMin = std::min(a, b);
        int nMax = std::max(a, b);
        // The lower bound ends as -1 or 0 and never higher, so asking for 3..9 gives 0..9. The
        // bounds may come in either order.
        a = std::clamp(nMin, -1, 0);
        b = std::clamp(nMax, 0, 25);
        break;
    }
    case kEditNote:
        a = std::clamp(a, 0, 127);
        b = std::clamp(b, 0, 127);
        break;
    default:
        break;
    }
}

void CEditValue::ClampDefault() {
    // The old default is overwritten, so widening the range again does not bring it back.
    m_nDefault = std::clamp(m_nDefault, m_range.GetMin(), m_range.GetMax());
}

bool CEditValue::HasFocus() const {
    return m_hWnd != kNoWindow && CWnd::GetFocus() == this;
}

void CEditValue::ApplySelection() {
    if (HasFocus())
        SetSel(m_nSelStart, m_nSelEnd);
}

bool CEditValue::SetValue(int nValue) {
    // An unchanged value ends here without touching the text, so half-typed digits stay in the
    // window.
    if (!m_range.SetValue(nValue))
        return false;
    ClampDefault();
    UpdateText();
    ApplySelection();
    return true;
}

bool CEditValue::SetRangeAndValue(int nValue, int a, int b) {
    FitToType(a, b);
    if (!m_range.SetRangeAndValue(nValue, a, b))
        return false;
    ClampDefault();
    UpdateText();
    ApplySelection();
    return true;
}

bool CEditValue::BoundsChanged(bool bChanged, int nValueBefore) {
    if (!bChanged)
        return false;
    ClampDefault();
    // Text is rewritten only when the new bounds pushed the value, so a change of range does not
    // disturb typing in progress.
    if (m_range.GetValue() != nValueBefore) {
        UpdateText();
        ApplySelection();
    }
    return true;
}

bool CEditValue::SetMin(int nMin) {
    int nMax = m_range.GetMax();
    // Both bounds pass through FitToType because it works on pairs, but only the minimum is handed
    // on.
    FitToType(nMin, nMax);
    const int nBefore = m_range.GetValue();
    return BoundsChanged(m_range.SetMin(nMin), nBefore);
}

bool CEditValue::SetMax(int nMax) {
    int nMin = m_range.GetMin();
    FitToType(nMin, nMax);
    const int nBefore = m_range.GetValue();
    return BoundsChanged(m_range.SetMax(nMax), nBefore);
}

bool CEditValue::SetRange(int a, int b) {
    FitToType(a, b);
    const int nBefore = m_range.GetValue();
    return BoundsChanged(m_range.SetBounds(a, b), nBefore);
}

bool CEditValue::SetTypeRange() {
    switch (m_nType) {
    case kEditHexadecimal:
        return SetRange(0, INT_MAX);
    case kEditLetter:
        return SetRange(-1, 25);
    case kEditNote:
        return SetRange(0, 127);
    default:
        return SetRange(INT_MIN, INT_MAX);
    }
}

bool CEditValue::SetDefault(int nDefault) {
    nDefault = std::clamp(nDefault, m_range.GetMin(), m_range.GetMax());
    if (nDefault == m_nDefault)
        return false;
    m_nDefault = nDefault;
    return true;
}

int CEditValue::ClampStep(int nStep) const {
    // The span needs 64 bits: the full int range is 4294967295 wide. A range of a single value has
    // span 0, which is raised to 1 because std::clamp needs its upper limit not below its lower
    // one.
    const std::int64_t nSpan = std::int64_t{m_range.GetMax()} - m_range.GetMin();
    const int nMaxStep = nSpan > 2147483646 ? INT_MAX : static_cast<int>(std::max<std::int64_t>(nSpan, 1));
    return std::clamp(nStep, 1, nMaxStep);
}

bool CEditValue::SetStep(int nStep) {
    nStep = ClampStep(nStep);
    if (nStep == m_nPageStep)
        return false;
    m_nPageStep = nStep;
    return true;
}

bool CEditValue::SetType(int nType) {
    if (nType == m_nType || nType < kEditDecimal || nType > kEditNote)
        return false;
    // FitToType reads m_nType, so the type has to change before the bounds are fitted.
    m_nType = nType;
    int nStep = 10;
    switch (nType) {
    case kEditHexadecimal:
        nStep = 16;
        m_range.SetMin(0);
        break;
    case kEditLetter: {
        int a = m_range.GetMin();
        int b = m_range.GetMax();
        FitToType(a, b);
        m_range.SetBounds(a, b);
        nStep = 1;
        break;
    }
    case kEditNote:
        nStep = 12;
        m_range.SetBounds(0, 127);
        break;
    default:
        // Going to decimal keeps the bounds the earlier type left: a note edit stays at 0..127
        // until SetRange or SetTypeRange widens it.
        break;
    }
    // The type's own step replaces one set through SetStep, and is clamped only now that the
    // bounds are final.
    m_nPageStep = ClampStep(nStep);
    ClampDefault();
    UpdateText();
    return true;
}

bool CEditValue::SetFlags(unsigned nMask, unsigned nBits) {
    // Bits in nBits are set even when nMask does not name them; nMask only says what to clear
    // first. Flags 1 with mask 1 and bits 2 become 2.
    const unsigned nFlags = ((m_nFlags & ~nMask) | nBits) & kEditFlagMask;
    if (nFlags == m_nFlags)
        return false;
    m_nFlags = nFlags;
    UpdateText();
    return true;
}

// --- Text ---

CString CEditValue::FormatText() const {
    const int v = m_range.GetValue();
    const bool bBlank = (m_nFlags & kEditBlankZero) && v == 0;
    CString text;
    switch (m_nType) {
    case kEditHexadecimal:
        if (!bBlank)
            text.Format(" %02X ", v);
        break;
    case kEditLetter:
        if (v >= 0 && v <= 25)
            text.Format(" %c ", 'A' + v);
        else if (v != -1)
            text = "##";
        break;
    case kEditNote:
        if (v >= 0 && v <= 127) {
            if (!bBlank)
                text = " " + GetNoteName(v) + " ";
        } else {
            text = "##";
        }
        break;
    default:
        if (!bBlank)
            text.Format(" %d ", v);
        break;
    }
    return text;
}

void CEditValue::UpdateText() {
    if (m_hWnd != kNoWindow)
        SetWindowText(FormatText());
    // Runs after the text is in the window, because the signature edit's version measures the text
    // it finds there.
    SelectField();
    if (m_hWnd != kNoWindow)
        UpdateWindow();
}

bool CEditValue::ReadsEmptyText(int& nValue) const {
    if (m_nType == kEditLetter) {
        // The minimum of a letter edit is -1 or 0, so an emptied field becomes the blank value
        // where that is allowed and A otherwise.
        nValue = m_range.GetMin();
        return true;
    }
    if (m_nFlags & kEditBlankZero) {
        nValue = 0;
        return true;
    }
    return false;
}

int CEditValue::ReadText(const CString& text) const {
    switch (m_nType) {
    case kEditHexadecimal:
        return ReadHexadecimal(text).nValue;
    case kEditLetter:
        if (IsLetter(text[0]))
            return text[0] - 'A'; // lower-case letters fall above 25 and are clamped
        return ReadDecimal(text).nValue;
    case kEditNote:
        // The lowest note whose name occurs anywhere in the text wins; a text without a name, such
        // as "60", is read as a number.
        for (int nNote = 0; nNote <= 127; ++nNote) {
            if (text.Find(GetNoteName(nNote)) >= 0)
                return nNote;
        }
        return ReadDecimal(text).nValue;
    default:
        return ReadDecimal(text).nValue;
    }
}

void CEditValue::ParseText(bool bNotify) {
    CString text;
    if (m_hWnd != kNoWindow)
        GetWindowText(text);
    else
        text = FormatText();
    text.Trim();
    int nValue = m_range.GetValue();
    // An emptied field keeps its last value, unless an empty text is how a value shows.
    if (!text.IsEmpty())
        nValue = ReadText(text);
    else
        ReadsEmptyText(nValue);
    // The range is set directly and the text rewritten in any case, since SetValue would stop at
    // an equal value and leave "007" standing instead of " 7 ".
    m_range.SetValue(nValue);
    UpdateText();
    if (bNotify)
        NotifyValue();
}

void CEditValue::SelectField() {
    m_nSelStart = 0;
    // 0 to -1 is the edit control's way of selecting the whole text.
    m_nSelEnd = -1;
}

int CEditValue::GetValue() {
    if (m_hWnd != kNoWindow) {
        // Reading commits what was typed but leaves a pending timer running, so the parent still
        // hears of it when the timer fires.
        ParseText(false);
        ApplySelection();
    }
    return m_range.GetValue();
}

void CEditValue::UpdateAll() {
    // A copy: a parent's answer may make or delete numeric edits.
    std::vector<CEditValue*> edits(InstanceList().begin(), InstanceList().end());
    for (CEditValue* edit : edits) {
        // The list is searched before the pointer is followed: an edit deleted during an earlier
        // round has left the list, and its copy here dangles.
        if (InstanceList().Find(edit) < 0 || edit->m_hWnd == kNoWindow)
            continue;
        edit->ParseText(true);
        edit->ApplySelection();
    }
}

bool CEditValue::SetField(int nIndex) {
    // A plain edit has one field, so the index always becomes 0 and the call reports no move.
    nIndex = std::clamp(nIndex, 0, std::max(m_nFieldCount - 1, 0));
    if (nIndex == m_nField)
        return false;
    m_nField = nIndex;
    SelectField();
    ApplySelection();
    return true;
}

void CEditValue::NotifyValue() {
    SelectField();
    ApplySelection();
    if (CWnd* parent = GetParent())
        parent->SendMessage(UWM_VALUE_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), m_range.GetValue());
}

// --- Input ---

void CEditValue::RestartCommitTimer() {
    // Setting a timer whose id is already running restarts it, so each key pushes the commit back
    // by the full delay.
    SetTimer(static_cast<UINT_PTR>(GetDlgCtrlID()), kEditCommitDelay);
}

void CEditValue::StopCommitTimer() {
    KillTimer(static_cast<UINT_PTR>(GetDlgCtrlID()));
}

void CEditValue::SetSaturated(std::int64_t nValue, bool bCommit) {
    // Nothing is sent when the value stays, as with a step up at the maximum. Otherwise ParseText
    // reads back the text SetValue just wrote and tells the parent.
    if (SetValue(SaturateToInt(nValue)) && bCommit)
        ParseText(true);
}

void CEditValue::StepBy(std::int64_t nDelta) {
    StopCommitTimer();
    // Typed text counts before the step: with 12 typed over 9, the up arrow sends 12 and then 13.
    ParseText(true);
    SetSaturated(m_range.GetValue() + nDelta, true);
}

void CEditValue::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    // FloorMod divides by this, so it must not be 0.
    const std::int64_t nPage = std::max(m_nPageStep, 1);
    switch (nChar) {
    case VK_PRIOR: {
        StopCommitTimer();
        ParseText(true);
        std::int64_t v = std::int64_t{m_range.GetValue()} + nPage;
        if (bCtrl)
            v -= FloorMod(v, nPage); // to the page line above
        SetSaturated(v, true);
        return;
    }
    case VK_NEXT: {
        StopCommitTimer();
        ParseText(true);
        std::int64_t v = std::int64_t{m_range.GetValue()} - nPage;
        if (bCtrl && FloorMod(v, nPage) != 0)
            v += nPage - FloorMod(v, nPage); // to the page line below the value
        SetSaturated(v, true);
        return;
    }
    case VK_HOME:
        // Home is the top of the range and End the bottom, in line with the up and down keys;
        // neither moves a caret.
        SetSaturated(m_range.GetMax(), true);
        return;
    case VK_END:
        SetSaturated(m_range.GetMin(), true);
        return;
    case VK_UP:
        StepBy(m_nSmallStep);
        return;
    case VK_DOWN:
        StepBy(-std::int64_t{m_nSmallStep});
        return;
    case VK_LEFT:
        SetField(m_nField - 1);
        RestartCommitTimer();
        return;
    case VK_RIGHT:
        SetField(m_nField + 1);
        RestartCommitTimer();
        return;
    case VK_DELETE:
        // Delete puts the default value in place of the number and removes no characters.
        SetSaturated(m_nDefault, true);
        return;
    default:
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        // The window is tested because the edit's own handling comes first, and a timer needs a
        // window.
        if (m_hWnd != kNoWindow)
            RestartCommitTimer();
        return;
    }
}

void CEditValue::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Blank, comma and full stop move to the next field and type nothing.
    if (nChar == ' ' || nChar == ',' || nChar == '.') {
        SetField(m_nField + 1);
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CEditValue::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == static_cast<UINT_PTR>(GetDlgCtrlID())) {
        // A typed number becomes the value once the keys have rested.
        StopCommitTimer();
        ParseText(true);
        return;
    }
    CEdit::OnTimer(nIDEvent);
}

void CEditValue::BeginDrag(UINT, CPoint point) {
    SetFocus();
    // Taking the focus makes another edit commit to its parent, whose answer may destroy this
    // window.
    if (m_hWnd == kNoWindow)
        return;
    SetCapture();
    ::SetCursor(LoadStandardCursor(IDC_SIZENS));
    // Set after SetCapture, since a capture change arriving during that call would clear it.
    m_bDragging = true;
    m_nLastY = point.y;
}

void CEditValue::OnLButtonDown(UINT nFlags, CPoint point) {
    BeginDrag(nFlags, point);
}

void CEditValue::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bDragging) {
        CEdit::OnMouseMove(nFlags, point);
        return;
    }
    // Upwards raises the value, a small step a pixel.
    const std::int64_t nMoved = std::int64_t{m_nLastY} - point.y;
    // Movement is counted from the last position, not from the press: from y 100 to 97 adds three
    // small steps. Past the end of the range the extra pixels are dropped, so turning back takes
    // effect at once.
    m_nLastY = point.y;
    SetSaturated(m_range.GetValue() + nMoved * m_nSmallStep, false);
}

void CEditValue::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!m_bDragging) {
        CEdit::OnLButtonUp(nFlags, point);
        return;
    }
    m_bDragging = false;
    ReleaseCapture(); // the capture change tells the parent the dragged value
}

void CEditValue::OnCaptureChanged(CWnd* pWnd) {
    // Also ends the drag when another window takes the capture, and the value reached so far is
    // still sent.
    m_bDragging = false;
    NotifyValue();
    CEdit::OnCaptureChanged(pWnd);
}

void CEditValue::OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    // The arrow pair: what was typed is committed, then the value steps; the next commit sends it.
    if (nSBCode == SB_LINEUP) {
        ParseText(true);
        // Three clicks from 5 send 5, 6 and 7 while the edit shows 8; that 8 goes out with the
        // next commit, at the latest when the focus leaves.
        SetSaturated(std::int64_t{m_range.GetValue()} + m_nSmallStep, false);
    } else if (nSBCode == SB_LINEDOWN) {
        ParseText(true);
        SetSaturated(std::int64_t{m_range.GetValue()} - m_nSmallStep, false);
    } else {
        CEdit::OnVScroll(nSBCode, nPos, pScrollBar);
    }
}

void CEditValue::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    if (m_hWnd == kNoWindow)
        return;
    // The selection marks the field instead of a caret; the arrow pair shows while focused.
    m_nField = 0;
    SelectField();
    ShowScrollBar(SB_VERT, TRUE);
    // Comes after SelectField, whose result it applies; it works here because the focus has
    // already arrived.
    ApplySelection();
    Invalidate();
    UpdateWindow();
    // Hiding is counted by the system, so it is paired with the ShowCaret in OnKillFocus.
    HideCaret();
}

void CEditValue::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    if (m_hWnd == kNoWindow)
        return;
    // The commit below replaces the pending one; left running, the timer would tell the parent a
    // second time.
    StopCommitTimer();
    ParseText(true);
    if (m_hWnd == kNoWindow)
        return;
    ShowScrollBar(SB_VERT, FALSE);
    Invalidate();
    UpdateWindow();
    ShowCaret();
}
