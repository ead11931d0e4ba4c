/*
 * Lays out the controls that edit the drumkit's current drum and paints the name of that drum's
 * sample over the panel picture. The name is no control of its own: painting, hover, double click
 * and invalidation all work from the one rectangle GetWaveNameRect gives. The text is read from
 * the drumkit at each paint, so after a change it is enough to invalidate that rectangle. Without
 * a project there is no drumkit, and the name area stays empty and inert.
 */
#include "ui/pages/mixer/drum_panel.h"

#include "framework/app/framework_messages.h"
#include "model/project.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog_codes.h"
#include "resources/bitmaps.h"
#include "ui/pages/mixer/mixer_dialogs.h"
#include "ui/pages/mixer/mixer_ids.h"

namespace {

constexpr COLORREF kWaveNameColor = RGB(0xFF, 0xE0, 0xE0);
constexpr int kFontPoints = 7;
constexpr int kWaveNameInset = 2;

// The font is set once the box exists; a failure of either step counts as a failure of the whole
// box.
bool CreateBoldBox(CVirtualContainer* pPanel, CValueBox& box, int nId, const CRect& rect,
                   const tagValueSpec& spec) {
    return CreateValueBox(pPanel, box, nId, rect, spec) &&
           box.SetFont("Tahoma", kFontPoints, true, false, false, false);
}

} // namespace

CPanelDrum::CPanelDrum() {
    LoadBackground(IDB_PANEL_DRUM);
    m_font.Create("Tahoma", kFontPoints, false, false, false, 0);
}

const CRect& CPanelDrum::GetWaveNameRect() {
    // PtInRect leaves out the right and bottom edges, so the area that reacts is x 45 to 142 and y
    // 16 to 28.
    static const CRect rect(45, 16, 143, 29);
    return rect;
}

int CPanelDrum::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    UseMediumSliders();
    // The chain stops at the first control that can't be created, and the panel then reports 0.
    // Level and pan count in thousandths, as their rows in mixer_bindings.cpp do: a pan of -1000
    // is -1.0.
    const bool bMade =
        CreatePush(this, m_previous, kSubDrumPrevious, 45, 129, IDB_PREVIOUS, IDB_PREVIOUS_PRESSED) &&
        CreatePush(this, m_next, kSubDrumNext, 71, 129, IDB_NEXT, IDB_NEXT_PRESSED) &&
        CreatePush(this, m_select, kSubDrumDialog, 97, 129, IDB_SELECT, IDB_SELECT_PRESSED) &&
        CreateSlider(this, m_level, kSubDrumLevel, 10, 16, {0, 1000, 750, 100}) &&
        CreateKnob(this, m_pan, kSubDrumPan, 54, 53, {-1000, 1000, kKeep, 100}) &&
        CreateKnob(this, m_note, kSubDrumNote, 104, 53, {0, 127, kKeep, 12}) &&
        CreateBoldBox(this, m_velocityRange, kSubDrumVelocityRange, CRect(120, 98, 141, 107),
                      {0, 100, 75, 5}) &&
        CreateBoldBox(this, m_number, kSubDrumNumber, CRect(127, 130, 141, 139), {1, 32, kKeep, 1});
    return bMade ? 1 : 0;
}

CDrumkit* CPanelDrum::Drumkit() const {
    return m_pProject != nullptr ? &m_pProject->GetDrumkit() : nullptr;
}

CString CPanelDrum::GetWaveName() const {
    const CDrumkit* pKit = Drumkit();
    if (pKit == nullptr)
        return CString();
    const int nDrum = pKit->GetCurrentDrumIndex();
    // A wave id of 0 means the drum has no sample.
    if (pKit->GetDrumWave(nDrum) == 0)
        return CString();
    // The archive's text is shown, never interpreted, and only so much of it as could ever fit.
    return pKit->GetDrumDescription(nDrum).Left(kMaxWaveNameLength);
}

void CPanelDrum::OnDrawBackground(CDC* pDC) {
    CPanel::OnDrawBackground(pDC);
    const CString name = GetWaveName();
    if (name.IsEmpty())
        return;
    CRect rect = GetWaveNameRect();
    rect.DeflateRect(kWaveNameInset, 0);
    // Without a usable font the DC keeps its own, and the null pOldFont then skips the restore
    // below.
    CFont* pOldFont = m_font.GetFont() != nullptr ? pDC->SelectObject(m_font.GetFont()) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kWaveNameColor);
    // DT_NOPREFIX draws an ampersand in a description as it is instead of underlining the next
    // letter.
    pDC->DrawText(name, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPanelDrum::InvalidateWaveName() {
    InvalidateControl(GetWaveNameRect());
}

void CPanelDrum::NotifyValueChanged(CVirtualCtrl* pCtrl, int nValue) {
    CPanel::NotifyValueChanged(pCtrl, nValue);
    if (pCtrl == &m_number)
        InvalidateWaveName();
}

void CPanelDrum::OnMouseMove(UINT nFlags, CPoint point) {
    CPanel::OnMouseMove(nFlags, point);
    // While a control is being dragged, crossing the name must not switch the display away from
    // that control.
    if (IsCapturing() || !GetWaveNameRect().PtInRect(point))
        return;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(UWM_CONTROL_HOVER, MakePair(kIdDrumPanel, kSubDrumWaveName), 0);
}

void CPanelDrum::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CPanel::OnLButtonDblClk(nFlags, point);
    CDrumkit* pKit = Drumkit();
    if (pKit == nullptr || !GetWaveNameRect().PtInRect(point))
        return;
    // Dereferencing m_pProject is valid here because Drumkit() returns null without a project.
    const tagMixerDialogResult result = RunMixerDialog(EMixerDialog::WaveArchive, *m_pProject, GetParent());
    // OK without a chosen sample leaves the drum's present sample in place.
    if (result.nResult != IDOK || result.nWaveId == 0)
        return;
    pKit->SetDrumWave(pKit->GetCurrentDrumIndex(), result.nWaveId, true);
    InvalidateWaveName();
}
