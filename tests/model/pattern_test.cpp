/*
 * Tests patterns, their tracks and the bank that holds 128 patterns. Edits are checked through
 * their return value and the fake document's modified count: a call that changes nothing, or is
 * refused, returns false and leaves the count alone. Record tests compare Store output with
 * hand-built bytes, then patch or cut those bytes and load them into an object that already has
 * content, so a partly applied load would show up when that object is stored again.
 */
#include "model/pattern.h"
#include "model/pattern_bank.h"

#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using PatternTest = ModelTest;

// 0x90 is the MIDI note-on status for the first channel; the velocity is fixed at 64.
DWORD Note(int note) {
    return MakeShortMessage(0x90, note, 64);
}

} // namespace

TEST_F(PatternTest, ANewPatternIsEmptyWithSixteenDefaultTracks) {
    CPattern pattern;
    EXPECT_EQ(pattern.GetName(), "Empty");
    EXPECT_EQ(pattern.GetCurrentTrackIndex(), 0);
    EXPECT_EQ(pattern.GetReserved(), 0);
    for (int i = 0; i < kTrackCount; ++i) {
        const CTrack* track = pattern.GetTrack(i);
        // Track names count from 1 while indices count from 0, so track 0 is "Track 1".
        EXPECT_EQ(track->GetName(), CString("Track ") + std::to_string(i + 1).c_str());
        EXPECT_EQ(track->GetOwner(), &pattern);
        EXPECT_EQ(pattern.IndexOfTrack(track), i);
        EXPECT_EQ(track->GetChannel(), -1);
        EXPECT_EQ(track->GetDynamic(), 100);
        EXPECT_EQ(track->GetShuffle(), 50);
        EXPECT_EQ(track->GetLoopStart(), 1);
        EXPECT_EQ(track->GetLoopEnd(), 1);
        EXPECT_EQ(track->GetEventCount(), 0);
    }
    EXPECT_EQ(m_document.m_nModified, 0);
}

TEST_F(PatternTest, SelectAndStepTrackFollowTheBankPattern) {
    CPattern pattern;
    // Track 0 is already current and 16 is one past the last index, so both calls are refused.
    EXPECT_FALSE(pattern.SelectTrack(0));
    EXPECT_FALSE(pattern.SelectTrack(16));
    EXPECT_EQ(m_document.m_nModified, 0);
    // Stepping clamps where selecting refuses: 0 + 20 stops at 15. A further step stays at 15,
    // changes nothing and returns false, so the whole sequence leaves a single modified mark.
    EXPECT_TRUE(pattern.StepTrack(20));
    EXPECT_EQ(pattern.GetCurrentTrackIndex(), 15);
    EXPECT_EQ(pattern.GetCurrentTrack(), pattern.GetTrack(15));
    EXPECT_FALSE(pattern.StepTrack(1));
    EXPECT_EQ(m_document.m_nModified, 1);
}

TEST_F(PatternTest, BankResetClearsTracksButKeepsNamesAndFlags) {
    auto bank = std::make_unique<CPatternBank>();
    CPattern* pattern = bank->GetPattern(5);
    pattern->SetName("Verse");
    CTrack* track = pattern->GetTrack(3);
    track->SetName("Lead");
    track->SetMute(true);
    track->SetTranspose(7);
    track->AddEvent(Note(60), 0, 10);
    pattern->SelectTrack(3);
    bank->SelectPattern(5);
    // The setup edits above have raised the count, so it starts again from zero for the reset.
    m_document.m_nModified = 0;

    bank->Reset(false);
    EXPECT_EQ(m_document.m_nModified, 0);
    EXPECT_EQ(bank->GetCurrentIndex(), 0);
    EXPECT_EQ(pattern->GetName(), "Verse");
    EXPECT_EQ(pattern->GetCurrentTrackIndex(), 0);
    // Reset treats the two names differently: the pattern keeps "Verse", while the track goes back
    // to its numbered default. Mute survives, but transpose and events do not.
    EXPECT_EQ(track->GetName(), "Track 4");
    EXPECT_TRUE(track->IsMuted());
    EXPECT_EQ(track->GetTranspose(), 0);
    EXPECT_EQ(track->GetEventCount(), 0);
    bank->Reset(true);
    EXPECT_EQ(m_document.m_nModified, 1);
}

TEST_F(PatternTest, SelectPatternMarksModifiedOnlyWhenAsked) {
    auto bank = std::make_unique<CPatternBank>();
    EXPECT_TRUE(bank->SelectPattern(9, false));
    EXPECT_EQ(bank->GetCurrentPattern(), bank->GetPattern(9));
    EXPECT_EQ(m_document.m_nModified, 0);
    EXPECT_FALSE(bank->SelectPattern(9));
    EXPECT_FALSE(bank->SelectPattern(128));
    EXPECT_TRUE(bank->SelectPattern(10));
    EXPECT_EQ(m_document.m_nModified, 1);
    // From 10 a step of 500 clamps to 127, the last pattern.
    EXPECT_TRUE(bank->StepPattern(500));
    EXPECT_EQ(bank->GetCurrentIndex(), 127);
    EXPECT_EQ(bank->IndexOfPattern(bank->GetPattern(77)), 77);
    // A pattern that does not belong to the bank has no index in it, so the lookup gives -1.
    CPattern stray;
    EXPECT_EQ(bank->IndexOfPattern(&stray), -1);
}

