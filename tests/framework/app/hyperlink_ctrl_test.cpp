// The hyperlink button: owner drawing in an underlined font as wide as its text, the colours of hover
// and use, the hover held until the timer finds the mouse gone, and what a click opens.
#include "framework/app/hyperlink_ctrl.h"

#include "platform/shell/process_launcher.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/paint_dc.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/ui_test_fixture.h"

#include <string>
#include <vector>

namespace {

// Drives the hyperlink button with simulated mouse input and a controlled clock, with the process
// launcher replaced so that a click can be followed to the arguments it would start. The fixture
// puts the recording launcher in place before it makes a window and restores the former one after
// both windows are gone. The tests compare the state the link reports with pixels copied from its
// surface, with the recorded starts and with the commands its parent received.
constexpr UINT kLinkId = 600;

// Writes down what would have been started instead of starting it.
class CRecordingLauncher : public CProcessLauncher {
public:
    std::vector<std::vector<std::string>> m_started;
    // Finds every program, so the results do not depend on what is installed.
    CString FindProgram(const char* pszName) const override { return CString("/usr/bin/") + pszName; }
    // Copies the arguments into plain strings for comparison with literals. Returning true reports
    // a successful start.
    bool Start(const CString&, const std::vector<CString>& arguments) override {
        std::vector<std::string> copy;
        for (const CString& argument : arguments)
            copy.emplace_back(argument.GetString());
        m_started.push_back(copy);
        return true;
    }
};

// A parent that writes down the commands it gets (not the notifications its link reflects).
class CCommandParent : public CWnd {
public:
    std::vector<UINT> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // A button's own notification carries its window handle in lParam; it goes on to the base
        // class, which can reflect it to the link.
        if (message == WM_COMMAND && lParam == 0) {
            m_commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class HyperlinkCtrlTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        m_previous = SetProcessLauncher(&m_launcher);
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, kNoWindow, 0));
        Pump();
    }
    void TearDown() override {
        m_link.DestroyWindow();
        m_parent.DestroyWindow();
        SetProcessLauncher(m_previous);
        CUiTest::TearDown();
    }
    void MakeLink(const char* pszText) {
        // The rectangle is 240 wide and 16 high. The link keeps the height and fits the width to
        // its text.
        ASSERT_TRUE(m_link.Create(pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 250, 26),
                                  &m_parent, kLinkId));
        Pump();
    }
    void Click() {
        // Close to the left edge, so that the point still hits a link that has shrunk to a short
        // text; 8 is half of the height of 16.
        const CPoint inside(3, 8);
        SimulateMouse(&m_link, WM_LBUTTONDOWN, inside);
        SimulateMouse(&m_link, WM_LBUTTONUP, inside);
        Pump();
    }
    // Whether the picture of the link holds a pixel of the colour (its underline is drawn in it).
    bool ShowsColour(COLORREF colour) {
        // The match is exact and one pixel is enough. A failed copy counts as the colour not being
        // shown.
        CBitmap picture;
        if (!CopyWindowSurface(&m_link, picture))
            return false;
        const CSize size = picture.GetSize();
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                if (picture.GetPixel(x, y) == colour)
                    return true;
            }
        }
        return false;
    }

    CRecordingLauncher m_launcher;
    CProcessLauncher* m_previous = nullptr;
    CCommandParent m_parent;
    CHyperlinkCtrl m_link;
};

TEST_F(HyperlinkCtrlTest, InitMakesAnUnderlinedOwnerDrawnLinkAsWideAsItsText) {
    MakeLink("https://www.example.org");
    EXPECT_EQ(m_link.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    LOGFONT font{};
    ASSERT_TRUE(m_link.GetFont() && m_link.GetFont()->GetLogFont(&font));
    EXPECT_TRUE(font.lfUnderline);
    CClientDC dc(&m_link);
    // The text must be measured in the link's own font, since the default font of the device
    // context would give another width.
    CFont* old = dc.SelectObject(m_link.GetFont());
    const CSize extent = dc.GetTextExtent(CString("https://www.example.org"));
    dc.SelectObject(old);
    CRect rect;
    m_link.GetWindowRect(&rect);
    // The window rectangle comes in screen coordinates, while the link was placed in those of its
    // parent.
    m_parent.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(10, 10, 10 + extent.cx, 26));

    // A new text fits the link again: the width shrinks and the height stays at 26 - 10 = 16.
    m_link.SetLink("short");
    m_link.GetWindowRect(&rect);
    EXPECT_LT(rect.Width(), extent.cx);
    EXPECT_EQ(rect.Height(), 16);
}

