/*
 * Tests one slider lane and the set of 128 lanes: setters, matching against MIDI messages,
 * exclusive neighbours, reset, copy and the stored record. Setters bring many odd values into
 * range and report whether the lane changed, while a load refuses such values with
 * CArchiveException and keeps the old lanes. Whole states are compared by their stored bytes, and
 * m_document counts the modifications that the model reports.
 */
#include "model/slider_track.h"

#include "model/midi_event.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using SliderTrackTest = ModelTest;

CSliderTrack EnabledLane(bool exclusive) {
    CSliderTrack lane;
    lane.SetEnabled(true);
    lane.SetExclusiveMode(exclusive);
    return lane;
}

} // namespace

TEST_F(SliderTrackTest, ANewLaneIsADisabledControllerOnAnyChannel) {
    CSliderTrack lane;
    EXPECT_FALSE(lane.IsEnabled());
    EXPECT_EQ(lane.GetFlagWord(), 0x134u);
    EXPECT_EQ(lane.GetStatus(), 0xB0);
    EXPECT_EQ(lane.GetChannel(), -1);
}

TEST_F(SliderTrackTest, SettersClampOrRefuse) {
    CSliderTrack lane;
    EXPECT_TRUE(lane.SetChannel(20));
    EXPECT_EQ(lane.GetChannel(), 15);
    EXPECT_TRUE(lane.SetChannel(-5));
    EXPECT_EQ(lane.GetChannel(), -1);
    // Clamped to -1, which the lane already holds, so nothing changes and the result is false.
    EXPECT_FALSE(lane.SetChannel(-3));
    EXPECT_TRUE(lane.SetData1(300));
    EXPECT_EQ(lane.GetData1(), 127);
    EXPECT_FALSE(lane.SetFixedValue(-4)); // clamped to the 0 it holds
    EXPECT_TRUE(lane.SetFixedValue(200));
    EXPECT_EQ(lane.GetFixedValue(), 127);
    EXPECT_FALSE(lane.SetStatus(0xB0));
    EXPECT_FALSE(lane.SetStatus(0xF0));
    EXPECT_FALSE(lane.SetStatus(0xB1));
    // Note-off is accepted but kept as note-on, 0x90.
    EXPECT_TRUE(lane.SetStatus(0x80));
    EXPECT_EQ(lane.GetStatus(), 0x90);
    EXPECT_TRUE(lane.SetCaptureWindow(-12));
    EXPECT_TRUE(lane.SetShortcut("Q"));
    EXPECT_FALSE(lane.SetShortcut("Q"));
    EXPECT_TRUE(lane.SetFixedValueMode(true));
    EXPECT_EQ(lane.GetFlagWord() & kSliderFixedValue, kSliderFixedValue);
    // One for each setter above that returned true; refusals and values already held report
    // nothing.
    EXPECT_EQ(m_document.m_nModified, 8);
}

