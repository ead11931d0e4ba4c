// The static control: pictures named by its text, shapes, notifications.
#include "platform/ui/bitmap.h"
#include "platform/ui/resources.h"
#include "platform/ui/static_wnd.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/testing/simulation.h"
#include "tests/platform/ui/control_fixture.h"

namespace {

// The test data's 3 x 2 bitmap, embedded under the test deliverable.
constexpr UINT kTinyBitmap = 901;

class StaticTest : public ControlTest {
protected:
    // Some tests switch the resource deliverable through a free function, so the choice outlives
    // the fixture. Putting the main one back keeps a later test from looking up its resources in
    // the test deliverable.
    void TearDown() override {
        SetResourceDeliverable(kDeliverableMain);
        ControlTest::TearDown();
    }
};

TEST_F(StaticTest, ABitmapStaticLoadsThePictureItsTextNamesAndTakesItsSize) {
    SetResourceDeliverable("qv7test");
    CStatic picture;
    // The 50 x 50 rectangle is unlike the 3 x 2 picture on purpose, so a client size of 3 x 2 can
    // only come from the bitmap.
    ASSERT_TRUE(picture.Create("#901", WS_VISIBLE | SS_BITMAP, CRect(10, 10, 60, 60), m_parent.get(), 3));
    ASSERT_NE(picture.GetBitmap(), nullptr);
    CRect rect;
    picture.GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(3, 2));
    CBitmap expected;
    ASSERT_TRUE(expected.LoadBitmap("qv7test", kTinyBitmap));
    // Pixel (2, 1) is the last one of a 3 x 2 picture, so a match there shows that it is drawn
    // from the top left corner and not cut short.
    EXPECT_EQ(PixelOf(&picture, 2, 1), expected.GetPixel(2, 1));
    // Centred, it keeps its own size.
    CStatic centred;
    // The text has no '#' here, and it names the same picture. In the 10 x 10 control the picture
    // starts at ((10 - 3) / 2, (10 - 2) / 2) = (3, 4), so its pixel (2, 1) lands on (5, 5).
    ASSERT_TRUE(centred.Create("901", WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, CRect(70, 10, 80, 20),
                               m_parent.get(), 4));
    centred.GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(10, 10));
    EXPECT_EQ(PixelOf(&centred, 5, 5), expected.GetPixel(2, 1));
}

TEST_F(StaticTest, ABitmapSetLaterReplacesThePreviousOne) {
    CBitmap first;
    CBitmap second;
    ASSERT_TRUE(first.CreateCompatibleBitmap(nullptr, 4, 4));
    ASSERT_TRUE(second.CreateCompatibleBitmap(nullptr, 6, 5));
    CStatic picture;
    ASSERT_TRUE(picture.Create("", WS_VISIBLE | SS_BITMAP, CRect(10, 10, 60, 60), m_parent.get(), 3));
    // SetBitmap returns the bitmap it displaces, and null here shows that an empty text loaded
    // none. The two bitmaps are declared before the control, so they outlive it.
    EXPECT_EQ(picture.SetBitmap(&first), nullptr);
    EXPECT_EQ(picture.SetBitmap(&second), &first);
    CRect rect;
    picture.GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(6, 5));
}

TEST_F(StaticTest, AnIconStaticDrawsItsIconAtItsSize) {
    // The icon has to be registered before the control is created, because the control's text
    // refers to it by number.
    RegisterTestIcon(7702, 6, 6, kSiblingColour);
    CStatic icon;
    ASSERT_TRUE(icon.Create("7702", WS_VISIBLE | SS_ICON, CRect(20, 20, 80, 80), m_parent.get(), 8));
    EXPECT_EQ(icon.GetIcon(), LoadIcon(7702));
    CRect rect;
    icon.GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(6, 6));
    EXPECT_EQ(PixelOf(&icon, 3, 3), kSiblingColour);
}

struct tagShapeCase {
    const char* name;
    DWORD type;
    CPoint point;
    // An index for GetSysColor, not a colour value; the test resolves it when it compares.
    int colour;
};

class StaticShapeTest : public StaticTest, public ::testing::WithParamInterface<tagShapeCase> {};

