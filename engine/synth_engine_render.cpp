// The render callback: sequencer clock, voices, drums, delays, preview voice, test tone and metering.

#include "engine/synth_engine.h"

#include "dsp/dsp_hot_loop.h"
#include "dsp/dsp_math.h"
#include "dsp/dsp_vector.h"
#include "engine/engine_lock.h"
#include "engine/sequencer_clock.h"
#include "engine/steady_control.h"
#include "engine/voice_lanes.h"
#include "model/performance.h"
#include "model/performance_bank.h"
#include "model/timbre.h"
#include "platform/base/thread.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

// The test tone plays 440 Hz, as its switch is labelled: 0.33 (220 Hz) plus one octave.
constexpr float kTestTonePitch = 0.45f;
// The tone's gain is half its level, and the level's range is 0..1.
constexpr float kTestToneMaxGain = 0.5f;

void Zero(float* buffer, int frames) {
    std::memset(buffer, 0, static_cast<std::size_t>(frames) * sizeof(float));
}

} // namespace

void CSynthEngine::RenderCallback(float** channels, DWORD frames) {
    // Decaying filters and envelopes would otherwise crawl through denormal numbers.
    EnableFlushToZero();
    if (channels == nullptr || channels[0] == nullptr)
        return;
    CSynthEngine* engine = g_pSynthEngine;
    if (engine == nullptr) {
        Zero(channels[0], static_cast<int>(frames));
        if (channels[1] != nullptr)
            Zero(channels[1], static_cast<int>(frames));
        return;
    }
    engine->Render(channels[0], channels[1], frames);
}

void CSynthEngine::Render(float* left, float* right, DWORD frames) {
    CSingleLock lock(GetEngineStateLock());
    RenderBlock(left, right, frames);
}

void CSynthEngine::RenderBlock(float* left, float* right, DWORD frames) {
    const bool metering = IsPartMetering();
    CPerformance* performance = CurrentPerformance();
    tagBlockPeaks peaks;
    ISequencerClock* clock = GetSequencerClock();

    DWORD done = 0;
    while (done < frames) {
        DWORD run = std::min<DWORD>(frames - done, kRunFrames);
        if (clock != nullptr) {
            const DWORD quiet = clock->GetQuietFrames(run);
            if (quiet == 0) {
                // Events may fall due, change programs or stop the song: this frame takes a full step
                // first, and the quiet frames after it render in the same run.
                clock->OnRenderFrame();
                performance = CurrentPerformance();
                const DWORD after = clock->GetQuietFrames(run - 1);
                clock->SkipQuietFrames(after);
                run = 1 + after;
            } else {
                run = std::min(quiet, run);
                clock->SkipQuietFrames(run);
            }
        }
        float* runRight = right != nullptr ? right + done : m_Run.m_fDiscardRight;
        RenderRun(left + done, runRight, static_cast<int>(run), performance, metering, peaks);
        done += run;
    }

    // Neither the preview nor the test tone reaches the delays or the meters.
    if (!m_PreviewVoice.IsFinished()) {
        for (DWORD i = 0; i < frames; ++i) {
            float l;
            float r;
            m_PreviewVoice.RenderFrame(l, r);
            left[i] += l;
            if (right != nullptr)
                right[i] += r;
        }
    }
    RenderTestTone(left, right, frames, performance);
    // Between blocks every voice's blocks hold its state again.
    UnbindVoices();

    if (metering) {
        for (int part = 0; part < kPartCount; ++part)
            m_fPartPeak[part].store(peaks.m_fPart[part], std::memory_order_relaxed);
        m_fDrumPeak.store(peaks.m_fDrum, std::memory_order_relaxed);
        m_fLeftPeak.store(peaks.m_fLeft, std::memory_order_relaxed);
        m_fRightPeak.store(peaks.m_fRight, std::memory_order_relaxed);
    }
}

namespace {

// left += 0 + returnLeft (0 + 0 without returns), and right alike, eight frames at a time.
void AddReturns(float* left, float* right, const float* returnLeft, const float* returnRight, int frames) {
    int f = 0;
    for (; f + kDspLanes <= frames; f += kDspLanes) {
        const tDspFloatLanes zero{};
        tDspFloatLanes l;
        tDspFloatLanes r;
        std::memcpy(&l, left + f, sizeof(l));
        std::memcpy(&r, right + f, sizeof(r));
        tDspFloatLanes al{};
        tDspFloatLanes ar{};
        if (returnLeft != nullptr) {
            std::memcpy(&al, returnLeft + f, sizeof(al));
            std::memcpy(&ar, returnRight + f, sizeof(ar));
        }
        l += zero + al;
        r += zero + ar;
        std::memcpy(left + f, &l, sizeof(l));
        std::memcpy(right + f, &r, sizeof(r));
    }
    for (; f < frames; ++f) {
        const float al = returnLeft != nullptr ? returnLeft[f] : 0.0f;
        const float ar = returnRight != nullptr ? returnRight[f] : 0.0f;
        left[f] += 0.0f + al;
        right[f] += 0.0f + ar;
    }
}

} // namespace

