// The frame window: its QMainWindow parts and their layout, the exact view size, the title, the
// status line, the command route, and a view destroyed by its own handler.

#include "platform/base/post_queue.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/resources.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/testing/frame_probe.h"
#include "platform/ui/testing/qt_probe.h"
#include "tests/platform/ui/document_fixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Log = std::vector<std::string>;

// A bar of the frame: a plain child window with a height of its own.
std::unique_ptr<CWnd> MakeBar(CFrameWnd& frame, UINT nID, int nHeight, EFrameBarArea area) {
    auto bar = std::make_unique<CWnd>();
    EXPECT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, nHeight), &frame, nID));
    frame.AddControlBar(bar.get(), area);
    return bar;
}

CRect WindowRectIn(CWnd& wnd, CWnd& parent) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

class FrameTest : public DocumentTest {
protected:
    CView& View() { return *MainFrame()->GetActiveView(); }
    // What the main frame's FitWindow does: the frame grows or shrinks by what the view lacks.
    void FitView(int cx, int cy) {
        CRect view;
        View().GetClientRect(&view);
        CRect frame;
        MainFrame()->GetWindowRect(&frame);
        MainFrame()->MoveWindow(frame.left, frame.top, frame.Width() + cx - view.Width(),
                                frame.Height() + cy - view.Height());
    }
};

TEST_F(FrameTest, TheViewIsTheCentralWidgetBelowTheMenuBar) {
    StartNew();
    CFrameWnd& frame = *MainFrame();
    EXPECT_TRUE(IsCentralViewOf(&frame, &View()));
    EXPECT_TRUE(IsMenuBarInMainWindow(&frame));
    const int nMenuHeight = GetMenuBarHeight(&frame);
    EXPECT_GT(nMenuHeight, 10);
    CRect client;
    frame.GetClientRect(&client);
    const CRect view = WindowRectIn(View(), frame);
    EXPECT_EQ(view, CRect(0, nMenuHeight, client.Width(), client.Height()));
    EXPECT_EQ(GetQtPlaceOf(&View()), view);
}

TEST_F(FrameTest, TheViewGetsExactlyTheSizeAskedWhateverTheBarsTake) {
    StartNew();
    CFrameWnd& frame = *MainFrame();
    // A frame without a sizing frame, as the main frame is: the user cannot resize it.
    frame.ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
    FitView(982, 692);
    CRect view;
    View().GetClientRect(&view);
    EXPECT_EQ(view.Size(), CSize(982, 692));
    EXPECT_EQ(GetQtPlaceOf(&View()).Size(), CSize(982, 692));
    EXPECT_TRUE(HasFixedSize(&frame));
    CRect client;
    frame.GetClientRect(&client);
    EXPECT_EQ(GetQtPlaceOf(&frame), client);

    // With a toolbar and a status bar the view keeps its size once the frame is fitted again.
    auto toolbar = MakeBar(frame, 131, 32, EFrameBarArea::Top);
    auto status = MakeBar(frame, AFX_IDW_STATUS_BAR, 20, EFrameBarArea::Bottom);
    frame.RecalcLayout();
    FitView(982, 692);
    View().GetClientRect(&view);
    EXPECT_EQ(view.Size(), CSize(982, 692));
    EXPECT_EQ(GetQtPlaceOf(&View()).Size(), CSize(982, 692));
}

TEST_F(FrameTest, BarsLieAboveAndBelowTheViewAndAHiddenBarGivesItsPlaceToTheView) {
    StartNew();
    CFrameWnd& frame = *MainFrame();
    auto toolbar = MakeBar(frame, 131, 32, EFrameBarArea::Top);
    auto second = MakeBar(frame, 129, 26, EFrameBarArea::Top);
    auto status = MakeBar(frame, AFX_IDW_STATUS_BAR, 20, EFrameBarArea::Bottom);
    frame.RecalcLayout();
    CRect client;
    frame.GetClientRect(&client);
    const int nMenu = GetMenuBarHeight(&frame);
    EXPECT_EQ(WindowRectIn(*toolbar, frame), CRect(0, nMenu, client.Width(), nMenu + 32));
    EXPECT_EQ(WindowRectIn(*second, frame), CRect(0, nMenu + 32, client.Width(), nMenu + 58));
    EXPECT_EQ(WindowRectIn(*status, frame), CRect(0, client.Height() - 20, client.Width(), client.Height()));
    EXPECT_EQ(WindowRectIn(View(), frame), CRect(0, nMenu + 58, client.Width(), client.Height() - 20));
    EXPECT_EQ(GetQtPlaceOf(&View()), WindowRectIn(View(), frame));

    toolbar->ShowWindow(SW_HIDE);
    status->ShowWindow(SW_HIDE);
    frame.RecalcLayout();
    EXPECT_EQ(WindowRectIn(*second, frame), CRect(0, nMenu, client.Width(), nMenu + 26));
    EXPECT_EQ(WindowRectIn(View(), frame), CRect(0, nMenu + 26, client.Width(), client.Height()));
    // A bar whose window went leaves its area.
    second.reset();
    frame.RecalcLayout();
    EXPECT_EQ(WindowRectIn(View(), frame), CRect(0, nMenu, client.Width(), client.Height()));
}

