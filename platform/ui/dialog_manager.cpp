/*
 * Turns a dialog's key and character messages into focus moves and button commands.
 * HandleDialogMessage sorts by message: WM_KEYDOWN leads to HandleKeyDown for Tab, arrows, Enter
 * and Esc, while Alt keys and plain characters lead to HandleMnemonic. No state is kept here;
 * control order, groups and focus are read from the window tree and the style bits on every call.
 * Focus moves pass through DialogSetFocus, which ends in UpdateDefaultButton so that the default
 * look follows the focus.
 */
#include "platform/ui/dialog_manager.h"

#include "platform/ui/button.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/edit.h"
#include "platform/ui/static_wnd.h"
#include "platform/ui/window_record.h"

#include <QChar>
#include <QString>

#include <algorithm>

namespace {

// A control the keyboard can reach: shown (by its own style: a modal dialog is still hidden while it
// initialises) and enabled.
bool IsUsable(const CWnd* pCtrl) {
    if (!pCtrl)
        return false;
    const DWORD style = pCtrl->GetStyle();
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// With a null msg the control reports its general kind; with a message it can answer for that one
// key. A null control gives 0, which claims no key.
UINT DlgCodeOf(CWnd* pCtrl, const MSG* msg) {
    if (!pCtrl)
        return 0;
    return static_cast<UINT>(
        pCtrl->SendMessage(WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

// Tabbing into a radio group lands on its checked button.
CWnd* CheckedRadioOfGroup(CWnd* pRadio) {
    // Anything but a radio button comes back unchanged, so callers can pass whatever control they
    // found.
    if (!IsRadioButtonType(ButtonTypeOf(pRadio)))
        return pRadio;
    for (CWnd* member : GroupOf(pRadio)) {
        if (IsRadioButtonType(ButtonTypeOf(member)) && IsUsable(member) &&
            member->SendMessage(BM_GETCHECK) == BST_CHECKED)
            return member;
    }
    // No usable member is checked, so the group is entered at the button the caller found.
    return pRadio;
}

// The lower-case character a control's '&' marks, 0 for none.
char32_t MnemonicOf(const CString& text) {
    const QString qtext = QString::fromUtf8(text.GetString());
    // Stopping one short of the end means a trailing '&' marks nothing.
    for (int i = 0; i + 1 < qtext.size(); ++i) {
        if (qtext[i] != QLatin1Char('&'))
            continue;
        // A doubled '&' stands for a literal one, and both are passed over. In "A&&B &Cut" the
        // pair at 1 and 2 is skipped and the '&' at 5 yields 'c'.
        if (qtext[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        const QString rest = qtext.mid(i + 1);
        // UCS-4 joins a surrogate pair, so a letter made of two QChars is still one mnemonic.
        const QList<uint> points = rest.toUcs4();
        return points.isEmpty() ? 0 : static_cast<char32_t>(QChar::toLower(points.front()));
    }
    return 0;
}

// Group boxes count too, because they are buttons by class. The text of a picture static is a
// resource id, not a label, so it is left out. pCtrl must not be null.
bool HasMnemonicText(CWnd* pCtrl) {
    if (pCtrl->GetClassName().CompareNoCase(kStaticClassName) == 0) {
        const DWORD type = pCtrl->GetStyle() & SS_TYPEMASK;
        return !(pCtrl->GetStyle() & SS_NOPREFIX) && type != SS_BITMAP && type != SS_ICON;
    }
    return ButtonTypeOf(pCtrl) != kNotAButton;
}

// The control after a label or group box that its mnemonic moves to.
CWnd* ControlAfterLabel(const CWnd& dialog, CWnd* pLabel) {
    const std::vector<CWnd*> controls = DialogControlsOf(dialog);
    auto it = std::find(controls.begin(), controls.end(), pLabel);
    if (it == controls.end())
        return nullptr;
    // The walk does not wrap: a label with nothing usable after it has no target. Further statics
    // are skipped, so two labels in a row lead to the same control.
    for (++it; it != controls.end(); ++it) {
        if (IsUsable(*it) && !(DlgCodeOf(*it, nullptr) & DLGC_STATIC))
            return CheckedRadioOfGroup(*it);
    }
    return nullptr;
}

bool HandleMnemonic(CWnd& dialog, char32_t ch) {
    const char32_t wanted = static_cast<char32_t>(QChar::toLower(static_cast<uint>(ch)));
    const std::vector<CWnd*> controls = DialogControlsOf(dialog);
    if (controls.empty() || wanted == 0)
        return false;
    // The search starts after the focus, so one mnemonic used twice moves on to the next control.
    const auto focusIt = std::find(controls.begin(), controls.end(), FocusedControlOf(dialog));
    const std::size_t start =
        focusIt == controls.end() ? 0 : static_cast<std::size_t>(focusIt - controls.begin()) + 1;
    // Each control is tried once and the focused one last: with the focus at index 2 of 5 the
    // order is 3, 4, 0, 1, 2.
    for (std::size_t n = 0; n < controls.size(); ++n) {
        CWnd* pCtrl = controls[(start + n) % controls.size()];
        // Only visibility is tested here. A disabled control can still match, and that ends the
        // search below.
        if (!(pCtrl->GetStyle() & WS_VISIBLE) || !HasMnemonicText(pCtrl))
            continue;
        CString text;
        pCtrl->GetWindowText(text);
        if (MnemonicOf(text) != wanted)
            continue;
        const UINT code = DlgCodeOf(pCtrl, nullptr);
        // A label needs no enabled state of its own to pass the focus on. The key counts as used
        // even when no control follows.
        if (code & DLGC_STATIC) {
            if (CWnd* target = ControlAfterLabel(dialog, pCtrl))
                DialogSetFocus(dialog, target);
            return true;
        }
        // A disabled match eats the key, so a later control with the same letter does not get it.
        if (!IsUsable(pCtrl))
            return true;
        // A push button is clicked where it stands, without taking the focus; check boxes and
        // radio buttons below are focused first.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            pCtrl->SendMessage(BM_CLICK);
            return true;
        }
        DialogSetFocus(dialog, pCtrl);
        if (code & DLGC_BUTTON)
            pCtrl->SendMessage(BM_CLICK);
        return true;
    }
    return false;
}

// Enter and Esc: a command to the dialog as if the button had been clicked.
bool PressButton(CWnd& dialog, int nID) {
    // A missing button does not stop the command: it is sent with kNoWindow as the sender, so Esc
    // reaches a dialog that has no IDCANCEL button.
    CWnd* button = dialog.GetDlgItem(nID);
    if (button && !button->IsWindowEnabled())
        return true;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(BN_CLICKED)),
                       static_cast<LPARAM>(button ? button->m_hWnd : kNoWindow));
    return true;
}

bool HandleKeyDown(CWnd& dialog, MSG& msg) {
    CWnd* focus = FocusedControlOf(dialog);
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    // The window the key was sent to is asked, which may lie deeper than the dialog's own child.
    // If that is the dialog itself or an unknown handle, the focused control answers instead.
    const UINT code = DlgCodeOf(target && target != &dialog ? target : focus, &msg);
    switch (msg.wParam) {
    case VK_TAB: {
        // GetKeyState is negative while a key is held, so Ctrl+Tab is left to others.
        if ((code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) || GetKeyState(VK_CONTROL) < 0)
            return false;
        CWnd* next = NextTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0);
        if (next)
            DialogSetFocus(dialog, next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) || !focus)
            return false;
        CWnd* next = NextGroupItem(focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        // With no other usable member in the group the arrow is still eaten.
        if (!next || next == focus)
            return true;
        DialogSetFocus(dialog, next);
        // The click waits until the focus has really arrived, since focus handlers may have sent
        // it elsewhere.
        if (IsRadioButtonType(ButtonTypeOf(next)) && CWnd::GetFocus() == next)
            next->SendMessage(BM_CLICK);
        return true;
    }
    case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS)
            return false;
        // Asked again without the message, because code may describe an inner window rather than
        // the dialog's child whose id is sent.
        if (focus && (DlgCodeOf(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            return PressButton(dialog, focus->GetDlgCtrlID());
        return PressButton(dialog, DialogDefaultId(dialog));
    }
    case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS)
            return false;
        return PressButton(dialog, IDCANCEL);
    default:
        return false;
    }
}

} // namespace

CWnd* FocusedControlOf(const CWnd& dialog) {
    CWnd* focus = CWnd::GetFocus();
    // Climbs from the focused window to the ancestor that is a direct child of the dialog, so an
    // edit inside a combo box yields the combo box. The focus on the dialog itself gives null.
    while (focus && focus->GetParent() != &dialog) {
        if (focus == &dialog || !dialog.IsChild(focus))
            return nullptr;
        focus = focus->GetParent();
    }
    return focus;
}

bool IsDialogWindow(const CWnd* pWnd) {
    return pWnd && pWnd->GetClassName() == kDialogClassName;
}

// The list is a snapshot in sibling order; controls made or destroyed afterwards do not show in
// it.
std::vector<CWnd*> DialogControlsOf(const CWnd& dialog) {
    std::vector<CWnd*> controls;
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

std::vector<CWnd*> GroupOf(const CWnd* pCtrl) {
    CWnd* parent = pCtrl ? pCtrl->GetParent() : nullptr;
    if (!parent)
        return {};
    const std::vector<CWnd*> controls = DialogControlsOf(*parent);
    const auto at = std::find(controls.begin(), controls.end(), pCtrl);
    if (at == controls.end())
        return {};
    // Walks back to the nearest WS_GROUP control, or the first control if there is none, then
    // forward to just before the next WS_GROUP. For A(group) B C(group) D, asking for B gives A,
    // B.
    auto first = at;
    while (first != controls.begin() && !((*first)->GetStyle() & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != controls.end() && !((*last)->GetStyle() & WS_GROUP))
        ++last;
    return std::vector<CWnd*>(first, last);
}

CWnd* NextTabItem(const CWnd& dialog, CWnd* pCtrl, bool bPrevious) {
    std::vector<CWnd*> controls = DialogControlsOf(dialog);
    // On the reversed list, going back is the same search as going forward.
    if (bPrevious)
        std::reverse(controls.begin(), controls.end());
    const auto at = std::find(controls.begin(), controls.end(), pCtrl);
    const std::size_t start = at == controls.end() ? 0 : static_cast<std::size_t>(at - controls.begin()) + 1;
    const bool fromRadio = IsRadioButtonType(ButtonTypeOf(pCtrl));
    const std::vector<CWnd*> ownGroup = fromRadio ? GroupOf(pCtrl) : std::vector<CWnd*>();
    // pCtrl comes last in the round, so it is found again when it is the only tab stop.
    for (std::size_t n = 0; n < controls.size(); ++n) {
        CWnd* candidate = controls[(start + n) % controls.size()];
        if (!IsUsable(candidate) || !(candidate->GetStyle() & WS_TABSTOP))
            continue;
        // From a radio button the tab key leaves its group rather than visiting the other buttons.
        if (candidate != pCtrl && IsRadioButtonType(ButtonTypeOf(candidate)) &&
            std::find(ownGroup.begin(), ownGroup.end(), candidate) != ownGroup.end())
            continue;
        // The checked button returned may itself lack WS_TABSTOP; only the candidate that led to
        // it needs the style.
        return CheckedRadioOfGroup(candidate);
    }
    return pCtrl;
}

CWnd* NextGroupItem(CWnd* pCtrl, bool bPrevious) {
    std::vector<CWnd*> group = GroupOf(pCtrl);
    if (bPrevious)
        std::reverse(group.begin(), group.end());
    const auto at = std::find(group.begin(), group.end(), pCtrl);
    if (at == group.end())
        return pCtrl;
    const std::size_t start = static_cast<std::size_t>(at - group.begin()) + 1;
    // One step fewer than the group's size leaves pCtrl out. In a group of three with pCtrl at
    // index 2, indexes 0 and 1 are tried.
    for (std::size_t n = 0; n + 1 < group.size(); ++n) {
        CWnd* candidate = group[(start + n) % group.size()];
        if (IsUsable(candidate) && !(DlgCodeOf(candidate, nullptr) & DLGC_STATIC))
            return candidate;
    }
    return pCtrl;
}

void DialogSetFocus(CWnd& dialog, CWnd* pCtrl) {
    if (!pCtrl)
        return;
    // SetFocus runs message handlers that may destroy the control or move the focus on. The handle
    // is therefore kept and looked up again, and pCtrl is not used after the call.
    const HWND target = pCtrl->m_hWnd;
    pCtrl->SetFocus();
    CWnd* still = CWnd::FromHandle(target);
    if (!still || CWnd::GetFocus() != still)
        return;
    if (DlgCodeOf(still, nullptr) & DLGC_HASSETSEL)
        still->SendMessage(EM_SETSEL, 0, -1);
    UpdateDefaultButton(dialog, target);
}

int DialogDefaultId(CWnd& dialog) {
    const LRESULT answer = dialog.SendMessage(DM_GETDEFID);
    // The marker in the high word tells a real answer from a plain 0: MAKELONG(7, DC_HASDEFID)
    // gives 7, while 0 gives IDOK.
    return HIWORD(static_cast<std::uintptr_t>(answer)) == DC_HASDEFID
               ? static_cast<int>(LOWORD(static_cast<std::uintptr_t>(answer)))
               : IDOK;
}

void UpdateDefaultButton(CWnd& dialog, HWND hFocus) {
    CWnd* focus = CWnd::FromHandle(hFocus);
    if (!focus || (focus != &dialog && !dialog.IsChild(focus)))
        return; // the focus left the dialog: the look stays as it was
    CWnd* target = nullptr;
    // Only a push button that is a direct child takes the look; one nested deeper leaves it with
    // the dialog's default button.
    if (focus->GetParent() == &dialog && IsPushButtonType(ButtonTypeOf(focus)))
        target = focus;
    else
        target = dialog.GetDlgItem(DialogDefaultId(dialog));
    for (CWnd* control : DialogControlsOf(dialog)) {
        // Just these two types are switched, so a button of another type never has its type
        // overwritten.
        const DWORD type = ButtonTypeOf(control);
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
            continue;
        const DWORD wanted = control == target ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // The low four bits hold the button type, and the mask keeps the other style bits of the
        // low word. Buttons already right get no message and so no needless repaint.
        if (type != wanted)
            control->SendMessage(BM_SETSTYLE, (control->GetStyle() & 0xFFF0u) | wanted, TRUE);
    }
}

bool HandleDialogMessage(CWnd& dialog, MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
        return HandleKeyDown(dialog, msg);
    case WM_SYSKEYDOWN: {
        // Alt with a letter or digit: the mnemonic of that key (the character Alt types is not
        // reliable across keyboards).
        const UINT vk = static_cast<UINT>(msg.wParam);
        // For these keys the virtual key code equals the ASCII code, so it can serve as the
        // character.
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
            return HandleMnemonic(dialog, static_cast<char32_t>(vk));
        return false;
    }
    case WM_SYSCHAR:
        return HandleMnemonic(dialog, static_cast<char32_t>(msg.wParam));
    case WM_CHAR: {
        const char32_t ch = static_cast<char32_t>(msg.wParam);
        // Space and control characters are never mnemonics; they go on to the control.
        if (ch <= 0x20 || ch == 0x7F)
            return false;
        CWnd* target = CWnd::FromHandle(msg.hwnd);
        if (target && target != &dialog && (DlgCodeOf(target, &msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
            return false;
        return HandleMnemonic(dialog, ch);
    }
    default:
        return false;
    }
}
