#pragma once
// CViewMixer: the page on which the current performance is mixed: the 16 parts' channel strips, the
// master section, both delays and their routing, the drumkit level and the current drum definition,
// the timbre of each part, and the meters fed from the engine's peaks every 20 ms. Every control edits
// the performance bank's current performance, one of its parts or the drumkit through their setters
// (mixer_bindings.h). The page also copies, cuts and pastes whole performances and resets the current
// one.

#include "ui/pages/base/view_main.h"
#include "ui/pages/mixer/drum_panel.h"
#include "ui/pages/mixer/mixer_bindings.h"
#include "ui/pages/mixer/mixer_meters.h"
#include "ui/pages/mixer/mixer_panels.h"
#include "ui/pages/mixer/timbre_panel.h"

class CViewMixer : public CViewMain {
    DECLARE_DYNCREATE(CViewMixer)
public:
    // Loads the page picture and switches the engine's part metering on.
    CViewMixer();
    ~CViewMixer() override;

    const CCmdMap* GetCmdMap() const override;

    // The base's lines, else the mixer panels' own (made from the model); -1 repeats the page's last pair.
    bool UpdateDisplay(int nPanelId, int nSubId) override;
    // The base's, then every control from the current performance.
    void OnPerformanceChanged() override;
    // The base's, then the timbre panel's 16 names.
    void OnTimbreChanged() override;
    // The drum panel from the drumkit's current drum; the page is repainted.
    void OnDrumkitChanged() override;

    // The panel window of an id of this page, or null.
    CPanel* FindPanel(int nPanelId);
    CPanelTimbre& GetTimbrePanel() { return m_timbre; }
    CPanelDrum& GetDrumPanel() { return m_drum; }
    CPanelChannel& GetChannelPanel(int nPart) { return m_channels[nPart]; }
    CPanelMaster& GetMasterPanel() { return m_master; }
    CPanelDrumkit& GetDrumkitPanel() { return m_drumkit; }
    const CMixerMeters& GetMeters() const { return m_meters; }

    // Commands of menu 129.
    void OnTimbreMenu(UINT nId);
    void OnResetAllParameters();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    LRESULT OnValueChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnButton(WPARAM wParam, LPARAM lParam) override;
    void OnRenameTimbre() override;

private:
    // The current performance and the drumkit; both null without a project.
    tagMixerModel Model() const;
    // A control's value or click through its binding, the follow-up, then the display; returns 1.
    using ControlBinding = tagMixerOutcome (*)(const tagMixerModel&, int nPanel, int nSub, int nValue);
    LRESULT ApplyControl(ControlBinding pfnApply, WPARAM wParam, LPARAM lParam);
    void FollowUp(EMixerFollowUp followUp);
    // Every control of the group from the model, without notifications.
    void RefreshControls(EBindingGroup group);

    CPanelTimbre m_timbre;
    CPanelDelay m_delayA;
    CPanelDelay m_delayB;
    CPanelRouting m_routing;
    CPanelDrumkit m_drumkit;
    CPanelMaster m_master;
    CPanelDrum m_drum;
    CPanelChannel m_channels[kPartCount];
    CMixerMeters m_meters;
};
