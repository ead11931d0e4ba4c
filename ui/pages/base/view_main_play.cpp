// The page base as an instrument: the note road of the on-screen keyboard, the drum pads, the wheels,
// and the 20 ms refresh of the voice indicator and the transport lamps.
#include "ui/pages/base/view_main.h"

#include "engine/sequencer/sequencer_player.h"
#include "model/midi_event.h"
#include "model/pattern.h"
#include "model/project.h"
#include "model/track.h"
#include "platform/base/clock.h"
#include "platform/ui/messages.h"
#include "ui/pages/base/page_ids.h"
#include "ui/pages/base/page_layout.h"
#include "ui/pages/base/play_target.h"

#include <algorithm>

namespace {

// Replaces the low four bits and keeps status, note and velocity: 0x643C90 with channel 9 becomes
// 0x643C99.
DWORD WithChannel(DWORD dwMessage, int nChannel) {
    return (dwMessage & ~DWORD{0x0F}) | static_cast<DWORD>(nChannel & 0x0F);
}

// The high bit of a key state means the key is down, and it is the sign bit of the short. The low
// bit has another meaning, so a test for nonzero would be wrong.
bool IsHeld(short nKeyState) {
    return nKeyState < 0;
}

} // namespace

// On the sequencer page a missing project, pattern or track gives channel 0; the current part is
// not used in its place.
int CViewMain::GetPlayChannel() const {
    int nChannel = 0;
    if (g_nCurrentPage.load() == kPageSequencer) {
        CProject* pProject = GetProject();
        const CPattern* pPattern =
            pProject != nullptr ? pProject->GetPatternBank().GetCurrentPattern() : nullptr;
        const CTrack* pTrack = pPattern != nullptr ? pPattern->GetCurrentTrack() : nullptr;
        nChannel = pTrack != nullptr ? pTrack->GetChannel() : 0;
    } else if (const CPart* pPart = GetCurrentPart()) {
        nChannel = pPart->GetChannel();
    }
    return std::clamp(nChannel, 0, 15);
}

// A note gets through when the sequencer page is current, the transport flags could be read and
// step recording is on. Other notes are dropped here without a sign, so callers need no test of
// their own.
void CViewMain::QueueStepNote(DWORD dwMessage) {
    if (g_nCurrentPage.load() != kPageSequencer)
        return;
    IPagePlayTarget& target = GetPagePlayTarget();
    DWORD dwFlags = 0;
    if (!target.GetTransportFlags(dwFlags) || (dwFlags & kSeqStepRecording) == 0)
        return;
    // On the program's millisecond clock, like the notes of the MIDI input.
    target.QueueStepNote({dwMessage, timeGetTime()});
}

LRESULT CViewMain::OnKeyboardNote(WPARAM /*wParam*/, LPARAM lParam) {
    // The channel in the keyboard's message is overwritten with the page's play channel, and the
    // same message then goes to synthesizer, MIDI output and recorder.
    const DWORD dwMessage = WithChannel(static_cast<DWORD>(lParam), GetPlayChannel());
    IPagePlayTarget& target = GetPagePlayTarget();
    target.DispatchMidi(dwMessage);
    target.OutputMidi(dwMessage);
    QueueStepNote(dwMessage);
    return 0;
}

LRESULT CViewMain::OnKeyboardRelease(WPARAM /*wParam*/, LPARAM lParam) {
    const DWORD dwMessage = WithChannel(static_cast<DWORD>(lParam), GetPlayChannel());
    IPagePlayTarget& target = GetPagePlayTarget();
    // Releasing a key with Ctrl held keeps the note sounding here; the MIDI output hears the release.
    if (!IsHeld(GetAsyncKeyState(VK_CONTROL)))
        target.NoteOff(dwMessage);
    target.OutputMidi(dwMessage);
    return 0;
}

