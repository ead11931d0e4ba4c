/*
 * Tests the song: its timing settings, its list of pattern references and its stored record. Each
 * test gets a new pattern bank and a song built on it; references point into that bank and stay
 * sorted by start, then row. m_document records modifications and view hints, and m_Player records
 * the player calls once SetSongPlayer has hooked it in, so a test that prepares a song first hooks
 * it in afterwards. Times are in ticks, by default 768 to a whole note, and the expected numbers
 * rest on that.
 */
#include "model/song.h"

#include "model/pattern_bank.h"
#include "model/update_hints.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class SongTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        m_pBank = std::make_unique<CPatternBank>();
        m_pSong = std::make_unique<CSong>(m_pBank.get());
    }
    void TearDown() override {
        SetSongPlayer(nullptr);
        ModelTest::TearDown();
    }

    // Start and row of every reference in song order.
    std::vector<std::pair<int, int>> Order() const {
        std::vector<std::pair<int, int>> out;
        for (const CReference* r : m_pSong->GetReferences())
            out.emplace_back(r->GetStart(), r->GetRow());
        return out;
    }

    // Declared before the song so that it is destroyed after it; the song was built with this
    // bank's address.
    std::unique_ptr<CPatternBank> m_pBank;
    std::unique_ptr<CSong> m_pSong;
    CRecordingPlayer m_Player;
};

} // namespace

TEST_F(SongTest, GridAndResolutionTables) {
    EXPECT_EQ(GridToIndex(2), 0);
    EXPECT_EQ(GridToIndex(96), 10);
    EXPECT_EQ(GridToIndex(5), -1);
    EXPECT_EQ(IndexToGrid(6), 24);
    EXPECT_EQ(IndexToGrid(11), 0);
    EXPECT_EQ(IndexToGrid(-1), 0);
    EXPECT_FALSE(m_pSong->SetGrid(IndexToGrid(-1))); // no selection changes nothing
    EXPECT_EQ(m_pSong->GetResolutionIndex(), 2);
    // With 768 ticks to the whole note, a 4/4 bar is 768 * 4 / 4 = 768 and a beat is 768 / 4 =
    // 192. The 3/8 bar below is 768 * 3 / 8 = 288.
    EXPECT_EQ(m_pSong->GetBarLength(), 768);
    EXPECT_EQ(m_pSong->GetBeatLength(), 192);
    m_pSong->SetNumerator(3);
    m_pSong->SetDenominator(8);
    EXPECT_EQ(m_pSong->GetBarLength(), 288);
    int n = 0, d = 0, g = 0, r = 0;
    m_pSong->GetTimeSignature(n, d, g, r);
    EXPECT_EQ(std::vector<int>({n, d, g, r}), std::vector<int>({3, 8, 16, 768}));
}

TEST_F(SongTest, SettersCheckRangesAndTellThePlayerAndTheViews) {
    SetSongPlayer(&m_Player);
    struct Case {
        bool (CSong::*set)(int);
        int value;
        bool changed;
        std::vector<std::string> calls;
        std::vector<LPARAM> hints;
    };
    // The song keeps its state from case to case. Setting a value it already holds returns false
    // and tells nobody, as 120000 does here because it is the tempo of a new song.
    const Case cases[] = {
        {&CSong::SetTempo, 19999, false, {}, {}},
        {&CSong::SetTempo, 300001, false, {}, {}},
        {&CSong::SetTempo, 120000, false, {}, {}},
        {&CSong::SetTempo, 300000, true, {"timing"}, {kHintTempoChanged}},
        {&CSong::SetNumerator, 0, false, {}, {}},
        {&CSong::SetNumerator, 100, false, {}, {}},
        {&CSong::SetNumerator, 7, true, {}, {kHintMetreChanged}},
        {&CSong::SetDenominator, 5, false, {}, {}},
        {&CSong::SetGrid, 3, false, {}, {}},
        {&CSong::SetResolution, 700, false, {}, {}},
        {&CSong::SetResolution, 384, true, {"timing", "end", "schedule"}, {kHintResolutionChanged}},
        {&CSong::SetResolutionIndex, 4, false, {}, {}},
        {&CSong::SetResolutionIndex, 0, true, {"timing", "end", "schedule"}, {kHintResolutionChanged}},
    };
    for (const Case& c : cases) {
        m_Player.m_calls.clear();
        m_document.m_hints.clear();
        EXPECT_EQ((m_pSong.get()->*c.set)(c.value), c.changed) << c.value;
        EXPECT_EQ(m_Player.m_calls, c.calls) << c.value;
        EXPECT_EQ(m_document.m_hints, c.hints) << c.value;
    }
    m_Player.m_calls.clear();
    EXPECT_FALSE(m_pSong->SetLength(-1));
    EXPECT_TRUE(m_pSong->SetLength(0));
    EXPECT_EQ(m_Player.m_calls, std::vector<std::string>{"end"});
    EXPECT_EQ(m_document.m_hints.back(), kHintSongLengthChanged);
}

