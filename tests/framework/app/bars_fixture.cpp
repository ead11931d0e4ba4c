/*
 * Builds the main frame that the bar tests work on and clears it away again. SetUp opens a
 * settings file in the test's own folder, and MakeFrame then creates a frame around a single
 * document that the fixture owns. The frame adds its three page toolbars while it is being
 * created. Each frame's handle is recorded, so TearDown can destroy the frames still open before
 * it deletes the document and closes the settings.
 */
#include "tests/framework/app/bars_fixture.h"

#include "framework/app/menu_ex.h"
#include "framework/app/tool_bar_ex.h"
#include "framework/app/toolbar_list.h"
#include "platform/settings/app_profile.h"
#include "platform/ui/view.h"
#include "resources/command_resources.h"

namespace {

class CBarsDoc : public CDocument {
    DECLARE_DYNCREATE(CBarsDoc)
};
IMPLEMENT_DYNCREATE(CBarsDoc, CDocument)

class CBarsView : public CView {
    DECLARE_DYNCREATE(CBarsView)
};
IMPLEMENT_DYNCREATE(CBarsView, CView)

} // namespace

IMPLEMENT_DYNCREATE(CBarsFrame, CSDIFrame)

int CBarsFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CSDIFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!IsGlobal())
        return 0;
    AddToolBar("Synthesizer", IDR_PAGE_SYNTHESIZER, IDR_PAGE_SYNTHESIZER, TRUE, TRUE);
    AddToolBar("Mixer", IDR_PAGE_MIXER, IDR_PAGE_MIXER, FALSE, TRUE);
    AddToolBar(nullptr, IDR_PAGE_SEQUENCER, IDR_PAGE_SEQUENCER, TRUE, TRUE);
    return 0;
}

void BarsTest::SetUp() {
    CUiTest::SetUp();
    // A static local, so the resources are registered once per process however many tests run; the
    // comma expression only supplies a value to initialise it with.
    static const bool s_registered = (RegisterMainCommandResources(), true);
    (void)s_registered;
    OpenAppProfile("Test", "Bars Test", m_folder.File("config").c_str());
}

void BarsTest::TearDown() {
    m_app.m_pMainWnd = nullptr;
    // Handles are kept instead of pointers because CloseFrame may already have destroyed a frame;
    // each is looked up again and used only if a window is found.
    for (HWND hFrame : m_frames) {
        if (CWnd* frame = CWnd::FromHandle(hFrame))
            frame->DestroyWindow();
    }
    // Messages still queued are handled while the document exists.
    Pump();
    delete m_pDoc;
    CloseAppProfile();
    // These switches are not members of the fixture, so they are turned on again for the next
    // test.
    CMenuEx::SetExtendedMenus(true);
    CMenuEx::SetMenuSymbols(true);
    CMenuEx::RemoveImages();
    SetToolTips(true);
    CUiTest::TearDown();
}

CBarsFrame* BarsTest::MakeFrame() {
    if (!m_pDoc)
        m_pDoc = new CBarsDoc;
    // Otherwise the document would delete itself with its last view, and TearDown would delete it
    // a second time.
    m_pDoc->m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pCurrentDoc = m_pDoc;
    context.m_pNewViewClass = RUNTIME_CLASS(CBarsView);
    auto* frame = static_cast<CBarsFrame*>(
        CFrameWnd::CreateFromClass(RUNTIME_CLASS(CBarsFrame), IDR_MAINFRAME, &context));
    EXPECT_NE(frame, nullptr);
    if (!frame)
        return nullptr;
    m_frames.push_back(frame->m_hWnd);
    m_app.m_pMainWnd = frame;
    frame->InitialUpdateFrame(m_pDoc, TRUE);
    Pump();
    return frame;
}

void BarsTest::CloseFrame(CBarsFrame* pFrame) {
    m_app.m_pMainWnd = nullptr; // no quit message for the test's loop
    pFrame->DestroyWindow();
    Pump();
}

int BarsTest::Setting(const char* pszKey) {
    // The default of -1 tells a missing key from a stored 0.
    return m_app.GetProfileInt(kFrameStateSection, pszKey, -1);
}

std::vector<CToolBarEx*> BarsTest::ToolBars() {
    std::vector<CToolBarEx*> bars;
    // An entry that is no CToolBarEx becomes a null pointer, so positions still match the list.
    for (CWnd* wnd : GetToolBarList())
        bars.push_back(dynamic_cast<CToolBarEx*>(wnd));
    return bars;
}

CRect BarsTest::PlaceIn(CWnd* pFrame, CWnd* pWnd) {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    pFrame->ScreenToClient(&rect);
    return rect;
}
