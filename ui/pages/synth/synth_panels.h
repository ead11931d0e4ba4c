#pragma once
// The synthesizer page's eleven panel classes. Each builds its controls from its rows of the panel
// table (synth_panel_layout.h): switches, knobs, sliders, the wave panel's harmonic-number boxes, and
// the modulation selectors, created last. The oscillator, filter and LFO panels handle some of their
// buttons themselves: the distortion-type and filter-type buttons open their menus, the LFO shape
// buttons behave as one group of three.

#include "framework/controls/virtual_buttons.h"
#include "framework/controls/virtual_value.h"
#include "ui/pages/base/panel.h"
#include "ui/pages/synth/modulation_selector.h"
#include "ui/pages/synth/synth_panel_layout.h"

#include <memory>
#include <span>
#include <vector>

class CTimbre;

// The oscillator panel whose distortion-type menu is open (4005 or 4006); 0 before any.
extern int g_nPopupPanel;

class CPanelSynth : public CPanel {
    DECLARE_DYNAMIC(CPanelSynth)
public:
    explicit CPanelSynth(ESynthPanelClass panelClass);
    ~CPanelSynth() override;

    // The base's creation, then every control of the class's rows in order; 0 when one fails.
    int Initialize() override;

    ESynthPanelClass GetPanelClass() const { return m_panelClass; }
    // The panel's controls by sub id; null when it has none of that kind.
    CVirtualValue* FindValue(int nSub) const;
    CVirtualButtons* FindButton(int nSub) const;
    CModulation* FindSelector(int nSub) const;
    std::span<const tagSynthControl> GetRows() const { return GetSynthPanelLayout(m_panelClass).controls; }

protected:
    // The timbre the page edits, through the page that holds the panel; null without one.
    CTimbre* GetCurrentTimbre() const;
    // Shows a type menu below the button with the default item, then unchecks the button again.
    void ShowTypeMenu(CVirtualButtons& button, unsigned nMenu, unsigned nDefault);

private:
    bool CreateControl(const tagSynthControl& row);
    // Gives a made value control the row's range, step, default and drag length, and keeps it.
    bool KeepValue(std::unique_ptr<CVirtualValue> pValue, const tagSynthControl& row);

    ESynthPanelClass m_panelClass;
    std::vector<std::unique_ptr<CVirtualValue>> m_values;
    std::vector<std::unique_ptr<CVirtualButtons>> m_buttons;
    std::vector<std::unique_ptr<CModulation>> m_selectors;
};

class CPanelOscillator : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelOscillator)
public:
    // B has the Hard Sync switch.
    explicit CPanelOscillator(bool bOscillatorB);
    // The distortion-type button opens menu 171 instead of posting a click.
    void NotifyButtonClick(CVirtualCtrl* pCtrl, int nState) override;
};

class CPanelWaveshaper : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelWaveshaper)
public:
    CPanelWaveshaper() : CPanelSynth(ESynthPanelClass::kWaveshaper) {}
};

class CPanelWave : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelWave)
public:
    CPanelWave() : CPanelSynth(ESynthPanelClass::kWave) {}
};

class CPanelFilter : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelFilter)
public:
    CPanelFilter() : CPanelSynth(ESynthPanelClass::kFilter) {}
    // The filter-type button opens menu 173 instead of posting a click.
    void NotifyButtonClick(CVirtualCtrl* pCtrl, int nState) override;
};

class CPanelAttenuator : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelAttenuator)
public:
    CPanelAttenuator() : CPanelSynth(ESynthPanelClass::kAttenuator) {}
};

class CPanelEnvelope : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelEnvelope)
public:
    CPanelEnvelope() : CPanelSynth(ESynthPanelClass::kEnvelope) {}
};

class CPanelRingModulator : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelRingModulator)
public:
    CPanelRingModulator() : CPanelSynth(ESynthPanelClass::kRingModulator) {}
};

class CPanelNoise : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelNoise)
public:
    CPanelNoise() : CPanelSynth(ESynthPanelClass::kNoise) {}
};

class CPanelLfo : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelLfo)
public:
    CPanelLfo() : CPanelSynth(ESynthPanelClass::kLfo) {}
    // The shape buttons: the clicked one checked, the other two not, and the click sent with state 1.
    void NotifyButtonClick(CVirtualCtrl* pCtrl, int nState) override;
};

class CPanelMastertune : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelMastertune)
public:
    CPanelMastertune() : CPanelSynth(ESynthPanelClass::kMastertune) {}
};

class CPanelMixer : public CPanelSynth {
    DECLARE_DYNAMIC(CPanelMixer)
public:
    CPanelMixer() : CPanelSynth(ESynthPanelClass::kMixer) {}
};
