/*
 * Builds the synthesizer page's panels from table rows and gives the menu and shape buttons their
 * own click handling. Initialize first writes slider defaults to globals where the panel has its
 * own, then hands each row to CreateControl, which makes the control and stores it in one of three
 * vectors according to its kind. The Find methods search those vectors by sub id, and the page
 * uses them to refresh the controls. The NotifyButtonClick overrides keep the clicks they handle
 * and pass the rest to the base; both type menus run through ShowTypeMenu, and the page carries
 * out the chosen command.
 */
#include "ui/pages/synth/synth_panels.h"

#include "framework/controls/control_defaults.h"
#include "framework/controls/virtual_knob.h"
#include "framework/controls/virtual_slider.h"
#include "model/timbre.h"
#include "platform/ui/dc.h"
#include "platform/ui/menu.h"
#include "resources/bitmaps.h"
#include "ui/pages/base/value_box.h"
#include "ui/pages/base/view_main.h"
#include "ui/pages/synth/modulation_menus.h"
#include "ui/pages/synth/synth_ids.h"

IMPLEMENT_DYNAMIC(CPanelSynth, CPanel)
IMPLEMENT_DYNAMIC(CPanelOscillator, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelWaveshaper, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelWave, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelFilter, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelAttenuator, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelEnvelope, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelRingModulator, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelNoise, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelLfo, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelMastertune, CPanelSynth)
IMPLEMENT_DYNAMIC(CPanelMixer, CPanelSynth)

int g_nPopupPanel = 0;

namespace {

const CRect kNoText(-1, -1, 0, 0);

// The defaults are globals shared by all panels: they stay in force after the calling panel is
// built, until another call replaces them.
void UseSliderDefaults(const tagSliderDefaults& defaults) {
    g_nDefSliderBack = defaults.nBack;
    g_nDefSliderThumb = defaults.nThumb;
    g_rcDefSliderTrack =
        CRect(defaults.nTrackLeft, defaults.nTrackTop, defaults.nTrackRight, defaults.nTrackBottom);
    g_rcDefSliderText = kNoText;
}

} // namespace

CPanelSynth::CPanelSynth(ESynthPanelClass panelClass) : m_panelClass(panelClass) {
    LoadBackground(GetSynthPanelLayout(panelClass).nBitmap);
}

// The controls leave the container's list one by one as the members go, after the window.
CPanelSynth::~CPanelSynth() {
    // A panel without a window has nothing to destroy. Virtual calls made while the window goes
    // reach CPanelSynth's versions, because the derived part is already destroyed here.
    if (GetSafeHwnd() != kNoWindow)
        DestroyWindow();
}

int CPanelSynth::Initialize() {
    if (!CPanel::Initialize())
        return 0;
    // Must come before the row loop, so that the globals are in place when the first slider is
    // created. Panels of other classes leave the globals as they find them.
    if (m_panelClass == ESynthPanelClass::kWave)
        UseSliderDefaults(g_WaveSliderDefaults);
    else if (m_panelClass == ESynthPanelClass::kMixer)
        UseSliderDefaults(g_MixerSliderDefaults);
    // There is no rollback: controls made before a failing row stay in the vectors until the panel
    // is destroyed.
    for (const tagSynthControl& row : GetRows())
        if (!CreateControl(row))
            return 0;
    return 1;
}

