#include "engine/engine_feedback.h"

#include "platform/base/post_queue.h"

std::atomic<DWORD> g_dwFlags{kDefaultFlags};

namespace {
std::atomic<HWND> s_hFeedbackView{kNoWindow};
std::atomic<TrackChannelSource> s_pfnTrackChannel{nullptr};
} // namespace

void SetFeedbackView(HWND hView, TrackChannelSource pfnTrackChannel) {
    // The source first, so a thread that sees the new view also sees its channel rule.
    s_pfnTrackChannel.store(pfnTrackChannel, std::memory_order_release);
    s_hFeedbackView.store(hView, std::memory_order_release);
}

HWND GetFeedbackView() {
    return s_hFeedbackView.load(std::memory_order_acquire);
}

TrackChannelSource GetTrackChannelSource() {
    return s_pfnTrackChannel.load(std::memory_order_acquire);
}

void PostFeedback(UINT message, WPARAM wParam) {
    const HWND hView = GetFeedbackView();
    if (hView == kNoWindow)
        return;
    PostMessage(hView, message, wParam, 0);
}