TEST_F(SliderTrackTest, MatchesByStatusChannelAndForKeyedKindsData1) {
    // Keeps the default channel -1, which accepts a message on any channel.
    CSliderTrack volume;
    volume.SetData1(7);
    CSliderTrack bend;
    bend.SetStatus(0xE0);
    bend.SetChannel(3);
    // Pitch bend carries part of its value in data 1, so this 9 must not count: the messages with
    // 0 and 99 both match.
    bend.SetData1(9);
    CSliderTrack note;
    note.SetStatus(0x90);
    note.SetData1(60);
    note.SetChannel(0);
    struct Case {
        const CSliderTrack* lane;
        DWORD message;
        bool matches;
    };
    const Case cases[] = {
        {&volume, MakeShortMessage(0xB3, 7, 100), true}, {&volume, MakeShortMessage(0xB3, 10, 100), false},
        {&volume, MakeShortMessage(0xC3, 7), false},     {&bend, MakeShortMessage(0xE3, 0, 64), true},
        {&bend, MakeShortMessage(0xE3, 99, 1), true},    {&bend, MakeShortMessage(0xE4, 0, 64), false},
        {&note, MakeShortMessage(0x90, 60, 1), true},    {&note, MakeShortMessage(0x90, 61, 1), false},
        {&note, MakeShortMessage(0x91, 60, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lane->Matches(c.message), c.matches) << std::hex << c.message;
}

TEST_F(SliderTrackTest, ExclusiveNeighboursMustBothBeEnabledAndExclusive) {
    auto lanes = std::make_unique<CSliderTracks>();
    for (int i : {0, 1, 2, 126, 127})
        lanes->GetSliderTrack(i)->Assign(EnabledLane(true));
    lanes->GetSliderTrack(3)->Assign(EnabledLane(false));
    lanes->GetSliderTrack(4)->SetExclusiveMode(true); // exclusive but disabled
    EXPECT_EQ(lanes->GetPrevExclusive(0), nullptr);
    EXPECT_EQ(lanes->GetNextExclusive(0), lanes->GetSliderTrack(1));
    EXPECT_EQ(lanes->GetPrevExclusive(2), lanes->GetSliderTrack(1));
    // Lane 3 is enabled but not exclusive. The answer is nullptr although lanes 126 and 127
    // qualify, so only the direct neighbour counts.
    EXPECT_EQ(lanes->GetNextExclusive(2), nullptr);
    EXPECT_EQ(lanes->GetPrevExclusive(5), nullptr);
    // The ends do not wrap around: lane 127 has no next lane although lane 0 qualifies.
    EXPECT_EQ(lanes->GetNextExclusive(127), nullptr);
    EXPECT_EQ(lanes->GetPrevExclusive(127), lanes->GetSliderTrack(126));
}

TEST_F(SliderTrackTest, ResetKeepsTheModeBitsAndAssignCopiesEverything) {
    auto lanes = std::make_unique<CSliderTracks>();
    CSliderTrack* lane = lanes->GetSliderTrack(10);
    lane->SetEnabled(true);
    lane->SetName("Cutoff");
    lane->SetExclusiveMode(true);
    lane->SetData1(74);
    lanes->SelectSliderTrack(10);

    auto copy = std::make_unique<CSliderTracks>(*lanes);
    EXPECT_EQ(copy->GetCurrentIndex(), 10);
    EXPECT_EQ(copy->GetSliderTrack(10)->GetName(), "Cutoff");
    EXPECT_EQ(Store(*copy), Store(*lanes));

    // The setters above raised the count. From zero, Reset(false) must add nothing and the Assign
    // below exactly one, however many lanes it copies.
    m_document.m_nModified = 0;
    lanes->Reset(false);
    EXPECT_EQ(m_document.m_nModified, 0);
    EXPECT_EQ(lanes->GetCurrentIndex(), 0);
    EXPECT_FALSE(lane->IsEnabled());
    // Of the state set above, only the exclusive mode outlives the reset.
    EXPECT_TRUE(lane->IsExclusiveMode());
    EXPECT_EQ(lane->GetName(), "");
    EXPECT_EQ(lane->GetData1(), 0);

    lanes->Assign(*copy);
    EXPECT_EQ(m_document.m_nModified, 1);
    EXPECT_EQ(Store(*lanes), Store(*copy));
}

TEST_F(SliderTrackTest, StoresTheLaneRecordAndLoadsChannelMinusOneFromFF) {
    // In order: flag word, name, shortcut, one byte each for status, channel, data 1 and fixed
    // value, then the capture window as a 32-bit number. A channel byte of 0xFF stands for -1.
    const Bytes bytes = CBytes().U32(0x20130).Name("Vol").Name("V").Raw({0xB0, 0xFF, 7, 0}).I32(12);
    CSliderTrack lane;
    Load(lane, bytes);
    EXPECT_EQ(lane.GetChannel(), -1);
    EXPECT_EQ(lane.GetShortcut(), "V");
    EXPECT_EQ(lane.GetData1(), 7);
    EXPECT_EQ(lane.GetCaptureWindow(), 12);
    EXPECT_TRUE(lane.IsExclusiveMode());
    EXPECT_TRUE(lane.IsEnabled());
    EXPECT_EQ(Store(lane), bytes);
}

TEST_F(SliderTrackTest, LoadRefusesABadLaneOrIndexAndKeepsTheLanes) {
    auto lanes = std::make_unique<CSliderTracks>();
    lanes->GetSliderTrack(0)->SetName("Keep");
    const Bytes good = Store(*lanes);
    // The first lane starts after flag word and index: its status byte follows flags, two names.
    const std::size_t firstStatus = 8 + 4 + 1 + 4 + 1;
    struct Case {
        const char* what;
        std::size_t at;
        BYTE value;
    };
    // SetStatus would turn 0x80 into 0x90 and SetData1 would clamp 128, but a load accepts
    // neither.
    const Case cases[] = {
        {"index 128", 4, 128},
        {"status 0x80", firstStatus, 0x80},
        {"status 0xF0", firstStatus, 0xF0},
        {"channel 16", firstStatus + 1, 16},
        {"data 1 of 128", firstStatus + 2, 128},
        {"fixed value 200", firstStatus + 3, 200},
    };
    auto target = std::make_unique<CSliderTracks>();
    // The loaded bytes lack this name, so lanes overwritten in spite of the bad byte would show in
    // the comparison.
    target->GetSliderTrack(5)->SetName("Mine");
    const Bytes before = Store(*target);
    for (const Case& c : cases) {
        Bytes bad = good;
        bad[c.at] = c.value;
        EXPECT_THROW(Load(*target, bad), CArchiveException) << c.what;
        EXPECT_EQ(Store(*target), before) << c.what;
    }
    Load(*target, good);
    EXPECT_EQ(target->GetSliderTrack(0)->GetName(), "Keep");
}
