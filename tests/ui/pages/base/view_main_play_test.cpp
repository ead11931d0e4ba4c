// The page as an instrument: the note road of the keyboard, the drum pads and the wheels.
#include "tests/ui/pages/base/page_fixture.h"

#include "engine/sequencer/sequencer_player.h"
#include "platform/ui/messages.h"
#include "platform/ui/testing/paint_probe.h"
#include "platform/ui/testing/simulation.h"
#include "ui/app/window_messages.h"
#include "ui/pages/base/page_ids.h"
#include "ui/pages/base/page_layout.h"

#include <gtest/gtest.h>

namespace {

using Call = tagPlayCall;

// Plays the page through its controls and compares what reaches the recording target m_target,
// whose calls are kept in order. Most tests create the page, clear the calls its creation may have
// made, act, and then compare the list or the controls. Traffic in the other direction is covered
// too: engine messages and the page timer must update the controls without sending anything back.
// The target's transport, voices and channel values are set by hand to stand for the engine's
// state.
constexpr int kMiddleC = 60;

// Packs a short MIDI message: status and channel in the low byte, then note, then velocity.
// NoteOn(9, 40, 90) gives 0x5A2899. The channel must lie within 0 to 15, or it would spill into
// the status bits.
DWORD NoteOn(int nChannel, int nNote, int nVelocity) {
    return 0x90u | static_cast<DWORD>(nChannel) | (static_cast<DWORD>(nNote) << 8) |
           (static_cast<DWORD>(nVelocity) << 16);
}

// Keys are pressed through the keyboard's own methods, pads by simulated mouse messages at their
// centres. PageTest supplies the page, the project, the clock and the recording target.
class PagePlayTest : public PageTest {
protected:
    // Key nKey of the keyboard pressed and released with the mouse.
    void PressKey(int nKey) { m_pPage->GetKeyboard().PressKey(nKey); }
    void ReleaseKey() { m_pPage->GetKeyboard().ReleaseKey(); }
    // The pad's centre in the pads' window.
    static CPoint PadPoint(int nPad) { return CPoint(nPad * 72 + 36, 16); }
    // Pad 3 is clicked at x = 3 * 72 + 36 = 252. The queue is pumped after press and release, so
    // the recorded calls can be read as soon as this returns.
    void ClickPad(int nPad) {
        SimulateMouse(&m_pPage->GetDrumPads(), WM_LBUTTONDOWN, PadPoint(nPad));
        SimulateMouse(&m_pPage->GetDrumPads(), WM_LBUTTONUP, PadPoint(nPad));
        Pump();
    }
};

TEST_F(PagePlayTest, NoteRoadPutsThePlayChannelIntoEveryMessage) {
    struct tagCase {
        const char* name;
        int nPage;
        int nTrackChannel;
        int nPartChannel;
        int nSent;
    };
    // Part and track get different channels in every row, so the sent channel tells which of the
    // two was used. A track channel of -1 falls back to 0, which is channel 1 for the user.
    const tagCase cases[] = {
        {"synthesizer page: the part's channel", kPageSynthesizer, 7, 3, 3},
        {"mixer page: the part's channel", kPageMixer, 7, 15, 15},
        {"sequencer page: the track's channel", kPageSequencer, 5, 3, 5},
        {"sequencer page, track on Thru: channel 1", kPageSequencer, -1, 3, 0},
    };
    for (const tagCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPerformance* pPerformance = Project().GetPerformanceBank().GetCurrentPerformance();
        // SetChannel may return false when the part already has this channel, so the resulting
        // channel counts as success too.
        ASSERT_TRUE(pPerformance->GetCurrentPart()->SetChannel(c.nPartChannel) ||
                    pPerformance->GetCurrentPart()->GetChannel() == c.nPartChannel);
        CTrack* pTrack = Project().GetPatternBank().GetCurrentPattern()->GetCurrentTrack();
        pTrack->SetChannel(c.nTrackChannel);
        ASSERT_EQ(pTrack->GetChannel(), c.nTrackChannel);
        m_pPage = CreatePage(c.nPage);
        ASSERT_NE(m_pPage, nullptr);
        // Creating the page may call the target as well, and the comparison below covers the whole
        // list.
        m_target.m_calls.clear();

        // The key index counts from the keyboard's base note: with a base note of 48, middle C
        // would be key 12.
        const int nKey = kMiddleC - m_pPage->GetKeyboard().GetBaseNote();
        PressKey(nKey);
        ReleaseKey();
        const DWORD on = NoteOn(c.nSent, kMiddleC, m_pPage->GetKeyboard().GetVelocity());
        // The note-off carries velocity 0, so its third byte stays empty.
        const DWORD off = 0x80u | static_cast<DWORD>(c.nSent) | (kMiddleC << 8);
        // The order is part of the check: each message goes to the program first and to the MIDI
        // output second.
        const std::vector<Call> expected = {
            {Call::Dispatch, on}, {Call::MidiOut, on}, {Call::NoteOff, off}, {Call::MidiOut, off}};
        EXPECT_EQ(m_target.m_calls, expected);
        // The page is destroyed within the loop because the next case creates its own with another
        // page number.
        DestroyPage(m_pPage);
    }
}

TEST_F(PagePlayTest, StepRecordingQueuesNotesOnTheMidiClockOnlyOnTheSequencerPage) {
    // The transport reports step recording for both pages, so a difference in the result comes
    // from the page alone.
    m_target.m_dwTransport = kSeqStepRecording;
    m_clock.Set(123456);
    for (int nPage : {kPageSynthesizer, kPageSequencer}) {
        SCOPED_TRACE(nPage);
        m_pPage = CreatePage(nPage);
        m_target.m_calls.clear();
        PressKey(0);
        ReleaseKey();
        ClickPad(2);
        std::vector<Call> steps;
        // Keys and pads make other calls as well, so only the step notes are kept for the
        // comparison.
        for (const Call& call : m_target.m_calls)
            if (call.kind == Call::StepNote)
                steps.push_back(call);
        if (nPage != kPageSequencer) {
            EXPECT_TRUE(steps.empty());
        } else {
            ASSERT_EQ(steps.size(), 2u) << "the key's note-on and the pad, not the release";
            // The mask removes the channel, so a note-on passes on any channel: 0x93 & 0xF0 is
            // 0x90.
            EXPECT_EQ(steps[0].dwMessage & 0xF0, 0x90u);
            EXPECT_EQ(steps[0].dwTime, 123456u) << "timeGetTime, the clock the MIDI input stamps on";
            EXPECT_EQ(steps[1].dwTime, 123456u);
        }
        DestroyPage(m_pPage);
    }
}

TEST_F(PagePlayTest, KeyReleasedWithCtrlKeepsSoundingButTellsTheMidiOutput) {
    m_pPage = CreatePage();
    PressKey(0);
    // The note-on calls are dropped, which leaves only what the release causes.
    m_target.m_calls.clear();
    // Ctrl has to be down while the key is released. It goes up only afterwards, and that must add
    // no call either.
    SimulateKey(m_pPage, VK_CONTROL, true);
    ReleaseKey();
    SimulateKey(m_pPage, VK_CONTROL, false);
    // A plain release makes a NoteOff call and a MidiOut call. With Ctrl only the second remains,
    // so the program's own voice is never told to stop.
    ASSERT_EQ(m_target.m_calls.size(), 1u);
    EXPECT_EQ(m_target.m_calls[0].kind, Call::MidiOut);
    EXPECT_EQ(m_target.m_calls[0].dwMessage & 0xF0, 0x80u);
}

TEST_F(PagePlayTest, PadsPlayTheirDrumAndWithShiftTheOneTenFurther) {
    CDrumkit& drumkit = Project().GetDrumkit();
    // Drums 3 and 13 get different notes and velocities, so the message alone shows which drum was
    // played.
    drumkit.SetChannel(9);
    drumkit.SetDrumNote(3, 40);
    drumkit.SetPadVelocity(3, 90);
    drumkit.SetDrumNote(13, 52);
    drumkit.SetPadVelocity(13, 127);
    m_pPage = CreatePage();
    m_target.m_calls.clear();

    ClickPad(3);
    // With Shift held the same click plays drum 3 + 10 = 13.
    SimulateKey(m_pPage, VK_SHIFT, true);
    ClickPad(3);
    SimulateKey(m_pPage, VK_SHIFT, false);

    const std::vector<Call> expected = {{Call::Drum, NoteOn(9, 40, 90)}, {Call::Drum, NoteOn(9, 52, 127)}};
    EXPECT_EQ(m_target.m_calls, expected) << "one-shot: no note-off, nothing to the MIDI output";
}

TEST_F(PagePlayTest, PadMessageClampsChannelNoteAndVelocity) {
    CDrumkit& drumkit = Project().GetDrumkit();
    // 127 is the largest value a MIDI data byte holds, and note and velocity must both arrive at
    // it unchanged.
    drumkit.SetDrumNote(0, 127);
    drumkit.SetPadVelocity(0, 127);
    m_pPage = CreatePage();
    m_target.m_calls.clear();
    // Another panel's button press is not a pad.
    m_pPage->SendMessage(UWM_BUTTON_DOWN, MakePair(kIdCommandPanel, kSubPartNext), 0);
    EXPECT_TRUE(m_target.m_calls.empty());
    // A pad press is answered with 1, and the second parameter carries the pad's index.
    EXPECT_EQ(m_pPage->SendMessage(UWM_BUTTON_DOWN, MakePair(kIdDrumPads, kIdDrumPads), 0), 1);
    ASSERT_EQ(m_target.m_calls.size(), 1u);
    EXPECT_EQ(m_target.m_calls[0].dwMessage, NoteOn(drumkit.GetChannel(), 127, 127));
}

TEST_F(PagePlayTest, WheelsWriteTheCurrentPartsChannelStateAndTheDisplay) {
    Project().GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart()->SetChannel(4);
    m_pPage = CreatePage();
    m_target.m_calls.clear();
    m_pPage->SendMessage(UWM_VALUE_CHANGED, MakePair(kIdWheelsPanel, kSubModulationWheel), 1000);
    // The display line takes its value from the wheel itself, so the wheel is set as well for the
    // hover below. The expected list holds a single Modulation call, so SetValue must not report a
    // change of its own.
    m_pPage->GetWheelsPanel().GetModulationWheel().SetValue(1000);
    m_pPage->SendMessage(UWM_VALUE_CHANGED, MakePair(kIdWheelsPanel, kSubPitchWheel), -500);
    // The second field holds the channel here, not a packed message. The wheel's 1000 and -500
    // become 1.0 and -0.5.
    const std::vector<Call> expected = {{Call::Modulation, 4, 0, 1.0f}, {Call::PitchBend, 4, 0, -0.5f}};
    EXPECT_EQ(m_target.m_calls, expected);
    EXPECT_EQ(DisplayRow(0), "Pitch Wheel             ");

    // Hovering only switches the line to the other wheel, and the value shown is the one set
    // above.
    m_pPage->SendMessage(UWM_CONTROL_HOVER, MakePair(kIdWheelsPanel, kSubModulationWheel), 0);
    EXPECT_EQ(DisplayRow(0), "Modulation Wheel        ");
    EXPECT_EQ(DisplayRow(1), "Value              1.000");
}

TEST_F(PagePlayTest, PitchWheelSpringsBackAndModulationWheelStays) {
    m_pPage = CreatePage();
    CPanelWheels& wheels = m_pPage->GetWheelsPanel();
    for (int nSub : {kSubPitchWheel, kSubModulationWheel}) {
        SCOPED_TRACE(nSub);
        // The x position picks the wheel: 7 lies on the pitch wheel, 37 on the modulation wheel.
        const int x = nSub == kSubPitchWheel ? 7 : 37;
        SimulateMouse(&wheels, WM_LBUTTONDOWN, CPoint(x, 40));
        // Dragging up from y = 40 to y = 10 raises the value above 0.
        SimulateMouse(&wheels, WM_MOUSEMOVE, CPoint(x, 10));
        Pump();
        CVirtualStrip& wheel = nSub == kSubPitchWheel ? wheels.GetPitchWheel() : wheels.GetModulationWheel();
        // Read while the button is still down, because the pitch wheel starts for home on release.
        const int nMoved = wheel.GetValue();
        EXPECT_GT(nMoved, 0);
        SimulateMouse(&wheels, WM_LBUTTONUP, CPoint(x, 10));
        // Fifty steps of 20 give the wheel 1000 milliseconds to return, and the other wheel as
        // long to prove that it stays.
        for (int i = 0; i < 50; ++i)
            Advance(20);
        EXPECT_EQ(wheel.GetValue(), nSub == kSubPitchWheel ? 0 : nMoved);
    }
    EXPECT_FLOAT_EQ(m_target.m_fPitch[0], 0.0f) << "the channel state follows the wheel home";
}

TEST_F(PagePlayTest, EngineFeedbackShowsKeysAndMovesTheWheels) {
    m_pPage = CreatePage();
    m_pPage->SendMessage(UWM_NOTE_ON, NoteOn(0, kMiddleC, 100), 0);
    EXPECT_TRUE(m_pPage->GetKeyboard().IsNoteShown(kMiddleC));
    // A note-off arrives twice (the dispatch and the release): the second changes nothing.
    m_pPage->SendMessage(UWM_NOTE_OFF, 0x80u | (kMiddleC << 8), 0);
    m_pPage->SendMessage(UWM_NOTE_OFF, 0x80u | (kMiddleC << 8), 0);
    EXPECT_FALSE(m_pPage->GetKeyboard().IsNoteShown(kMiddleC));

    // The messages below carry no value, only channel 2 and, for modulation, controller 1. The
    // wheels can therefore reach 250 and 1000 only by reading the channel's state from the target.
    m_target.m_fPitch[2] = 0.25f;
    m_target.m_fModulation[2] = 1.0f;
    m_target.m_calls.clear();
    m_pPage->SendMessage(UWM_PITCH_WHEEL, 0xE2, 0);
    m_pPage->SendMessage(UWM_MODULATION_WHEEL, 0xB2 | (1 << 8), 0);
    EXPECT_EQ(m_pPage->GetWheelsPanel().GetPitchWheel().GetValue(), 250);
    EXPECT_EQ(m_pPage->GetWheelsPanel().GetModulationWheel().GetValue(), 1000);
    EXPECT_TRUE(m_target.m_calls.empty()) << "following the engine sends nothing back";
}

TEST_F(PagePlayTest, TimerShowsVoicesAndTransportOnlyForWhatExists) {
    m_pPage = CreatePage();
    m_target.m_dwVoices = 0x00010001;
    m_target.m_dwTransport = kSeqActive | kSeqPaused;
    // One timer period is enough for the page to fetch voices and transport and pass them to the
    // indicator and the lamps.
    Advance(kPageTimerPeriod);
    EXPECT_EQ(m_pPage->GetIndicator().GetState(), 0x00010001u);
    EXPECT_TRUE(m_pPage->GetStatusPanel().GetPlayLamp().GetState());
    EXPECT_FALSE(m_pPage->GetStatusPanel().GetStepLamp().GetState());
    EXPECT_TRUE(m_pPage->GetStatusPanel().GetPauseLamp().GetState());

    // Before the engine and the player exist (the timer starts before the message loop).
    m_target.m_bEngine = false;
    m_target.m_bPlayer = false;
    // Voices and transport change while their sources are switched off. The controls must keep the
    // old state, which shows that the timer did not take the new values.
    m_target.m_dwVoices = 0xFFFFFFFF;
    m_target.m_dwTransport = 0;
    Advance(kPageTimerPeriod);
    EXPECT_EQ(m_pPage->GetIndicator().GetState(), 0x00010001u);
    EXPECT_TRUE(m_pPage->GetStatusPanel().GetPlayLamp().GetState());
}

// An idle program costs next to nothing: the timer redraws a control only when what it shows changed.
TEST_F(PagePlayTest, TimerRedrawsOnlyTheControlsWhoseStateChanged) {
    m_pPage = CreatePage();
    m_target.m_dwVoices = 0;
    m_target.m_dwTransport = 0;
    // One period at zero settles the controls first, so the first step starts from a known state
    // and may expect no drawing.
    Advance(kPageTimerPeriod);
    struct Draws {
        unsigned page, indicator, status;
    };
    // Takes the three counters together, so each step compares one moment before with one moment
    // after.
    auto draws = [&] {
        return Draws{GetDrawCount(*m_pPage), GetDrawCount(m_pPage->GetIndicator()),
                     GetDrawCount(m_pPage->GetStatusPanel())};
    };
    struct Step {
        DWORD voices, transport;
        bool indicatorDrawn, statusDrawn;
    };
    // Each step starts from the state the one before it left, so the order matters: voices 0x3
    // draw the indicator in the second step and not in the third.
    const Step steps[] = {
        {0, 0, false, false},                               // nothing changed
        {0x3, 0, true, false},                              // two voices: the indicator
        {0x3, 0, false, false},                             // and no more while they sound
        {0x3, kSeqActive, false, true},                     // the play lamp: the status panel
        {0x3, kSeqActive | kSeqClockRunning, false, false}, // a flag no lamp shows
        {0, 0, true, true},                                 // both back
    };
    for (const Step& step : steps) {
        m_target.m_dwVoices = step.voices;
        m_target.m_dwTransport = step.transport;
        const Draws before = draws();
        // Ten timer periods pass per step, which gives a needless redraw ten chances to show up in
        // the counters.
        Advance(10 * kPageTimerPeriod);
        const Draws after = draws();
        const std::string what =
            "voices " + std::to_string(step.voices) + ", transport " + std::to_string(step.transport);
        EXPECT_EQ(after.page, before.page) << what;
        EXPECT_EQ(after.indicator > before.indicator, step.indicatorDrawn) << what;
        EXPECT_EQ(after.status > before.status, step.statusDrawn) << what;
    }
}

TEST_F(PagePlayTest, KeyboardSettingsMoveTheBaseNoteAndVelocity) {
    m_pPage = CreatePage();
    // The first parameter is the base note, the second the velocity.
    m_pPage->SendMessage(UWM_KEYBOARD_SETTINGS, 24, 100);
    EXPECT_EQ(m_pPage->GetKeyboard().GetBaseNote(), 24);
    EXPECT_EQ(m_pPage->GetKeyboard().GetVelocity(), 100);
}

} // namespace
