// Clipboard formats by name, their MIME types, data under one format only, and availability that
// follows the clipboard's change signal.

#include "platform/ui/clipboard.h"
#include "platform/ui/testing/frame_probe.h"
#include "platform/ui/ui_runtime.h"

#include <gtest/gtest.h>

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiRuntime();
        // An outside write replaces the contents before each test, so data put there by an earlier
        // test cannot answer its queries.
        SetClipboardFromOutside("", {});
    }
    // Member initialisers run before SetUp, so registering a name has to work before this fixture
    // has called EnsureUiRuntime.
    const UINT m_nTrack = RegisterClipboardFormat("Veltrani QV-7 CTrack");
    const UINT m_nPerformance = RegisterClipboardFormat("Veltrani QV-7 CPerformance");
};

// Data are accepted only between EmptyClipboard and CloseClipboard. A failed ASSERT leaves this
// helper alone; the calling test goes on.
void Put(UINT nFormat, const std::vector<BYTE>& data) {
    ASSERT_TRUE(OpenClipboard(kNoWindow));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(nFormat, data));
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, FormatsAreNumberedByNameAndTravelAsTheirMimeType) {
    // Registered formats start at 0xC000, which is why 0x1234 serves below as a number that no
    // name was registered for.
    EXPECT_GE(m_nTrack, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("Veltrani QV-7 CTrack"), m_nTrack);
    EXPECT_NE(m_nPerformance, m_nTrack);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    EXPECT_EQ(RegisterClipboardFormat(nullptr), 0u);
    EXPECT_EQ(std::string(GetClipboardFormatName(m_nTrack)), "Veltrani QV-7 CTrack");
    EXPECT_EQ(std::string(GetClipboardFormatMimeType(m_nTrack)),
              "application/x-qv7-object; class=\"Veltrani QV-7 CTrack\"");
    // A plain name stands bare, while the space in the name above calls for quotes. Inside quotes,
    // a quote and a backslash each get a backslash in front, so a"b\c is written "a\"b\\c".
    EXPECT_EQ(std::string(GetClipboardFormatMimeType(RegisterClipboardFormat("CTrack"))),
              "application/x-qv7-object; class=CTrack");
    EXPECT_EQ(std::string(GetClipboardFormatMimeType(RegisterClipboardFormat("a\"b\\c"))),
              "application/x-qv7-object; class=\"a\\\"b\\\\c\"");
    EXPECT_TRUE(GetClipboardFormatMimeType(0x1234).IsEmpty());
}

TEST_F(ClipboardTest, DataOfOneFormatIsThereForThatFormatOnlyAndReadsBackExactly) {
    // The zeros in the middle and at the end would be lost if the data were handled as a string.
    const std::vector<BYTE> bytes = {0x30, 0x01, 0, 0, 0xFF, 0};
    Put(m_nTrack, bytes);
    EXPECT_TRUE(IsClipboardFormatAvailable(m_nTrack));
    EXPECT_FALSE(IsClipboardFormatAvailable(m_nPerformance));
    ASSERT_TRUE(OpenClipboard(kNoWindow));
    std::vector<BYTE> read;
    EXPECT_TRUE(GetClipboardData(m_nTrack, read));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(GetClipboardData(m_nPerformance, read));
    // A failed read must also clear the vector, which still held the bytes of the read before.
    EXPECT_TRUE(read.empty());
    ASSERT_TRUE(CloseClipboard());
    // Reading leaves the data where they are.
    EXPECT_TRUE(IsClipboardFormatAvailable(m_nTrack));
}

TEST_F(ClipboardTest, AvailabilityFollowsWhatOtherProgramsPutOnTheClipboard) {
    Put(m_nTrack, {1, 2, 3});
    ASSERT_TRUE(IsClipboardFormatAvailable(m_nTrack));
    // The MIME type is the link between programs: data offered under it count as the registered
    // format, and the earlier track data are gone.
    SetClipboardFromOutside(std::string(GetClipboardFormatMimeType(m_nPerformance)), {4, 5});
    EXPECT_FALSE(IsClipboardFormatAvailable(m_nTrack));
    EXPECT_TRUE(IsClipboardFormatAvailable(m_nPerformance));
    SetClipboardFromOutside("text/plain", {'h', 'i'});
    EXPECT_FALSE(IsClipboardFormatAvailable(m_nPerformance));
}

TEST_F(ClipboardTest, TheClipboardOpensOnceAndTakesDataOnlyAfterItWasEmptied) {
    ASSERT_TRUE(OpenClipboard(kNoWindow));
    EXPECT_FALSE(OpenClipboard(kNoWindow));
    // Opening alone gives no right to write. After the emptying below, the refusal is due to the
    // unregistered format instead.
    EXPECT_FALSE(SetClipboardData(m_nTrack, {1}));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(SetClipboardData(0x1234, {1}));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());
    std::vector<BYTE> read;
    EXPECT_FALSE(GetClipboardData(m_nTrack, read));
}

} // namespace