TEST_F(FrameTest, TheTitleShowsTheDocumentsTitleAfterTheFramesOwn) {
    StartNew();
    CString caption;
    MainFrame()->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Doc Test - Untitled");
    MainFrame()->SetTitle("Other");
    MainFrame()->DelayUpdateFrameTitle();
    Pump();
    RunIdleProcessing();
    MainFrame()->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Other - Untitled");
}

TEST_F(FrameTest, TheStatusLineShowsTheHighlightedCommandsPromptAndReadyWhenTheMenuCloses) {
    RegisterStringResource(GetResourceDeliverable(), ID_FILE_SAVE, "Save the document.\nSave");
    StartNew();
    auto status = MakeBar(*MainFrame(), AFX_IDW_STATUS_BAR, 20, EFrameBarArea::Bottom);
    CMenu* file = MainFrame()->GetMenu()->GetSubMenu(0);
    MainFrame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_SAVE, 0), static_cast<LPARAM>(file->m_hMenu));
    CString text;
    status->GetWindowText(text);
    EXPECT_EQ(std::string(text), "Save the document.");
    MainFrame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    status->GetWindowText(text);
    EXPECT_EQ(std::string(text), "Ready");
    UnregisterResource(GetResourceDeliverable(), EResourceKind::String, ID_FILE_SAVE);
}

TEST_F(FrameTest, CommandsGoToTheViewThenTheDocumentThenTheFrameThenTheApplication) {
    StartNew();
    for (UINT nID : {kViewCommand, kDocumentCommand, kSharedCommand, kAppCommand})
        Command(nID);
    EXPECT_EQ(DocumentLog(), (Log{"view:command", "doc:command", "view:shared", "app:command"}));
    // A menu choice arrives posted, as from the menu bar.
    DocumentLog().clear();
    MainFrame()->PostMessage(WM_COMMAND, kDocumentCommand, 0);
    Pump();
    EXPECT_EQ(DocumentLog(), Log{"doc:command"});
}

// A view whose command switches the frame to a new view of its class and destroys itself, then goes on
// working: it must still be whole until it returns.
class CSwitchingView : public CStandInView {
    DECLARE_DYNCREATE(CSwitchingView)
public:
    const CCmdMap* GetCmdMap() const override {
        static const CCmdEntry kEntries[] = {CmdEntry::Command(kViewCommand, &CSwitchingView::OnSwitch)};
        static const CCmdMap kMap{CStandInView::GetCmdMap(), kEntries};
        return &kMap;
    }

    HWND m_hOldWindow = kNoWindow;
    bool m_bPostedAfter = true;
    static int s_nFinished;

private:
    void OnSwitch() {
        CFrameWnd* frame = GetParentFrame();
        CCreateContext context;
        context.m_pCurrentDoc = GetDocument();
        CView* view =
            CView::CreateFromClass(RUNTIME_CLASS(CSwitchingView), frame, GetDlgCtrlID(), WS_CHILD, &context);
        ASSERT_NE(view, nullptr);
        view->OnInitialUpdate();
        frame->SetActiveView(view);
        view->ShowWindow(SW_SHOW);
        m_hOldWindow = m_hWnd;
        DestroyWindow();
        frame->RecalcLayout();
        // The handle went at once: a post from another thread (the audio or MIDI thread) is dropped.
        std::thread poster([this] { m_bPostedAfter = ::PostMessage(m_hOldWindow, WM_APP + 1, 0, 0); });
        poster.join();
        ++s_nFinished; // the object is still whole here
        DocumentLog().push_back(m_bPostedAfter ? "posted" : "post dropped");
    }
};

IMPLEMENT_DYNCREATE(CSwitchingView, CStandInView)
int CSwitchingView::s_nFinished = 0;

TEST_F(FrameTest, AViewSwitchStartedByTheOldViewsHandlerDeletesItOnlyWhenTheHandlerReturns) {
    CDocTemplate* docTemplate = m_app.GetDocManager()->GetTemplates().front();
    // A template of its own for this test, made through the same steps.
    auto* switching = new CSingleDocTemplate(kTestTemplateId, RUNTIME_CLASS(CRecordingDoc),
                                             RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CSwitchingView));
    ASSERT_NE(docTemplate, nullptr);
    ASSERT_NE(switching->OpenDocumentFile(nullptr), nullptr);
    CFrameWnd* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    CView* old = frame->GetActiveView();
    DocumentLog().clear();
    Command(kViewCommand);
    EXPECT_EQ(CSwitchingView::s_nFinished, 1);
    EXPECT_EQ(DocumentLog(),
              (Log{"view:OnInitialUpdate", "view:OnUpdate 0", "post dropped", "view:deleted"}));
    ASSERT_NE(frame->GetActiveView(), nullptr);
    EXPECT_NE(frame->GetActiveView(), old);
    EXPECT_TRUE(IsCentralViewOf(frame, frame->GetActiveView()));
    EXPECT_EQ(CRecordingDoc::s_pLive->GetViews().size(), 1u);
    frame->DestroyWindow();
    delete switching;
}

} // namespace