// A control belongs to a local unique_ptr until its Create succeeds and is then moved into its
// vector, so a failed one is deleted on return. Growing a vector moves only the unique_ptrs, so
// pointers handed out by the Find methods stay valid.
bool CPanelSynth::CreateControl(const tagSynthControl& row) {
    switch (row.kind) {
    case ESynthControlKind::kToggle: {
        auto pButton = std::make_unique<CVirtualButtons>();
        // The button is a 1 x 1 grid, which is why the code here and in the page addresses cell 0,
        // 0.
        if (!pButton->Create(this, row.nSub, row.x, row.y, kButtonToggle, 1, 1, IDB_TOGGLE,
                             IDB_TOGGLE_PRESSED, IDB_TOGGLE_CHECKED))
            return false;
        m_buttons.push_back(std::move(pButton));
        return true;
    }
    case ESynthControlKind::kKnob: {
        auto pKnob = std::make_unique<CVirtualKnob>();
        // The && creates the control before KeepValue sets its range and options; a failed Create
        // skips KeepValue.
        return pKnob->Create(this, row.nSub, row.x, row.y, nullptr, nullptr, -1, -1) &&
               KeepValue(std::move(pKnob), row);
    }
    case ESynthControlKind::kSlider: {
        auto pSlider = std::make_unique<CVirtualVSlider>();
        return pSlider->Create(this, row.nSub, row.x, row.y, nullptr, nullptr, -1, -1) &&
               KeepValue(std::move(pSlider), row);
    }
    case ESynthControlKind::kValueBox: {
        auto pBox = std::make_unique<CValueBox>();
        // A row gives only the top left corner; the size is the same for every box.
        const CRect rect(row.x, row.y, row.x + kWaveBoxWidth, row.y + kWaveBoxHeight);
        return pBox->Create(this, row.nSub, rect) && KeepValue(std::move(pBox), row);
    }
    case ESynthControlKind::kSelector: {
        auto pSelector = std::make_unique<CModulation>();
        // The panel's id goes in beside the sub id because OnModulationSource needs both to find
        // the modulation slot.
        if (!pSelector->Create(this, GetDlgCtrlID(), row.nSub, row.x, row.y, row.bEnvelopesOnly))
            return false;
        m_selectors.push_back(std::move(pSelector));
        return true;
    }
    }
    // Reached only by a kind without a case above; it makes Initialize fail instead of skipping
    // the row.
    return false;
}

// The range is set for every row. For step, default and drag length, kOwnValue means that the
// control keeps what it already has. The result is always true, so the call can end the && chains
// in CreateControl.
bool CPanelSynth::KeepValue(std::unique_ptr<CVirtualValue> pValue, const tagSynthControl& row) {
    pValue->SetRange(row.nMin, row.nMax);
    if (row.nStep != kOwnValue)
        pValue->SetStep(row.nStep);
    if (row.nDefault != kOwnValue)
        pValue->SetDefault(row.nDefault);
    if (row.nDragLength != kOwnValue)
        pValue->SetDragLength(row.nDragLength);
    m_values.push_back(std::move(pValue));
    return true;
}

CVirtualValue* CPanelSynth::FindValue(int nSub) const {
    for (const auto& pValue : m_values)
        if (pValue->GetId() == nSub)
            return pValue.get();
    return nullptr;
}

CVirtualButtons* CPanelSynth::FindButton(int nSub) const {
    for (const auto& pButton : m_buttons)
        if (pButton->GetId() == nSub)
            return pButton.get();
    return nullptr;
}

CModulation* CPanelSynth::FindSelector(int nSub) const {
    for (const auto& pSelector : m_selectors)
        if (pSelector->GetDlgCtrlID() == nSub)
            return pSelector.get();
    return nullptr;
}

CTimbre* CPanelSynth::GetCurrentTimbre() const {
    // A missing parent, or one that is not a CViewMain, gives null, so callers must check the
    // result.
    auto* pPage = dynamic_cast<CViewMain*>(GetParent());
    return pPage != nullptr ? pPage->GetCurrentTimbre() : nullptr;
}

