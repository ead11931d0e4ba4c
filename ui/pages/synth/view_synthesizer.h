#pragma once
// CViewSynthesizer: the page on which the sound of the current timbre (the timbre of the current part
// of the current performance) is edited. Its panels' controls are bound to the timbre's parameters,
// switches, selectors and routings and to the partials of the current wave (synth_bindings.h); the
// display says what a control means and its value; the Waves menu offers the presets, the Edit menu
// copy, cut, paste and the reset of the timbre. The wave monitor shows the current wave, which follows
// the oscillator whose wave selector was touched last.

#include "framework/controls/button_ctrl.h"
#include "ui/pages/base/view_main.h"
#include "ui/pages/synth/synth_panels.h"
#include "ui/pages/synth/wave_monitor.h"

class CCmdUI;

class CViewSynthesizer : public CViewMain {
    DECLARE_DYNCREATE(CViewSynthesizer)
public:
    CViewSynthesizer();
    ~CViewSynthesizer() override;

    const CCmdMap* GetCmdMap() const override;

    // The base's lines first; the page's own panels (4005..4023) otherwise. -1 repeats the page's last
    // pair.
    bool UpdateDisplay(int nPanelId, int nSubId) override;
    // Every control of the page from the current timbre, without notifications.
    void OnTimbreChanged() override;
    // The wave panel and the monitor from the current wave.
    void OnWaveChanged() override;
    void OnDrumkitChanged() override;

    // Check one phase button, uncheck the other, and set the monitor's phase without recomputing.
    void SelectSinePhase();
    void SelectCosinePhase();

    // The page's panel of a window id 4005..4021; null for others.
    CPanelSynth* FindPanel(int nPanelId);
    CMonitor& GetMonitor() { return m_monitor; }
    CButtonCtrl& GetSineButton() { return m_sine; }
    CButtonCtrl& GetCosineButton() { return m_cosine; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    LRESULT OnValueChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnChangeBegin(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnButton(WPARAM wParam, LPARAM lParam) override;

    // Commands.
    void OnWaveCalculation(UINT nId);
    void OnDistortionType(UINT nId);
    void OnFilterType(UINT nId);
    void OnModulationSource(UINT nId);
    void OnResetAllParameters();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);

private:
    // An oscillator's wave selector: the timbre plays wave nValue - 1, which becomes the current wave.
    void SelectOscillatorWave(int nPanel, int nValue);
    void RefreshPanel(CPanelSynth& panel, const CTimbre& timbre);
    void RefreshSelectors(const CTimbre& timbre);
    void RecalculateMonitor();
    // The phase buttons only.
    void ShowPhase(bool bCosine);

    CMonitor m_monitor;
    CButtonCtrl m_sine;
    CButtonCtrl m_cosine;
    CPanelOscillator m_oscillatorA{false};
    CPanelOscillator m_oscillatorB{true};
    CPanelWaveshaper m_waveshaperA;
    CPanelWaveshaper m_waveshaperB;
    CPanelWave m_wave;
    CPanelFilter m_filter;
    CPanelAttenuator m_attenuator;
    CPanelEnvelope m_envelope1;
    CPanelEnvelope m_envelope2;
    CPanelEnvelope m_envelope3;
    CPanelRingModulator m_ringModulator;
    CPanelNoise m_noise;
    CPanelLfo m_lfo1;
    CPanelLfo m_lfo2;
    CPanelLfo m_lfo3;
    CPanelMastertune m_mastertune;
    CPanelMixer m_mixer;
};
