/*
 * Implements a top-level test window that docks bars along its edges, records the command it
 * handles and answers update requests, plus the fixture that creates and destroys it and a painter
 * of coloured button images. A size change and a request from the dock site run the same layout,
 * which stores the client rectangle left after RepositionBars in m_view. IdleUpdate needs the
 * window that SetUp makes.
 */
#include "tests/platform/ui/bar_fixture.h"

#include "platform/ui/cmd_ui.h"

#include <vector>

CBarTestFrame::CBarTestFrame() {
    m_site.SetLayoutHandler([this] { RecalcLayout(); });
    m_site.EnableDocking(CBRS_ALIGN_ANY);
}

void CBarTestFrame::RecalcLayout() {
    CRect rect;
    GetClientRect(&rect);
    m_site.RepositionBars(rect);
    m_view = rect;
}

const CCmdMap* CBarTestFrame::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::CommandRange(kHandledCommand, kHandledCommand, &CBarTestFrame::OnCommandRange),
        CmdEntry::UpdateUI(kCheckedCommand, &CBarTestFrame::OnUpdateChecked),
        CmdEntry::UpdateUI(kDisabledCommand, &CBarTestFrame::OnUpdateDisabled),
    };
    static const CCmdMap kMap{CWnd::GetCmdMap(), kEntries};
    return &kMap;
}

void CBarTestFrame::OnCommandRange(UINT nID) {
    m_commands.push_back(nID);
}

void CBarTestFrame::OnUpdateChecked(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(1);
}

void CBarTestFrame::OnUpdateDisabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}

LRESULT CBarTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        RecalcLayout();
    return result;
}

void BarTest::SetUp() {
    CUiTest::SetUp();
    m_frame = std::make_unique<CBarTestFrame>();
    ASSERT_TRUE(
        m_frame->CreateEx(0, nullptr, "bars", WS_POPUP | WS_VISIBLE, 100, 100, 500, 300, kNoWindow, 0));
    Pump();
}

void BarTest::TearDown() {
    // A SetUp that stopped early can leave no frame or no window, so both are tested before the
    // window is destroyed.
    if (m_frame && m_frame->m_hWnd != kNoWindow)
        m_frame->DestroyWindow();
    m_frame.reset();
    CUiTest::TearDown();
}

void BarTest::IdleUpdate() {
    SendIdleUpdateCmdUI(m_frame.get());
    m_frame->m_site.SendIdleUpdateToFloatingBars(TRUE);
    Pump();
}

COLORREF TestCellColour(int nCell) {
    // The three remainders repeat together after 60 cells, so cells 0 to 59 all differ. Cell 7
    // gives RGB(40, 140, 210).
    return RGB(40 * (nCell % 6), 200 - 30 * (nCell % 5), 60 + 50 * (nCell % 4));
}

void MakeTestStrip(CBitmap& rStrip, int nCells) {
    constexpr int kWidth = 16;
    constexpr int kHeight = 15;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(nCells) * kWidth * kHeight * 4);
    const int stride = nCells * kWidth;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < stride; ++x) {
            const int inCell = x % kWidth;
            const bool square = inCell >= 3 && inCell < 13 && y >= 3 && y < 12;
            const COLORREF c = square ? TestCellColour(x / kWidth) : RGB(192, 192, 192);
            // Rows follow each other without padding, four bytes a pixel. With two cells a row is
            // 32 pixels, so pixel (5, 1) starts at byte (32 + 5) * 4 = 148.
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * stride + x) * 4];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            p[3] = 0;
        }
    }
    rStrip.CreateBitmap(stride, kHeight, 1, 32, pixels.data());
}
