/*
 * Keeps the live page view, its page id and the window that receives the engine's feedback in step
 * as pages change.
 */
#include "ui/pages/base/page_globals.h"

#include "ui/pages/base/page_ids.h"

#include "dsp/engine_globals.h"
#include "engine/synth_engine.h"

std::atomic<UINT> g_nCurrentPage{kPageNone};

namespace {
CViewMain* s_pCurrentView = nullptr;
} // namespace

CViewMain* GetCurrentView() {
    return s_pCurrentView;
}

void RegisterCurrentView(CViewMain* pView, HWND hWnd) {
    // Replaces an older view without asking; when that one unregisters later, the pointer
    // comparison turns its call into a no-op.
    s_pCurrentView = pView;
    g_nCurrentPage.store(kPageNone);
    SetFeedbackView(hWnd);
}

void SetCurrentPage(const CViewMain* pView, UINT nPage, TrackChannelSource pfnTrackChannel) {
    if (pView == nullptr || pView != s_pCurrentView)
        return;
    // The channel rule before the page id, so a thread that sees the sequencer page sees its rule too.
    SetFeedbackView(GetFeedbackView(), pfnTrackChannel);
    g_nCurrentPage.store(nPage);
}

void UnregisterCurrentView(const CViewMain* pView) {
    // The null test matters when no view is live, as null would then equal s_pCurrentView.
    if (pView == nullptr || pView != s_pCurrentView)
        return;
    SetFeedbackView(kNoWindow);
    g_nCurrentPage.store(kPageNone);
    s_pCurrentView = nullptr;
}

void SetPartMeteringForPage(bool bMixerPage) {
    if (g_pSynthEngine != nullptr)
        g_pSynthEngine->SetPartMetering(bMixerPage);
}
