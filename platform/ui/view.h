#pragma once
// CView: a child window of a frame that shows a document. Views are made by their run-time class
// (CRuntimeClass::CreateObject, by class or by name) when the frame is created or switches its view;
// the creation context names the document they register with. A view owns itself: the object is
// deleted when its window is destroyed, but never under a handler of its own that is still running
// (a page switch started by the old page): the window and its handle go at once, so posts to it from
// other threads are dropped, and the object goes when that handler has returned.
//
// Commands reach the view before its frame and go on from the view to its document.

#include "platform/ui/deferred_delete.h"
#include "platform/ui/wnd.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// What the frame and its views are made with (lpCreateParams of their creation).
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    // Leaves its document; a window that still exists is destroyed first.
    ~CView() override;

    // A view of the class (null: none) as child nID of the parent, registered with the context's
    // document; null (and no object left) when that fails.
    static CView* CreateFromClass(const CRuntimeClass* pViewClass, CWnd* pParent, UINT nID, DWORD dwStyle,
                                  CCreateContext* pContext);
    CDeferredDelete& GetDeferredDelete() { return m_deferredDelete; }

    // The document, null for a view made without one.
    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view lies in (its nearest frame ancestor), or null.
    CFrameWnd* GetParentFrame() const;

    // The frame has been made (or the view switched to): the base calls OnUpdate(null, 0, null).
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); the base repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // The frame made this view active or took that from it.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // Draws the view into the paint context; the base draws nothing.
    virtual void OnDraw(CDC* pDC);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    void PostNcDestroy() override;
    CCmdTarget* GetCmdRouteNext() const override;

private:
    friend class CDocument;

    CDocument* m_pDocument = nullptr;
    // Registered in the document's view list (the pointer stays for a handler still running after the
    // window went).
    bool m_bListed = false;
    CDeferredDelete m_deferredDelete;
    bool m_bInDestructor = false;
};
