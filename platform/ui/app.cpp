// The application object and the message loops: the main loop, modal loops and the pump for tests.

#include "platform/ui/app.h"

#include "platform/base/post_queue.h"
#include "platform/settings/recent_file_list.h"
#include "platform/shell/program_paths.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/host_widget.h"
#include "platform/ui/resources.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/ui_runtime.h"
#include "platform/ui/window_record.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

CWinApp* g_pApp = nullptr;
bool g_quit = false;
int g_exitCode = 0;
bool g_inIdle = false;

// One idle call of the application, unless idle processing runs already (a loop inside OnIdle).
bool IdleStep(LONG count) {
    if (g_inIdle || !g_pApp)
        return false;
    g_inIdle = true;
    const BOOL more = g_pApp->OnIdle(count);
    g_inIdle = false;
    return more != FALSE;
}

void WakeLoop() {
    if (QCoreApplication::instance()) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    }
}

// One round of the main and the modal loops: paints what waits; then delivers the posts queued now
// and, without waiting, the Qt events that wait (input, timers, painting), so that a window posting to
// itself on every message never starves them; with no post queued, waits for the next Qt event.
void LoopStep() {
    DeleteIdlePeers();
    FlushPendingPaints();
    if (HasPostedMessages()) {
        DrainPostedMessages(DispatchPostedMessage, nullptr);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// What a running modal loop keeps of its own: the window object may be gone (a dialog that deletes
// itself) by the time the loop returns.
struct CModalLoopRecord {
    HWND hWnd = kNoWindow;
    bool ended = false;
    int result = -1;
};

std::vector<CModalLoopRecord*>& ModalLoops() {
    static std::vector<CModalLoopRecord*> s_loops;
    return s_loops;
}

// Keeps a loop record on the stack of running loops for the loop's life.
class CModalLoopScope {
public:
    explicit CModalLoopScope(CModalLoopRecord& loop) { ModalLoops().push_back(&loop); }
    ~CModalLoopScope() { ModalLoops().pop_back(); }
    CModalLoopScope(const CModalLoopScope&) = delete;
    CModalLoopScope& operator=(const CModalLoopScope&) = delete;
};

int RunMainLoop() {
    bool idle = true;
    LONG count = 0;
    while (!g_quit) {
        if (idle && !HasPostedMessages()) {
            if (!IdleStep(count++))
                idle = false;
            continue;
        }
        LoopStep();
        if (TakeIdleWanted()) {
            idle = true;
            count = 0;
        }
    }
    g_quit = false; // the quit is consumed by the loop it ended
    return g_exitCode;
}

} // namespace

CWinApp::CWinApp(const char* lpszAppName) : m_strAppName(lpszAppName ? lpszAppName : "") {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    EnsureUiRuntime();
    return TRUE;
}

int CWinApp::Run() {
    EnsureUiRuntime();
    m_nExitCode = RunMainLoop();
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        // The main window and its visible bars update their commands' states.
        if (m_pMainWnd && m_pMainWnd->m_hWnd != kNoWindow)
            SendIdleUpdateCmdUI(m_pMainWnd, TRUE);
        return TRUE;
    }
    return FALSE;
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    return m_nExitCode;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    return PreTranslateChain(pMsg) ? TRUE : FALSE;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    if (g_pApp && g_pApp->m_pMainWnd && CWnd::FromHandle(g_pApp->m_pMainWnd->m_hWnd))
        return g_pApp->m_pMainWnd;
    for (HWND h : GetTopLevelWindows()) {
        CWindowRecord* record = RecordOf(h);
        if (record && record->peer && record->peer->isActiveWindow())
            return record->pWnd;
    }
    return nullptr;
}

int AfxWinMain(int argc, char** argv) {
    EnsureUiRuntime(argc, argv);
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_arguments.assign(argv + std::min(argc, 1), argv + argc);
    // An application without a name of its own takes its string resource.
    if (app->m_strAppName.IsEmpty())
        LoadResourceString(AFX_IDS_APP_TITLE, app->m_strAppName);
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}

CString AfxGetModuleFileName() {
    return GetExecutablePath();
}

void PostQuitMessage(int nExitCode) {
    g_quit = true;
    g_exitCode = nExitCode;
    if (g_pApp)
        g_pApp->m_nExitCode = nExitCode;
    WakeLoop();
}

bool PumpWaitingMessages() {
    if (!IsUiRuntimeReady())
        return false;
    bool any = false;
    // Bounded, so that a window that posts to itself on every message cannot hold the pump forever.
    for (int round = 0; round < 1000; ++round) {
        const unsigned long long before = GetDispatchCount();
        DrainPostedMessages(DispatchPostedMessage, nullptr);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        DeleteIdlePeers();
        FlushPendingPaints();
        if (GetDispatchCount() == before)
            break;
        any = true;
    }
    return any;
}

bool RunLoopUntil(const std::function<bool()>& finished) {
    EnsureUiRuntime();
    while (!finished()) {
        if (g_quit)
            return false;
        LoopStep();
    }
    return true;
}

bool RunIdleProcessing() {
    if (g_inIdle)
        return false;
    LONG count = 0;
    while (IdleStep(count++)) {
    }
    return true;
}

// --- Modal loops ---

int CWnd::RunModalLoop(DWORD dwFlags) {
    const HWND self = m_hWnd;
    CModalLoopRecord loop{self};
    CModalLoopScope scope(loop);
    m_bContinueModal = true;
    m_nModalResult = -1;
    bool idle = true;
    bool shown = !(dwFlags & MLF_SHOWONIDLE);
    LONG count = 0;
    for (;;) {
        // The object is asked only while it still handles its window.
        const bool alive = FromHandle(self) == this;
        if (g_quit) {
            // A quit ends every modal loop; the main loop sees it too.
            if (alive)
                m_bContinueModal = false;
            return -1;
        }
        if (loop.ended || !alive)
            break;
        if (!ContinueModal()) {
            loop.result = m_nModalResult;
            break;
        }
        if (idle && !HasPostedMessages()) {
            if (!shown) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                shown = true;
            }
            if ((dwFlags & MLF_NOKICKIDLE) || g_inIdle) {
                idle = false;
                continue;
            }
            g_inIdle = true;
            const LRESULT more = SendToWindow(self, WM_KICKIDLE, MSGF_DIALOGBOX, count++);
            g_inIdle = false;
            if (!more)
                idle = false;
            continue;
        }
        LoopStep();
        if (TakeIdleWanted()) {
            idle = true;
            count = 0;
        }
    }
    return loop.result;
}

BOOL CWnd::ContinueModal() {
    return m_bContinueModal ? TRUE : FALSE;
}

void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    m_bContinueModal = false;
    auto& loops = ModalLoops();
    for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
        if ((*it)->hWnd == m_hWnd && !(*it)->ended) {
            (*it)->ended = true;
            (*it)->result = nResult;
            break;
        }
    }
    WakeLoop();
}
