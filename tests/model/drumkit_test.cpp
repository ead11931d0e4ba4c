/*
 * Checks the drumkit's stored record and its change reports against expected bytes and a fake
 * engine. A hand-built record is loaded as it is, patched or cut short, and the drumkit is stored
 * again to compare it byte for byte. The setter tests count document modifications and engine
 * updates instead. The engine link, the wave description source and the channel setting are shared
 * beyond one drumkit, so what a test installs must be gone before other code relies on the
 * defaults.
 */
#include "model/drumkit.h"

#include "model/model_context.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

namespace {

// A reset drumkit with the default drumkit channel 9, written from the 64-byte layout.
Bytes ResetDrumkitRecord() {
    // Within a drum the level lies at +0, pan at +4, note at +8, velocity range at +12, wave id at
    // +16, label at +24 and pad velocity at +56; the patches in the tests rely on these offsets.
    CBytes b;
    b.U32(0x130).I32(9).I32(0);
    for (int i = 0; i < 20; ++i)
        b.F32Bits(kF0_75).F32Bits(kF0).I32(0).F32Bits(kF0_75).U64(0).Zeros(32).I32(80).I32(0);
    return b;
}

// 12 header bytes come first, then 64 for each drum, so drum 19 starts at 1228 and the record ends
// at 1292.
constexpr std::size_t DrumAt(int i) {
    return 12 + 64 * static_cast<std::size_t>(i);
}

// Writes the lowest byte first, as the record keeps it, whatever the byte order of the machine.
// The caller keeps all four bytes inside the record.
void Patch32(Bytes& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
}

// Puts the id into the text, so a test can tell which drum's wave was looked up.
CString DescribeWave(std::uint64_t nWave) {
    CString text;
    text.Format("wave %llu", static_cast<unsigned long long>(nWave));
    return text;
}

} // namespace

using DrumkitTest = ModelTest;

TEST_F(DrumkitTest, ResetRecordMatchesTheLayoutByteForByte) {
    CDrumkit drumkit;
    const Bytes expected = ResetDrumkitRecord();
    EXPECT_EQ(expected.size(), 12u + 1280u);
    EXPECT_EQ(Store(drumkit), expected);

    Bytes edited = expected;
    Patch32(edited, 4, 3);               // channel 3
    Patch32(edited, 8, 19);              // current drum 19
    Patch32(edited, DrumAt(19) + 8, 36); // note 36
    // Setting the lowest of the eight id bytes is enough, as the reset record holds zero in the
    // others.
    edited[DrumAt(19) + 16] = 0x2A;      // wave id 42
    edited[DrumAt(19) + 24] = 'K';       // label "K"
    CDrumkit loaded;
    Load(loaded, edited);
    EXPECT_EQ(loaded.GetChannel(), 3);
    EXPECT_EQ(loaded.GetCurrentDrumIndex(), 19);
    EXPECT_EQ(loaded.GetDrumNote(19), 36);
    EXPECT_EQ(loaded.GetDrumWave(19), 42u);
    EXPECT_EQ(loaded.GetPadLabel(19), "K");
    EXPECT_EQ(Store(loaded), edited);
}

