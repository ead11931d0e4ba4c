// Copy and paste of performances: a paste replaces all 16 parts and the effect settings through the
// setters, and a damaged or out-of-range payload changes nothing.

#include "framework/app/clipboard_transfer.h"
#include "model/performance.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/testing/frame_probe.h"
#include "platform/ui/ui_runtime.h"
#include "tests/ui/pages/mixer/mixer_model_fixture.h"
#include "ui/pages/mixer/performance_clipboard.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Turns a performance into its serialized bytes, which serve as the equality test of these cases:
// two performances count as equal when their archives match byte for byte, so whatever Serialize
// writes is compared without naming it. The archive is closed before the file gives up its buffer,
// because CArchive can hold written bytes back until then.
Bytes Store(CPerformance& performance) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    performance.Serialize(ar);
    ar.Close();
    return file.Detach();
}

// Bypasses CopyPerformance, so that bytes Store never produced can reach PastePerformance. The
// format is registered under the name built from the CPerformance class, and its MIME type is the
// key the outside payload is stored under.
void PutPerformanceBytes(const Bytes& bytes) {
    const UINT nFormat = RegisterClipboardFormat(BuildClipboardFormatName(RUNTIME_CLASS(CPerformance)));
    SetClipboardFromOutside(std::string(GetClipboardFormatMimeType(nFormat)), bytes);
}

// Replaces the first occurrence of one float's bytes by another's.
Bytes Patched(Bytes bytes, float fFrom, float fTo) {
    // Tries every byte offset, since a float in the archive need not be aligned. Writing the bound
    // as i + 4 <= size keeps it right for fewer than four bytes, where size - 4 would wrap around.
    // The match is on the exact bit pattern, so fFrom must be the very value that was set.
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, &fFrom, 4) == 0) {
            std::memcpy(bytes.data() + i, &fTo, 4);
            return bytes;
        }
    }
    // Fails the test without stopping it, since a function that returns a value cannot use a fatal
    // assertion. The bytes go back unchanged.
    ADD_FAILURE() << "no such float";
    return bytes;
}

class PerformanceClipboardTest : public MixerModelTest {
protected:
    void SetUp() override {
        EnsureUiRuntime();
        SetClipboardPrefix("Veltrani QV-7");
        // The clipboard's content lives outside the fixture, so it is emptied here; the first test
        // relies on that when it expects nothing to paste.
        SetClipboardFromOutside("", {});
        // The performance copied: names, every effect switch, master, delays and parts changed.
        CPerformance& p = m_source;
        ASSERT_TRUE(p.SetName("Ambient"));
        ASSERT_TRUE(p.SetEffectFlags(kEffectDelayAOn | kEffectDelayBCross, true));
        ASSERT_TRUE(p.SetEffectFlags(kEffectParallel, false));
        ASSERT_TRUE(p.SetChannel(-1));
        ASSERT_TRUE(p.SetOutputLevel(0.625f));
        ASSERT_TRUE(p.SetPan(0.125f));
        ASSERT_TRUE(p.SetEffectA(0.375f));
        ASSERT_TRUE(p.SetDrumkitLevel(0.25f));
        ASSERT_TRUE(p.SetDelayTimeB(0.5f));
        ASSERT_TRUE(p.SetDelayFeedbackA(-0.75f));
        ASSERT_TRUE(p.SetDelayEmphasisB(0.875f));
        // Each part gets values of its own, so parts stored or pasted in the wrong order would
        // show up. Part index 15, for example, becomes "Voice 5" on channel 0 with level 0.46875,
        // pan -0.9375 and timbre 45.
        for (int i = 0; i < kPartCount; ++i) {
            CPart& part = *p.GetPart(i);
            CString name;
            name.Format("Voice %d", 20 - i);
            ASSERT_TRUE(part.SetName(name));
            ASSERT_TRUE(part.SetChannel(15 - i));
            // For index 0 the level, pan and timbre asked for are all zero, and either result of
            // the setter is accepted there.
            ASSERT_TRUE(part.SetLevel(0.03125f * static_cast<float>(i)) || i == 0);
            ASSERT_TRUE(part.SetPan(-0.0625f * static_cast<float>(i)) || i == 0);
            ASSERT_TRUE(part.SelectTimbre(3 * i) || i == 0);
            // The results are not checked, because a part may already be in the state asked for:
            // index 9 starts muted and is muted again here.
            part.SetMute(i % 3 == 0);
            part.SetSolo(i == 7);
        }
        ASSERT_TRUE(p.SelectPart(11));
    }
    void TearDown() override {
        // The prefix is set through a free function and would outlast the fixture, so it is taken
        // back before the base tears down.
        SetClipboardPrefix(nullptr);
        MixerModelTest::TearDown();
    }