TEST_F(SongTest, DenominatorAndGridKeepTheGridFine) {
    EXPECT_TRUE(m_pSong->SetGrid(4));
    EXPECT_TRUE(m_pSong->SetDenominator(8));
    // The grid must not be coarser than the beat: with the denominator at 8, the grid of 4 is
    // raised to 8. From the other side, a grid of 2 pulls the denominator down to 2.
    EXPECT_EQ(m_pSong->GetGrid(), 8);
    EXPECT_TRUE(m_pSong->SetGrid(2));
    EXPECT_EQ(m_pSong->GetDenominator(), 2);
}

TEST_F(SongTest, ChangingTheResolutionRescalesEveryTime) {
    CTrack* track = m_pBank->GetPattern(3)->GetTrack(1);
    track->AddEvent(MakeShortMessage(0x90, 60, 64), 100, 5);
    m_pSong->AddReference(3, 0, 1000, 3072);
    // Going from 768 to 96 divides the times by 8 and rounds them: 100 / 8 = 12.5 gives 13, 5 / 8
    // = 0.625 gives 1, and the reference's start goes from 1000 to 125.
    EXPECT_TRUE(m_pSong->SetResolution(96));
    EXPECT_EQ(track->GetEvent(0)->GetTime(), 13);
    EXPECT_EQ(track->GetEvent(0)->GetLength(), 1);
    EXPECT_EQ(m_pSong->GetLength(), 12288);
    EXPECT_EQ(m_pSong->GetReference(0)->GetStart(), 125);
    EXPECT_EQ(m_pSong->GetReference(0)->GetLength(), 384);
}

TEST_F(SongTest, ReferencesAreInsertedByStartThenRow) {
    m_pSong->AddReference(0, 2, 768, 0);
    m_pSong->AddReference(1, 1, 768, 0);
    // AddReference returns the place taken at that moment. The third reference goes in front of
    // both earlier ones, hence 0; the one added next at start 0 then pushes it to index 1.
    const int third = m_pSong->AddReference(2, 1, 768, 0);
    m_pSong->AddReference(3, 3, 0, 0);
    EXPECT_EQ(third, 0);
    EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{0, 3}, {768, 1}, {768, 1}, {768, 2}}));
    // The third one went before the row-1 reference that was there first.
    EXPECT_EQ(m_pSong->GetReference(1)->GetPatternIndex(), 2);
    EXPECT_EQ(m_pSong->GetReference(2)->GetPatternIndex(), 1);
    EXPECT_EQ(m_document.m_nModified, 4);
}

TEST_F(SongTest, ANewReferenceTakesItsPatternNameAndLength) {
    // A length of 0 is below a quarter note, so the reference gets four whole notes, 4 * 768 =
    // 3072. The name counts patterns from 1.
    m_pSong->AddReference(6, 0, 0, 0);
    const CReference* r = m_pSong->GetReference(0);
    EXPECT_EQ(r->GetName(), "Reference on Pattern 7");
    EXPECT_EQ(r->GetLength(), 3072);
    EXPECT_EQ(r->GetPattern(), m_pBank->GetPattern(6));
    // A quarter note or more stays as it is; less becomes four whole notes.
    m_pSong->AddReference(6, 1, 0, 192);
    m_pSong->AddReference(6, 2, 0, 191);
    EXPECT_EQ(m_pSong->GetReference(1)->GetLength(), 192);
    EXPECT_EQ(m_pSong->GetReference(2)->GetLength(), 3072);
}

