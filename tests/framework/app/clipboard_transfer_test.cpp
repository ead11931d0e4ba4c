// Copying and pasting the workstation's data objects: one clipboard format per class, the object's own
// stored form as the data, and pastes that change nothing unless the data read whole.

#include "framework/app/clipboard_transfer.h"
#include "model/performance.h"
#include "model/track.h"
#include "model/wave_timbre.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/testing/frame_probe.h"
#include "platform/ui/ui_runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The stored bytes serve as the measure of equality throughout: two objects count as equal when
// they serialize to the same bytes.
Bytes Store(CObject& object) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    // Closing flushes what the archive still buffers; detaching the file's memory before that
    // could lose the end of the data.
    ar.Close();
    return file.Detach();
}

// The clipboard's data of the class as another program would read them.
Bytes ClipboardBytes(const CRuntimeClass* pClass) {
    // Stays empty when the clipboard cannot be opened.
    Bytes data;
    const UINT nFormat = RegisterClipboardFormat(BuildClipboardFormatName(pClass));
    if (OpenClipboard(kNoWindow)) {
        GetClipboardData(nFormat, data);
        CloseClipboard();
    }
    return data;
}

// Another program (or a damaged copy of ours) puts these bytes under the class's format.
void PutUnderFormat(const CRuntimeClass* pClass, const Bytes& bytes) {
    // Registering the same name again gives the same format, so this addresses the data that
    // CClipboard looks for.
    const UINT nFormat = RegisterClipboardFormat(BuildClipboardFormatName(pClass));
    SetClipboardFromOutside(std::string(GetClipboardFormatMimeType(nFormat)), bytes);
}

class ClipboardTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiRuntime();
        SetClipboardPrefix("Veltrani QV-7");
        SetClipboardFromOutside("", {});
        // The source gets three events and the target a single different one, so their stored
        // forms differ and a paste that touched the target would show.
        m_source.Reset(0);
        for (int i = 0; i < 3; ++i)
            m_source.AddEvent(0x00643C90, 96 * i, 48);
        m_target.Reset(5);
        m_target.AddEvent(0x00403090, 10, 20);
    }
    void TearDown() override { SetClipboardPrefix(nullptr); }

    CTrack m_source;
    CTrack m_target;
    CClipboard m_clipboard;
};

TEST_F(ClipboardTransferTest, FormatNamesArePrefixAndClassName) {
    EXPECT_EQ(std::string(BuildClipboardFormatName(RUNTIME_CLASS(CTrack))), "Veltrani QV-7 CTrack");
    // Without a prefix the bare class name remains, with no space in front.
    SetClipboardPrefix(nullptr);
    EXPECT_EQ(std::string(BuildClipboardFormatName(RUNTIME_CLASS(CTrack))), "CTrack");
    // A null class yields an empty name, and both the query and the copy refuse it.
    EXPECT_TRUE(BuildClipboardFormatName(nullptr).IsEmpty());
    EXPECT_FALSE(m_clipboard.IsAvailable(nullptr));
    EXPECT_FALSE(m_clipboard.Copy(nullptr, m_source));
}

TEST_F(ClipboardTransferTest, ACopiedTrackPastesOnlyAsATrackAndStaysOnTheClipboard) {
    ASSERT_TRUE(m_clipboard.Copy(RUNTIME_CLASS(CTrack), m_source));
    EXPECT_TRUE(m_clipboard.IsAvailable(RUNTIME_CLASS(CTrack)));
    EXPECT_FALSE(m_clipboard.IsAvailable(RUNTIME_CLASS(CPerformance)));
    CPerformance performance;
    const Bytes performanceBefore = Store(performance);
    EXPECT_FALSE(m_clipboard.Paste(RUNTIME_CLASS(CPerformance), performance));
    EXPECT_EQ(Store(performance), performanceBefore);

    const Bytes expected = Store(m_source);
    // Pasting twice shows that a paste does not use up the clipboard's data.
    for (int i = 0; i < 2; ++i) {
        CTrack pasted;
        ASSERT_TRUE(m_clipboard.Paste(RUNTIME_CLASS(CTrack), pasted)) << i;
        EXPECT_EQ(Store(pasted), expected) << i;
    }
    // The data are the stored form, filled up to whole steps of 4096 bytes.
    const Bytes data = ClipboardBytes(RUNTIME_CLASS(CTrack));
    ASSERT_EQ(data.size(), 4096u);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_TRUE(std::all_of(data.begin() + static_cast<long>(expected.size()), data.end(),
                            [](BYTE b) { return b == 0; }));
}

