// Play, stop, pause, record, locate and the bar steps.

#include "engine/sequencer/sequencer_player.h"

#include "engine/engine_feedback.h"
#include "engine/engine_messages.h"
#include "platform/base/mul_div.h"

#include <cmath>

void CSequencerPlayer::RewindLocked() {
    SetDisplayPosition(0.0, 0.0);
    m_dPosition = 0.0;
    m_nNextEvent = 0;
    SeekLocked();
}

bool CSequencerPlayer::Play(bool bOffline) {
    m_Sink.AllVoicesOff();
    m_Sink.ResetControllers();
    RescheduleAndDropPending();
    CSingleLock lock(m_StateLock);
    RewindLocked();
    SetTransport(kSeqTransportBits, kSeqClockRunning | kSeqActive | (bOffline ? kSeqOffline : 0));
    m_Sink.AllVoicesOff();
    return true;
}

void CSequencerPlayer::StopLocked(bool bRewind) {
    m_Sink.AllVoicesOff();
    CSingleLock lock(m_StateLock);
    if (bRewind || !IsFlagSet(kSeqActive)) {
        SetTransport(kSeqClockRunning, 0);
        RewindLocked();
        m_Sink.AllVoicesOff();
        m_Sink.ResetControllers();
    }
    SetTransport(kSeqTransportBits, 0);
}

bool CSequencerPlayer::Stop(bool bRewind) {
    StopLocked(bRewind);
    RescheduleAndDropPending();
    PostFeedback(UWM_SEQUENCER_NOTIFY, 0);
    return true;
}

bool CSequencerPlayer::Pause() {
    m_Sink.AllVoicesOff();
    RescheduleAndDropPending();
    CSingleLock lock(m_StateLock);
    if (IsFlagSet(kSeqPaused)) {
        // Resume: the millisecond clock goes on from the elapsed time it showed.
        SetDisplayPosition(GetElapsed(), GetTickPosition());
        SetTransport(kSeqPaused, kSeqClockRunning);
    } else {
        SetTransport(kSeqTransportBits, kSeqActive | kSeqPaused);
    }
    return true;
}

bool CSequencerPlayer::Record() {
    m_Sink.AllVoicesOff();
    m_Sink.ResetControllers();
    ResetStepQueue();
    CSingleLock lock(m_StateLock);
    RewindLocked();
    SetTransport(kSeqOffline | kSeqStepRecording | kSeqPaused, kSeqClockRunning | kSeqActive | kSeqRecording);
    m_Sink.AllVoicesOff();
    return true;
}

bool CSequencerPlayer::Locate(double dTick, bool bSeek) {
    if (dTick < 0.0 || dTick == GetTickPosition())
        return false;
    CSingleLock lock(m_StateLock);
    SetDisplayPosition(dTick * m_dMsPerTick, dTick);
    // The sample clock moves with the located tick, on the same products as the events' positions.
    m_dPosition = dTick * m_dSamplesPerTick;
    // The next event always follows the position (cheap, a binary search); silence only when asked.
    if (bSeek)
        Reseek(false);
    else
        SeekLocked();
    return true;
}

bool CSequencerPlayer::Forward() {
    const int nBar = m_Song.GetBarLength();
    if (nBar <= 0)
        return false;
    const auto nTick = static_cast<std::int64_t>(GetTickPosition());
    return Locate(static_cast<double>(nTick + nBar - nTick % nBar), true);
}

bool CSequencerPlayer::Backward() {
    const int nBar = m_Song.GetBarLength();
    if (nBar <= 0)
        return false;
    auto nTick = static_cast<std::int64_t>(GetTickPosition());
    // While the song runs, a press shortly after a bar line goes to the bar before.
    if (IsFlagSet(kSeqClockRunning))
        nTick -= nBar / 2;
    std::int64_t nRest = nTick % nBar;
    if (nRest == 0)
        nRest = nBar;
    return Locate(static_cast<double>(nTick - nRest), true);
}