TEST_F(SongTest, ReferenceSettersKeepABeatAndReSortTheSong) {
    m_pSong->AddReference(0, 0, 0, 0);
    m_pSong->AddReference(1, 1, 768, 0);
    CReference* first = m_pSong->GetReference(0);
    CReference* second = m_pSong->GetReference(1);
    // A reference keeps at least one beat, 192 ticks. So 1 becomes 192, and 100 then changes
    // nothing and returns false.
    EXPECT_TRUE(first->SetLength(1));
    EXPECT_EQ(first->GetLength(), 192);
    EXPECT_FALSE(first->SetLength(100));
    EXPECT_TRUE(first->SetEnd(1000));
    EXPECT_EQ(first->GetLength(), 1000);

    // Moving the first one behind the second re-sorts them.
    EXPECT_TRUE(first->SetRowAndStart(9, 2000));
    EXPECT_EQ(first->GetRow(), 3);
    // Sorting moves the references within the list, not in memory, so first and second stay
    // usable.
    EXPECT_EQ(m_pSong->GetReference(0), second);
    EXPECT_TRUE(first->SetStart(768));
    EXPECT_EQ(m_pSong->GetReference(0), second); // row 1 before row 3
    EXPECT_TRUE(first->SetRow(0));
    EXPECT_EQ(m_pSong->GetReference(0), first);
    EXPECT_FALSE(first->SetRow(4));

    // Start kept to the end: no shorter than one beat, never before 0.
    EXPECT_TRUE(second->SetStartKeepEnd(3800));
    EXPECT_EQ(second->GetStart(), 768 + 3072 - 192);
    EXPECT_EQ(second->GetLength(), 192);
    EXPECT_TRUE(second->SetStartKeepEnd(-50));
    EXPECT_EQ(second->GetStart(), 0);
    EXPECT_EQ(second->GetEnd(), 768 + 3072);

    const int modified = m_document.m_nModified;
    // Choosing another pattern changes the pointer but is not reported as a modification.
    EXPECT_TRUE(second->SelectPattern(9));
    EXPECT_EQ(second->GetPattern(), m_pBank->GetPattern(9));
    EXPECT_FALSE(second->SelectPattern(128));
    EXPECT_EQ(m_document.m_nModified, modified);
}

