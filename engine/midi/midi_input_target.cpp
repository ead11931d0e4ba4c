#include "engine/midi/midi_input_target.h"

#include <thread>

#include "engine/engine_feedback.h"
#include "engine/sequencer/sequencer_player.h"
#include "engine/synth_engine.h"

void CEngineMidiTarget::Attach(CSynthEngine* engine, CSequencerPlayer* player) {
    m_pEngine.store(engine);
    m_pPlayer.store(player);
}

void CEngineMidiTarget::Detach() {
    m_pEngine.store(nullptr);
    m_pPlayer.store(nullptr);
    // A call that read a pointer before the stores above is counted; it is a few steps long.
    while (m_nUsers.load() != 0)
        std::this_thread::yield();
}

int CEngineMidiTarget::GetCurrentChannel() {
    CUse use(m_nUsers);
    const CSynthEngine* engine = m_pEngine.load();
    return engine ? engine->CurrentChannel() : -1;
}

void CEngineMidiTarget::DispatchMidi(DWORD message) {
    CUse use(m_nUsers);
    if (CSynthEngine* engine = m_pEngine.load())
        engine->DispatchMidi(message);
}

bool CEngineMidiTarget::IsStepRecording() {
    CUse use(m_nUsers);
    const CSequencerPlayer* player = m_pPlayer.load();
    // The sequencer page installs the track channel source while it is the page shown.
    return player && player->IsFlagSet(kSeqStepRecording) && GetTrackChannelSource() != nullptr;
}

void CEngineMidiTarget::QueueStepNote(const tagMidiShortMessage& note) {
    CUse use(m_nUsers);
    if (CSequencerPlayer* player = m_pPlayer.load())
        player->QueueStepNote(note);
}

CEngineMidiTarget& GetEngineMidiTarget() {
    static CEngineMidiTarget target;
    return target;
}
