/*
 * A number field painted in two colours of its own: Create stores them in the base control, and
 * OnDraw reads them back at each paint.
 */
#include "ui/pages/base/value_box.h"

#include "framework/controls/virtual_container.h"
#include "platform/ui/dc.h"

bool CValueBox::Create(CVirtualContainer* pContainer, int nId, const CRect& rect) {
    if (!CVirtualValue::Create(pContainer, nId, rect, 0, false))
        return false;
    SetFlag(kCtrlFocusFrame, false);
    SetColors(kValueBoxBackColour, kValueBoxTextColour, false);
    return true;
}

void CValueBox::OnDraw(CDC* pDC) {
    pDC->FillSolidRect(&GetClientRect(), GetBackColor());
    // Stays null when the control has no font, and the restore at the end is then skipped.
    CFont* pOldFont = GetFont() != nullptr ? pDC->SelectObject(GetFont()) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetTextColor());
    CRect textRect = GetTextRect();
    pDC->DrawText(GetText(), &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}
