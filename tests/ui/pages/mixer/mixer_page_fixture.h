#pragma once
// The mixer page on a document with a fresh project, inside a top-level window of the page's size (the
// page base's fixture), with the mixer's dialogs answered by the test and an engine on demand.

#include "engine/synth_engine.h"
#include "tests/ui/pages/base/page_fixture.h"
#include "ui/pages/mixer/mixer_dialogs.h"
#include "ui/pages/mixer/view_mixer.h"

#include <memory>
#include <string>
#include <vector>

class MixerPageTest : public PageTest {
public:
    // The mixer dialogs the page opened, and what they answer.
    static std::vector<EMixerDialog> s_dialogs;
    static tagMixerDialogResult s_answer;

protected:
    void SetUp() override;
    void TearDown() override;

    CViewMixer* CreateMixer();
    void DestroyMixer();
    CViewMixer& Mixer() { return *m_pMixer; }
    CPerformance& Performance() { return *Project().GetPerformanceBank().GetCurrentPerformance(); }
    CDrumkit& Drumkit() { return Project().GetDrumkit(); }
    // A control of one of the page's panels.
    template <class T> T& Control(int nPanel, int nSub) {
        return *dynamic_cast<T*>(FindPanelControl(*m_pMixer->FindPanel(nPanel), nSub));
    }
    // What a control tells the page.
    void SendValue(int nPanel, int nSub, int nValue);
    void SendClick(int nPanel, int nSub, int nState);
    void SendCommand(UINT nId);
    // The mixer's display row as text (trailing blanks kept).
    std::string Row(int nRow);
    // Lets the controls' glides arrive.
    void Settle() { Advance(1000); }

    // An offline engine over the project (g_pSynthEngine) with a plainly sounding timbre 0.
    CSynthEngine& StartEngine();
    void RenderFrames(int nFrames);

    CViewMixer* m_pMixer = nullptr;
    std::unique_ptr<CSynthEngine> m_pEngine;
};