LRESULT CViewMain::OnDrumPad(WPARAM wParam, LPARAM lParam) {
    if (PanelOfPair(wParam) != kIdDrumPads)
        return 0;
    CProject* pProject = GetProject();
    // Without a project nothing sounds, yet the press counts as handled.
    if (pProject == nullptr)
        return 1;
    const int nColumn = std::clamp(static_cast<int>(lParam & 0xFFFF), 0, kDrumPadCount - 1);
    // Shift reaches a second set of drums: column 3 plays drum 3, or with Shift drum 3 +
    // kDrumPadCount.
    const int nDrum = nColumn + (IsHeld(GetKeyState(VK_SHIFT)) ? kDrumPadCount : 0);
    const CDrumkit& drumkit = pProject->GetDrumkit();
    const DWORD dwChannel = static_cast<DWORD>(std::clamp(drumkit.GetChannel(), 0, 15));
    const DWORD dwNote = static_cast<DWORD>(std::clamp(drumkit.GetDrumNote(nDrum), 0, 127));
    const DWORD dwVelocity = static_cast<DWORD>(std::clamp(drumkit.GetPadVelocity(nDrum), 0, 127));
    // The values are clamped above so that none spills into its neighbour's bits. With a note-on
    // status of 0x90, channel 9, note 36 and velocity 100 give 0x642499.
    const DWORD dwMessage = (kStatusNoteOn | dwChannel) | (dwNote << 8) | (dwVelocity << 16);
    // One-shot: no note-off and nothing to the MIDI output.
    GetPagePlayTarget().TriggerDrum(dwMessage);
    QueueStepNote(dwMessage);
    return 1;
}

LRESULT CViewMain::OnValueChanged(WPARAM wParam, LPARAM lParam) {
    if (PanelOfPair(wParam) != kIdWheelsPanel)
        return 0;
    const CPart* pPart = GetCurrentPart();
    // Takes the current part's channel even on the sequencer page, unlike GetPlayChannel.
    // OnPartChanged reads the wheels back by the part's channel too.
    const int nChannel = pPart != nullptr ? std::clamp(pPart->GetChannel(), 0, 15) : 0;
    // The cast to int keeps the sign of a pitch position below the centre. Pitch bend is then
    // limited to -1 to 1 and modulation to 0 to 1.
    const float fValue = static_cast<float>(static_cast<int>(lParam)) / kWheelScale;
    const int nSub = SubOfPair(wParam);
    if (nSub == kSubPitchWheel)
        GetPagePlayTarget().SetPitchBend(nChannel, std::clamp(fValue, -1.0f, 1.0f));
    else if (nSub == kSubModulationWheel)
        GetPagePlayTarget().SetModulation(nChannel, std::clamp(fValue, 0.0f, 1.0f));
    UpdateDisplay(kIdWheelsPanel, nSub);
    return 1;
}

// The post is used just for its channel, in the low four bits. The value is fetched from the
// engine now, so a post handled late still shows the present position.
LRESULT CViewMain::OnPitchWheelChanged(WPARAM wParam, LPARAM /*lParam*/) {
    const int nChannel = static_cast<int>(wParam & 0x0F);
    const float fValue = GetPagePlayTarget().GetPitchBend(nChannel);
    m_panelWheels.GetPitchWheel().SetValue(WheelPosition(fValue));
    return 0;
}

LRESULT CViewMain::OnModulationWheelChanged(WPARAM wParam, LPARAM /*lParam*/) {
    const int nChannel = static_cast<int>(wParam & 0x0F);
    const float fValue = GetPagePlayTarget().GetModulation(nChannel);
    m_panelWheels.GetModulationWheel().SetValue(WheelPosition(fValue));
    return 0;
}

void CViewMain::OnTimer(UINT_PTR nIDEvent) {
    // Other timers belong to the base view and must be passed on.
    if (nIDEvent != kPageTimerId) {
        CView::OnTimer(nIDEvent);
        return;
    }
    IPagePlayTarget& target = GetPagePlayTarget();
    DWORD dwVoices = 0;
    // When the target gives no answer, the indicator keeps its last state instead of dropping to
    // zero; the lamps below do the same.
    if (target.GetActiveVoices(dwVoices))
        m_indicator.SetState(dwVoices);
    DWORD dwFlags = 0;
    if (target.GetTransportFlags(dwFlags)) {
        m_panelStatus.GetPlayLamp().SetState((dwFlags & kSeqActive) != 0);
        m_panelStatus.GetStepLamp().SetState((dwFlags & kSeqStepRecording) != 0);
        m_panelStatus.GetPauseLamp().SetState((dwFlags & kSeqPaused) != 0);
    }
}
