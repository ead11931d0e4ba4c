// A program to look at the main frame as a real window (under Xvfb, say): the workstation's menu bar
// and accelerators on the SDI frame with the three page toolbars (the synthesizer's shown, 32 pixels
// high) and the status bar, fitted so that a stand-in view is exactly 982 x 692 pixels. With
// QV7_PREVIEW_BAR=left the synthesizer's toolbar is docked along the left side, with =float it floats. It
// ends after QV7_PREVIEW_MS milliseconds (default 3000), or when closed.

#include "framework/app/application.h"
#include "framework/app/document_ex.h"
#include "framework/app/sdi_frame.h"
#include "framework/app/tool_bar_ex.h"
#include "framework/app/toolbar_list.h"
#include "platform/ui/command_line.h"
#include "platform/ui/dc.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/font.h"
#include "platform/ui/view.h"
#include "resources/command_resources.h"

#include <cstdlib>
#include <cstring>

namespace {

class CPreviewDoc : public CDocumentEx {
    DECLARE_DYNCREATE(CPreviewDoc)
};
IMPLEMENT_DYNCREATE(CPreviewDoc, CDocumentEx)

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    void OnDraw(CDC* pDC) override {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, RGB(0x4A, 0x5A, 0x6A));
        CRect inner = client;
        inner.DeflateRect(8, 8);
        pDC->FillSolidRect(&inner, RGB(0x70, 0x80, 0x90));
        CFont font;
        font.CreatePointFont(120, "Tahoma");
        CFont* old = pDC->SelectObject(&font);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0xFF, 0xFF, 0xFF));
        CString text;
        text.Format("Stand-in view: %d x %d pixels", client.Width(), client.Height());
        pDC->DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SelectObject(old);
    }
};
IMPLEMENT_DYNCREATE(CPreviewView, CView)

// Fixed size, fitted to the view as the main frame is.
class CPreviewFrame : public CSDIFrame {
    DECLARE_DYNCREATE(CPreviewFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        if (!CSDIFrame::PreCreateWindow(cs))
            return FALSE;
        cs.style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
        return TRUE;
    }
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
        if (CSDIFrame::OnCreate(lpCreateStruct) == -1)
            return -1;
        struct tagPageBar {
            const char* title;
            UINT nID;
        };
        constexpr tagPageBar kPageBars[] = {{"Synthesizer", IDR_PAGE_SYNTHESIZER},
                                            {"Mixer", IDR_PAGE_MIXER},
                                            {"Sequencer", IDR_PAGE_SEQUENCER}};
        for (const tagPageBar& page : kPageBars) {
            CToolBarEx* bar = AddToolBar(page.title, page.nID, page.nID, TRUE, TRUE);
            if (!bar)
                continue;
            bar->SetHeight(32);
            bar->Show(page.nID == IDR_PAGE_SYNTHESIZER);
        }
        SetMessageText("Ready");
        return 0;
    }
    // Where QV7_PREVIEW_BAR puts the shown toolbar, once the frame has its place.
    void PlaceToolBar() {
        const char* place = std::getenv("QV7_PREVIEW_BAR");
        auto* bar = GetToolBarList().empty() ? nullptr : dynamic_cast<CToolBarEx*>(GetToolBarList().front());
        if (!place || !bar)
            return;
        if (std::strcmp(place, "left") == 0) {
            DockControlBar(bar, CBRS_ALIGN_LEFT);
        } else if (std::strcmp(place, "float") == 0) {
            CRect window;
            GetWindowRect(&window);
            FloatControlBar(bar, CPoint(window.left + 120, window.top + 160));
        }
    }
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
        if (message == WM_TIMER && wParam == 1) {
            KillTimer(1);
            SendMessage(WM_CLOSE);
            return 0;
        }
        return CSDIFrame::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CPreviewFrame, CSDIFrame)

class CPreviewApp : public CApplication {
public:
    CPreviewApp() : CApplication("Veltrani QV-7") {}
    BOOL InitInstance() override {
        RegisterMainCommandResources();
        if (!CApplication::InitInstance())
            return FALSE;
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPreviewDoc),
                                              RUNTIME_CLASS(CPreviewFrame), RUNTIME_CLASS(CPreviewView)));
        CCommandLineInfo info;
        ParseCommandLine(info);
        if (!ProcessShellCommand(info))
            return FALSE;
        auto* frame = static_cast<CPreviewFrame*>(m_pMainWnd);
        frame->Fit();
        frame->CenterWindow();
        frame->PlaceToolBar();
        const char* ms = std::getenv("QV7_PREVIEW_MS");
        frame->SetTimer(1, ms ? static_cast<UINT>(std::atoi(ms)) : 3000);
        return TRUE;
    }
};

CPreviewApp g_app;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
