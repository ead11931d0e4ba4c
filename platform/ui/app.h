#pragma once
// CWinApp: the application object and its message loop. One instance exists (usually a global of the
// program); AfxWinMain runs it: InitInstance, then Run, whose loop delivers input, posted messages,
// timers and paints, and calls OnIdle whenever the queue has run empty (count 0, 1, ... until OnIdle
// answers FALSE, again after the next message that is not a paint or a repeated mouse move). Idle
// processing never nests: a modal loop or a pump started inside OnIdle does not call it again.

#include "platform/base/cstring.h"
#include "platform/ui/cursor.h"
#include "platform/ui/wnd.h"

#include <functional>

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    // Makes the Qt application when none exists; FALSE to end the program at once.
    virtual BOOL InitInstance();
    // The message loop; returns ExitInstance's result after WM_QUIT (PostQuitMessage).
    virtual int Run();
    // TRUE asks for more idle time. The base answers TRUE for count 0 (after sending
    // WM_IDLEUPDATECMDUI to the main window and its visible descendants) and FALSE after.
    virtual BOOL OnIdle(LONG lCount);
    // Returns the exit code (the one given to PostQuitMessage).
    virtual int ExitInstance();
    // Offers a message to the target window and its ancestors (CWnd::PreTranslateMessage).
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    HCURSOR LoadStandardCursor(UINT nIDCursor) const { return ::LoadStandardCursor(nIDCursor); }
    HCURSOR LoadCursor(UINT nIDResource) const { return ::LoadCursor(nIDResource); }

    CString m_strAppName;
    CWnd* m_pMainWnd = nullptr;
    int m_nExitCode = 0;
};

CWinApp* AfxGetApp();
// The application's main window or, before one exists, the active top-level window; null otherwise.
CWnd* AfxGetMainWnd();

// Runs the application object: the Qt application is made from the arguments, then InitInstance and
// Run. Returns the exit code.
int AfxWinMain(int argc, char** argv);

// The full path of the running program file ("/proc/self/exe" resolved); empty when unknown.
CString AfxGetModuleFileName();

// Ends the running message loop (modal loops end too and pass it on).
void PostQuitMessage(int nExitCode);

// Delivers what is waiting (Qt events, posted messages, pending paints) without blocking and without
// idle processing; returns true when anything was delivered. For tests and for loops of our own.
bool PumpWaitingMessages();
// A loop of the main loop's rounds (input, posts, timers, paints; no idle processing) until finished
// answers true; false when a quit (PostQuitMessage) ended it first, which the loops outside still see.
// Message boxes and file dialogs run on it.
bool RunLoopUntil(const std::function<bool()>& finished);
// One round of idle processing as the main loop does it (AfxGetApp()->OnIdle(0), (1), ... until FALSE;
// without an application object nothing). Returns false when already inside idle processing.
bool RunIdleProcessing();
