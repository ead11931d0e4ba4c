/*
 * Lets tests look at a parent window's behaviour in two ways, as text events and as pixels. The
 * handlers for colour, command and draw requests append to one event list before they answer, and
 * TakeEvents empties that list. SetUp creates the window below the base fixture's top window, and
 * PixelOf pumps messages before it copies a surface. RegisterTestIcon stands apart: it turns a
 * filled bitmap into PNG bytes by way of a temporary file and registers those.
 */
#include "tests/platform/ui/control_fixture.h"

#include "platform/ui/dc.h"
#include "platform/ui/owner_draw.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/simulation.h"

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>

std::vector<std::string> CPictureParent::TakeEvents() {
    std::vector<std::string> events;
    events.swap(m_events);
    return events;
}

BOOL CPictureParent::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    CRect left = client;
    left.right = client.Width() / 2;
    CRect right = client;
    // The right half starts where the left one ends, so an odd width leaves no gap: 301 gives 0 to
    // 150 and 150 to 301.
    right.left = left.right;
    pDC->FillSolidRect(&left, m_left);
    pDC->FillSolidRect(&right, m_right);
    return TRUE;
}

CBrush* CPictureParent::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    m_events.push_back("ctlcolor " + std::to_string(nCtlColor) + ":" +
                       std::to_string(pWnd ? pWnd->GetDlgCtrlID() : 0));
    switch (m_answer) {
    case EColourAnswer::Transparent:
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<CBrush*>(GetStockGdiObject(NULL_BRUSH));
    case EColourAnswer::Solid:
        // The member is filled again on each request, so the old brush goes first. The caller gets
        // a pointer to it, which is why it cannot be a local.
        m_brush.DeleteObject();
        m_brush.CreateSolidBrush(m_solid);
        pDC->SetBkColor(m_solid);
        return &m_brush;
    default:
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
}

BOOL CPictureParent::OnCommand(WPARAM wParam, LPARAM lParam) {
    m_events.push_back("command " + std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
    return CWnd::OnCommand(wParam, lParam);
}

LRESULT CPictureParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        m_events.push_back("drawitem " + std::to_string(wParam));
        if (!m_drawItems)
            return FALSE;
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        item->pDC->FillSolidRect(&item->rcItem, kSiblingColour);
        return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void ControlTest::SetUp() {
    CUiTest::SetUp();
    m_parent = std::make_unique<CPictureParent>();
    ASSERT_TRUE(m_parent->Create(nullptr, "parent", WS_VISIBLE, CRect(0, 0, 300, 200), m_pTop.get(), 100));
    Pump();
}

void ControlTest::TearDown() {
    // The parent goes while the top window it was created under still exists.
    m_parent.reset();
    CUiTest::TearDown();
}

COLORREF ControlTest::PixelOf(CWnd* pWnd, int x, int y) {
    Pump();
    CBitmap copy;
    // CLR_INVALID has bits set above the three colour bytes, so a failed copy never equals an RGB
    // value.
    if (!CopyWindowSurface(pWnd, copy))
        return CLR_INVALID;
    return copy.GetPixel(x, y);
}

void RegisterTestIcon(UINT nID, int nWidth, int nHeight, COLORREF colour) {
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(nullptr, nWidth, nHeight));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&picture);
        dc.FillSolidRect(0, 0, nWidth, nHeight, colour);
        dc.SelectObject(old);
    }
    char path[] = "/tmp/qv7_icon_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_TRUE(picture.SavePng(path));
    // The registry keeps the bytes' address: they live as long as the program.
    static std::deque<std::vector<char>> s_bytes;
    std::ifstream in(path, std::ios::binary);
    // A deque does not move its elements when it grows at the end, so addresses registered by
    // earlier calls stay valid.
    s_bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(path);
    ASSERT_TRUE(RegisterResource(kDeliverableMain, EResourceKind::Icon, nID, s_bytes.back().data(),
                                 s_bytes.back().size()));
}
