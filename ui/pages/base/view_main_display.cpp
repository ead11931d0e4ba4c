// The display lines of the controls every page shares: two lines of 24 characters that name the
// control under the mouse or being changed and show its value or the object it selects.
#include "ui/pages/base/view_main.h"

#include "model/project.h"
#include "ui/pages/base/page_ids.h"

namespace {

// The two lines for a pair; bHandled false when the base knows nothing of the panel.
struct tagDisplayLines {
    bool bHandled = false;
    CString strFirst;
    CString strSecond;
};

// Mute is tested first, so a part both muted and soloed shows "(Muted)". Both marks fit the
// eight-character field they are printed in.
const char* PartMark(const CPart& part) {
    if (part.IsMuted())
        return "(Muted)";
    if (part.IsSoloed())
        return "(Solo)";
    return "";
}

// Without a project both lines stay empty, which blanks the display. The range tests need the sub
// ids of each group to run without a gap from its Previous to its Number.
tagDisplayLines CommandLines(CProject* pProject, int nSub) {
    tagDisplayLines lines;
    lines.bHandled = true;
    if (pProject == nullptr)
        return lines;
    CPerformanceBank& performances = pProject->GetPerformanceBank();
    const CPerformance* pPerformance = performances.GetCurrentPerformance();
    const CPart* pPart = pPerformance != nullptr ? pPerformance->GetCurrentPart() : nullptr;
    if (nSub >= kSubPerformancePrevious && nSub <= kSubPerformanceNumber && pPerformance != nullptr) {
        // The field widths fill the line of 24: the 19 characters of "Current Performance" plus 5
        // for the number. The part line adds up as 12 + 8 + 4, the timbre line as 14 + 10 and the
        // wave line as 12 + 12.
        lines.strFirst.Format("Current Performance%5d", performances.GetCurrentIndex() + 1);
        lines.strSecond = pPerformance->GetName();
    } else if (nSub >= kSubPartPrevious && nSub <= kSubPartNumber && pPart != nullptr) {
        lines.strFirst.Format("Current Part%8s%4d", PartMark(*pPart),
                              pPerformance->GetCurrentPartIndex() + 1);
        lines.strSecond = pPart->GetName();
    } else if (nSub >= kSubTimbrePrevious && nSub <= kSubTimbreNumber && pPart != nullptr) {
        lines.strFirst.Format("Current Timbre%10d", pPart->GetTimbreIndex() + 1);
        if (const CTimbre* pTimbre = pPart->GetTimbre())
            lines.strSecond = pTimbre->GetName();
    } else if (nSub >= kSubWavePrevious && nSub <= kSubWaveNumber) {
        CWaveBank& waves = pProject->GetWaveBank();
        lines.strFirst.Format("Current Wave%12d", waves.GetCurrentIndex() + 1);
        if (const CWave* pWave = waves.GetCurrentWave())
            lines.strSecond = pWave->GetName();
    }
    return lines;
}

tagDisplayLines WheelLines(CPanelWheels& wheels, int nSub) {
    tagDisplayLines lines;
    lines.bHandled = true;
    const CVirtualStrip* pWheel = nullptr;
    if (nSub == kSubPitchWheel) {
        lines.strFirst = "Pitch Wheel";
        pWheel = &wheels.GetPitchWheel();
    } else if (nSub == kSubModulationWheel) {
        lines.strFirst = "Modulation Wheel";
        pWheel = &wheels.GetModulationWheel();
    }
    // The strips hold whole thousandths: a value of 500 prints as 0.500, set to the right so that
    // 5 + 19 characters fill the line.
    if (pWheel != nullptr)
        lines.strSecond.Format("Value%19.3f", pWheel->GetValue() * 0.001);
    return lines;
}

} // namespace

// Leaves the caller's variables untouched when it returns false.
bool CViewMain::GetLastDisplayPair(int& nPanelId, int& nSubId) const {
    if (m_nLastPanel < 0 || m_nLastSub < 0)
        return false;
    nPanelId = m_nLastPanel;
    nSubId = m_nLastSub;
    return true;
}

// The two ids are filled in separately, each from its own recorded value. If the pitch wheel was
// shown last, a call with -1, -1 after a model change writes the wheel's lines again.
bool CViewMain::UpdateDisplay(int nPanelId, int nSubId) {
    if (nPanelId < 0)
        nPanelId = m_nLastPanel;
    if (nSubId < 0)
        nSubId = m_nLastSub;
    if (nPanelId < 0 || nSubId < 0)
        return false;
    m_nLastPanel = nPanelId;
    m_nLastSub = nSubId;

    tagDisplayLines lines;
    switch (nPanelId) {
    case kIdCommandPanel:
        lines = CommandLines(GetProject(), nSubId);
        break;
    case kIdWheelsPanel:
        lines = WheelLines(m_panelWheels, nSubId);
        break;
    // The pads share one text whatever the sub id, and the second line is cleared.
    case kIdDrumPads:
        lines.strFirst = "Drumpads";
        break;
    default:
        // Leaves before the display is written, so the page's override can put its own lines
        // there.
        return false;
    }
    m_display.SetText(0, lines.strFirst);
    m_display.SetText(1, lines.strSecond);
    return true;
}
