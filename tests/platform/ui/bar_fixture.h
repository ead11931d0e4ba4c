#pragma once
// What the bar tests share: a frame-like top-level window with a dock site, whose layout puts its bars
// along its edges and keeps the rest as the view's place, and which writes down the commands it gets;
// and a toolbar strip of plain coloured cells.

#include "platform/ui/bitmap.h"
#include "platform/ui/dock_site.h"
#include "tests/support/ui_test_fixture.h"

#include <memory>
#include <vector>

// Commands of the test buttons; the frame handles kHandledCommand and answers update requests for
// kCheckedCommand (checked) and kDisabledCommand (disabled).
constexpr UINT kHandledCommand = 9101;
constexpr UINT kCheckedCommand = 9102;
constexpr UINT kDisabledCommand = 9103;
constexpr UINT kUnhandledCommand = 9104;

class CBarTestFrame : public CWnd {
public:
    CBarTestFrame();

    CDockSite m_site{this};
    CRect m_view;
    std::vector<UINT> m_commands;

    void RecalcLayout();
    const CCmdMap* GetCmdMap() const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnCommandRange(UINT nID);
    void OnUpdateChecked(CCmdUI* pCmdUI);
    void OnUpdateDisabled(CCmdUI* pCmdUI);
};

class BarTest : public CUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame's idle update, as the application sends it (with the floating bars).
    void IdleUpdate();

    std::unique_ptr<CBarTestFrame> m_frame;
};

// A strip of nCells images of 16 x 15: cell i a square of its own colour on light grey.
void MakeTestStrip(CBitmap& rStrip, int nCells);
// The colour of cell i's square.
COLORREF TestCellColour(int nCell);