TEST_F(DrumkitTest, SettersReportOnlyWithNotify) {
    AttachEngine();
    struct Case {
        const char* what;
        std::function<bool(CDrumkit&, bool)> set;
        // What the setter returns, with or without notify: true only when the value is accepted
        // and differs from the one held.
        bool result;
        bool engine;
        // Whether the engine update also asks for a reload; it is looked at only where an update
        // is expected.
        bool reload;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The engine hears of a new level, pan or velocity range as a plain update and of a new wave
    // or whole drum as a reload. Channel, note, pad velocity and label send it nothing.
    const Case cases[] = {
        {"channel", [](CDrumkit& k, bool n) { return k.SetChannel(0, n); }, true, false, false},
        {"channel 16", [](CDrumkit& k, bool n) { return k.SetChannel(16, n); }, false, false, false},
        {"channel unchanged", [](CDrumkit& k, bool n) { return k.SetChannel(9, n); }, false, false, false},
        {"level", [](CDrumkit& k, bool n) { return k.SetDrumLevel(4, 1.0f, n); }, true, true, false},
        {"level 1.1", [](CDrumkit& k, bool n) { return k.SetDrumLevel(4, 1.1f, n); }, false, false, false},
        {"level NaN", [nan](CDrumkit& k, bool n) { return k.SetDrumLevel(4, nan, n); }, false, false, false},
        {"pan -1", [](CDrumkit& k, bool n) { return k.SetDrumPan(4, -1.0f, n); }, true, true, false},
        {"pan unchanged", [](CDrumkit& k, bool n) { return k.SetDrumPan(4, 0.0f, n); }, false, false, false},
        {"note", [](CDrumkit& k, bool n) { return k.SetDrumNote(4, 36, n); }, true, false, false},
        {"note 128", [](CDrumkit& k, bool n) { return k.SetDrumNote(4, 128, n); }, false, false, false},
        {"velocity range", [](CDrumkit& k, bool n) { return k.SetDrumVelocityRange(4, 0.0f, n); }, true, true,
         false},
        {"wave", [](CDrumkit& k, bool n) { return k.SetDrumWave(4, 0x1234567800000001ull, n); }, true, true,
         true},
        {"wave unchanged", [](CDrumkit& k, bool n) { return k.SetDrumWave(4, 0, n); }, false, false, false},
        {"pad velocity 127", [](CDrumkit& k, bool n) { return k.SetPadVelocity(4, 127, n); }, true, false,
         false},
        {"pad velocity 0", [](CDrumkit& k, bool n) { return k.SetPadVelocity(4, 0, n); }, false, false,
         false},
        {"pad label", [](CDrumkit& k, bool n) { return k.SetPadLabel(4, "Kick", n); }, true, false, false},
        {"whole drum",
         [](CDrumkit& k, bool n) {
             // Only the note differs from the default. Set by itself a note sends nothing to the
             // engine, but a whole drum asks for a reload whichever field changed.
             tagDrumDefinition d = DefaultDrumDefinition();
             d.m_nNote = 38;
             return k.SetDrum(4, d, n);
         },
         true, true, true},
        {"whole drum unchanged", [](CDrumkit& k, bool n) { return k.SetDrum(4, DefaultDrumDefinition(), n); },
         false, false, false},
    };
    for (const bool notify : {true, false}) {
        for (const Case& c : cases) {
            CDrumkit drumkit;
            // Cleared once the drumkit is built, so that only what the setter sends is counted.
            m_engine.Clear();
            const int before = m_document.m_nModified;
            EXPECT_EQ(c.set(drumkit, notify), c.result) << c.what;
            const bool reported = c.result && notify;
            EXPECT_EQ(m_document.m_nModified - before, reported ? 1 : 0) << c.what << " notify " << notify;
            if (reported && c.engine)
                EXPECT_EQ(m_engine.m_drums, std::vector<CFakeEngine::DrumUpdate>({{4, c.reload}})) << c.what;
            else
                EXPECT_TRUE(m_engine.m_drums.empty()) << c.what << " notify " << notify;
        }
    }
}

TEST_F(DrumkitTest, PadLabelKeepsItsFirst31Characters) {
    CDrumkit drumkit;
    const CString label("0123456789012345678901234567890123456789");
    // 31 characters and the closing zero fill the 32-byte field. The same long text counts as
    // unchanged the second time, because its cut form is already held.
    EXPECT_TRUE(drumkit.SetPadLabel(0, label));
    EXPECT_EQ(drumkit.GetPadLabel(0), "0123456789012345678901234567890");
    EXPECT_FALSE(drumkit.SetPadLabel(0, label));
    EXPECT_FALSE(drumkit.SetPadLabel(0, "0123456789012345678901234567890"));
    // The record holds Windows-1252: an accented letter takes one byte and comes back as it was.
    EXPECT_TRUE(drumkit.SetPadLabel(1, "Caf\xC3\xA9"));
    EXPECT_EQ(drumkit.GetPadLabel(1), "Caf\xC3\xA9");
    const Bytes bytes = Store(drumkit);
    // The three plain letters take bytes 0 to 2, so the accented one is the single byte 3 and the
    // closing zero follows it.
    EXPECT_EQ(bytes[DrumAt(1) + 24 + 3], 0xE9);
    EXPECT_EQ(bytes[DrumAt(1) + 24 + 4], 0);
}

TEST_F(DrumkitTest, FindsTheLowestNumberedDrumOnANote) {
    SetWaveDescriptionSource(&DescribeWave);
    CDrumkit drumkit;
    // The higher drum gets the note first, so the answer 3 shows that the drum number decides and
    // not the order of the calls.
    drumkit.SetDrumNote(7, 36);
    drumkit.SetDrumWave(7, 70);
    drumkit.SetDrumNote(3, 36);
    drumkit.SetDrumWave(3, 30);
    drumkit.SetDrumNote(0, 1);
    EXPECT_EQ(drumkit.FindDrum(36), 3);
    EXPECT_EQ(drumkit.FindDrumDescription(36), "wave 30");
    EXPECT_EQ(drumkit.FindDrumDescription(99), "");
    EXPECT_EQ(drumkit.GetDrumDescription(7), "wave 70");
    // Without a source a description is empty, even for a drum that has a wave.
    SetWaveDescriptionSource(nullptr);
    EXPECT_EQ(drumkit.GetDrumDescription(7), "");
}

TEST_F(DrumkitTest, ResetReloadsEveryDrumVoiceEvenWithoutNotify) {
    CDrumkit drumkit;
    // Changed before the engine is attached, so this update cannot appear among those counted
    // below.
    drumkit.SetDrumLevel(2, 0.1f);
    AttachEngine();
    m_engine.Clear();
    const int before = m_document.m_nModified;
    drumkit.Reset(false);
    EXPECT_EQ(m_document.m_nModified, before);
    // Exactly one reload for each drum, in rising order: notify false holds back the document's
    // modified mark but not the engine.
    ASSERT_EQ(m_engine.m_drums.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(m_engine.m_drums[static_cast<std::size_t>(i)], (CFakeEngine::DrumUpdate{i, true}));
    EXPECT_EQ(drumkit.GetDrumLevel(2), 0.75f);
    EXPECT_EQ(Store(drumkit), ResetDrumkitRecord());
}

TEST_F(DrumkitTest, ResetTakesTheChannelFromTheSetting) {
    SetDrumkitMidiChannel(4);
    CDrumkit drumkit;
    EXPECT_EQ(drumkit.GetChannel(), 4);
    // The setting outlives this test, and the reset record used by the others expects channel 9.
    SetDrumkitMidiChannel(kDefaultDrumkitMidiChannel);
}

TEST_F(DrumkitTest, SelectAndStepAlwaysMarkModified) {
    CDrumkit drumkit;
    EXPECT_FALSE(drumkit.SelectDrum(0));
    EXPECT_FALSE(drumkit.SelectDrum(20));
    EXPECT_TRUE(drumkit.SelectDrum(19));
    EXPECT_FALSE(drumkit.StepDrum(1));
    EXPECT_TRUE(drumkit.StepDrum(-100));
    EXPECT_EQ(drumkit.GetCurrentDrumIndex(), 0);
    // Only the two calls that moved the selection count: the one to 19 and the step from there
    // back to 0.
    EXPECT_EQ(m_document.m_nModified, 2);
}

TEST_F(DrumkitTest, CopyIsAWorkingCopy) {
    CDrumkit drumkit;
    drumkit.SetChannel(2);
    drumkit.SelectDrum(5);
    drumkit.SetPadLabel(5, "Snare");
    CDrumkit copy(drumkit);
    EXPECT_EQ(Store(copy), Store(drumkit));
    copy.SetDrumNote(5, 40);
    EXPECT_EQ(drumkit.GetDrumNote(5), 0);
    EXPECT_EQ(copy.GetCurrentDrumIndex(), 5);
}

TEST_F(DrumkitTest, DamagedRecordRaisesAndLeavesTheDrumkitAlone) {
    struct Case {
        const char* what;
        // For a cut case this is the new length of the record, otherwise the offset of the 32-bit
        // value to overwrite.
        std::size_t at;
        std::uint32_t value;
        bool cut;
    };
    const Case cases[] = {
        {"cut in the header", 6, 0, true},
        {"cut in the last drum", DrumAt(19) + 63, 0, true},
        {"channel 16", 4, 16, false},
        {"current drum 20", 8, 20, false},
        {"current drum -1", 8, 0xFFFFFFFF, false},
        {"note 128", DrumAt(5) + 8, 128, false},
        {"pad velocity 0", DrumAt(5) + 56, 0, false},
        {"NaN level", DrumAt(5), kFNaN, false},
        {"infinite velocity range", DrumAt(19) + 12, kFInf, false},
    };
    for (const Case& c : cases) {
        Bytes bytes = ResetDrumkitRecord();
        if (c.cut)
            bytes.resize(c.at);
        else
            Patch32(bytes, c.at, c.value);
        CDrumkit drumkit;
        // Values unlike those of a reset drumkit, so that a load which reset or half filled it
        // before raising would show in the stored bytes.
        drumkit.SetDrumLevel(5, 0.2f);
        drumkit.SelectDrum(3);
        const Bytes before = Store(drumkit);
        AttachEngine();
        m_engine.Clear();
        EXPECT_THROW(Load(drumkit, bytes), CArchiveException) << c.what;
        EXPECT_EQ(Store(drumkit), before) << c.what;
        EXPECT_TRUE(m_engine.m_drums.empty()) << c.what;
        // Detached again so that the next round can build and edit its drumkit without reaching
        // the engine.
        SetEngineLink(nullptr);
    }
}

TEST_F(DrumkitTest, LoadReloadsEveryDrumVoice) {
    CDrumkit drumkit;
    AttachEngine();
    m_engine.Clear();
    Load(drumkit, ResetDrumkitRecord());
    EXPECT_EQ(m_engine.m_drums.size(), 20u);
}

TEST_F(DrumkitTest, UnterminatedLabelIsCutAtItsLastByte) {
    Bytes bytes = ResetDrumkitRecord();
    // Fills all 32 label bytes and leaves no closing zero, so the reader has to end the text
    // itself within the field.
    for (std::size_t i = 0; i < 32; ++i)
        bytes[DrumAt(0) + 24 + i] = 'x';
    CDrumkit drumkit;
    Load(drumkit, bytes);
    EXPECT_EQ(drumkit.GetPadLabel(0).GetLength(), 31);
}
