/*
 * Runs a single splash window, tracked by g_pSplash, through its whole life. ShowSplash makes the
 * object on the heap, StartTimer arms its close timer, and both the timer and Close end in
 * CloseNow. Destroying the window deletes the object, so a pointer from GetSplash must not be kept
 * across a close.
 */
#include "framework/app/splash_wnd.h"

#include "framework/app/framework_messages.h"
#include "platform/ui/app.h"
#include "platform/ui/paint_dc.h"

namespace {

constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kRetryDelay = 100;

CSplashWnd* g_pSplash = nullptr;

} // namespace

CSplashWnd::~CSplashWnd() {
    if (g_pSplash == this) {
        g_pSplash = nullptr;
    }
}

CSplashWnd* CSplashWnd::GetSplash() {
    return g_pSplash;
}

bool CSplashWnd::ShowSplash(int nBitmapId) {
    if (g_pSplash != nullptr) {
        return true;
    }
    g_pSplash = new CSplashWnd;
    if (!g_pSplash->Create(nBitmapId)) {
        CSplashWnd* pFailed = g_pSplash;
        g_pSplash = nullptr;
        if (pFailed->GetSafeHwnd() != kNoWindow) {
            pFailed->DestroyWindow(); // deletes the object through PostNcDestroy
        } else {
            delete pFailed;
        }
        return false;
    }
    // The splash may itself be the main window when no other exists yet; then there is nobody to
    // tell.
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain != g_pSplash) {
        pMain->PostMessage(UWM_SPLASH_SHOWN, 0, 0);
    }
    return true;
}

bool CSplashWnd::Create(int nBitmapId) {
    if (nBitmapId == 0 || !m_bitmap.Load(nullptr, static_cast<UINT>(nBitmapId))) {
        return false;
    }
    const CSize size = m_bitmap.GetSize();
    const char* pszClass = AfxRegisterWndClass(0, LoadStandardCursor(IDC_ARROW), nullptr);
    CWnd* pMain = AfxGetMainWnd();
    // Made at 0,0 in the size of the bitmap; OnCreate moves it. The main window, if there is one,
    // becomes its owner.
    if (!CreateEx(WS_EX_TOPMOST, pszClass, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, size.cx,
                  size.cy, pMain != nullptr ? pMain->GetSafeHwnd() : kNoWindow, 0)) {
        return false;
    }
    // Paints at once, since the message loop may not be running yet to deliver WM_PAINT.
    UpdateWindow();
    return true;
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // Windows shows a WS_VISIBLE window only after WM_CREATE, so it does not appear in the corner
    // first.
    CenterWindow();
    return 0;
}

BOOL CSplashWnd::OnEraseBkgnd(CDC* pDC) {
    m_bitmap.Draw(pDC, nullptr, nullptr, true, nullptr, false, false);
    return TRUE;
}

// The picture is the background; nothing else is drawn.
void CSplashWnd::OnPaint() {
    // Constructing the paint DC triggers the background erase and validates the window; without it
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
}

void CSplashWnd::StartTimer() {
    if (g_pSplash != nullptr) {
        g_pSplash->SetTimer(kCloseTimer, kCloseDelay);
    }
}

void CSplashWnd::Close() {
    if (g_pSplash != nullptr && g_pSplash->m_bMayClose) {
        g_pSplash->CloseNow();
    }
}

void CSplashWnd::CloseNow() {
    DestroyWindow(); // this object is deleted by PostNcDestroy
    // From here on no member may be used, only the main window.
    if (CWnd* pMain = AfxGetMainWnd()) {
        pMain->UpdateWindow();
        pMain->PostMessage(UWM_SPLASH_CLOSED, 0, 0);
    }
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kCloseTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Windows timers repeat, so this one is stopped at its first tick.
    KillTimer(kCloseTimer);
    if (!m_bMayClose) {
        SetTimer(kCloseTimer, kRetryDelay);
        return;
    }
    CloseNow();
}

void CSplashWnd::PostNcDestroy() {
    if (g_pSplash == this) {
        g_pSplash = nullptr;
    }
    delete this;
}
