#pragma once
// What the control and dialog tests share: a parent window that paints a known picture (its left
// half one colour, its right half another), answers its children's colour requests as a test asks,
// and writes down the notifications, colour requests and owner-draw requests it gets.

#include "platform/ui/bitmap.h"
#include "platform/ui/gdi_objects.h"
#include "tests/support/ui_test_fixture.h"

#include <string>
#include <vector>

constexpr COLORREF kLeftColour = RGB(200, 30, 40);
constexpr COLORREF kRightColour = RGB(20, 60, 210);
constexpr COLORREF kSiblingColour = RGB(30, 170, 60);

// How the picture parent answers WM_CTLCOLORxxx.
enum class EColourAnswer {
    Default,     // the system's colours
    Transparent, // a transparent background mode and the null brush: the child shows the picture
    Solid,       // a solid brush of m_solid
};

class CPictureParent : public CWnd {
public:
    COLORREF m_left = kLeftColour;
    COLORREF m_right = kRightColour;
    EColourAnswer m_answer = EColourAnswer::Default;
    COLORREF m_solid = RGB(250, 240, 100);
    // "ctlcolor <kind>:<control id>", "command <id>:<code>", "drawitem <id>".
    std::vector<std::string> m_events;
    bool m_drawItems = false; // answer WM_DRAWITEM by filling the item green

    // Takes the events written down so far.
    std::vector<std::string> TakeEvents();

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CBrush m_brush;
};

// Registers a one-colour icon resource of the main deliverable (LoadIcon finds it).
void RegisterTestIcon(UINT nID, int nWidth, int nHeight, COLORREF colour);

class ControlTest : public CUiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The colour the window shows at a client point, with its children on top.
    COLORREF PixelOf(CWnd* pWnd, int x, int y);

    std::unique_ptr<CPictureParent> m_parent; // 300 x 200 at (0, 0) of the top window
};