TEST_P(StaticShapeTest, ShapesDrawInTheSystemColours) {
    const tagShapeCase& c = GetParam();
    CStatic shape;
    // The control is 40 x 30, so a point of {20, 15} is its centre and {0, 15} lies halfway down
    // its left edge.
    ASSERT_TRUE(shape.Create("", WS_VISIBLE | c.type, CRect(20, 20, 60, 50), m_parent.get(), 5));
    EXPECT_EQ(PixelOf(&shape, c.point.x, c.point.y), GetSysColor(c.colour));
}

// An etched line is two pixels thick, shadow first and highlight next to it, which is why rows or
// columns 0 and 1 are probed separately. The lambda turns each name into part of the test's name,
// so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StaticShapeTest,
    ::testing::Values(tagShapeCase{"BlackRect", SS_BLACKRECT, {20, 15}, COLOR_WINDOWFRAME},
                      tagShapeCase{"GrayFrameEdge", SS_GRAYFRAME, {0, 15}, COLOR_BTNSHADOW},
                      tagShapeCase{"EtchedLineTop", SS_ETCHEDHORZ, {20, 0}, COLOR_BTNSHADOW},
                      tagShapeCase{"EtchedLineBelow", SS_ETCHEDHORZ, {20, 1}, COLOR_BTNHIGHLIGHT},
                      tagShapeCase{"EtchedVerticalRight", SS_ETCHEDVERT, {1, 10}, COLOR_BTNHIGHLIGHT},
                      tagShapeCase{"EtchedFrameCorner", SS_ETCHEDFRAME, {0, 0}, COLOR_BTNSHADOW},
                      tagShapeCase{"EtchedFrameInner", SS_ETCHEDFRAME, {1, 1}, COLOR_BTNHIGHLIGHT},
                      tagShapeCase{"SunkenBorder", SS_LEFT | SS_SUNKEN, {0, 10}, COLOR_BTNSHADOW}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaticTest, AFrameLetsTheParentShowInsideIt) {
    CStatic frame;
    // The frame lies across the border between the parent's two colours: its x of 5 and 30 are 145
    // and 170 in the parent. Seeing a different colour at each shows that the inside is left
    // unpainted, not filled with one brush.
    ASSERT_TRUE(frame.Create("", WS_VISIBLE | SS_ETCHEDFRAME, CRect(140, 20, 180, 50), m_parent.get(), 5));
    EXPECT_EQ(PixelOf(&frame, 5, 5), kLeftColour);
    EXPECT_EQ(PixelOf(&frame, 30, 5), kRightColour);
}

TEST_F(StaticTest, OnlyANotifyingStaticTakesClicks) {
    CStatic quiet;
    CStatic notifying;
    ASSERT_TRUE(quiet.Create("quiet", WS_VISIBLE, CRect(10, 10, 60, 30), m_parent.get(), 5));
    ASSERT_TRUE(
        notifying.Create("notifying", WS_VISIBLE | SS_NOTIFY, CRect(10, 40, 60, 60), m_parent.get(), 6));
    // Empties the parent's record, so that what is read below was caused by the clicks.
    m_parent->TakeEvents();
    SimulateMouse(&quiet, WM_LBUTTONDOWN, CPoint(5, 5));
    SimulateMouse(&quiet, WM_LBUTTONUP, CPoint(5, 5));
    SimulateMouse(&notifying, WM_LBUTTONDOWN, CPoint(5, 5));
    SimulateMouse(&notifying, WM_LBUTTONUP, CPoint(5, 5));
    std::vector<std::string> commands;
    for (const std::string& e : m_parent->TakeEvents()) {
        // A match at position 0 means that the event starts with "command"; other kinds of event
        // are left out of the comparison.
        if (e.rfind("command", 0) == 0)
            commands.push_back(e);
    }
    // 6 is the id of the notifying control and 0 is STN_CLICKED. The full click on control 5 must
    // leave no entry.
    EXPECT_EQ(commands, (std::vector<std::string>{"command 6:0"}));
    EXPECT_EQ(notifying.SendMessage(WM_GETDLGCODE), DLGC_STATIC);
}

} // namespace
