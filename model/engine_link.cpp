/*
 * Carries model changes to the registered engine, at once or gathered while a CEnginePushBatch is
 * open. Inside a batch the push functions only note what is wanted, and the end of the outermost
 * batch sends it. Without an engine a push is dropped. The lock for model state is registered here
 * too, and CModelStateGuard holds it for a scope.
 */
#include "model/engine_link.h"

#include "platform/base/sync.h"

#include <cassert>

namespace {

IEngineLink* g_pEngineLink = nullptr;
CCriticalSection* g_pModelStateLock = nullptr;

// What open push batches have collected.
struct tagPendingPushes {
    int m_nBatches = 0;
    bool m_bDelayA = false;
    bool m_bDelayB = false;
    // Per drum: 0 nothing, 1 refresh, 2 reload.
    int m_nDrums[kDrumCount] = {};
};
tagPendingPushes g_Pending;

void PushDrum(int nDrum, bool bReload) {
    if (g_Pending.m_nBatches > 0) {
        const int nWanted = bReload ? 2 : 1;
        int& nPending = g_Pending.m_nDrums[nDrum];
        // The stronger request wins: a refresh (1) after a reload (2) leaves 2, so the drum is
        // pushed once, as a reload.
        if (nPending < nWanted)
            nPending = nWanted;
        return;
    }
    if (IEngineLink* pEngine = GetEngineLink())
        pEngine->UpdateDrumVoice(nDrum, bReload);
}

} // namespace

IEngineLink* GetEngineLink() {
    return g_pEngineLink;
}
void SetEngineLink(IEngineLink* pEngine) {
    g_pEngineLink = pEngine;
}

void PushDelaysToEngine(bool bDelayA, bool bDelayB) {
    if (g_Pending.m_nBatches > 0) {
        g_Pending.m_bDelayA = g_Pending.m_bDelayA || bDelayA;
        g_Pending.m_bDelayB = g_Pending.m_bDelayB || bDelayB;
        return;
    }
    IEngineLink* pEngine = GetEngineLink();
    if (pEngine == nullptr)
        return;
    if (bDelayA)
        pEngine->UpdateDelayA();
    if (bDelayB)
        pEngine->UpdateDelayB();
}

void PushDrumVoicesToEngine(bool bReload) {
    for (int i = 0; i < kDrumCount; ++i)
        PushDrum(i, bReload);
}

void PushDrumVoiceToEngine(int nDrum, bool bReload) {
    if (nDrum >= 0 && nDrum < kDrumCount)
        PushDrum(nDrum, bReload);
}

CEnginePushBatch::CEnginePushBatch() {
    ++g_Pending.m_nBatches;
}

CEnginePushBatch::~CEnginePushBatch() {
    assert(g_Pending.m_nBatches > 0);
    // An inner batch ends here; its requests wait for the outermost one.
    if (--g_Pending.m_nBatches > 0)
        return;
    // The count is zero by now, so the calls below go straight to the engine. Copying and clearing
    // first keeps these requests out of any batch opened during them.
    const tagPendingPushes pending = g_Pending;
    g_Pending = tagPendingPushes{};
    PushDelaysToEngine(pending.m_bDelayA, pending.m_bDelayB);
    for (int i = 0; i < kDrumCount; ++i) {
        if (pending.m_nDrums[i] != 0)
            PushDrum(i, pending.m_nDrums[i] == 2);
    }
}

void SetModelStateLock(CCriticalSection* pLock) {
    g_pModelStateLock = pLock;
}
CCriticalSection* GetModelStateLock() {
    return g_pModelStateLock;
}

// The guard keeps its own pointer, so it unlocks the lock it took even if another is registered
// meanwhile.
CModelStateGuard::CModelStateGuard() : m_pLock(g_pModelStateLock) {
    if (m_pLock != nullptr)
        m_pLock->Lock();
}

CModelStateGuard::~CModelStateGuard() {
    if (m_pLock != nullptr)
        m_pLock->Unlock();
}
