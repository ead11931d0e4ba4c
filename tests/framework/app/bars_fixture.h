#pragma once
// What the tests of the frame's bars and the framework's dialogs share: a main frame on the
// workstation's command resources with its status bar and the three page toolbars, docked, the
// mixer's hidden and the sequencer's without a title; a settings file of the test's own.

#include "framework/app/sdi_frame.h"
#include "platform/ui/app.h"
#include "platform/ui/document.h"
#include "tests/devices/test_files.h"
#include "tests/support/ui_test_fixture.h"

#include <vector>

class CToolBarEx;

class CBarsFrame : public CSDIFrame {
    DECLARE_DYNCREATE(CBarsFrame)
public:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
};

class BarsTest : public CUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new main frame (the application's main window), shown.
    CBarsFrame* MakeFrame();
    // Destroys the frame as the program does at its end.
    void CloseFrame(CBarsFrame* pFrame);
    int Setting(const char* pszKey);
    static void Command(CWnd* pWnd, UINT nID) { pWnd->SendMessage(WM_COMMAND, nID, 0); }
    // The toolbars of the list, as toolbars.
    static std::vector<CToolBarEx*> ToolBars();
    // A window's place in the frame's client coordinates.
    static CRect PlaceIn(CWnd* pFrame, CWnd* pWnd);

    CScratchFolder m_folder;
    CWinApp m_app{"Bars Test"};
    CDocument* m_pDoc = nullptr;
    std::vector<HWND> m_frames;
};
