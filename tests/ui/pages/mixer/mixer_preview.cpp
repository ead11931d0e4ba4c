// A program to look at the mixer page as a real window (under Xvfb, say): the page in the SDI frame,
// over a fresh project, with an offline engine that plays a chord in four parts and the drums, rendered
// every 20 ms so that the meters move. It ends after QV7_PREVIEW_MS milliseconds (default 3000).

#include "dsp/dsp_object.h"
#include "engine/synth_engine.h"
#include "framework/app/application.h"
#include "framework/app/document_ex.h"
#include "framework/app/sdi_frame.h"
#include "framework/controls/control_defaults.h"
#include "model/project.h"
#include "model/timbre.h"
#include "platform/ui/command_line.h"
#include "platform/ui/doc_template.h"
#include "resources/bitmaps.h"
#include "resources/command_resources.h"
#include "ui/pages/base/page_document.h"
#include "ui/pages/mixer/view_mixer.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT_PTR kRenderTimer = 2;
constexpr int kRenderFrames = 882; // 20 ms at 44.1 kHz

// Owns the project and hands it out through IProjectDocument. The document template creates it by
// its runtime class, which is why it needs no constructor arguments.
class CPreviewDoc : public CDocumentEx, public IProjectDocument {
    DECLARE_DYNCREATE(CPreviewDoc)
public:
    CProject& GetProject() override { return m_project; }

private:
    CProject m_project;
};
IMPLEMENT_DYNCREATE(CPreviewDoc, CDocumentEx)

std::unique_ptr<CSynthEngine> g_pEngine;

class CPreviewFrame : public CSDIFrame {
    DECLARE_DYNCREATE(CPreviewFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        if (!CSDIFrame::PreCreateWindow(cs))
            return FALSE;
        // Cleared after the base class has filled in the style; without a sizing border or
        // maximize box the user cannot change the size that Fit sets.
        cs.style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
        return TRUE;
    }
    // Resizes the window by the difference between the wanted view size, 982 by 692, and the
    // present one, which leaves room for borders and bars whatever their size. A view of 800 by
    // 600 in a window of 816 by 680 leads to a window of 998 by 772.
    void Fit() {
        CView* view = GetActiveView();
        if (!view)
            return;
        CRect client;
        view->GetClientRect(&client);
        CRect window;
        GetWindowRect(&window);
        MoveWindow(window.left, window.top, window.Width() + 982 - client.Width(),
                   window.Height() + 692 - client.Height());
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == kCloseTimer) {
            // Timers repeat until killed, so both are stopped before closing begins.
            KillTimer(kCloseTimer);
            KillTimer(kRenderTimer);
            // The preview's own edits are no changes to keep: close without asking.
            if (CDocument* doc = GetActiveDocument())
                doc->SetModifiedFlag(FALSE);
            SendMessage(WM_CLOSE);
            // WM_CLOSE has been handled by now and the window may be gone, so nothing of the frame
            // is touched after it.
            return 0;
        }
        if (message == WM_TIMER && wParam == kRenderTimer) {
            if (g_pEngine) {
                std::vector<float> left(kRenderFrames);
                std::vector<float> right(kRenderFrames);
                // The samples are thrown away; rendering just moves the engine forward so that its
                // peaks change.
                g_pEngine->Render(left.data(), right.data(), kRenderFrames);
            }
            return 0;
        }
        return CSDIFrame::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CPreviewFrame, CSDIFrame)

void PlayChord(CProject& project) {
    CTimbre& timbre = *project.GetTimbreBank().GetTimbre(0);
    timbre.SetParameter(87, 1.0f); // oscillator A alone, filter open
    timbre.SetParameter(88, 0.0f);
    timbre.SetParameter(35, 1.0f);
    CPerformance& performance = *project.GetPerformanceBank().GetCurrentPerformance();
    const int notes[] = {48, 55, 60, 64};
    for (int part = 0; part < 4; ++part) {
        // Levels rise from 0.4 through 0.55 and 0.7 to 0.85, so the four parts' meters stand at
        // different heights.
        performance.GetPart(part)->SetLevel(0.4f + 0.15f * static_cast<float>(part));
        // Part i is played on channel i: part 1 with note 55 gives 0x643791. No note-off follows,
        // so the notes stay held.
        g_pEngine->DispatchMidi(0x90u | static_cast<DWORD>(part) | (static_cast<DWORD>(notes[part]) << 8) |
                                (100u << 16));
    }
}

class CPreviewApp : public CApplication {
public:
    CPreviewApp() : CApplication("Veltrani QV-7") {}
    BOOL InitInstance() override {
        // Resources and control defaults come before the shell command below, which creates the
        // page and with it the controls that use them.
        RegisterMainCommandResources();
        g_nDefKnobBack = IDB_KNOB_BACK;
        g_nDefKnobStrip = IDB_KNOB_STRIP;
        g_rcDefKnobText = CRect(-1, -1, 0, 0);
        g_nDefDigitsBitmap = IDB_DIGITS;
        if (!CApplication::InitInstance())
            return FALSE;
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPreviewDoc),
                                              RUNTIME_CLASS(CPreviewFrame), RUNTIME_CLASS(CViewMixer)));
        CCommandLineInfo info;
        ParseCommandLine(info);
        // With no file on the command line this opens a new document with its frame and view, so
        // the main window and the project can be used from here on.
        if (!ProcessShellCommand(info))
            return FALSE;
        auto* frame = static_cast<CPreviewFrame*>(m_pMainWnd);
        auto* doc = dynamic_cast<CPreviewDoc*>(frame->GetActiveDocument());
        if (doc == nullptr)
            return FALSE;
        CProject& project = doc->GetProject();
        CDspObject::SetSampleRate(44100.0f);
        g_pEngine = std::make_unique<CSynthEngine>(
            tagEngineModel{&project.GetPerformanceBank(), &project.GetWaveBank(), &project.GetDrumkit()});
        g_pEngine->StartOffline(44100.0f);
        g_pEngine->SetPartMetering(true);
        // Needs the started engine, as it sends its notes straight to g_pEngine.
        PlayChord(project);
        // The view was created before PlayChord changed the part levels in the model directly, so
        // it has to be told to show them.
        if (auto* view = dynamic_cast<CViewMixer*>(frame->GetActiveView()))
            view->OnPerformanceChanged();
        frame->Fit();
        frame->CenterWindow();
        const char* ms = std::getenv("QV7_PREVIEW_MS");
        // Text that does not start with a number is read by atoi as 0 milliseconds; the default
        // applies just when the variable is not set.
        frame->SetTimer(kCloseTimer, ms ? static_cast<UINT>(std::atoi(ms)) : 3000);
        frame->SetTimer(kRenderTimer, 20);
        return TRUE;
    }
    int ExitInstance() override {
        // The engine is held by a global, so it is released here and not left to static
        // destruction after main.
        g_pEngine.reset();
        return CApplication::ExitInstance();
    }
};

// The application object must exist before main runs, because AfxWinMain finds it through the
// framework and not through an argument.
CPreviewApp g_app;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