TEST_F(ClipboardTransferTest, HostilePayloadsUnderTheTracksFormatChangeNothing) {
    const Bytes valid = Store(m_source);
    // The event count stands before the three 12-byte events and the 14 bytes of settings.
    const std::size_t nCountAt = valid.size() - 14 - 3 * 12 - 4;
    // A whole valid copy in which only the count changes. The count starts 14 + 36 + 4 = 54 bytes
    // before the end, so everything in front of it still reads correctly.
    Bytes hugeCount = valid;
    // At 12 bytes an event this count would claim about 25.8 billion bytes, so it has to be
    // refused by comparison with the data really there.
    const std::uint32_t nHuge = 0x7FFFFFFF;
    std::memcpy(hugeCount.data() + nCountAt, &nHuge, 4);
    // A fixed pattern keeps failures repeatable: 11, 48, 85 and so on, wrapping at 256. As 37 is
    // odd, each run of 256 bytes holds every byte value once.
    Bytes garbage(4096);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<BYTE>(i * 37 + 11);
    CPerformance performance;
    struct CCase {
        const char* name;
        Bytes bytes;
    };
    // The last case is well formed but belongs to another class, so a matching format name alone
    // must not be enough for a paste.
    const CCase cases[] = {
        {"no bytes", {}},
        {"three bytes", {0x30, 0x01, 0x00}},
        {"truncated", Bytes(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2))},
        {"a count of 0x7FFFFFFF", hugeCount},
        {"garbage", garbage},
        {"a performance", Store(performance)},
    };
    // One snapshot serves all the cases, since the target must come through each of them
    // unchanged.
    const Bytes before = Store(m_target);
    for (const CCase& test : cases) {
        PutUnderFormat(RUNTIME_CLASS(CTrack), test.bytes);
        // Availability depends on the format alone and holds even for no bytes; only Paste judges
        // the content.
        ASSERT_TRUE(m_clipboard.IsAvailable(RUNTIME_CLASS(CTrack))) << test.name;
        EXPECT_FALSE(m_clipboard.Paste(RUNTIME_CLASS(CTrack), m_target)) << test.name;
        EXPECT_EQ(Store(m_target), before) << test.name;
    }
    // The same bytes whole paste.
    PutUnderFormat(RUNTIME_CLASS(CTrack), valid);
    // These bytes lack the zeros that Copy adds, so the padding is not required. The target's own
    // event is replaced, not added to.
    EXPECT_TRUE(m_clipboard.Paste(RUNTIME_CLASS(CTrack), m_target));
    EXPECT_EQ(Store(m_target), valid);
}

TEST_F(ClipboardTransferTest, TimbresAndPerformancesRoundTripAndRefuseTruncatedData) {
    CWaveTimbre timbre;
    CPerformance performance;
    // Values set here make the stored form differ from a new object's, so a paste that lost them
    // would be noticed.
    ASSERT_TRUE(performance.SetName("Strings"));
    ASSERT_TRUE(performance.SetLevel(0.5f));
    for (CObject* object : {static_cast<CObject*>(&timbre), static_cast<CObject*>(&performance)}) {
        const CRuntimeClass* pClass = object->GetRuntimeClass();
        const Bytes stored = Store(*object);
        ASSERT_TRUE(m_clipboard.CopyObject(pClass, object)) << pClass->m_lpszClassName;
        // CreateObject returns a new object that the caller must delete, hence the unique_ptr.
        const std::unique_ptr<CObject> pasted(pClass->CreateObject());
        ASSERT_TRUE(m_clipboard.PasteObject(pClass, pasted.get())) << pClass->m_lpszClassName;
        EXPECT_EQ(Store(*pasted), stored) << pClass->m_lpszClassName;

        const std::unique_ptr<CObject> target(pClass->CreateObject());
        const Bytes before = Store(*target);
        // One byte short is the smallest cut: nearly everything reads well before the failure, so
        // fields must not reach the target until the whole object has been read.
        PutUnderFormat(pClass, Bytes(stored.begin(), stored.end() - 1));
        EXPECT_FALSE(m_clipboard.Paste(pClass, *target)) << pClass->m_lpszClassName;
        EXPECT_EQ(Store(*target), before) << pClass->m_lpszClassName;
    }
    EXPECT_FALSE(m_clipboard.CopyObject(RUNTIME_CLASS(CTrack), nullptr));
    EXPECT_FALSE(m_clipboard.PasteObject(RUNTIME_CLASS(CTrack), nullptr));
}

TEST_F(ClipboardTransferTest, ACopyWhileTheClipboardIsHeldOpenFailsAndChangesNothing) {
    ASSERT_TRUE(m_clipboard.Copy(RUNTIME_CLASS(CTrack), m_source));
    // Holding the clipboard open here is what makes the next Copy fail.
    ASSERT_TRUE(OpenClipboard(kNoWindow));
    EXPECT_FALSE(m_clipboard.Copy(RUNTIME_CLASS(CTrack), m_target));
    // Has to be released before Paste can open the clipboard itself. The paste must then still
    // find the first copy, not the target's data.
    ASSERT_TRUE(CloseClipboard());
    CTrack pasted;
    ASSERT_TRUE(m_clipboard.Paste(RUNTIME_CLASS(CTrack), pasted));
    EXPECT_EQ(Store(pasted), Store(m_source));
}

} // namespace
