#include "platform/base/window_table.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

namespace {

class DestroyTest : public CUiTest {
protected:
    std::vector<CLoggedMessage> m_log;
};

// Records, at WM_DESTROY, whether its parent object could still be asked something.
class CChildProbe : public CLoggingWnd {
public:
    using CLoggingWnd::CLoggingWnd;
    bool m_parentWholeAtDestroy = false;
    void OnDestroy() override {
        CWnd* parent = GetParent();
        m_parentWholeAtDestroy = parent && parent->GetDlgCtrlID() == 1 && ::IsWindow(parent->m_hWnd);
        CLoggingWnd::OnDestroy();
    }
};

class CSelfDeleting : public CLoggingWnd {
public:
    CSelfDeleting(std::vector<CLoggedMessage>& log, bool& deleted)
        : CLoggingWnd(log, "self"), m_deleted(deleted) {}
    ~CSelfDeleting() override { m_deleted = true; }
    void PostNcDestroy() override { delete this; }
    // Touches nothing of the object after DestroyWindow, as such handlers must.
    void OnLButtonDown(UINT, CPoint) override { DestroyWindow(); }

private:
    bool& m_deleted;
};

TEST_F(DestroyTest, FocusLeavesFirstThenDestroyGoesDownAndNcDestroyComesUp) {
    CLoggingWnd parent(m_log, "parent");
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_VISIBLE, CRect(0, 0, 100, 100), m_pTop.get(), 1));
    CChildProbe child(m_log, "child");
    ASSERT_TRUE(child.Create(nullptr, "c", WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 2));
    CLoggingWnd grandchild(m_log, "grandchild");
    ASSERT_TRUE(grandchild.Create(nullptr, "g", WS_VISIBLE, CRect(0, 0, 10, 10), &child, 3));
    grandchild.SetFocus();
    const HWND handles[] = {parent.m_hWnd, child.m_hWnd, grandchild.m_hWnd};
    m_log.clear();

    EXPECT_TRUE(parent.DestroyWindow());
    EXPECT_EQ(Describe(m_log, {WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<std::string>{"grandchild:killfocus", "parent:destroy", "child:destroy",
                                        "grandchild:destroy", "grandchild:ncdestroy", "child:ncdestroy",
                                        "parent:ncdestroy"}));
    EXPECT_TRUE(child.m_parentWholeAtDestroy);
    for (HWND h : handles)
        EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(parent.m_hWnd, kNoWindow);
    EXPECT_EQ(grandchild.m_hWnd, kNoWindow);
    EXPECT_EQ(CWnd::GetFocus(), m_pTop.get()); // the focus went to the destroyed window's parent
    EXPECT_FALSE(parent.DestroyWindow());
}

TEST_F(DestroyTest, TheCaptureIsReleasedBeforeDestroy) {
    CLoggingWnd wnd(m_log, "w");
    ASSERT_TRUE(wnd.Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 10, 10), m_pTop.get(), 1));
    wnd.SetCapture();
    m_log.clear();
    wnd.DestroyWindow();
    EXPECT_EQ(Describe(m_log, {WM_CAPTURECHANGED, WM_DESTROY}),
              (std::vector<std::string>{"w:capturechanged", "w:destroy"}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(DestroyTest, AWindowCanDestroyItselfInsideItsOwnMouseHandlerAndDeleteItsObject) {
    bool deleted = false;
    auto* wnd = new CSelfDeleting(m_log, deleted);
    ASSERT_TRUE(wnd->Create(nullptr, "s", WS_VISIBLE, CRect(0, 0, 20, 20), m_pTop.get(), 1));
    SimulateMouse(wnd, WM_LBUTTONDOWN, CPoint(5, 5));
    EXPECT_TRUE(deleted);
    Pump(); // the peer widget goes once its event has returned
    SimulateMouse(m_pTop.get(), WM_LBUTTONUP, CPoint(5, 5));
}

TEST_F(DestroyTest, DestroyingTheObjectDestroysItsWindow) {
    HWND handle = kNoWindow;
    {
        CLoggingWnd wnd(m_log, "w");
        ASSERT_TRUE(wnd.Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 10, 10), m_pTop.get(), 1));
        handle = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(handle));
}

} // namespace