    CPerformance m_source;
    CClipboard m_clipboard;
};

TEST_F(PerformanceClipboardTest, PastingACopyReplacesEveryPartAndTheEffectSettings) {
    EXPECT_FALSE(CanPastePerformance(m_clipboard));
    ASSERT_TRUE(CopyPerformance(m_clipboard, m_source));
    EXPECT_TRUE(CanPastePerformance(m_clipboard));
    ASSERT_TRUE(PastePerformance(m_clipboard, Performance()));
    EXPECT_EQ(Store(Performance()), Store(m_source));
    // Through the setters: the gains and the solo state follow the pasted values.
    CPerformance& live = Performance();
    // Index 7 is the only soloed part, which makes the mask 128. Neither index 7 nor index 8 is
    // muted (only multiples of 3 are), so index 8 is inactive because of the solo alone.
    EXPECT_EQ(live.GetSoloMask(), 1 << 7);
    EXPECT_TRUE(live.GetPart(7)->IsActive());
    EXPECT_FALSE(live.GetPart(8)->IsActive());
    EXPECT_FLOAT_EQ(live.GetMasterRightGain(), m_source.GetMasterRightGain());
    for (int i = 0; i < kPartCount; ++i) {
        EXPECT_FLOAT_EQ(live.GetPart(i)->GetLeftGain(), m_source.GetPart(i)->GetLeftGain()) << i;
        EXPECT_EQ(live.GetPart(i)->GetTimbre(), m_source.GetPart(i)->GetTimbre()) << i;
    }
    // The clipboard keeps it: a second paste changes nothing more.
    EXPECT_TRUE(PastePerformance(m_clipboard, live));
    EXPECT_EQ(Store(live), Store(m_source));
}

TEST_F(PerformanceClipboardTest, DamagedOrOutOfRangePayloadsChangeNothing) {
    const Bytes valid = Store(m_source);
    // A fixed pattern, so a failure can be repeated. As 37 is odd, the bytes run through all 256
    // values before they repeat: 11, 48, 85 and so on.
    Bytes garbage(4096);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<BYTE>(i * 37 + 11);
    struct CCase {
        const char* name;
        Bytes bytes;
    };
    // The first three payloads fail as archives. The patched ones keep the length and layout of a
    // valid archive with one float changed, so only a check of the values can refuse them.
    const CCase cases[] = {
        {"no bytes", {}},
        {"truncated", Bytes(valid.begin(), valid.end() - 3)},
        {"garbage", garbage},
        // Whole and finite, but beyond what the setters take.
        {"an output level of 5", Patched(valid, 0.625f, 5.0f)},
        {"a feedback below -1", Patched(valid, -0.75f, -1.5f)},
        {"a delay time of 2 seconds", Patched(valid, 0.5f, 2.0f)},
        {"a part pan beyond the right", Patched(valid, -0.0625f, 1.25f)},
    };
    // One snapshot serves all the cases. It is taken from the live performance, not from m_source,
    // so even a partly applied payload would show as a difference.
    const Bytes before = Store(Performance());
    for (const CCase& c : cases) {
        PutPerformanceBytes(c.bytes);
        // Whether a paste is offered depends on the format being there, not on its content: even
        // the payload without bytes is offered. Only the paste itself finds the damage.
        ASSERT_TRUE(CanPastePerformance(m_clipboard)) << c.name;
        EXPECT_FALSE(PastePerformance(m_clipboard, Performance())) << c.name;
        EXPECT_EQ(Store(Performance()), before) << c.name;
    }
    // Nothing on the clipboard: nothing to paste.
    SetClipboardFromOutside("", {});
    EXPECT_FALSE(CanPastePerformance(m_clipboard));
    EXPECT_FALSE(PastePerformance(m_clipboard, Performance()));
    EXPECT_EQ(Store(Performance()), before);
    // The valid bytes paste.
    PutPerformanceBytes(valid);
    // This goes the same way as the refused payloads, which shows that those were turned down for
    // their content and not for how they were put on the clipboard.
    EXPECT_TRUE(PastePerformance(m_clipboard, Performance()));
    EXPECT_EQ(Store(Performance()), valid);
}

// Checks the two steps without a clipboard: the test of the values and the assignment must agree.
// The target is a fresh performance outside the model, so equal bytes can only come from the
// assignment.
TEST_F(PerformanceClipboardTest, AnAcceptablePerformanceIsOneTheSettersWouldTake) {
    EXPECT_TRUE(IsPerformanceAcceptable(m_source));
    CPerformance target;
    EXPECT_TRUE(AssignPerformance(m_source, target));
    EXPECT_EQ(Store(target), Store(m_source));
}

} // namespace