TEST_F(SongTest, RemoveReferenceDeletesOnlyItsOwn) {
    m_pSong->AddReference(0, 0, 0, 0);
    // Lives on the stack and was not added to the song, so RemoveReference must turn it down and
    // not delete it.
    CReference stray(nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(m_pSong->RemoveReference(&stray));
    EXPECT_TRUE(m_pSong->RemoveReference(m_pSong->GetReference(0)));
    EXPECT_EQ(m_pSong->GetReferenceCount(), 0);
}

TEST_F(SongTest, AResetBringsThePlayerToTheDefaultTimingEvenWithoutNotification) {
    m_pSong->SetTempo(90000);
    SetSongPlayer(&m_Player);
    m_document.m_nModified = 0;
    // The false silences the modification count but not the player, which would otherwise go on
    // with the old tempo of 90000.
    m_pSong->Reset(false);
    EXPECT_EQ(m_Player.m_calls, (std::vector<std::string>{"timing", "end"}));
    EXPECT_EQ(m_document.m_nModified, 0);
}

TEST_F(SongTest, NewResetsTheSongAndThePatternBank) {
    m_pSong->SetTempo(90000);
    m_pSong->AddReference(0, 0, 0, 0);
    m_pBank->GetPattern(0)->GetTrack(0)->AddEvent(MakeShortMessage(0x90, 60, 64), 0, 1);
    m_document.m_nModified = 0;
    m_pSong->New();
    EXPECT_EQ(m_pSong->GetTempo(), kDefaultTempo);
    EXPECT_EQ(m_pSong->GetReferenceCount(), 0);
    EXPECT_EQ(m_pBank->GetPattern(0)->GetTrack(0)->GetEventCount(), 0);
    EXPECT_GT(m_document.m_nModified, 0);
}

namespace {

// Writes one stored song: flag word, a reference count of 1, the reference itself, then the given
// values in the order tempo, length, numerator, denominator, grid, resolution. Through row and
// pattern a test can give the reference values that the load must refuse.
CBytes SongRecord(std::initializer_list<std::int32_t> values, int row = 1, int pattern = 5) {
    CBytes b;
    b.U32(0x130).I32(1);
    b.U32(0x130).Name("Ref").I32(row).I32(384).I32(768).I32(pattern);
    for (std::int32_t v : values)
        b.I32(v);
    return b;
}

} // namespace

TEST_F(SongTest, StoresAndLoadsTheSongRecord) {
    SetSongPlayer(&m_Player);
    const Bytes bytes = SongRecord({90000, 4096, 3, 8, 16, 384});
    Load(*m_pSong, bytes);
    EXPECT_EQ(m_pSong->GetTempo(), 90000);
    EXPECT_EQ(m_pSong->GetLength(), 4096);
    EXPECT_EQ(m_pSong->GetNumerator(), 3);
    EXPECT_EQ(m_pSong->GetDenominator(), 8);
    EXPECT_EQ(m_pSong->GetResolution(), 384);
    ASSERT_EQ(m_pSong->GetReferenceCount(), 1);
    // The record holds the pattern as an index; the load turns it into a pointer into this song's
    // bank.
    EXPECT_EQ(m_pSong->GetReference(0)->GetPattern(), m_pBank->GetPattern(5));
    EXPECT_EQ(m_pSong->GetReference(0)->GetSong(), m_pSong.get());
    EXPECT_EQ(m_Player.m_calls, (std::vector<std::string>{"timing", "end"}));
    EXPECT_EQ(Store(*m_pSong), bytes);
}

TEST_F(SongTest, LoadRefusesValuesNoSongCanHoldAndKeepsTheSong) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Down to the pattern cases, each record has one value out of place. The grid of 4 is valid by
    // itself, but not under a denominator of 8.
    const Case cases[] = {
        {"tempo 0", SongRecord({0, 4096, 4, 4, 16, 768})},
        {"tempo too high", SongRecord({300001, 4096, 4, 4, 16, 768})},
        {"negative length", SongRecord({120000, -1, 4, 4, 16, 768})},
        {"numerator 0", SongRecord({120000, 4096, 0, 4, 16, 768})},
        {"denominator 0", SongRecord({120000, 4096, 4, 0, 16, 768})},
        {"grid 5", SongRecord({120000, 4096, 4, 4, 5, 768})},
        {"grid below denominator", SongRecord({120000, 4096, 4, 8, 4, 768})},
        {"resolution 0", SongRecord({120000, 4096, 4, 4, 16, 0})},
        {"resolution 100", SongRecord({120000, 4096, 4, 4, 16, 100})},
        {"row 4", SongRecord({120000, 4096, 4, 4, 16, 768}, 4)},
        {"pattern 128", SongRecord({120000, 4096, 4, 4, 16, 768}, 1, 128)},
        {"pattern -1", SongRecord({120000, 4096, 4, 4, 16, 768}, 1, -1)},
        {"reference count", CBytes().U32(0x130).I32(-2)},
        {"truncated", CBytes().U32(0x130).I32(0).I32(120000)},
    };
    m_pSong->AddReference(2, 2, 96, 0);
    // Differs from the 120000 in the records, so a tempo written before the bad value was found
    // would show in the bytes.
    m_pSong->SetTempo(100000);
    SetSongPlayer(&m_Player);
    const Bytes before = Store(*m_pSong);
    for (const Case& c : cases) {
        EXPECT_THROW(Load(*m_pSong, c.bytes), CArchiveException) << c.what;
        EXPECT_EQ(Store(*m_pSong), before) << c.what;
    }
    // A refused load must fail before it reaches the player.
    EXPECT_TRUE(m_Player.m_calls.empty());
}
