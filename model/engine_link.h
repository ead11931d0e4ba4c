#pragma once
// The calls by which data-model setters push a change into the running synthesizer engine, and the
// engine's state lock that loads hold while they swap loaded objects in. The engine registers itself
// while it exists; with nothing registered the pushes are skipped. The model never includes the engine:
// the program registers the engine's state lock here once at start-up (SetModelStateLock).

class CCriticalSection;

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

// Tell the engine, when one runs, to take the current performance's delays again, or to refresh one or
// every drum voice (bReload: load its sample again).
void PushDelaysToEngine(bool bDelayA, bool bDelayB);
void PushDrumVoicesToEngine(bool bReload);
void PushDrumVoiceToEngine(int nDrum, bool bReload);

// While one exists, the pushes above are collected instead of made; when the outermost one ends it
// makes each collected push once (a reload wins over a refresh). Loads replace many objects at once under
// the state lock, where the engine must not be called (a drum reload reads a file), so they hold a batch
// around the lock and the pushes follow once the lock is let go. UI thread only.
class CEnginePushBatch {
public:
    CEnginePushBatch();
    ~CEnginePushBatch();
    CEnginePushBatch(const CEnginePushBatch&) = delete;
    CEnginePushBatch& operator=(const CEnginePushBatch&) = delete;
};

// The lock the render callback holds for a whole block (the engine's state lock). Null until the program
// registers it; the lock must outlive every load.
void SetModelStateLock(CCriticalSection* pLock);
CCriticalSection* GetModelStateLock();

// Holds the registered state lock, if any, for a scope: the audio thread then sees the objects either
// before or after the swap, never between. Only cheap work runs under it; tables and event lists are
// built before it is taken.
class CModelStateGuard {
public:
    CModelStateGuard();
    ~CModelStateGuard();
    CModelStateGuard(const CModelStateGuard&) = delete;
    CModelStateGuard& operator=(const CModelStateGuard&) = delete;

private:
    CCriticalSection* m_pLock = nullptr;
};
