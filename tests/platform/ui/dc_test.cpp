/*
 * Checks what drawing contexts do by drawing on small memory bitmaps and reading single pixels
 * back. All tests but the last draw through CCanvas, which pairs a context with its own bitmap and
 * starts from one fill colour, so a pixel that still has that colour was not touched. The last
 * test handles bare contexts and bitmap selection itself. The probes sit on both sides of an edge,
 * as off-by-one errors show there.
 */
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "tests/support/surface_dump.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory context with a bitmap of its own selected.
class CCanvas {
public:
    // The bitmap has to be selected before the fill, since drawing goes to the selected bitmap.
    // The previous one is kept for the destructor.
    CCanvas(int width, int height, COLORREF fill = kWhite) {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(&m_dc, width, height);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, width, height, fill);
    }
    // Members are destroyed in reverse order, so the bitmap goes before the context. Without this
    // line it would still be selected at that moment.
    ~CCanvas() { m_dc.SelectObject(m_old); }
    CDC& DC() { return m_dc; }
    CBitmap& Bitmap() { return m_bitmap; }
    // Reads the bitmap directly, so the coordinates are not shifted by the context's origin or
    // limited by its clip region.
    COLORREF At(int x, int y) const { return m_bitmap.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

TEST(DcTest, ClipRegionsApplyToFills) {
    CCanvas canvas(20, 20);
    CDC& dc = canvas.DC();
    // One rectangle is a simple region; cutting a hole into it makes it complex.
    EXPECT_EQ(dc.IntersectClipRect(2, 2, 18, 18), SIMPLEREGION);
    EXPECT_EQ(dc.ExcludeClipRect(5, 5, 10, 10), COMPLEXREGION);
    dc.FillSolidRect(0, 0, 20, 20, kRed);
    struct CProbe {
        int x, y;
        COLORREF expected;
    };
    const CProbe probes[] = {
        {1, 1, kWhite}, {2, 2, kRed},
        {17, 17, kRed}, {18, 18, kWhite}, // the intersected rectangle, exclusive edges
        {5, 5, kWhite}, {9, 9, kWhite},
        {10, 10, kRed}, {4, 7, kRed}, // the excluded hole
    };
    for (const CProbe& p : probes)
        EXPECT_EQ(canvas.At(p.x, p.y), p.expected) << p.x << "," << p.y;
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
    // The clip box is the rectangle around the region, so the hole does not change it.
    EXPECT_EQ(box, CRect(2, 2, 18, 18));
    EXPECT_FALSE(dc.PtVisible(6, 6));
    // A null region removes the clipping, so the next fill also reaches the former hole.
    dc.SelectClipRgn(nullptr);
    dc.FillSolidRect(0, 0, 20, 20, kBlue);
    EXPECT_EQ(canvas.At(6, 6), kBlue);
    DumpBitmap(canvas.Bitmap(), "dc_clip_fill");
}

TEST(DcTest, ClipRegionsApplyToBlitsAndTheSourceClipDoesNot) {
    CCanvas source(10, 10, kGreen);
    source.DC().ExcludeClipRect(0, 0, 10, 10); // the source's own clip does not limit reading
    CCanvas target(10, 10);
    target.DC().ExcludeClipRect(0, 0, 5, 10);
    EXPECT_TRUE(target.DC().BitBlt(0, 0, 10, 10, &source.DC(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.At(4, 4), kWhite);
    EXPECT_EQ(target.At(5, 4), kGreen);
    CRgn region;
    region.CreateRectRgn(0, 0, 3, 3);
    // Selecting a region replaces the earlier exclusion. Pixel (2, 2), shut out before, is now
    // drawn, and inverted green is RGB(255, 0, 255). Pixel (3, 3) is outside the region and keeps
    // its white.
    target.DC().SelectClipRgn(&region);
    target.DC().StretchBlt(0, 0, 10, 10, &source.DC(), 0, 0, 2, 2, NOTSRCCOPY);
    EXPECT_EQ(target.At(2, 2), RGB(255, 0, 255));
    EXPECT_EQ(target.At(3, 3), kWhite);
}

TEST(DcTest, MemoryContextsCopyFromTheSelectedBitmapWithItsOrigin) {
    CCanvas source(8, 8, kBlack);
    source.DC().FillSolidRect(4, 0, 4, 8, kRed); // right half red
    CCanvas target(8, 8);
    target.DC().SetViewportOrg(2, 0);
    // The origin moves the target to columns 2 to 5, which take source columns 3 to 6. Column 5
    // thus gets source column 6, and column 6 stays white.
    target.DC().BitBlt(0, 0, 4, 4, &source.DC(), 3, 0, SRCCOPY);
    EXPECT_EQ(target.At(1, 0), kWhite);
    EXPECT_EQ(target.At(2, 0), kBlack); // source x 3
    EXPECT_EQ(target.At(3, 0), kRed);   // source x 4
    EXPECT_EQ(target.At(5, 3), kRed);
    EXPECT_EQ(target.At(6, 0), kWhite);
}

// The expected colours follow bit by bit. Red is FF0000 and the source 00FFFF, so AND gives 000000
// and both OR and XOR give FFFFFF. MERGECOPY joins brush and source by AND, and a white brush
// leaves the source as it is.
TEST(DcTest, RasterOperationsCombinePatternSourceAndDestination) {
    struct CCase {
        DWORD rop;
        COLORREF expected;
    };
    // Destination red, source 0x00FF00 | blue, brush white.
    const CCase cases[] = {
        {SRCCOPY, RGB(0, 255, 255)},
        {SRCAND, RGB(0, 0, 0)},
        {SRCPAINT, RGB(255, 255, 255)},
        {SRCINVERT, RGB(255, 255, 255)},
        {NOTSRCCOPY, RGB(255, 0, 0)},
        {DSTINVERT, RGB(0, 255, 255)},
        {PATCOPY, kWhite},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
        {MERGECOPY, RGB(0, 255, 255)},
    };
    CCanvas source(2, 2, RGB(0, 255, 255));
    CBrush white(kWhite);
    for (const CCase& c : cases) {
        // A new target for each case, as the operations that read the destination need it red.
        CCanvas target(2, 2, kRed);
        target.DC().SelectObject(&white);
        target.DC().BitBlt(0, 0, 2, 2, &source.DC(), 0, 0, c.rop);
        EXPECT_EQ(target.At(1, 1), c.expected) << std::hex << c.rop;
    }
}

// The source has the key colour only in column 1, so there the target's white shows through.
TEST(DcTest, TransparentBltLeavesOutTheKeyColour) {
    CCanvas source(4, 1, kGreen);
    source.DC().SetPixel(1, 0, RGB(255, 0, 255));
    CCanvas target(4, 1);
    target.DC().TransparentBlt(0, 0, 4, 1, &source.DC(), 0, 0, 4, 1, RGB(255, 0, 255));
    EXPECT_EQ(target.At(0, 0), kGreen);
    EXPECT_EQ(target.At(1, 0), kWhite);
    EXPECT_EQ(target.At(2, 0), kGreen);
}

TEST(DcTest, StretchBltScalesAndMirrors) {
    CCanvas source(2, 1, kBlack);
    source.DC().SetPixel(1, 0, kRed);
    CCanvas target(4, 2);
    // Each source pixel becomes two columns wide: black fills columns 0 and 1, red 2 and 3.
    target.DC().StretchBlt(0, 0, 4, 2, &source.DC(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(target.At(1, 1), kBlack);
    EXPECT_EQ(target.At(2, 1), kRed);
    // A negative source width reads leftwards from column 1, so red comes out first and black
    // second.
    target.DC().StretchBlt(0, 0, 2, 1, &source.DC(), 1, 0, -2, 1, SRCCOPY);
    EXPECT_EQ(target.At(0, 0), kRed);
    EXPECT_EQ(target.At(1, 0), kBlack);
}

TEST(DcTest, ShapesFollowTheClassicPixelRules) {
    CCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    // The right and bottom edges are exclusive: the outline runs from 1 to 5 and the brush fills 2
    // to 4.
    dc.Rectangle(1, 1, 6, 6);
    EXPECT_EQ(canvas.At(1, 1), kRed);
    EXPECT_EQ(canvas.At(5, 5), kRed); // the outline lies inside the exclusive edges
    EXPECT_EQ(canvas.At(6, 6), kWhite);
    EXPECT_EQ(canvas.At(3, 3), kBlue);
    dc.MoveTo(0, 8);
    dc.LineTo(5, 8);
    EXPECT_EQ(canvas.At(4, 8), kRed);
    EXPECT_EQ(canvas.At(5, 8), kWhite); // the end point is left out
    // The position still moves to the end point, so a following line would start there and draw
    // the pixel left out here.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 8));
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(7, 0, 10, 3); // without a pen one pixel smaller to the right and bottom
    EXPECT_EQ(canvas.At(8, 1), kBlue);
    EXPECT_EQ(canvas.At(9, 1), kWhite);
}

TEST(DcTest, Draw3dRectAndFillSolidRectColours) {
    CCanvas canvas(6, 6);
    CDC& dc = canvas.DC();
    // The first colour draws the top and left edges, the second the bottom and right ones. Both
    // shared corners, (0, 5) and (5, 0), go to the second.
    dc.Draw3dRect(0, 0, 6, 6, kWhite, kBlack);
    dc.FillSolidRect(1, 1, 4, 4, kRed);
    EXPECT_EQ(dc.GetBkColor(), kRed); // the fill leaves its colour as the background colour
    EXPECT_EQ(canvas.At(0, 5), kBlack);
    EXPECT_EQ(canvas.At(5, 0), kBlack);
    EXPECT_EQ(canvas.At(0, 4), kWhite);
    EXPECT_EQ(canvas.At(4, 0), kWhite);
    EXPECT_EQ(canvas.At(2, 2), kRed);
}

TEST(DcTest, AFocusRectangleDrawnTwiceLeavesNoTrace) {
    CCanvas canvas(8, 8, RGB(10, 20, 30));
    const CRect r(1, 1, 7, 7);
    // The rectangle is drawn by XOR, so the same call with the same rectangle undoes it. A changed
    // one would leave marks.
    canvas.DC().DrawFocusRect(&r);
    EXPECT_NE(canvas.At(1, 1), RGB(10, 20, 30));
    canvas.DC().DrawFocusRect(&r);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.At(x, y), RGB(10, 20, 30));
    }
}

TEST(DcTest, SaveAndRestoreBringBackTheState) {
    CCanvas canvas(4, 4);
    CDC& dc = canvas.DC();
    dc.SetTextColor(kRed);
    const int level = dc.SaveDC();
    dc.SetTextColor(kBlue);
    dc.IntersectClipRect(0, 0, 1, 1);
    dc.SetViewportOrg(2, 2);
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetTextColor(), kRed);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    // With the clip of one pixel still in force, (3, 3) would stay white.
    dc.FillSolidRect(0, 0, 4, 4, kGreen);
    EXPECT_EQ(canvas.At(3, 3), kGreen);
    // The restore above used up the only saved state, so there is nothing left to go back to.
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(DcTest, AContextWithoutASurfaceDrawsNothingAndSelectingABitmapGivesThePreviousOne) {
    CDC dc;
    dc.FillSolidRect(0, 0, 10, 10, kRed); // no surface: nothing happens
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&memory, 3, 2));
    // A new memory context already has a bitmap selected, so the first selection returns that one
    // and not null.
    CBitmap* stock = memory.SelectObject(&bitmap);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(memory.GetCurrentBitmap(), &bitmap);
    // Putting the first bitmap back also frees the other from the context before it is destroyed.
    EXPECT_EQ(memory.SelectObject(stock), &bitmap);
    BITMAP info;
    EXPECT_GT(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // A bitmap without width is refused.
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(&memory, 0, 5));
}

} // namespace