void CSynthEngine::RenderRun(float* left, float* right, int frames, CPerformance* performance, bool metering,
                             tagBlockPeaks& peaks) {
    tagRunBuffers& run = m_Run;
    Zero(left, frames);
    Zero(right, frames);

    const std::int32_t effects = performance != nullptr ? performance->GetEffectFlags() : 0;
    const bool delayA = (effects & kEffectDelayAOn) != 0;
    const bool delayB = (effects & kEffectDelayBOn) != 0;
    const bool parallel = (effects & kEffectParallel) != 0;
    const bool sendB = parallel && delayB;
    if (delayA) {
        Zero(run.m_fSendALeft, frames);
        Zero(run.m_fSendARight, frames);
    }
    if (sendB) {
        Zero(run.m_fSendBLeft, frames);
        Zero(run.m_fSendBRight, frames);
    }
    if (metering)
        for (float* sum : run.m_fPartSum)
            Zero(sum, frames);

    // Voices: each renders its run, or holds it back to render its audio path side by side with others.
    // The sums then come out in voice order, as when every voice rendered its frame in turn.
    bool rendered[kMaxPolyphony] = {};
    bool held[kMaxPolyphony] = {};
    bool steady[kMaxPolyphony] = {};
    for (int i = 0; i < g_nPolyphony; ++i) {
        CSynthVoice& voice = m_Voices[i];
        if (!voice.IsActive())
            continue;
        if (!voice.GetPart()->IsActive()) {
            voice.Free();
            continue;
        }
        rendered[i] = true;
        m_Lanes[i].m_pLeft = run.m_fVoiceLeft[i];
        m_Lanes[i].m_pRight = run.m_fVoiceRight[i];
        if (m_bVoiceLanes && frames <= kLaneFrames && voice.IsSteady()) {
            // Its updates run side by side with others' when its group renders.
            steady[i] = held[i] = true;
            continue;
        }
        // Its own blocks run its updates.
        UnbindVoice(i);
        if (!m_bVoiceLanes || frames > kLaneFrames) {
            voice.Render(run.m_fVoiceLeft[i], run.m_fVoiceRight[i], frames);
            continue;
        }
        held[i] = voice.HoldRun(m_Lanes[i], frames);
        if (!held[i]) {
            // Freed at its first update: a silent run.
            Zero(run.m_fVoiceLeft[i], frames);
            Zero(run.m_fVoiceRight[i], frames);
        }
    }
    RenderHeldVoices(held, steady, frames);
    const tagBusTargets bus{left,
                            right,
                            delayA ? run.m_fSendALeft : nullptr,
                            delayA ? run.m_fSendARight : nullptr,
                            sendB ? run.m_fSendBLeft : nullptr,
                            sendB ? run.m_fSendBRight : nullptr};
    tagVoiceRows rows[kMaxPolyphony];
    int rowCount = 0;
    for (int i = 0; i < g_nPolyphony; ++i) {
        if (!rendered[i])
            continue;
        CSynthVoice& voice = m_Voices[i];
        const CPart* part = voice.GetPart();
        const tagVoiceLane& lane = m_Lanes[i];
        if (held[i] && lane.m_nFrames < frames)
            voice.FinishRun(lane, run.m_fVoiceLeft[i], run.m_fVoiceRight[i], frames);
        rows[rowCount++] = {run.m_fVoiceLeft[i], run.m_fVoiceRight[i], part->GetSendGainA(),
                            part->GetSendGainB(), metering ? run.m_fPartSum[voice.GetPartIndex()] : nullptr};
    }
    AddVoices(rows, rowCount, bus, frames);
    if (metering) {
        for (int part = 0; part < kPartCount; ++part) {
            const float* sum = run.m_fPartSum[part];
            for (int f = 0; f < frames; ++f)
                peaks.m_fPart[part] = std::max(peaks.m_fPart[part], std::fabs(sum[f]));
        }
        Zero(run.m_fDrumSum, frames);
    }

    // Drums go through neither the parts nor the delays; a finished one costs only the test.
    for (CSampleVoice& drum : m_DrumVoices)
        if (!drum.IsFinished())
            drum.RenderAdd(left, right, metering ? run.m_fDrumSum : nullptr, frames);
    if (metering)
        for (int f = 0; f < frames; ++f)
            peaks.m_fDrum = std::max(peaks.m_fDrum, std::fabs(run.m_fDrumSum[f]));

    // Delay A, then delay B fed serially from A (times the effect B level) or in parallel from the sends.
    const bool runA = delayA && m_DelayA.GetTime() > 0.0f;
    const bool runB = delayB && m_DelayB.GetTime() > 0.0f;
    if (delayA) {
        for (int f = 0; f < frames; ++f) {
            float al = 0.0f;
            float ar = 0.0f;
            if (runA)
                m_DelayA.Step(run.m_fSendALeft[f], run.m_fSendARight[f], al, ar);
            run.m_fDelayALeft[f] = al;
            run.m_fDelayARight[f] = ar;
        }
    }
    if (!runB && !metering) {
        // The returns of delay A alone, or silence: added all the same, since + 0 turns -0 into +0.
        AddReturns(left, right, delayA ? run.m_fDelayALeft : nullptr, delayA ? run.m_fDelayARight : nullptr,
                   frames);
        return;
    }
    const float levelB = performance != nullptr ? performance->GetEffectB() : 0.0f;
    for (int f = 0; f < frames; ++f) {
        const float al = delayA ? run.m_fDelayALeft[f] : 0.0f;
        const float ar = delayA ? run.m_fDelayARight[f] : 0.0f;
        float bl = 0.0f;
        float br = 0.0f;
        if (runB) {
            const float inLeft = parallel ? run.m_fSendBLeft[f] : al * levelB;
            const float inRight = parallel ? run.m_fSendBRight[f] : ar * levelB;
            m_DelayB.Step(inLeft, inRight, bl, br);
        }
        left[f] += bl + al;
        right[f] += br + ar;
        if (metering) {
            peaks.m_fLeft = std::max(peaks.m_fLeft, std::fabs(left[f]));
            peaks.m_fRight = std::max(peaks.m_fRight, std::fabs(right[f]));
        }
    }
}

