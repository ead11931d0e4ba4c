#pragma once
// A stand-in for the sequencer player: at fixed frames of its own clock it dispatches messages into the
// engine, or runs an edit of the data model, inside the block as the player's events fall.

#include "engine/sequencer_clock.h"
#include "engine/synth_engine.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class CScriptedClock : public ISequencerClock {
public:
    explicit CScriptedClock(CSynthEngine& engine) : m_Engine(engine) {}

    void At(DWORD frame, DWORD message) {
        m_Events.push_back({frame, [this, message] { m_Engine.DispatchMidi(message); }});
    }
    void At(DWORD frame, std::function<void()> edit) { m_Events.push_back({frame, std::move(edit)}); }

    DWORD GetQuietFrames(DWORD limit) const override {
        const DWORD next = NextFrame();
        return next <= m_nPosition ? 0 : std::min<DWORD>(limit, next - m_nPosition);
    }
    void SkipQuietFrames(DWORD frames) override { m_nPosition += frames; }
    void OnRenderFrame() override {
        for (const auto& [frame, event] : m_Events)
            if (frame == m_nPosition)
                event();
        ++m_nPosition;
    }
    DWORD GetPosition() const { return m_nPosition; }

private:
    DWORD NextFrame() const {
        DWORD next = 0xFFFFFFFFu;
        for (const auto& [frame, event] : m_Events)
            if (frame >= m_nPosition)
                next = std::min(next, frame);
        return next;
    }

    CSynthEngine& m_Engine;
    std::vector<std::pair<DWORD, std::function<void()>>> m_Events;
    DWORD m_nPosition = 0;
};
