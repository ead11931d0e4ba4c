#include "framework/app/application.h"

#include "framework/app/idle_client.h"
#include "framework/app/splash_wnd.h"

#include <unistd.h>

#include <climits>

IMPLEMENT_DYNAMIC(CApplication, CWinApp)

namespace {

CString ProgramPath() {
    char buffer[PATH_MAX] = {};
    const ssize_t nLength = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return nLength > 0 ? CString(buffer, static_cast<int>(nLength)) : CString();
}

} // namespace

CApplication::CApplication(const char* pszAppName) : CWinApp(pszAppName) {}

CApplication::~CApplication() = default;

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
    m_strAppDirectory = DirectoryOf(ProgramPath());
    return TRUE;
}

int CApplication::Run() {
    CSplashWnd::StartTimer();
    return CWinApp::Run();
}

BOOL CApplication::OnIdle(LONG lCount) {
    const BOOL bMore = CWinApp::OnIdle(lCount);
    RunIdleClients();
    return bMore;
}

int CApplication::ExitInstance() {
    return CWinApp::ExitInstance();
}
