/*
 * Stores dialog templates in the resource registry as raw records, finds them again, and turns
 * their font and dialog units into pixels. To lay out a dialog, make its font with
 * CreateTemplateFont, measure it with GetDialogBaseUnits and pass the result to MapDialogUnits.
 */
#include "platform/ui/dialog_template.h"

#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/window_record.h"

#include <cstring>

namespace {

constexpr const char* kDefaultFace = "Tahoma";
// The letters whose mean width is a font's average character width.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

} // namespace

bool RegisterDialogTemplate(const char* deliverable, UINT nID, const tagDialogTemplate* pTemplate) {
    return RegisterResource(deliverable, EResourceKind::Dialog, nID, pTemplate, sizeof(tagDialogTemplate));
}

const tagDialogTemplate* FindDialogTemplate(const char* deliverable, UINT nID) {
    CResourceBytes bytes = FindResource(deliverable, EResourceKind::Dialog, nID);
    if (!bytes.data)
        bytes = FindResource(kDeliverableFramework, EResourceKind::Dialog, nID);
    // A record of the wrong size gives null; the framework's template is not tried in its place.
    if (!bytes.data || bytes.size != sizeof(tagDialogTemplate))
        return nullptr;
    return static_cast<const tagDialogTemplate*>(bytes.data);
}

std::vector<UINT> ListDialogTemplates(const char* deliverable) {
    return ListResources(deliverable, EResourceKind::Dialog);
}

bool IsKnownWindowClass(const char* className) {
    return className && *className && FindWndClass(className) != nullptr;
}

CSize GetDialogBaseUnits(CFont& font) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&font);
    // The string has 52 letters, so dividing by 26 gives twice the mean: a width of 312 becomes
    // 12, then (12 + 1) / 2 = 6.
    const CSize letters = dc.GetTextExtent(kAlphabet, static_cast<int>(std::strlen(kAlphabet)));
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    // The mean letter width, rounded to the nearest pixel.
    return CSize((letters.cx / 26 + 1) / 2, metrics.tmHeight);
}

CRect MapDialogUnits(const tagDialogUnits& units, CSize baseUnits) {
    // Adding half the divisor, with the sign of v, rounds halves away from zero: at base width 6,
    // 7 units are 42 / 4 = 10.5 and become 11, and -7 becomes -11.
    auto mapX = [&](int v) { return (v * baseUnits.cx + (v >= 0 ? 2 : -2)) / 4; };
    auto mapY = [&](int v) { return (v * baseUnits.cy + (v >= 0 ? 4 : -4)) / 8; };
    const int left = mapX(units.x);
    const int top = mapY(units.y);
    return CRect(left, top, left + mapX(units.cx), top + mapY(units.cy));
}

bool CreateTemplateFont(const tagDialogTemplate& tmpl, CFont& font) {
    const char* face = tmpl.pszFontFace ? tmpl.pszFontFace : kDefaultFace;
    const int points = tmpl.nFontPoints > 0 ? tmpl.nFontPoints : 8;
    // CreatePointFont counts in tenths of a point, so 8 points are passed as 80.
    return font.CreatePointFont(points * 10, face) != FALSE;
}
