#include "model/engine_link.h"

namespace {

IEngineLink* g_pEngineLink = nullptr;

} // namespace

IEngineLink* GetEngineLink() {
    return g_pEngineLink;
}
void SetEngineLink(IEngineLink* pEngine) {
    g_pEngineLink = pEngine;
}

void PushDelaysToEngine(bool bDelayA, bool bDelayB) {
    IEngineLink* pEngine = GetEngineLink();
    if (pEngine == nullptr)
        return;
    if (bDelayA)
        pEngine->UpdateDelayA();
    if (bDelayB)
        pEngine->UpdateDelayB();
}

void PushDrumVoicesToEngine(bool bReload) {
    IEngineLink* pEngine = GetEngineLink();
    if (pEngine == nullptr)
        return;
    for (int i = 0; i < kDrumCount; ++i)
        pEngine->UpdateDrumVoice(i, bReload);
}