void CSynthEngine::RenderTestTone(float* left, float* right, DWORD frames, CPerformance* performance) {
    if (performance == nullptr)
        return;
    const CTimbre* timbre = performance->GetCurrentPart()->GetTimbre();
    if (timbre == nullptr || (timbre->GetSwitches() & kSwitchTestTone) == 0)
        return;
    // A level from a file may lie far outside its range; the tone stays within it as every gain does.
    const float level = DspClamp(timbre->GetDerived(66), 0.0f, kTestToneMaxGain);
    if (!(level > 0.0f))
        return;
    m_TestTone.SetPitch(DspClamp(timbre->GetParameter(85) + kTestTonePitch, -1.0f, 1.0f));
    for (DWORD i = 0; i < frames; ++i) {
        const float v = m_TestTone.Render() * level;
        left[i] += v;
        if (right != nullptr)
            right[i] += v;
    }
}

void CSynthEngine::RenderHeldVoices(const bool* held, const bool* steady, int frames) {
    // Voices that ran their own updates: groups fill in voice order; a full one renders at once, the
    // others at the end with empty lanes.
    struct tagGroup {
        CSynthVoice* m_pVoices[kDspLanes];
        tagVoiceLane* m_pLanes[kDspLanes];
        int m_nCount;
    };
    tagGroup groups[kMaxPolyphony];
    int groupCount = 0;
    const auto render = [&](tagGroup& group) {
        for (int l = group.m_nCount; l < kDspLanes; ++l)
            group.m_pLanes[l] = nullptr;
        RenderVoiceLanes(m_LaneScratch, group.m_pLanes, frames);
        for (int l = 0; l < group.m_nCount; ++l)
            group.m_pVoices[l]->SetLaneState(group.m_pLanes[l]->m_State, group.m_pLanes[l]->m_Key);
    };
    bool anySteady = false;
    for (int i = 0; i < g_nPolyphony; ++i) {
        if (!held[i])
            continue;
        if (steady[i]) {
            anySteady = true;
            continue;
        }
        tagVoiceLane& lane = m_Lanes[i];
        tagGroup* group = nullptr;
        for (int g = 0; g < groupCount && group == nullptr; ++g)
            if (groups[g].m_nCount < kDspLanes && groups[g].m_pLanes[0]->m_Key == lane.m_Key)
                group = &groups[g];
        if (group == nullptr) {
            group = &groups[groupCount++];
            group->m_nCount = 0;
        }
        group->m_pVoices[group->m_nCount] = &m_Voices[i];
        group->m_pLanes[group->m_nCount] = &lane;
        if (++group->m_nCount == kDspLanes)
            render(*group);
    }
    for (int g = 0; g < groupCount; ++g)
        if (groups[g].m_nCount < kDspLanes)
            render(groups[g]);
    if (!anySteady)
        return;

    // Steady voices stay in the lanes they are bound to; the others join a group of their key, in the
    // order of their control phases: a group whose lanes update on fewer samples takes fewer controls.
    // (Every voice keeps its phase, so its distance to the others' holds.)
    BindVoicesByPhase(steady);
    tagSteadyRun* runs = m_Run.m_SteadyRuns;
    bool used[kMaxPolyphony] = {};
    for (int i = 0; i < g_nPolyphony; ++i) {
        if (!steady[i])
            continue;
        const int g = m_nSteadyGroup[i];
        tagSteadyRun& run = runs[g];
        if (!used[g]) {
            used[g] = true;
            run = tagSteadyRun{};
            run.m_pControl = &m_LaneScratch.Steady(g);
        }
        run.m_pVoices[m_nSteadyLane[i]] = &m_Voices[i];
        run.m_pLanes[m_nSteadyLane[i]] = &m_Lanes[i];
        m_Lanes[i].m_Key = run.m_pControl->GetKey();
    }
    // Two groups of one key render their filters side by side.
    tagSteadyRun* pending[2];
    int count = 0;
    const auto renderSteady = [&] {
        RenderSteadyLanes(m_LaneScratch, pending, count, frames);
        // A voice whose rest of the run renders alone takes its states back first.
        for (int g = 0; g < count; ++g)
            for (int l = 0; l < kDspLanes; ++l)
                if (pending[g]->m_pLanes[l] != nullptr && pending[g]->m_pLanes[l]->m_bRestAlone)
                    UnbindVoice(static_cast<int>(pending[g]->m_pVoices[l] - m_Voices));
        count = 0;
    };
    for (int g = 0; g < kMaxPolyphony; ++g) {
        if (!used[g])
            continue;
        const tagLaneKey& key = runs[g].m_pControl->GetKey();
        if (count == 1 && !(pending[0]->m_pControl->GetKey() == key))
            renderSteady();
        pending[count++] = &runs[g];
        if (count == 2 || !key.HasSerialFilter())
            renderSteady();
    }
    if (count > 0)
        renderSteady();
}