void CPanelSynth::ShowTypeMenu(CVirtualButtons& button, unsigned nMenu, unsigned nDefault) {
    RegisterSynthMenuResources();
    CMenu menu;
    if (menu.LoadMenu(nMenu)) {
        if (CMenu* pPopup = menu.GetSubMenu(0)) {
            pPopup->SetDefaultItem(nDefault);
            CRect rect = button.GetRect();
            // The button's rectangle is relative to the panel, but the menu is placed in screen
            // coordinates. With the panel's client area at 100, 200 and a button from 10, 20 to
            // 30, 40, the menu opens at 110, 240.
            ClientToScreen(&rect);
            pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rect.left, rect.bottom,
                                   MenuOwnerOf(this));
        }
    }
    // Runs even when the menu could not be loaded, so the toggle does not stay checked after the
    // click.
    button.SetCellChecked(0, 0, false);
    button.Redraw();
}

CPanelOscillator::CPanelOscillator(bool bOscillatorB)
    : CPanelSynth(bOscillatorB ? ESynthPanelClass::kOscillatorB : ESynthPanelClass::kOscillatorA) {}

void CPanelOscillator::NotifyButtonClick(CVirtualCtrl* pCtrl, int nState) {
    if (pCtrl->GetId() != kSubOscDistortionType) {
        CPanelSynth::NotifyButtonClick(pCtrl, nState);
        return;
    }
    auto* pButton = static_cast<CVirtualButtons*>(pCtrl);
    // Set before the menu opens: the command carries only the shape, and OnDistortionType reads
    // this id to tell oscillator A from B.
    g_nPopupPanel = GetDlgCtrlID();
    const CTimbre* pTimbre = GetCurrentTimbre();
    const int nShape = pTimbre == nullptr
                           ? -1
                           : (g_nPopupPanel == kIdOscillatorA ? pTimbre->GetShapeA() : pTimbre->GetShapeB());
    // Without a timbre, or with a shape outside 0 to kOscillatorShapeCount - 1, no menu opens; the
    // button must still be unchecked here because ShowTypeMenu is not reached.
    if (nShape < 0 || nShape >= kOscillatorShapeCount) {
        pButton->SetCellChecked(0, 0, false);
        pButton->Redraw();
        return;
    }
    // The command ids follow the shape numbers, so shape 2 is kCmdDistortionFirst + 2;
    // OnDistortionType subtracts the same base.
    ShowTypeMenu(*pButton, kMenuDistortionType, kCmdDistortionFirst + static_cast<unsigned>(nShape));
}

void CPanelFilter::NotifyButtonClick(CVirtualCtrl* pCtrl, int nState) {
    if (pCtrl->GetId() != kSubFilterType) {
        CPanelSynth::NotifyButtonClick(pCtrl, nState);
        return;
    }
    const CTimbre* pTimbre = GetCurrentTimbre();
    const int nType = pTimbre != nullptr ? pTimbre->GetFilterType() : -1;
    // A type outside the list gives no default item; the menu still opens.
    const unsigned nDefault = nType >= 0 && nType < kFilterTypeCount
                                  ? kCmdFilterTypeFirst + static_cast<unsigned>(nType)
                                  : 0xFFFFFFFFu;
    ShowTypeMenu(*static_cast<CVirtualButtons*>(pCtrl), kMenuFilterType, nDefault);
}

void CPanelLfo::NotifyButtonClick(CVirtualCtrl* pCtrl, int nState) {
    const int nSub = pCtrl->GetId();
    // The range test and the loop below rely on the shape buttons having consecutive sub ids from
    // kSubLfoTriangle to kSubLfoRandom.
    if (nSub < kSubLfoTriangle || nSub > kSubLfoRandom) {
        CPanelSynth::NotifyButtonClick(pCtrl, nState);
        return;
    }
    for (int nShape = kSubLfoTriangle; nShape <= kSubLfoRandom; ++nShape) {
        if (CVirtualButtons* pButton = FindButton(nShape)) {
            pButton->SetCellChecked(0, 0, nShape == nSub);
            pButton->Redraw();
        }
    }
    // Sends 1 whatever nState was, so a click on the shape already chosen keeps it chosen instead
    // of switching it off.
    CPanelSynth::NotifyButtonClick(pCtrl, 1);
}
