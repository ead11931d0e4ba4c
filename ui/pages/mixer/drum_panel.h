#pragma once
// CPanelDrum: the drumkit's current drum definition: level, panning, note and velocity range, the
// drum number with previous, next and the drum selection, and the name of the drum's sample, which a
// double click changes through the wave archive selection.

#include "framework/graphics/shared_font.h"
#include "ui/pages/base/panel.h"
#include "ui/pages/mixer/mixer_panel_kit.h"

class CDrumkit;
class CProject;

class CPanelDrum : public CPanel {
public:
    CPanelDrum();
    int Initialize() override;

    // What the panel shows and edits; null leaves the wave name empty and the double click inert.
    void SetProject(CProject* pProject) { m_pProject = pProject; }

    // The panel picture, then the description of the current drum's sample in the wave-name area.
    void OnDrawBackground(CDC* pDC) override;
    // A new drum number shows another sample's name.
    void NotifyValueChanged(CVirtualCtrl* pCtrl, int nValue) override;
    void InvalidateWaveName();

    // The description drawn: the archive's text of the current drum's sample, at most this long.
    static constexpr int kMaxWaveNameLength = 128;
    CString GetWaveName() const;
    static const CRect& GetWaveNameRect();

protected:
    // Over the wave name, the display names it.
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // On the wave name: the wave archive selection; OK with a sample chosen gives the drum that sample.
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;

private:
    CDrumkit* Drumkit() const;

    CSharedFont m_font;
    CProject* m_pProject = nullptr;
    CVirtualButtons m_previous;
    CVirtualButtons m_next;
    CVirtualButtons m_select;
    CVirtualVSlider m_level;
    CVirtualKnob m_pan;
    CVirtualKnob m_note;
    CValueBox m_velocityRange;
    CValueBox m_number;
};
