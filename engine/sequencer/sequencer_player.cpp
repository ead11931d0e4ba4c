#include "engine/sequencer/sequencer_player.h"

#include "dsp/dsp_object.h"
#include "engine/engine_feedback.h"
#include "engine/engine_lock.h"
#include "engine/engine_messages.h"
#include "platform/base/clock.h"

#include <algorithm>
#include <limits>

CSequencerPlayer* g_pSequencer = nullptr;
int g_nStepCaptureWindow = kDefaultStepCaptureWindow;

namespace {
constexpr double kNoEventPosition = std::numeric_limits<double>::max();
} // namespace

CSequencerPlayer::CSequencerPlayer(CSong& song, CPatternBank& bank, ISequencerMidiSink* pSink)
    : m_Song(song), m_Bank(bank), m_Sink(pSink != nullptr ? *pSink : m_EngineSink),
      m_StateLock(GetEngineStateLock()), m_pList(std::make_unique<CSequencerEventArray>()) {
    UpdateTiming();
    UpdateEndPosition();
    Reseek(true);
    ScheduleSong();
    if (g_pSequencer == nullptr)
        g_pSequencer = this;
    SetSongPlayer(this);
    SetSequencerClock(this);
}

CSequencerPlayer::~CSequencerPlayer() {
    m_DisplayTimer.Stop();
    // The render callback may step this clock until it is unregistered; that waits for the block.
    if (GetSequencerClock() == this)
        SetSequencerClock(nullptr);
    if (GetSongPlayer() == this)
        SetSongPlayer(nullptr);
    if (g_pSequencer == this)
        g_pSequencer = nullptr;
}

// --- Timing ---

void CSequencerPlayer::UpdateTiming() {
    const double dTempo = m_Song.GetTempo();
    const double dResolution = m_Song.GetResolution();
    const double dRate = g_fDspSampleRate;
    const double d = dResolution * dTempo * 0.001; // ticks per minute x 4

    CSingleLock lock(m_StateLock);
    // While the clock runs the sample clock knows best where the song is; the shown tick trails it.
    const double dTick = IsFlagSet(kSeqClockRunning) ? m_dPosition * m_dTicksPerSample : GetTickPosition();
    // Each rate is one quotient of the exact inputs, so whole-sample positions come out whole: at
    // 120 beats per minute, 768 ticks and 44.1 kHz a tick is exactly 114.84375 samples.
    m_dTicksPerMs.store(d / 240000.0);
    m_dSamplesPerMs = dRate * 0.001;
    m_dTicksPerSample = d / (dRate * 240.0);
    m_dMsPerSample = 1000.0 / dRate;
    m_dMsPerTick = 240000.0 / d;
    m_dSamplesPerTick = dRate * 240.0 / d;

    SetDisplayPosition(dTick * m_dMsPerTick, dTick);
    m_dPosition = dTick * m_dSamplesPerTick;
    // The end is a sample position too: left at the old rate, a tempo change would end the song early
    // or late.
    m_dEndPosition = m_dSamplesPerTick * m_Song.GetLength();
    SeekLocked();
    m_Sink.AllVoicesOff();
}

void CSequencerPlayer::UpdateEndPosition() {
    CSingleLock lock(m_StateLock);
    m_dEndPosition = m_dSamplesPerTick * m_Song.GetLength();
}

void CSequencerPlayer::UpdateTiming(const CSong& song) {
    if (&song == &m_Song)
        UpdateTiming();
}

void CSequencerPlayer::UpdateEndPosition(const CSong& song) {
    if (&song == &m_Song)
        UpdateEndPosition();
}

void CSequencerPlayer::ScheduleSong(const CSong& song) {
    if (&song == &m_Song)
        ScheduleSong();
}

void CSequencerPlayer::SetDisplayPosition(double dElapsed, double dTick) {
    m_dwDisplayWrites.fetch_add(1);
    m_dwClockBase.store(timeGetTime());
    m_dElapsedBase.store(dElapsed);
    m_dTickBase.store(dTick);
    m_dElapsed.store(dElapsed);
    m_dTickPosition.store(dTick);
    m_dwDisplayWrites.fetch_add(1);
}

void CSequencerPlayer::SetTransport(DWORD dwClear, DWORD dwSet) {
    m_dwFlags.store((m_dwFlags.load() & ~dwClear) | dwSet);
}

// --- Seeking ---

void CSequencerPlayer::SeekLocked() {
    // The first event not yet due: an event is due at the step whose old position reaches it, so the
    // ones a frame before the position have had their step already (or lie before a located tick,
    // which is always more than a sample away, event ticks being whole).
    const CSequencerEventArray& list = *m_pList;
    const double dFrom = m_dPosition - 1.0;
    const double dSamplesPerTick = m_dSamplesPerTick;
    const tagSequencerEvent* pNext =
        std::partition_point(list.begin(), list.end(), [&](const tagSequencerEvent& e) {
            return e.m_dTime * dSamplesPerTick <= dFrom;
        });
    if (pNext == list.end()) {
        m_nNextEvent = -1;
        m_dNextEventPosition = kNoEventPosition;
        return;
    }
    m_nNextEvent = static_cast<int>(pNext - list.begin());
    m_dNextEventPosition = pNext->m_dTime * dSamplesPerTick;
}

