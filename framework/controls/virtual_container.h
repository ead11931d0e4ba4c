#pragma once
// CVirtualContainer: the one child window that holds window-less controls. It owns the list of its
// controls (index 0 drawn first and hit last), paints them, decides which control a mouse press belongs
// to, routes keys, characters, the wheel and timers to the control that has its focus, multiplexes the
// controls' timers onto its window and tells its parent what the controls do.

#include "framework/app/idle_client.h"
#include "framework/base/array_ex.h"
#include "framework/controls/virtual_ctrl.h"
#include "platform/ui/static_wnd.h"

#include <cstdint>

class CVirtualContainer : public CStatic, public CIdleClient {
    DECLARE_DYNCREATE(CVirtualContainer)
public:
    CVirtualContainer();
    // Destroys the window, then deletes the controls still in the list.
    ~CVirtualContainer() override;

    // A visible child window with no text (WS_CHILD, WS_VISIBLE, WS_CLIPCHILDREN, WS_GROUP,
    // WS_TABSTOP); false when the window cannot be made.
    virtual bool Create(CWnd* pParent, const CRect& rect, UINT nId);

    // Runs once, when the window is made or subclassed: marks it a notifying tab stop and registers the
    // container with its parent for idle time (UWM_ADD_IDLE_CHILD). Derived containers call the base
    // first and then create their controls. Returns nonzero for success.
    virtual int Initialize();
    // Paints what the controls leave uncovered; draws nothing here.
    virtual void OnDrawBackground(CDC* pDC);
    // Notifications to the parent: wParam = (control id << 16) | (container id & 0xFFFF).
    virtual void NotifyValueChanged(CVirtualCtrl* pCtrl, int nValue);
    virtual void NotifyValueCommitted(CVirtualCtrl* pCtrl, int nValue);
    virtual void NotifyChangeBegin(CVirtualCtrl* pCtrl, int nValue);
    virtual void NotifyChangeEnd(CVirtualCtrl* pCtrl, int nValue);
    // Posted, so they arrive after the press or release has been handled.
    virtual void NotifyButtonDown(CVirtualCtrl* pCtrl, int nColumn, int nRow);
    virtual void NotifyButtonClick(CVirtualCtrl* pCtrl, int nState);
    // Releases every control's cached drawing context.
    void OnIdle() override;

    bool AddControl(CVirtualCtrl* pCtrl);
    // Stops the control's timers, releases the mouse when the control holds it, drops it from the list
    // and from the focus; false when it is not in the list.
    bool RemoveControl(CVirtualCtrl* pCtrl);
    int GetControlCount() const { return m_controls.GetCount(); }
    CVirtualCtrl* GetControl(int nIndex) const;
    int IndexOf(const CVirtualCtrl* pCtrl) const;
    // The focused control; with bOnlyWhenFocused only while the container window has the input focus.
    CVirtualCtrl* GetFocusControl(bool bOnlyWhenFocused) const;
    int GetFocusIndex() const { return m_nFocus; }
    bool IsCapturing() const { return m_bCapture; }
    int GetHoveredId() const { return m_nHoveredId; }
    HCURSOR GetSavedCursor() const { return m_hSavedCursor; }

    // Index of the last control in list order whose rectangle holds the point, -1 for none; hidden
    // and disabled controls are hit like the others.
    int HitTest(int x, int y) const;
    CVirtualCtrl* ControlFromPoint(int x, int y) const;

    // Timer ids are (control key << 16) | local number. The key is the control's slot in this
    // container, fixed while it stays here, so removing another control never renames a running timer.
    std::uint32_t MakeTimerId(const CVirtualCtrl* pCtrl, unsigned nLocal) const;
    // False, and the running timer keeps its period, when that timer runs already.
    bool SetControlTimer(CVirtualCtrl* pCtrl, unsigned nLocal, unsigned nElapse);
    void KillControlTimer(CVirtualCtrl* pCtrl, unsigned nLocal);
    // Every timer of the control, or with null every timer of the container.
    void KillControlTimers(CVirtualCtrl* pCtrl);
    bool IsControlTimerRunning(const CVirtualCtrl* pCtrl, unsigned nLocal) const;
    CVirtualCtrl* FindTimerControl(std::uint32_t nTimerId) const;
    int GetTimerCount() const { return m_timers.GetCount(); }

    // Invalidates and erases that rectangle of the window, when the window exists.
    void InvalidateControl(const CRect& rect);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void PreSubclassWindow() override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnSysColorChange() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMButtonDown(UINT nFlags, CPoint point) override;
    void OnMButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    bool m_bCreated = false;
    bool m_bInitialized = false;
    bool m_bRegistered = false;

private:
    enum class EButton { Left, Right, Middle };
    void OnButtonDown(EButton button, UINT nFlags, CPoint point);
    void OnButtonUp(EButton button, UINT nFlags, CPoint point);
    void Notify(UINT nMessage, const CVirtualCtrl* pCtrl, LPARAM lParam, bool bPost);
    void FocusChanged(int nOld, int nNew);
    int KeyOf(const CVirtualCtrl* pCtrl) const;
    int FreeKey() const;
    void ReleaseMouse();
    void ForwardRelease(EButton button, CVirtualCtrl* pCtrl, UINT nFlags, int x, int y);
    static unsigned ButtonBit(EButton button) { return 1u << static_cast<unsigned>(button); }

    CArrayEx<CVirtualCtrl*> m_controls{64, true};
    CArrayEx<int> m_keys{64};
    CTimerIdArray m_timers{64};
    int m_nPreviousFocus = -1;
    int m_nFocus = 0;
    int m_nHoveredId = 0;
    bool m_bCapture = false;
    unsigned m_nHeldButtons = 0; // the buttons whose presses went to the focused control
    unsigned m_nLostButtons = 0; // released to the control when the capture was lost; their real
                                 // release must not reach it a second time
    HCURSOR m_hSavedCursor = nullptr;
};
