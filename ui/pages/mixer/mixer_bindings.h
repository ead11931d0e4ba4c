#pragma once
// What each control of the mixer page edits, as one table read both ways: a control's value goes
// through its row's setter into the current performance, one of its parts or the drumkit's current
// drum, and a refresh takes each control's value back from the model through the same row. The panels
// and the page only walk these rows; the meaning of every control stands here once.

#include <span>

class CDrumkit;
class CPerformance;

// The objects the mixer page edits: the performance bank's current performance and the drumkit.
struct tagMixerModel {
    CPerformance* m_pPerformance = nullptr;
    CDrumkit* m_pDrumkit = nullptr;
};

// How a refresh moves a control to the model's value: value boxes jump, knobs and sliders glide.
enum class EControlRefresh { Glide, Set };

// Which refresh brings a control into line: the performance's or the drumkit's.
enum class EBindingGroup { Performance, Drum };

// What the page does after a binding ran.
enum class EMixerFollowUp {
    None,
    DrumkitChanged, // the drum panel shows the (possibly unchanged) current drum again
    DrumDialog,     // the page opens the drum selection dialog, then refreshes the drum panel
};

// A value control (knob, slider, value box). Channel rows stand for all sixteen channel panels: their
// panel id is kIdFirstChannel and nPart tells which part is meant; other rows ignore nPart.
struct tagValueBinding {
    int m_nPanel;
    int m_nSub;
    EBindingGroup m_group;
    EControlRefresh m_refresh;
    // The setter's result: false when it refused the value or the value was already there.
    bool (*m_pfnApply)(const tagMixerModel& model, int nPart, int nValue);
    // The control value the model gives.
    int (*m_pfnRead)(const tagMixerModel& model, int nPart);
    EMixerFollowUp m_followUp = EMixerFollowUp::None;
};

// A button: a toggle (state 1 or 0) or a push button (state 0). m_pfnChecked is null for push buttons.
struct tagButtonBinding {
    int m_nPanel;
    int m_nSub;
    bool (*m_pfnApply)(const tagMixerModel& model, int nPart, int nState);
    bool (*m_pfnChecked)(const tagMixerModel& model, int nPart);
    EMixerFollowUp m_followUp = EMixerFollowUp::None;
};

std::span<const tagValueBinding> MixerValueBindings();
std::span<const tagButtonBinding> MixerButtonBindings();

// The part a channel panel belongs to (0..15), -1 for any other panel.
int PartOfPanel(int nPanel);
// The row of a control, or null when the pair is no bound control of the mixer page.
const tagValueBinding* FindValueBinding(int nPanel, int nSub);
const tagButtonBinding* FindButtonBinding(int nPanel, int nSub);
// The panel a row's control sits on for that part.
int PanelOfBinding(int nRowPanel, int nPart);

struct tagMixerOutcome {
    bool m_bHandled = false; // the pair is one of the mixer page's bound controls
    bool m_bChanged = false; // the model took the value
    EMixerFollowUp m_followUp = EMixerFollowUp::None;
};

// A control reported a value or a click: the row's setter on the model.
tagMixerOutcome ApplyMixerValue(const tagMixerModel& model, int nPanel, int nSub, int nValue);
tagMixerOutcome ApplyMixerButton(const tagMixerModel& model, int nPanel, int nSub, int nState);

