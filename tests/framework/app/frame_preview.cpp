// A program to look at the main frame as a real window (under Xvfb, say): the workstation's menu bar
// and accelerators on the SDI frame, fitted so that a stand-in view is exactly 982 x 692 pixels. It
// ends after QV7_PREVIEW_MS milliseconds (default 3000), or when closed.

#include "framework/app/application.h"
#include "framework/app/document_ex.h"
#include "framework/app/sdi_frame.h"
#include "platform/ui/command_line.h"
#include "platform/ui/dc.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/font.h"
#include "platform/ui/view.h"
#include "resources/command_resources.h"

#include <cstdlib>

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
