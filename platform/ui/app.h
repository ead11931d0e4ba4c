#pragma once
// CWinApp: the application object and its message loop. One instance exists (usually a global of the
// program); AfxWinMain runs it: InitInstance, then Run, whose loop delivers input, posted messages,
// timers and paints, and calls OnIdle whenever the queue has run empty (count 0, 1, ... until OnIdle
// answers FALSE, again after the next message that is not a paint or a repeated mouse move). Idle
// processing never nests: a modal loop or a pump started inside OnIdle does not call it again.
//
// The application also keeps the program's documents (the document manager with its templates), the
// recent-file list, and the profile: SetRegistryKey opens the settings store of the organisation and
// application, and the profile functions below read and write it.

#include "platform/base/cstring.h"
#include "platform/ui/cursor.h"
#include "platform/ui/wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;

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

    // --- Profile (app_profile_wiring.cpp) ---
    // Opens the profile "<organisation>/<application name>" under the user's config folder.
    void SetRegistryKey(const char* lpszRegistryKey);
    // Without an open profile every read gives the default and every write fails.
    int GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);
    BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);
    CString GetProfileString(const char* lpszSection, const char* lpszEntry,
                             const char* lpszDefault = nullptr);
    BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);
    // *ppData gets a new[] array of *pBytes bytes that the caller deletes[] (null and 0 when missing).
    BOOL GetProfileBinary(const char* lpszSection, const char* lpszEntry, BYTE** ppData, UINT* pBytes);
    BOOL WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const BYTE* pData, UINT nBytes);
    // Makes the recent-file list of nMaxMRU places and reads it from the profile; ExitInstance writes it.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();

    // --- Documents (app_documents.cpp) ---
    // The application owns the template (through its document manager).
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocManager* GetDocManager() const { return m_pDocManager.get(); }
    // Opens the file in the template whose extension it has (else the first one); null when that fails.
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    // The path goes first on the recent-file list (when there is one).
    virtual void AddToRecentFileList(const char* lpszPathName);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    // Offers every modified document the save prompt; FALSE when one of them was cancelled.
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // The first file argument asks to open it, none a new document.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // New or open as the command line asked; FALSE when that failed (the user has been told).
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The arguments after the program's name, as AfxWinMain got them.
    std::vector<CString> m_arguments;
    // Project files open with the program from the desktop: its desktop entry and the files' MIME type
    // are registered for the user where the desktop lacks them (RegisterProjectFileType).
    void EnableShellOpen() {}
    void RegisterShellFileTypes();

    // The command and update handlers of the application's own commands.
    const CCmdMap* GetCmdMap() const override;
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    CString m_strAppName;
    CWnd* m_pMainWnd = nullptr;
    int m_nExitCode = 0;
    // How the main frame shows first (SW_SHOWNORMAL, or SW_SHOWMAXIMIZED when the frame asks for it).
    int m_nCmdShow = SW_SHOWNORMAL;

private:
    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    // The menu text of the recent-file item while the list is empty ("Last File").
    CString m_strRecentFilePlaceholder;
};

CWinApp* AfxGetApp();
// The application's main window or, before one exists, the active top-level window; null otherwise.
CWnd* AfxGetMainWnd();

// Runs the application object: the Qt application is made from the arguments, then InitInstance and
// Run. Returns the exit code.
int AfxWinMain(int argc, char** argv);

// The full path of the running program file (GetExecutablePath); empty when unknown.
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
