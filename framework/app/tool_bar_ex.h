#pragma once
// CToolBarEx: the framework's dockable toolbar. It makes itself with the framework's look (flat
// buttons, a grip, fly-by prompts, dynamic sizing, the tooltips the program's switch says), takes a
// title (the default "Symbolleiste %d" counts the toolbars made so far), and, when it belongs to the
// main frame, stands in the program's toolbar list (toolbar_list.h) from its window's creation to its
// destruction. The toolbars dialog and the tooltips switch reach the toolbars of that list. With auto-delete
// the object deletes itself after its window is gone.

#include "framework/app/idle_client.h"
#include "platform/ui/tool_bar.h"

class CToolBarEx : public CToolBar, public CIdleClient {
    DECLARE_DYNAMIC(CToolBarEx)
public:
    explicit CToolBarEx(bool bAutoDelete = false);
    ~CToolBarEx() override;

    // Makes the bar in the frame with the toolbar resource's buttons; false when the window or the
    // resource cannot be made.
    BOOL Create(CWnd* pFrame, const char* pszTitle, UINT nIDResource, UINT nID, BOOL bVisible);
    // Shows or hides the bar where it is (docked or floating); the frame lays itself out.
    void Show(BOOL bShow);
    // Reset shows a toolbar as it is by default: shown.
    bool GetDefaultVisibility() const { return m_bDefaultVisible; }
    // With auto-delete the object deletes itself once its window is gone.
    void SetAutoDelete(bool bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    CWnd* GetFrame() const { return m_pFrame; }

    void OnIdle() override {}

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    CWnd* m_pFrame = nullptr;
    bool m_bAutoDelete = false;
    bool m_bDefaultVisible = true;
    bool m_bListed = false;
};

// The default title of the toolbar made as number nCount.
CString DefaultToolBarTitle(int nCount);
// The number of toolbars made so far in the program.
int GetToolBarCount();

// The tooltips switch of all toolbars ("Frame"/"ToolTips"): sets it and gives or takes the tooltips
// of every toolbar of the list.
void SetToolTips(bool bOn);
bool AreToolTipsOn();
// The "Keys" option ("Frame"/"Keys"): kept and stored, nothing else reads it.
void SetShowKeys(bool bOn);
bool IsShowKeys();
