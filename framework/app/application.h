#pragma once
// CApplication: the application class of every program of the system. It adds to the platform
// application a splash window at start, the idle clients' share of idle time and the program's folder.

#include "platform/base/cstring.h"
#include "platform/ui/app.h"

class CApplication : public CWinApp {
    DECLARE_DYNAMIC(CApplication)
public:
    explicit CApplication(const char* pszAppName = nullptr);
    ~CApplication() override;

    // The splash bitmap's resource id; 0 (the default) shows no splash.
    void SetSplash(int nBitmapId) { m_nSplashBitmap = nBitmapId; }
    int GetSplash() const { return m_nSplashBitmap; }

    // The platform's initialisation (false when it fails), then the splash window when one is set and
    // the program's folder. Derived applications call it early in their own initialisation.
    BOOL InitInstance() override;
    // Arms the splash's close timer, runs the tip of the day when the setting asks for it, then runs the
    // message loop.
    int Run() override;
    // The platform's idle processing, then every idle client in list order, on every call.
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;

    // The folder of the program file, without a trailing separator (empty for a program in the root).
    const CString& GetAppDirectory() const { return m_strAppDirectory; }

    // The folder part of a program path: everything before its last separator.
    static CString DirectoryOf(const CString& programPath);

    // The framework's commands: the about box (57664), the tip of the day (30700) and the licence text
    // (30703), each run modally.
    const CCmdMap* GetCmdMap() const override;
    void OnAppAbout();
    void OnTipOfTheDay();
    void OnLicenseAgreement();

private:
    CString m_strAppDirectory;
    int m_nSplashBitmap = 0;
};
