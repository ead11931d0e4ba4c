// Image lists: masked bitmaps, icons, drawing styles.
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/image_list.h"
#include "platform/ui/resources.h"
#include "platform/ui/sys_colors.h"
#include "tests/platform/ui/control_fixture.h"

#include <vector>

namespace {

// Three clearly different colours, so that a single pixel tells whether ink, the transparent grey
// or the untouched ground is showing.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kInk = RGB(10, 120, 30);
constexpr COLORREF kGround = RGB(250, 20, 20);

// A bitmap of 32-bit pixels from a function of (x, y).
template <class F> void MakeBitmap(CBitmap& bitmap, int width, int height, F colour) {
    // Four bytes per pixel and rows without padding. In a bitmap 16 wide, pixel (3, 2) starts at
    // byte (2 * 16 + 3) * 4 = 140.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // The bitmap wants blue, green, red, while a COLORREF has red in its lowest byte. The
            // fourth byte keeps the zero the vector gave it.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    // A failure here ends only this helper; the calling test goes on with the bitmap it has.
    ASSERT_TRUE(bitmap.CreateBitmap(width, height, 1, 32, pixels.data()));
}

// A memory context on a bitmap filled with the ground colour.
class CCanvas {
public:
    explicit CCanvas(int width = 40, int height = 20) {
        m_bitmap.CreateCompatibleBitmap(nullptr, width, height);
        m_dc.CreateCompatibleDC(nullptr);
        // The bitmap must be selected before the fill, because a memory context draws on whatever
        // bitmap it holds.
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, width, height, kGround);
    }
    // Members are destroyed in reverse order, so m_bitmap goes before m_dc. Putting the old bitmap
    // back first means it is no longer selected at that point.
    ~CCanvas() { m_dc.SelectObject(m_old); }
    CDC m_dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

using ImageListTest = CUiTest;

TEST_F(ImageListTest, AMaskedListLeavesOutTheTransparentGrey) {
    // Two 8 x 8 images: the left half of each is ink, the right half grey.
    CBitmap strip;
    MakeBitmap(strip, 16, 8, [](int x, int) { return x % 8 < 4 ? kInk : kGrey; });
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_MASK | ILC_COLORDDB, 2, 2));
    // A strip 16 wide holds two images of 8, both added by one call, which returns the index of
    // the first.
    EXPECT_EQ(list.Add(&strip, kGrey), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    CCanvas canvas;
    // Image 1 lands at (10, 5). Pixel (11, 6) is its column 1, which is ink, and (16, 6) its
    // column 6, which is grey and so lets the ground through.
    ASSERT_TRUE(list.Draw(&canvas.m_dc, 1, CPoint(10, 5), ILD_NORMAL));
    EXPECT_EQ(canvas.m_dc.GetPixel(11, 6), kInk);
    EXPECT_EQ(canvas.m_dc.GetPixel(16, 6), kGround);
    // A background colour fills the transparent part unless ILD_TRANSPARENT says otherwise.
    list.SetBkColor(RGB(0, 0, 255));
    list.Draw(&canvas.m_dc, 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(canvas.m_dc.GetPixel(6, 1), RGB(0, 0, 255));
    // Drawn at x = 20, which the earlier draws did not touch, so the ground colour there cannot be
    // a leftover.
    list.Draw(&canvas.m_dc, 0, CPoint(20, 0), ILD_TRANSPARENT);
    EXPECT_EQ(canvas.m_dc.GetPixel(26, 1), kGround);
}

TEST_F(ImageListTest, AListWithoutAMaskDrawsEveryPixel) {
    CBitmap strip;
    MakeBitmap(strip, 8, 8, [](int x, int) { return x < 4 ? kInk : kGrey; });
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR24, 1, 1));
    // The list was created without ILC_MASK, so the grey passed here makes nothing transparent and
    // is drawn like any other colour.
    ASSERT_EQ(list.Add(&strip, kGrey), 0);
    CCanvas canvas;
    list.Draw(&canvas.m_dc, 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(canvas.m_dc.GetPixel(6, 1), kGrey);
}

TEST_F(ImageListTest, ABitmapNarrowerThanAnImageAddsNothing) {
    CBitmap narrow;
    MakeBitmap(narrow, 5, 8, [](int, int) { return kInk; });
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_MASK, 1, 1));
    // The number of images is the width divided by the image width, and 5 / 8 gives none.
    EXPECT_EQ(list.Add(&narrow, kGrey), -1);
    EXPECT_EQ(list.GetImageCount(), 0);
    // A list that was never created refuses images and drawing alike instead of failing hard.
    CImageList none;
    EXPECT_EQ(none.Add(&narrow, kGrey), -1);
    EXPECT_FALSE(none.Draw(nullptr, 0, CPoint(0, 0), ILD_NORMAL));
}

TEST_F(ImageListTest, AMaskBitmapMarksTransparentPixelsWhite) {
    CBitmap image;
    CBitmap mask;
    MakeBitmap(image, 8, 8, [](int, int) { return kInk; });
    // White in the upper four rows marks them transparent, black in the lower four keeps the ink.
    // The pixels read below are in row 1 and row 6.
    MakeBitmap(mask, 8, 8, [](int, int y) { return y < 4 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_MASK, 1, 1));
    ASSERT_EQ(list.Add(&image, &mask), 0);
    CCanvas canvas;
    list.Draw(&canvas.m_dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(canvas.m_dc.GetPixel(2, 1), kGround);
    EXPECT_EQ(canvas.m_dc.GetPixel(2, 6), kInk);
}

TEST_F(ImageListTest, AnIconIsScaledToTheListAndImagesCanBeRemoved) {
    RegisterTestIcon(7701, 4, 4, kInk);
    const HICON icon = LoadIcon(7701);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(GetIconSize(icon), CSize(4, 4));
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_MASK, 1, 1));
    EXPECT_EQ(list.Add(icon), 0);
    EXPECT_EQ(list.Add(icon), 1);
    CCanvas canvas;
    list.Draw(&canvas.m_dc, 1, CPoint(0, 0), ILD_NORMAL);
    // The far corner of the 8 x 8 image. An icon left at 4 x 4 would not cover both this corner
    // and the opposite one.
    EXPECT_EQ(canvas.m_dc.GetPixel(7, 7), kInk);
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 1);
    // One image is left, so index 3 is out of range and nothing is removed.
    EXPECT_FALSE(list.Remove(3));
    // An index of -1 removes all images.
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);
}

} // namespace
