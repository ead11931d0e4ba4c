// Step recording: the queue of played notes and the step logic.

#include "engine/sequencer/sequencer_player.h"

#include "model/midi_event.h"
#include "model/pattern_bank.h"

#include <algorithm>

void CSequencerPlayer::QueueStepNote(const tagMidiShortMessage& note) {
    if (GetStatusKind(note.dwMessage) != kStatusNoteOn || GetData2(note.dwMessage) == 0)
        return;
    CSingleLock lock(m_QueueLock);
    m_StepQueue.Push(note);
}

bool CSequencerPlayer::GetStepNote(tagMidiShortMessage& note) {
    CSingleLock lock(m_QueueLock);
    return m_StepQueue.Pop(note);
}

void CSequencerPlayer::ResetStepQueue() {
    // The state lock (in the rescheduling) and the queue lock are taken one after the other.
    RescheduleAndDropPending();
    CSingleLock lock(m_QueueLock);
    m_StepQueue.Clear();
    m_pPendingTrack = m_Bank.GetCurrentPattern()->GetCurrentTrack();
    m_dwLastStepTime = 0;
}

bool CSequencerPlayer::StartStepRecording() {
    m_Sink.AllVoicesOff();
    m_Sink.ResetControllers();
    ResetStepQueue();
    CSingleLock lock(m_StateLock);
    m_nNextEvent = 0;
    SetDisplayPosition(0.0, 0.0);
    m_dPosition = 0.0;
    SetTransport(kSeqTransportBits, kSeqStepRecording);
    return true;
}

int CSequencerPlayer::GetStepNoteLength() const {
    return GetDefaultNoteLength(m_Song.GetResolution());
}

bool CSequencerPlayer::AdvanceStep(DWORD dwTimeStamp) {
    // Measured from the note that opened the step, so a slow arpeggio still lands as one chord only
    // within the window. The first note always opens the step: a note within the window of "no note
    // yet" (0) would otherwise leave it unopened and pull the next note into its chord.
    const bool bFirst = m_dwLastStepTime == 0;
    const DWORD dwSince = dwTimeStamp - m_dwLastStepTime;
    if (!bFirst && dwSince <= static_cast<DWORD>(std::max(g_nStepCaptureWindow, 0)))
        return false;
    m_dwLastStepTime = dwTimeStamp;
    if (bFirst)
        return false;
    Locate(GetTickPosition() + GetStepNoteLength(), false);
    return true;
}

bool CSequencerPlayer::InsertRest() {
    return Locate(GetTickPosition() + GetStepNoteLength(), false);
}

bool CSequencerPlayer::UndoStep() {
    if (Locate(GetTickPosition() - GetStepNoteLength(), false))
        return true;
    StartStepRecording();
    return false;
}