void CSequencerPlayer::Reseek(bool bLock) {
    // The sample clock keeps its own position: an edit must not move playback to the display time.
    CSingleLock lock(m_StateLock, bLock);
    SeekLocked();
    m_Sink.AllVoicesOff();
}

void CSequencerPlayer::InstallList(std::unique_ptr<CSequencerEventArray> pList) {
    {
        CSingleLock lock(m_StateLock);
        m_pList.swap(pList);
        SeekLocked();
        m_Sink.AllVoicesOff();
    }
    // The old list is freed here, outside the lock.
}

// --- The sample clock (render callback, state lock held) ---

DWORD CSequencerPlayer::GetQuietFrames(DWORD limit) const {
    if (!IsFlagSet(kSeqClockRunning))
        return limit;
    // Counted with the very additions the steps make, so a run of quiet frames ends where single
    // steps would have found work.
    double dPosition = m_dPosition;
    DWORD quiet = 0;
    while (quiet < limit && dPosition < m_dEndPosition && dPosition < m_dNextEventPosition) {
        dPosition += 1.0;
        ++quiet;
    }
    return quiet;
}

void CSequencerPlayer::SkipQuietFrames(DWORD frames) {
    if (!IsFlagSet(kSeqClockRunning))
        return;
    for (DWORD i = 0; i < frames; ++i)
        m_dPosition += 1.0;
}

void CSequencerPlayer::OnRenderFrame() {
    if (!IsFlagSet(kSeqClockRunning))
        return;
    if (m_dPosition >= m_dEndPosition) {
        OnSongEnd();
        return;
    }
    const double dOld = m_dPosition;
    m_dPosition += 1.0;
    if (dOld >= m_dNextEventPosition)
        DispatchDueEvents(dOld);
}

void CSequencerPlayer::DispatchDueEvents(double dOldPosition) {
    // Due when the old position has reached the event, so every event starts in frame
    // ceil(tick x samples per tick) and none is pulled a frame early by another.
    const CSequencerEventArray& list = *m_pList;
    const int nCount = list.GetCount();
    int i = std::max(m_nNextEvent, 0);
    while (i < nCount && list[i].m_dTime * m_dSamplesPerTick <= dOldPosition) {
        if (list[i].m_bEnabled != 0)
            m_Sink.DispatchMidi(list[i].m_dwMessage);
        ++i;
    }
    if (i < nCount) {
        m_nNextEvent = i;
        m_dNextEventPosition = list[i].m_dTime * m_dSamplesPerTick;
    } else {
        m_nNextEvent = -1;
        m_dNextEventPosition = kNoEventPosition;
    }
}

void CSequencerPlayer::OnSongEnd() {
    // The pending track is rescheduled by the next transport operation, on the UI thread: the audio
    // thread builds no lists.
    StopLocked(false);
    Locate(m_dEndPosition * m_dTicksPerSample, true);
    PostFeedback(UWM_SEQUENCER_NOTIFY, 0);
}

// --- The display timer (its own thread, no lock) ---

bool CSequencerPlayer::StartTimer() {
    m_DisplayTimer.Stop();
    return m_DisplayTimer.StartCallback(1, &CSequencerPlayer::OnDisplayTimer,
                                        reinterpret_cast<DWORD_PTR>(this), false);
}

void CSequencerPlayer::StopTimer() {
    m_DisplayTimer.Stop();
}

void CSequencerPlayer::OnDisplayTimer(UINT, DWORD_PTR user) {
    auto* self = reinterpret_cast<CSequencerPlayer*>(user);
    // A transport write in progress leaves this tick to it.
    const DWORD dwWrites = self->m_dwDisplayWrites.load();
    if ((dwWrites & 1) != 0)
        return;
    // The shown values are read first: if the transport writes them after this, the swaps below fail
    // and its values stand; if it wrote them before, this sees its flags and base as well.
    double dElapsedSeen = self->m_dElapsed.load();
    double dTickSeen = self->m_dTickPosition.load();
    const DWORD dwFlags = self->m_dwFlags.load();
    if ((dwFlags & kSeqClockRunning) == 0)
        return;
    const DWORD dwBase = self->m_dwClockBase.load();
    const double dElapsed = self->m_dElapsedBase.load() + static_cast<double>(timeGetTime() - dwBase);
    const double dTick = self->m_dTicksPerMs.load() * dElapsed;
    const bool bElapsedSet = self->m_dElapsed.compare_exchange_strong(dElapsedSeen, dElapsed);
    const bool bTickSet =
        (dwFlags & kSeqOffline) == 0 && self->m_dTickPosition.compare_exchange_strong(dTickSeen, dTick);
    if (self->m_dwDisplayWrites.load() == dwWrites)
        return;
    // The transport wrote meanwhile. Where a swap still went through, it may have replaced the values
    // the transport had just written (equal to what this had read): they go back. A newer write still
    // to come overwrites both anyway.
    double dOwn = dElapsed;
    if (bElapsedSet)
        self->m_dElapsed.compare_exchange_strong(dOwn, self->m_dElapsedBase.load());
    dOwn = dTick;
    if (bTickSet)
        self->m_dTickPosition.compare_exchange_strong(dOwn, self->m_dTickBase.load());
}
