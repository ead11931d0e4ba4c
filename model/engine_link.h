#pragma once
// The calls by which data-model setters push a change into the running synthesizer engine. The engine
// registers itself while it exists; with nothing registered the pushes are skipped.

// Drum definitions of the drumkit, one drum voice each in the engine.
constexpr int kDrumCount = 20;

class IEngineLink {
public:
    virtual ~IEngineLink() = default;
    // A drum definition changed; bReload when its sample must be loaded again.
    virtual void UpdateDrumVoice(int nDrum, bool bReload) = 0;
    virtual void UpdateDelayA() = 0;
    virtual void UpdateDelayB() = 0;
};

IEngineLink* GetEngineLink();
void SetEngineLink(IEngineLink* pEngine);

// Tell the engine, when one runs, to take the current performance's delays again, or to refresh every
// drum voice (bReload: load its sample again).
void PushDelaysToEngine(bool bDelayA, bool bDelayB);
void PushDrumVoicesToEngine(bool bReload);
