/*
 * Looks for faults in dialog templates and reports them as a list of texts, empty when there are
 * none. A template is first checked as data: classes, ids and rectangles. If its classes are
 * known, the dialog is made from it, and its controls are measured with their real fonts and
 * sizes. Group captions are read from the template alone, without a window.
 */
#include "tests/support/dialog_template_check.h"

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static_wnd.h"

#include <set>

namespace {

// Identifies an item in a message by class, id and text; a missing class shows as "?" and a
// missing text as empty.
std::string Name(const tagDialogItemTemplate& item) {
    return std::string(item.pszClass ? item.pszClass : "?") + " " + std::to_string(item.nID) + " \"" +
           (item.pszText ? item.pszText : "") + "\"";
}

bool IsClass(const CWnd& wnd, const char* name) {
    return wnd.GetClassName().CompareNoCase(name) == 0;
}

// The width (and for wrapped labels the height) the control's text needs, and what it has.
void CheckText(CWnd& control, std::vector<std::string>& problems) {
    CString text;
    control.GetWindowText(text);
    // A control without text or not visible has nothing that could be cut off.
    if (text.IsEmpty() || !(control.GetStyle() & WS_VISIBLE))
        return;
    const DWORD style = control.GetStyle();
    int room = 0;
    bool wraps = false;
    UINT format = DT_SINGLELINE;
    CRect client;
    control.GetClientRect(&client);
    if (IsClass(control, kStaticClassName)) {
        const DWORD type = style & SS_TYPEMASK;
        if (type > SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
            return; // pictures and shapes
        // Left, centred and right labels break into lines unless they are centred vertically or
        // end in an ellipsis. Those two, like the types without wrapping, must fit in one line.
        wraps = type <= SS_RIGHT && !(style & (SS_CENTERIMAGE | SS_ENDELLIPSIS));
        room = client.Width();
        if (style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
    } else if (IsClass(control, kButtonClassName)) {
        const DWORD type = ButtonTypeOf(&control);
        if (type == BS_OWNERDRAW || (style & (BS_BITMAP | BS_ICON)))
            return;
        wraps = (style & BS_MULTILINE) != 0;
        // The room left for the text depends on the kind of button. With a client width of 60, a
        // group box has 60 - 16 = 44, a check box or radio button 60 - 17 = 43 beside its mark,
        // and a plain button 60 - 8 = 52.
        if (type == BS_GROUPBOX)
            room = client.Width() - 2 * 8;
        else if ((IsCheckBoxType(type) || IsRadioButtonType(type)) && !(style & BS_PUSHLIKE))
            room = client.Width() - (13 + 4);
        else
            room = client.Width() - 2 * 4;
    } else {
        return;
    }
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(control.GetFont());
    // Wrapped text is measured at the width it has, so it grows in height, and the width exceeds
    // the room when a single word is too long. A single line gets 10000 so that its full width
    // shows.
    CRect needed(0, 0, wraps ? room : 10000, 0);
    dc.DrawText(text, &needed, (wraps ? (format & ~DT_SINGLELINE) | DT_WORDBREAK : format) | DT_CALCRECT);
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    // The control's font must not stay selected when the device context goes away.
    dc.SelectObject(old);
    const std::string what = std::string(control.GetClassName()) + " " +
                             std::to_string(control.GetDlgCtrlID()) + " \"" + text.GetString() + "\"";
    if (needed.Width() > room)
        problems.push_back(what + ": the text needs " + std::to_string(needed.Width()) + " pixels, it has " +
                           std::to_string(room));
    // A group box's client area covers everything it surrounds, so its caption is compared with
    // the height of one line instead.
    const int height = IsClass(control, kButtonClassName) && ButtonTypeOf(&control) == BS_GROUPBOX
                           ? metrics.tmHeight
                           : client.Height();
    if (needed.Height() > height)
        problems.push_back(what + ": the text needs " + std::to_string(needed.Height()) +
                           " pixels high, it has " + std::to_string(height));
}

} // namespace

// Walks the dialog's direct children, so the dialog must already have its window.
std::vector<std::string> CheckDialogLayout(CDialog& dialog) {
    std::vector<std::string> problems;
    for (CWnd* control = dialog.GetWindow(GW_CHILD); control; control = control->GetWindow(GW_HWNDNEXT))
        CheckText(*control, problems);
    return problems;
}

std::vector<std::string> CheckDialogTemplate(const char* deliverable, UINT nID) {
    std::vector<std::string> problems;
    const tagDialogTemplate* tmpl = FindDialogTemplate(deliverable, nID);
    if (!tmpl)
        return {"no template"};
    std::set<int> ids;
    // Creating the dialog needs all its window classes. One unknown class ends the check after
    // this loop, with the problems found so far.
    bool allKnown = true;
    for (const tagDialogItemTemplate& item : tmpl->items) {
        if (!IsKnownWindowClass(item.pszClass)) {
            problems.push_back(Name(item) + ": unknown window class");
            allKnown = false;
        }
        // Plain labels may share IDC_STATIC; any other id must be unique. The insertion fails for
        // an id already in the set.
        if (item.nID != IDC_STATIC && !ids.insert(item.nID).second)
            problems.push_back(Name(item) + ": the id is used twice");
        const tagDialogUnits& r = item.rect;
        // A combo box's height in the template takes in its dropped list, which may reach below the
        // dialog; its face is checked once it is made.
        const bool bCombo = item.pszClass && CString(item.pszClass).CompareNoCase(kComboBoxClassName) == 0;
        // These are dialog units, as in the template. Touching the edge is allowed: in a dialog
        // 200 wide, an item at 150 may be 50 wide but not 51.
        if (r.x < 0 || r.y < 0 || r.cx <= 0 || r.cy <= 0 || r.x + r.cx > tmpl->rect.cx ||
            (!bCombo && r.y + r.cy > tmpl->rect.cy))
            problems.push_back(Name(item) + ": not inside the client area");
    }
    if (!allKnown)
        return problems;
    CDialog dialog(nID);
    dialog.SetTemplateDeliverable(deliverable);
    if (!dialog.Create(nID)) {
        problems.push_back("the dialog cannot be made");
        return problems;
    }
    for (const std::string& problem : CheckDialogLayout(dialog))
        problems.push_back(problem);
    CRect client;
    dialog.GetClientRect(&client);
    // A second pass for the combo boxes, whose bottom edge was left out above. Once made, the
    // window rectangle is the closed face; it comes in screen coordinates and is converted before
    // the comparison.
    for (CWnd* control = dialog.GetWindow(GW_CHILD); control; control = control->GetWindow(GW_HWNDNEXT)) {
        if (!IsClass(*control, kComboBoxClassName))
            continue;
        CRect face;
        control->GetWindowRect(&face);
        dialog.ScreenToClient(&face);
        if (face.bottom > client.bottom)
            problems.push_back("ComboBox " + std::to_string(control->GetDlgCtrlID()) +
                               ": its face is not inside the client area");
    }
    dialog.DestroyWindow();
    return problems;
}

// Gives the captions in template order. A missing template and one without group boxes both give
// an empty list, so a caller who must tell them apart has to look for the template first.
std::vector<std::string> GroupCaptionsOf(const char* deliverable, UINT nID) {
    std::vector<std::string> captions;
    const tagDialogTemplate* tmpl = FindDialogTemplate(deliverable, nID);
    if (!tmpl)
        return captions;
    for (const tagDialogItemTemplate& item : tmpl->items) {
        // The button type is a number in the low style bits, not a flag, so it is masked out and
        // compared as a whole.
        if (item.pszClass && CString(item.pszClass).CompareNoCase(kButtonClassName) == 0 &&
            (item.dwStyle & BS_TYPEMASK) == BS_GROUPBOX)
            captions.emplace_back(item.pszText ? item.pszText : "");
    }
    return captions;
}
