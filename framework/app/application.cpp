/*
 * Takes a program from its start through idle work and the framework's three commands.
 * InitInstance shows the splash, Run arms its timer and sees to the tip before the message loop
 * starts, and OnIdle passes idle time on to the idle clients. The command map is chained to the
 * platform's, which handles the commands without an entry here.
 */
#include "framework/app/application.h"

#include "framework/app/dlg_about.h"
#include "framework/app/dlg_license.h"
#include "framework/app/dlg_tip.h"
#include "framework/app/framework_dialog_ids.h"
#include "framework/app/idle_client.h"
#include "framework/app/splash_wnd.h"
#include "platform/ui/message_box.h"

IMPLEMENT_DYNAMIC(CApplication, CWinApp)

CApplication::CApplication(const char* pszAppName) : CWinApp(pszAppName) {}

CApplication::~CApplication() = default;

// "/opt/synth/app" gives "/opt/synth". "/app" gives an empty text, and so does a name without a
// slash, for which ReverseFind answers a negative index.
CString CApplication::DirectoryOf(const CString& programPath) {
    const int nSlash = programPath.ReverseFind('/');
    return nSlash < 0 ? CString() : programPath.Left(nSlash);
}

BOOL CApplication::InitInstance() {
    if (!CWinApp::InitInstance()) {
        return FALSE;
    }
    if (m_nSplashBitmap != 0) {
        CSplashWnd::ShowSplash(m_nSplashBitmap);
    }
    // A message box never opens behind the splash window: the splash closes first.
    SetBeforeMessageBoxHandler(&CSplashWnd::Close);
    m_strAppDirectory = DirectoryOf(AfxGetModuleFileName());
    return TRUE;
}

int CApplication::Run() {
    // Both steps must come before CWinApp::Run, which returns only when the message loop has
    // ended.
    CSplashWnd::StartTimer();
    CDlgTip::ShowAtStartup();
    return CWinApp::Run();
}

const CCmdMap* CApplication::GetCmdMap() const {
    // The entries and the map are static because the caller gets a pointer that has to stay valid
    // after the return.
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(ID_APP_ABOUT_BOX, &CApplication::OnAppAbout),
        CmdEntry::Command(ID_TIP_OF_THE_DAY, &CApplication::OnTipOfTheDay),
        CmdEntry::Command(ID_LICENSE_AGREEMENT, &CApplication::OnLicenseAgreement),
    };
    static const CCmdMap kMap{CWinApp::GetCmdMap(), kEntries};
    return &kMap;
}

void CApplication::OnAppAbout() {
    CDlgAbout dialog;
    dialog.DoModal();
}

void CApplication::OnTipOfTheDay() {
    CDlgTip dialog;
    dialog.DoModal();
}

void CApplication::OnLicenseAgreement() {
    CDlgLicense dialog;
    dialog.DoModal();
}

BOOL CApplication::OnIdle(LONG lCount) {
    // The platform's answer alone decides whether more idle time is wanted; the clients run after
    // it is taken and cannot change it.
    const BOOL bMore = CWinApp::OnIdle(lCount);
    RunIdleClients();
    return bMore;
}

int CApplication::ExitInstance() {
    return CWinApp::ExitInstance();
}