TEST_F(PatternTest, ANewPatternStoresItsDefaultsInTheRecordLayout) {
    // Flag word, name, reserved word, current track, then 16 tracks: flag word, name, no events and
    // the 14 setting bytes (channel Thru, dynamic 100, shuffle 50, loop bars 1..1, no loop).
    CBytes expected;
    // This pattern takes 505 bytes: 18 before the tracks, nine tracks of 30, and seven of 31
    // because "Track 10" and later names are one character longer.
    expected.U32(0x130).Name("Empty").I32(0).I32(0);
    for (int i = 1; i <= kTrackCount; ++i)
        expected.U32(0x130)
            .Name("Track " + std::to_string(i))
            .I32(0)
            .Raw({0xFF, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x32, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00});
    CPattern pattern;
    EXPECT_EQ(Store(pattern), expected.Get());

    // The bank: its flag word and current index, then the 128 pattern records.
    CBytes bank;
    bank.U32(0x130).I32(0);
    for (int i = 0; i < kPatternCount; ++i)
        bank.Append(expected);
    // The temporary bank lives until the end of the full expression, so the reference passed to
    // Store stays valid.
    EXPECT_EQ(Store(*std::make_unique<CPatternBank>()), bank.Get());
}

TEST_F(PatternTest, PatternRecordKeepsTheReservedWordAndTheCurrentTrack) {
    CPattern pattern;
    pattern.SetName("Intro");
    pattern.SelectTrack(2);
    pattern.GetTrack(2)->AddEvent(Note(64), 96, 48);
    Bytes bytes = Store(pattern);
    // Flag word, "Intro", then the reserved word: make it 7.
    const std::size_t reservedAt = 4 + 1 + 5;
    // Only the low byte is patched; the other three are zero, so the word reads as 7.
    bytes[reservedAt] = 7;

    CPattern loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetReserved(), 7);
    EXPECT_EQ(loaded.GetName(), "Intro");
    EXPECT_EQ(loaded.GetCurrentTrackIndex(), 2);
    EXPECT_EQ(loaded.GetCurrentTrack(), loaded.GetTrack(2));
    ASSERT_EQ(loaded.GetTrack(2)->GetEventCount(), 1);
    EXPECT_EQ(loaded.GetTrack(2)->GetEvent(0)->GetLength(), 48);
    // Storing again must give the patched bytes back, so the reserved word survives a load and a
    // save.
    EXPECT_EQ(Store(loaded), bytes);
}

TEST_F(PatternTest, LoadRefusesACurrentTrackOutsideThePatternAndKeepsIt) {
    CPattern pattern;
    Bytes bytes = Store(pattern);
    // Flag word, length byte, "Empty" and the reserved word come before the current track, which
    // puts it at offset 14.
    const std::size_t currentAt = 4 + 1 + 5 + 4;
    // 16 is one past the last track. 0xFF is written to all four bytes and so reads as -1, which
    // checks the lower bound.
    for (BYTE bad : {16, 0xFF}) {
        Bytes damaged = bytes;
        damaged[currentAt] = bad;
        damaged[currentAt + 1] = bad == 0xFF ? 0xFF : 0;
        damaged[currentAt + 2] = bad == 0xFF ? 0xFF : 0;
        damaged[currentAt + 3] = bad == 0xFF ? 0xFF : 0;
        CPattern target;
        target.SetName("Keep");
        target.GetTrack(0)->AddEvent(Note(60), 0, 1);
        const Bytes before = Store(target);
        EXPECT_THROW(Load(target, damaged), CArchiveException) << int(bad);
        EXPECT_EQ(Store(target), before);
    }
}

TEST_F(PatternTest, BankLoadIsAllOrNothing) {
    auto source = std::make_unique<CPatternBank>();
    source->GetPattern(0)->GetTrack(0)->AddEvent(Note(60), 0, 1);
    source->GetPattern(127)->SetName("Last");
    source->SelectPattern(4);
    const Bytes bytes = Store(*source);

    auto loaded = std::make_unique<CPatternBank>();
    Load(*loaded, bytes);
    EXPECT_EQ(loaded->GetCurrentIndex(), 4);
    EXPECT_EQ(loaded->GetPattern(127)->GetName(), "Last");
    EXPECT_EQ(Store(*loaded), bytes);

    // Cut inside the last pattern: nothing of the first patterns may have been taken.
    auto target = std::make_unique<CPatternBank>();
    target->GetPattern(0)->SetName("Mine");
    const Bytes before = Store(*target);
    // Ten bytes short ends the data inside the 14 setting bytes of the last track of pattern 127,
    // after everything before it has been read successfully.
    const Bytes truncated(bytes.begin(), bytes.end() - 10);
    EXPECT_THROW(Load(*target, truncated), CArchiveException);
    EXPECT_EQ(Store(*target), before);

    Bytes badIndex = bytes;
    // Byte 4 is the low byte of the current index, right after the flag word; 128 is one past the
    // last pattern.
    badIndex[4] = 128;
    EXPECT_THROW(Load(*target, badIndex), CArchiveException);
    EXPECT_EQ(Store(*target), before);
}