void CSynthEngine::BindVoicesByPhase(const bool* steady) {
    int unbound[kMaxPolyphony];
    std::int32_t phase[kMaxPolyphony];
    int count = 0;
    for (int i = 0; i < g_nPolyphony; ++i) {
        if (!steady[i] || m_nSteadyGroup[i] >= 0)
            continue;
        const std::int32_t p = m_Voices[i].GetControlCounter() & g_nControlRateMask;
        // Insertion by phase; voices of one phase keep their order.
        int at = count++;
        for (; at > 0 && phase[at - 1] > p; --at) {
            unbound[at] = unbound[at - 1];
            phase[at] = phase[at - 1];
        }
        unbound[at] = i;
        phase[at] = p;
    }
    for (int n = 0; n < count; ++n)
        BindVoice(unbound[n]);
}

void CSynthEngine::BindVoice(int i) {
    const tagLaneKey key = m_Voices[i].GetLaneKey();
    int empty = -1;
    for (int g = 0; g < kMaxPolyphony; ++g) {
        CSteadyControl& control = m_LaneScratch.Steady(g);
        if (control.GetBound() == 0) {
            if (empty < 0)
                empty = g;
            continue;
        }
        if (control.GetKey() == key && !control.IsFull()) {
            empty = g;
            break;
        }
    }
    CSteadyControl& control = m_LaneScratch.Steady(empty);
    if (control.GetBound() == 0)
        control.SetKey(key);
    const int lane = control.FreeLane();
    control.Bind(lane, m_Voices[i]);
    m_nSteadyGroup[i] = empty;
    m_nSteadyLane[i] = lane;
}

void CSynthEngine::UnbindVoice(int i) {
    if (m_nSteadyGroup[i] < 0)
        return;
    m_LaneScratch.Steady(m_nSteadyGroup[i]).Unbind(m_nSteadyLane[i], m_Voices[i]);
    m_nSteadyGroup[i] = -1;
}

