#pragma once
// For window objects that delete themselves when their window is destroyed (views, frames): a window
// can be destroyed by one of its own handlers (a view switch started by the old view, Exit chosen in
// the frame's menu), and the handler must still find its object whole when that returns. Each handler
// entry holds a scope; the deletion waits for the last scope to end.

#include "platform/ui/wnd.h"

class CDeferredDelete {
public:
    // One of the object's handlers runs while the scope lives.
    class CScope {
    public:
        CScope(CDeferredDelete& state, CWnd* pOwner) : m_state(state), m_pOwner(pOwner) {
            ++m_state.m_nDepth;
        }
        ~CScope() {
            if (--m_state.m_nDepth == 0 && m_state.m_bPending)
                delete m_pOwner; // the state is a member of the owner: nothing touches it after this
        }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        CDeferredDelete& m_state;
        CWnd* m_pOwner;
    };

    // Deletes the owner now when none of its handlers runs, else when the last one returns.
    void DeleteWhenDone(CWnd* pOwner) {
        if (m_nDepth > 0) {
            m_bPending = true;
            return;
        }
        delete pOwner;
    }

private:
    int m_nDepth = 0;
    bool m_bPending = false;
};

// Makes an object of the class (a T, with GetDeferredDelete) and runs create on it. When create fails,
// or the window is gone when it returns, the object is deleted (once, however the failure went) and
// the result is null.
template <class T, class Create> T* CreateSelfDeleting(const CRuntimeClass* pClass, Create create) {
    CObject* object = pClass ? pClass->CreateObject() : nullptr;
    T* wnd = dynamic_cast<T*>(object);
    if (!wnd) {
        delete object;
        return nullptr;
    }
    bool bCreated = false;
    {
        const CDeferredDelete::CScope scope(wnd->GetDeferredDelete(), wnd);
        bCreated = create(*wnd) && wnd->m_hWnd != kNoWindow;
        if (!bCreated)
            wnd->GetDeferredDelete().DeleteWhenDone(wnd);
    }
    return bCreated ? wnd : nullptr;
}
