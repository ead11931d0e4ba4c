/*
 * Checks the order of messages when windows are destroyed, and that objects may delete themselves
 * or each other meanwhile. The logging windows write into one list held by the fixture; a test
 * empties it just before the destruction and then compares the messages it cares about. The helper
 * classes each delete an object at a different moment: in the parent's destroy handler, in the
 * window's last call, or inside a modal loop. Handles are copied beforehand, because the objects
 * lose theirs or are gone afterwards.
 */
#include "platform/base/window_table.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/logging_wnd.h"
#include "tests/support/ui_test_fixture.h"

namespace {

class DestroyTest : public CUiTest {
protected:
    // Belongs to the fixture, so the entries of deleted windows can still be read.
    std::vector<CLoggedMessage> m_log;
};

// Records, at WM_DESTROY, whether its parent object could still be asked something.
class CChildProbe : public CLoggingWnd {
public:
    using CLoggingWnd::CLoggingWnd;
    bool m_parentWholeAtDestroy = false;
    void OnDestroy() override {
        CWnd* parent = GetParent();
        // 1 is the id the test gives the parent. The answer is true because destroy messages go
        // down the tree first and the parent's handle ends only after its children's.
        m_parentWholeAtDestroy = parent && parent->GetDlgCtrlID() == 1 && ::IsWindow(parent->m_hWnd);
        CLoggingWnd::OnDestroy();
    }
};

// Must be created with new, since it ends with delete this. The flag it sets belongs to the test,
// which can read it when the object is gone.
class CSelfDeleting : public CLoggingWnd {
public:
    CSelfDeleting(std::vector<CLoggedMessage>& log, bool& deleted)
        : CLoggingWnd(log, "self"), m_deleted(deleted) {}
    ~CSelfDeleting() override { m_deleted = true; }
    // This is the last call the window makes on its object, so deleting it here is allowed.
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
    // The focus sits at the bottom of the tree, so destroying the parent has to move it out.
    grandchild.SetFocus();
    const HWND handles[] = {parent.m_hWnd, child.m_hWnd, grandchild.m_hWnd};
    // Drops the messages from creating the windows and setting the focus.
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
    // The object has no window any more, so a second call reports failure and does nothing.
    EXPECT_FALSE(parent.DestroyWindow());
}

TEST_F(DestroyTest, TheCaptureIsReleasedBeforeDestroy) {
    CLoggingWnd wnd(m_log, "w");
    ASSERT_TRUE(wnd.Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 10, 10), m_pTop.get(), 1));
    // The window must hold the capture, otherwise there would be no capture change to log.
    wnd.SetCapture();
    m_log.clear();
    wnd.DestroyWindow();
    EXPECT_EQ(Describe(m_log, {WM_CAPTURECHANGED, WM_DESTROY}),
              (std::vector<std::string>{"w:capturechanged", "w:destroy"}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(DestroyTest, AWindowCanDestroyItselfInsideItsOwnMouseHandlerAndDeleteItsObject) {
    bool deleted = false;
    // There is no matching delete, as PostNcDestroy does it. After the mouse press the pointer
    // must not be used.
    auto* wnd = new CSelfDeleting(m_log, deleted);
    ASSERT_TRUE(wnd->Create(nullptr, "s", WS_VISIBLE, CRect(0, 0, 20, 20), m_pTop.get(), 1));
    SimulateMouse(wnd, WM_LBUTTONDOWN, CPoint(5, 5));
    EXPECT_TRUE(deleted);
    Pump(); // the peer widget goes once its event has returned
    // The release goes to the top window, because the one that took the press is gone.
    SimulateMouse(m_pTop.get(), WM_LBUTTONUP, CPoint(5, 5));
}

TEST_F(DestroyTest, DestroyingTheObjectDestroysItsWindow) {
    HWND handle = kNoWindow;
    {
        // The inner scope ends the object while its window is still open; only the copied handle
        // is left to ask about.
        CLoggingWnd wnd(m_log, "w");
        ASSERT_TRUE(wnd.Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 10, 10), m_pTop.get(), 1));
        handle = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(handle));
}

// --- Objects that go while their windows are being destroyed ---

enum class ELifetimeCase { ParentDeletesChild, ParentDeletesGrandchild, SelfDeletingInModalLoop };

// A parent that deletes one of the objects below it when it is destroyed, as a dialog does that
// owns its controls through pointers.
class CDeletingParent : public CLoggingWnd {
public:
    using CLoggingWnd::CLoggingWnd;
    // Owned by this window until OnDestroy. It must come from new and must not be deleted by the
    // test as well.
    CWnd* m_pVictim = nullptr;
    void OnDestroy() override {
        // The object goes before the destruction walks down to the children, so that walk has to
        // cope with a child that has vanished.
        delete m_pVictim;
        m_pVictim = nullptr;
        CLoggingWnd::OnDestroy();
    }
};