void CSynthEngine::UnbindVoices() {
    for (int i = 0; i < kMaxPolyphony; ++i)
        UnbindVoice(i);
}

namespace {

// The frames of a row from f on as T: a float for one frame, a lane vector for eight.
template <class T> T LoadFrames(const float* row, int f) {
    T v;
    std::memcpy(&v, row + f, sizeof(T));
    return v;
}
template <class T> void StoreFrames(float* row, int f, T v) {
    std::memcpy(row + f, &v, sizeof(T));
}
template <class T> void AddToFrames(float* row, int f, T v) {
    StoreFrames(row, f, LoadFrames<T>(row, f) + v);
}

// Every voice's frames at f into the outputs, the delays' sends and its part's meter sum, as the run
// takes them, voice after voice: each target sums the voices in their order, as when each voice's frames
// were added in turn, while the targets' frames stay in registers. Each lane does its frame's scalar
// arithmetic.
template <bool SendA, bool SendB, bool Meter, class T>
void AddFrames(const CSynthEngine::tagBusTargets& to, const CSynthEngine::tagVoiceRows* voices, int count,
               int f) {
    T left = LoadFrames<T>(to.m_pLeft, f);
    T right = LoadFrames<T>(to.m_pRight, f);
    T sendALeft{};
    T sendARight{};
    T sendBLeft{};
    T sendBRight{};
    if constexpr (SendA) {
        sendALeft = LoadFrames<T>(to.m_pSendALeft, f);
        sendARight = LoadFrames<T>(to.m_pSendARight, f);
    }
    if constexpr (SendB) {
        sendBLeft = LoadFrames<T>(to.m_pSendBLeft, f);
        sendBRight = LoadFrames<T>(to.m_pSendBRight, f);
    }
    for (int v = 0; v < count; ++v) {
        const CSynthEngine::tagVoiceRows& voice = voices[v];
        const T l = LoadFrames<T>(voice.m_pLeft, f);
        const T r = LoadFrames<T>(voice.m_pRight, f);
        left += l;
        right += r;
        if constexpr (SendA) {
            sendALeft += l * voice.m_fGainA;
            sendARight += r * voice.m_fGainA;
        }
        if constexpr (SendB) {
            sendBLeft += l * voice.m_fGainB;
            sendBRight += r * voice.m_fGainB;
        }
        // std::max(l, r), lane by lane.
        if constexpr (Meter)
            AddToFrames(voice.m_pSum, f, l < r ? r : l);
    }
    StoreFrames(to.m_pLeft, f, left);
    StoreFrames(to.m_pRight, f, right);
    if constexpr (SendA) {
        StoreFrames(to.m_pSendALeft, f, sendALeft);
        StoreFrames(to.m_pSendARight, f, sendARight);
    }
    if constexpr (SendB) {
        StoreFrames(to.m_pSendBLeft, f, sendBLeft);
        StoreFrames(to.m_pSendBRight, f, sendBRight);
    }
}

// Eight frames a vector, then the rest one by one.
template <bool SendA, bool SendB, bool Meter>
void AddRows(const CSynthEngine::tagBusTargets& to, const CSynthEngine::tagVoiceRows* voices, int count,
             int frames) {
    int f = 0;
    for (; f + kDspLanes <= frames; f += kDspLanes)
        AddFrames<SendA, SendB, Meter, tDspFloatLanes>(to, voices, count, f);
    for (; f < frames; ++f)
        AddFrames<SendA, SendB, Meter, float>(to, voices, count, f);
}

} // namespace

DSP_HOT_LOOP
void CSynthEngine::AddVoices(const tagVoiceRows* voices, int count, const tagBusTargets& bus, int frames) {
    if (count == 0)
        return;
    const bool sendA = bus.m_pSendALeft != nullptr;
    const bool sendB = bus.m_pSendBLeft != nullptr;
    if (voices[0].m_pSum != nullptr) {
        if (sendA)
            sendB ? AddRows<true, true, true>(bus, voices, count, frames)
                  : AddRows<true, false, true>(bus, voices, count, frames);
        else
            sendB ? AddRows<false, true, true>(bus, voices, count, frames)
                  : AddRows<false, false, true>(bus, voices, count, frames);
    } else if (sendA) {
        sendB ? AddRows<true, true, false>(bus, voices, count, frames)
              : AddRows<true, false, false>(bus, voices, count, frames);
    } else {
        sendB ? AddRows<false, true, false>(bus, voices, count, frames)
              : AddRows<false, false, false>(bus, voices, count, frames);
    }
}
