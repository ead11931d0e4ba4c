/*
 * Checks the resource registry, image loading, keyboard settings, system colours and cursors.
 * Bitmaps and strings are found by a deliverable's name, their kind and an id, and a lookup
 * without a name uses the deliverable set as current. That choice and the keyboard settings are
 * shared by the whole process, so the tests that change them put them back at the end.
 */
#include "platform/ui/bitmap.h"
#include "platform/ui/cursor.h"
#include "platform/ui/resources.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/system_params.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A file that cannot be opened yields an empty vector and no exception, so the caller has to check
// for it.
std::vector<unsigned char> TinyPng() {
    std::ifstream in(QV7_TEST_DATA_DIR "/tiny_3x2.png", std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

TEST(ResourcesTest, EmbeddedBitmapsAreRegisteredAtStartUp) {
    EXPECT_EQ(ListResources("qv7test", EResourceKind::Bitmap), std::vector<UINT>{901});
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap("qv7test", 901));
    EXPECT_EQ(bitmap.GetSize(), CSize(3, 2));
    EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(bitmap.GetPixel(2, 1), RGB(128, 128, 128));
}

TEST(ResourcesTest, LookupsAreKeyedByDeliverableKindAndId) {
    // Static, so the bytes handed over by pointer stay valid after the test has ended.
    static const std::vector<unsigned char> s_png = TinyPng();
    ASSERT_FALSE(s_png.empty());
    ASSERT_TRUE(RegisterResource("ours", EResourceKind::Bitmap, 5, s_png.data(), s_png.size()));
    // The same id 5 as the bitmap: the kind is part of the key, so neither replaces the other.
    ASSERT_TRUE(RegisterStringResource("ours", 5, "five"));
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap("other", 5));
    EXPECT_FALSE(bitmap.LoadBitmap("ours", 6));
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr); // a failed load leaves the object as it was
    EXPECT_TRUE(bitmap.LoadBitmap("ours", 5));
    SetResourceDeliverable("ours");
    CString text;
    EXPECT_TRUE(LoadResourceString(5, text));
    EXPECT_EQ(text, "five");
    CBitmap current;
    EXPECT_TRUE(current.LoadBitmap(5));
    SetResourceDeliverable(kDeliverableMain);
    EXPECT_FALSE(LoadResourceString(5, text));
    // A failed string load empties the text, so the earlier "five" does not linger.
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(UnregisterResource("ours", EResourceKind::Bitmap, 5));
    EXPECT_FALSE(UnregisterResource("ours", EResourceKind::Bitmap, 5));
}

TEST(ResourcesTest, DamagedImageDataIsRefused) {
    // Starts like a PNG signature but does not continue as one, so a look at the first four bytes
    // is not enough to refuse it.
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadImageData(junk, sizeof junk));
    EXPECT_FALSE(bitmap.LoadImageData(nullptr, 10));
}

TEST(ResourcesTest, KeyboardRepeatSettingsStartAtDelay1Speed31AndCanBeInjected) {
    int delay = -1;
    int speed = -1;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETKEYBOARDDELAY, 0, &delay, 0));
    ASSERT_TRUE(SystemParametersInfo(SPI_GETKEYBOARDSPEED, 0, &speed, 0));
    EXPECT_EQ(delay, 1);
    EXPECT_EQ(speed, 31);
    // The delay is held to at most 3 and the speed to at least 0, so 7 becomes 3 and -3 becomes 0.
    SetKeyboardRepeatSettings(7, -3); // clamped
    SystemParametersInfo(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    SystemParametersInfo(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
    EXPECT_EQ(delay, 3);
    EXPECT_EQ(speed, 0);
    SetKeyboardRepeatSettings(1, 31);
}

TEST(ResourcesTest, SystemColoursAreTheFixedClassicOnes) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), RGB(128, 128, 128));
    ASSERT_NE(GetSysColorBrush(COLOR_BTNFACE), nullptr);
    // Both names stand for the same colour index, so they share one brush; an index without a
    // colour gives null.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
    EXPECT_NE(LoadStandardCursor(IDC_SIZENS), nullptr);
    // Asking twice gives the same cursor, so a call does not make a new one.
    EXPECT_EQ(LoadStandardCursor(IDC_SIZENS), LoadStandardCursor(IDC_SIZENS));
}

} // namespace
