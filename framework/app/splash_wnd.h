#pragma once
// CSplashWnd: the one splash window shown while a program starts: a borderless topmost pop-up as large
// as its bitmap, centred, painted with the bitmap. It closes at the first tick of its timer (armed when
// the message loop starts) or earlier when asked.

#include "framework/graphics/bitmap_ex.h"
#include "platform/ui/wnd.h"

class CSplashWnd : public CWnd {
public:
    // Shows the splash with that bitmap unless one is shown already (then true and nothing else); false
    // when the bitmap does not exist or the window cannot be made. Posts UWM_SPLASH_SHOWN to the main
    // window.
    static bool ShowSplash(int nBitmapId);
    // Sets the splash's close timer to 750 ms, when a splash exists.
    static void StartTimer();
    // Destroys the splash now, repaints the main window and posts UWM_SPLASH_CLOSED to it.
    static void Close();
    // The splash shown now, or null.
    static CSplashWnd* GetSplash();

    static constexpr UINT kCloseDelay = 750;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void PostNcDestroy() override;

private:
    CSplashWnd() = default;
    ~CSplashWnd() override;
    bool Create(int nBitmapId);
    void CloseNow();

    CBitmapEx m_bitmap;
    bool m_bMayClose = true;
};