TEST_F(HyperlinkCtrlTest, TheHoverColourHoldsUntilTheTimerFindsTheMouseGone) {
    MakeLink("https://www.example.org");
    EXPECT_EQ(m_link.GetTextColor(), CHyperlinkCtrl::kNormalColor);
    EXPECT_TRUE(ShowsColour(CHyperlinkCtrl::kNormalColor));
    SimulateMouse(&m_link, WM_MOUSEMOVE, CPoint(4, 8));
    EXPECT_TRUE(m_link.IsHovered());
    EXPECT_TRUE(ShowsColour(CHyperlinkCtrl::kHoverColor));
    // Lets one whole period pass with the mouse at rest on the link; that check must keep the
    // hover.
    Advance(CHyperlinkCtrl::kHoverCheckMs);
    EXPECT_TRUE(m_link.IsHovered()) << "the mouse is still on it";

    // Off the link within less than a tick: the hover colour stays until the tick.
    SimulateMouse(&m_parent, WM_MOUSEMOVE, CPoint(280, 80));
    // Stops one millisecond before the next check is due. The Advance(1) further down completes
    // the period, and only then is the mouse found gone.
    Advance(CHyperlinkCtrl::kHoverCheckMs - 1);
    EXPECT_TRUE(m_link.IsHovered());
    EXPECT_TRUE(ShowsColour(CHyperlinkCtrl::kHoverColor));
    Advance(1);
    EXPECT_FALSE(m_link.IsHovered());
    EXPECT_TRUE(ShowsColour(CHyperlinkCtrl::kNormalColor));

    // The disabled colour takes precedence over the link's own colours.
    m_link.EnableWindow(FALSE);
    EXPECT_EQ(m_link.GetTextColor(), GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(HyperlinkCtrlTest, AMailAddressOpensAMailFormAndTheLinkShowsVisited) {
    MakeLink("service@veltrani.example");
    Click();
    ASSERT_EQ(m_launcher.m_started.size(), 1u);
    // The first entry is the opener's path; the second is the address with the "mailto:" prefix
    // the link added.
    EXPECT_EQ(m_launcher.m_started[0],
              (std::vector<std::string>{"/usr/bin/xdg-open", "mailto:service@veltrani.example"}));
    EXPECT_TRUE(m_link.IsVisited());
    EXPECT_EQ(m_link.GetTextColor(), CHyperlinkCtrl::kVisitedColor);
    EXPECT_EQ(m_parent.m_commands, std::vector<UINT>{kLinkId});
}

TEST_F(HyperlinkCtrlTest, OnlyWebAndMailLinksOpen) {
    struct tagCase {
        const char* text;
        const char* opened; // null: refused
    };
    const tagCase cases[] = {
        {"https://www.example.org/qv7", "https://www.example.org/qv7"},
        {"http://www.example.org", "http://www.example.org"},
        {"mailto:service@veltrani.example", "mailto:service@veltrani.example"},
        {"file:///etc/passwd", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"www.example.org", nullptr},
    };
    for (const tagCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The launcher and the parent serve all the cases, so earlier records must go first.
        m_launcher.m_started.clear();
        m_parent.m_commands.clear();
        MakeLink(c.text);
        Click();
        if (c.opened) {
            ASSERT_EQ(m_launcher.m_started.size(), 1u);
            EXPECT_EQ(m_launcher.m_started[0][1], c.opened);
        } else {
            EXPECT_TRUE(m_launcher.m_started.empty());
        }
        // Refused texts follow opened ones on the same link object, so a newly made link also has
        // to start unvisited.
        EXPECT_EQ(m_link.IsVisited(), c.opened != nullptr);
        EXPECT_EQ(m_parent.m_commands, std::vector<UINT>{kLinkId}) << "the parent is told either way";
        // The next case creates its window on the same object, which must hold none by then.
        m_link.DestroyWindow();
    }
    EXPECT_EQ(CHyperlinkCtrl::LinkTarget("a@b.example"), CString("mailto:a@b.example"));
    // The scheme is recognised whatever its case, so no second prefix is added and the capitals
    // stay.
    EXPECT_EQ(CHyperlinkCtrl::LinkTarget("MAILTO:a@b.example"), CString("MAILTO:a@b.example"));
}

} // namespace