// A window that ends the modal loop it runs and destroys and deletes itself in the same handler.
class CSelfEndingModal : public CLoggingWnd {
public:
    CSelfEndingModal(std::vector<CLoggedMessage>& log, bool& deleted)
        : CLoggingWnd(log, "modal"), m_deleted(deleted) {}
    ~CSelfEndingModal() override { m_deleted = true; }
    void PostNcDestroy() override { delete this; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP + 3) {
            // The loop must be ended first, because DestroyWindow deletes this object. After that
            // call the handler returns without touching a member.
            EndModalLoop(7);
            DestroyWindow();
            return 0;
        }
        return CLoggingWnd::WindowProc(message, wParam, lParam);
    }

private:
    bool& m_deleted;
};

class LifetimeTest : public DestroyTest, public ::testing::WithParamInterface<ELifetimeCase> {};

TEST_P(LifetimeTest, AnObjectGoneDuringDestructionGetsNoMoreCalls) {
    // This case shares no windows with the other two, so it is handled here and returns early.
    if (GetParam() == ELifetimeCase::SelfDeletingInModalLoop) {
        bool deleted = false;
        auto* modal = new CSelfEndingModal(m_log, deleted);
        ASSERT_TRUE(
            modal->CreateEx(0, nullptr, "modal", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, m_pTop->m_hWnd, 0));
        const HWND handle = modal->m_hWnd;
        // Posted before the loop starts, the message waits in the queue until the loop fetches it.
        // Sent directly, it would destroy the object before RunModalLoop is called.
        modal->PostMessage(WM_APP + 3);
        // The loop's result outlives the window object, which deleted itself inside the loop.
        EXPECT_EQ(modal->RunModalLoop(MLF_NOKICKIDLE), 7);
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(IsWindow(handle));
        return;
    }
    auto* parent = new CDeletingParent(m_log, "parent");
    ASSERT_TRUE(parent->Create(nullptr, "p", WS_VISIBLE, CRect(0, 0, 100, 100), m_pTop.get(), 1));
    auto* child = new CLoggingWnd(m_log, "child");
    ASSERT_TRUE(child->Create(nullptr, "c", WS_VISIBLE, CRect(0, 0, 50, 50), parent, 2));
    auto* grandchild = new CLoggingWnd(m_log, "grandchild");
    ASSERT_TRUE(grandchild->Create(nullptr, "g", WS_VISIBLE, CRect(0, 0, 10, 10), child, 3));
    const bool deletesChild = GetParam() == ELifetimeCase::ParentDeletesChild;
    parent->m_pVictim = deletesChild ? static_cast<CWnd*>(child) : grandchild;
    // The survivor loses its window along with the parent, but its object stays and is the test's
    // to delete.
    CWnd* survivor = deletesChild ? static_cast<CWnd*>(grandchild) : child;
    const HWND handles[] = {parent->m_hWnd, child->m_hWnd, grandchild->m_hWnd};
    // Puts the focus inside the tree, so the destruction also has to deal with a focus change.
    grandchild->SetFocus();
    m_log.clear();

    EXPECT_TRUE(parent->DestroyWindow());
    // The victim is deleted in the parent's WM_DESTROY; nothing may reach it after that.
    const std::string victim = deletesChild ? "child" : "grandchild";
    bool deleted = false;
    // The check comes before the update, so messages the victim got ahead of the parent's
    // WM_DESTROY are accepted and later ones are not.
    for (const CLoggedMessage& entry : m_log) {
        EXPECT_FALSE(deleted && entry.window == victim)
            << "message " << entry.message << " after the deletion";
        deleted = deleted || (entry.window == "parent" && entry.message == WM_DESTROY);
    }
    const std::string kept = deletesChild ? "grandchild" : "child";
    // The victim has no entry here. With the child deleted, the list is parent:destroy,
    // grandchild:destroy, grandchild:ncdestroy, parent:ncdestroy.
    EXPECT_EQ(Describe(m_log, {WM_DESTROY, WM_NCDESTROY}),
              (std::vector<std::string>{"parent:destroy", kept + ":destroy", kept + ":ncdestroy",
                                        "parent:ncdestroy"}));
    for (HWND h : handles)
        EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(survivor->m_hWnd, kNoWindow);
    // Only these two are left to delete; the parent already deleted the victim.
    delete survivor;
    delete parent;
}

INSTANTIATE_TEST_SUITE_P(Cases, LifetimeTest,
                         ::testing::Values(ELifetimeCase::ParentDeletesChild,
                                           ELifetimeCase::ParentDeletesGrandchild,
                                           ELifetimeCase::SelfDeletingInModalLoop));
} // namespace
