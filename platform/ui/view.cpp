// CView: a frame's child window that shows a document.

#include "platform/ui/view.h"

#include "platform/ui/document.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"

// Ties a view's life to its window and its document. Creation registers the view with the document
// named in the creation context, and window destruction takes it out of the frame and the document
// again. Messages and commands both run inside a deferred-delete scope, so the deletion requested
// at the end of window destruction waits for handlers still running.
IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
    // Set before DestroyWindow, whose PostNcDestroy would otherwise ask for a second deletion of
    // this object.
    m_bInDestructor = true;
    if (m_hWnd != kNoWindow)
        DestroyWindow();
    if (m_bListed && m_pDocument)
        m_pDocument->RemoveView(this);
}

CView* CView::CreateFromClass(const CRuntimeClass* pViewClass, CWnd* pParent, UINT nID, DWORD dwStyle,
                              CCreateContext* pContext) {
    return CreateSelfDeleting<CView>(pViewClass, [&](CView& view) {
        return view.Create(nullptr, nullptr, dwStyle, CRect(), pParent, nID, pContext) != FALSE;
    });
}

CFrameWnd* CView::GetParentFrame() const {
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this)
        SetFocus();
}

void CView::OnDraw(CDC*) {}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    // CreateFromClass passes no class name, so its views get this one: double clicks, arrow
    // cursor, window-colour background.
    if (!cs.lpszClass)
        cs.lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_ARROW), GetSysColorBrush(COLOR_WINDOW));
    return CWnd::PreCreateWindow(cs);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CDeferredDelete::CScope scope(m_deferredDelete, this);
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
    // A command can arrive without passing through this view's WindowProc, so it needs a scope of
    // its own.
    const CDeferredDelete::CScope scope(m_deferredDelete, this);
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The creation parameter must be a CCreateContext or null, as the cast cannot check it.
    const auto* context = static_cast<const CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    // Done before the base handler, while the parent chain still leads to the frame.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    // The document lets go of the view with its window; a handler still running keeps the pointer.
    if (m_bListed && m_pDocument)
        m_pDocument->RemoveView(this);
    CWnd::OnDestroy();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::PostNcDestroy() {
    if (!m_bInDestructor)
        m_deferredDelete.DeleteWhenDone(this);
}

CCmdTarget* CView::GetCmdRouteNext() const {
    return m_pDocument;
}
