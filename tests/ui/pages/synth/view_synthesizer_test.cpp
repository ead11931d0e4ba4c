// The synthesizer page on a document: its panels at their places, controls that edit the current timbre
// and the current wave, the refresh from the model, the display, the commands, and its picture.

#include "dsp/engine_globals.h"
#include "dsp/midi_channel_state.h"
#include "engine/synth_engine.h"
#include "framework/controls/control_defaults.h"
#include "framework/controls/virtual_buttons.h"
#include "model/project.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/testing/frame_probe.h"
#include "platform/ui/testing/menu_probe.h"
#include "platform/ui/testing/qt_probe.h"
#include "platform/ui/testing/simulation.h"
#include "resources/bitmaps.h"
#include "tests/engine/synth/engine_fixture.h"
#include "tests/support/surface_dump.h"
#include "tests/ui/pages/base/page_fixture.h"
#include "ui/app/window_messages.h"
#include "ui/pages/synth/synth_ids.h"
#include "ui/pages/synth/view_synthesizer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records what the Paste command's update says.
class CRecordingCmdUI : public CCmdUI {
public:
    // Takes the place of the call that would grey a menu item, so a test can read the verdict. The
    // flag keeps its last value, so a test must run DoUpdate again after each change it wants to
    // see.
    void Enable(BOOL bOn) override { m_bEnabled = bOn != FALSE; }
    bool m_bEnabled = false;
};

// Fixture for one page on the document of PageTest. The helpers below dereference m_pSynth without
// a check, so a test calls CreateSynthPage before any of them.
class ViewSynthesizerTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The application's control defaults (set at start-up).
        g_nDefKnobBack = IDB_KNOB_BACK;
        g_nDefKnobStrip = IDB_KNOB_STRIP;
        g_ptDefKnobOffset = CPoint(0, 0);
        g_rcDefKnobText = CRect(-1, -1, 0, 0);
        g_nDefDigitsBitmap = IDB_DIGITS;
        // The monitor's phase is a global that outlives the page, so a test that ends in cosine
        // phase would otherwise change the next one.
        g_bMonitorCosine = 0;
        // Replaces whatever an earlier test left on the clipboard with a payload of no bytes; the
        // copy and paste test expects Paste to be disabled before its first copy.
        SetClipboardFromOutside("", {});
    }
    void TearDown() override {
        // A test can end before it created the page, or with the window already gone, so both
        // cases are ruled out first. The page goes before PageTest tears down the parent window.
        if (m_pSynth != nullptr && m_pSynth->GetSafeHwnd() != kNoWindow)
            m_pSynth->DestroyWindow();
        m_pSynth = nullptr;
        // The answerer captures locals of the test body by reference. They no longer exist here,
        // so it must not stay installed.
        SetMessageBoxAnswerer(nullptr);
        PageTest::TearDown();
    }

    // Follows the framework's order for a view: creation with the document in the context, then
    // the size, then the initial update that loads the controls from the model. Model edits made
    // before this call therefore show without a separate refresh.
    CViewSynthesizer& CreateSynthPage() {
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        m_pSynth = static_cast<CViewSynthesizer*>(CView::CreateFromClass(RUNTIME_CLASS(CViewSynthesizer),
                                                                         m_pTop.get(), AFX_IDW_PANE_FIRST,
                                                                         WS_CHILD | WS_VISIBLE, &context));
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns a reference.
        EXPECT_NE(m_pSynth, nullptr);
        // The size covers the panels, which reach x 972 and y 678 in the table of places below.
        m_pSynth->MoveWindow(0, 0, 982, 692, TRUE);
        m_pSynth->OnInitialUpdate();
        Settle();
        return *m_pSynth;
    }
    // Lets the silent glides arrive.
    void Settle() { Advance(2000); }

    // Asks the page on every call instead of keeping a pointer, so after a change of part it gives
    // the new part's timbre.
    CTimbre& Current() { return *m_pSynth->GetCurrentTimbre(); }
    // Gives the control's own integer, not the model's float. The scale depends on the control: a
    // gain of 0.29 reads 290, a semitone parameter of -0.07 reads -7. The panel and the control
    // must exist, as neither lookup is checked.
    int ValueOf(int nPanel, int nSub) { return m_pSynth->FindPanel(nPanel)->FindValue(nSub)->GetValue(); }
    bool CheckedOf(int nPanel, int nSub) {
        return m_pSynth->FindPanel(nPanel)->FindButton(nSub)->IsCellChecked(0, 0);
    }
    // Hands the page the message directly, with panel and control packed into the first argument.
    // The panel and the control take no part, so tests of a panel's own button handling use
    // NotifyButtonClick instead. Nothing settles here; a caller that reads gliding controls
    // afterwards calls Settle itself.
    void Send(UINT nMessage, int nPanel, int nSub, int nValue) {
        m_pSynth->SendMessage(nMessage, MakePair(nPanel, nSub), nValue);
    }
    // A zero high word and a zero last argument are what a menu choice sends. The wait lets
    // controls that the command moved reach their values before they are read.
    void Command(UINT nId) {
        m_pSynth->SendMessage(WM_COMMAND, nId, 0);
        Settle();
    }
    // Returns the full width of the row with its blanks, so an expected string must be padded to
    // 24 characters, as in "Semitone", 14 blanks and "12".
    std::string Row(int nRow) {
        CDisplayCtrl& display = m_pSynth->GetDisplay();
        std::string row;
        for (int i = 0; i < display.GetColumns(); ++i)
            row += static_cast<char>(display.GetCell(nRow, i));
        return row;
    }

    CViewSynthesizer* m_pSynth = nullptr;
};

TEST_F(ViewSynthesizerTest, PanelsHoldTheirControlsAtTheirPlaces) {
    CViewSynthesizer& page = CreateSynthPage();
    struct tagPlace {
        int nPanel;
        CRect rect;
        int nControls; // window-less controls
        int nSelectors;
    };
    // Rectangles are left, top, right, bottom in the page's client coordinates. Oscillator B has
    // one control more than A, its Hard Sync switch. The wave panel's 64 fit a harmonic and an
    // amplitude control for each of 32 partials.
    const tagPlace places[] = {
        {kIdOscillatorA, {10, 70, 306, 184}, 12, 5},  {kIdOscillatorB, {10, 330, 306, 444}, 13, 5},
        {kIdWaveshaperA, {314, 70, 596, 184}, 10, 0}, {kIdWavePanel, {10, 200, 596, 314}, 64, 0},
        {kIdFilter, {604, 70, 784, 184}, 8, 3},       {kIdAttenuator, {792, 70, 972, 184}, 7, 4},
        {kIdEnvelope3, {792, 330, 972, 444}, 8, 0},   {kIdRingModulator, {10, 460, 102, 518}, 2, 0},
        {kIdNoise, {110, 460, 158, 518}, 1, 0},       {kIdLfo3, {626, 460, 849, 518}, 7, 0},
        {kIdMastertune, {856, 460, 972, 518}, 3, 0},  {kIdSynthMixer, {10, 534, 158, 678}, 4, 0},
    };
    for (const tagPlace& place : places) {
        CPanelSynth* pPanel = page.FindPanel(place.nPanel);
        ASSERT_NE(pPanel, nullptr);
        CRect rect;
        pPanel->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, so the result is brought back to the page
        // before the comparison.
        page.ScreenToClient(&rect);
        EXPECT_EQ(rect, place.rect) << place.nPanel;
        EXPECT_EQ(pPanel->GetControlCount(), place.nControls) << place.nPanel;
        // Looks for a selector under each row's id; a row of another kind yields null and adds 0.
        int nSelectors = 0;
        for (const tagSynthControl& row : pPanel->GetRows())
            nSelectors += pPanel->FindSelector(row.nSub) != nullptr ? 1 : 0;
        EXPECT_EQ(nSelectors, place.nSelectors) << place.nPanel;
    }
    // Oscillator A has no Hard Sync switch.
    EXPECT_EQ(page.FindPanel(kIdOscillatorA)->FindButton(kSubOscHardSync), nullptr);
    EXPECT_NE(page.FindPanel(kIdOscillatorB)->FindButton(kSubOscHardSync), nullptr);
    // Ranges, defaults, page steps and drag lengths as the table gives them.
    const CVirtualValue* pSemitone = page.FindPanel(kIdOscillatorA)->FindValue(kSubOscSemitone);
    EXPECT_EQ(pSemitone->GetMin(), -24);
    EXPECT_EQ(pSemitone->GetMax(), 24);
    EXPECT_EQ(pSemitone->GetStep(), 12);
    EXPECT_EQ(pSemitone->GetDragLength(), 240);
    const CVirtualValue* pPanning = page.FindPanel(kIdAttenuator)->FindValue(kSubAttenuatorPanning);
    EXPECT_EQ(pPanning->GetStep(), 10);
    EXPECT_EQ(pPanning->GetDragLength(), 200);
    EXPECT_EQ(page.FindPanel(kIdFilter)->FindValue(4165)->GetDefault(), 500);
    // Partial index 6 defaults to harmonic 7, one more than its index. With the amplitude defaults
    // of 1000 for the first partial and 0 for the second, this matches a reset wave, where the
    // fundamental sounds alone.
    EXPECT_EQ(page.FindPanel(kIdWavePanel)->FindValue(kSubWaveHarmonic + 6)->GetDefault(), 7);
    EXPECT_EQ(page.FindPanel(kIdWavePanel)->FindValue(kSubWaveAmplitude)->GetDefault(), 1000);
    EXPECT_EQ(page.FindPanel(kIdWavePanel)->FindValue(kSubWaveAmplitude + 1)->GetDefault(), 0);
    EXPECT_EQ(page.FindPanel(kIdMastertune)->FindValue(kSubTuneFine)->GetDragLength(), 500);
    EXPECT_EQ(page.FindPanel(kIdAttenuator)->FindSelector(kSubAttenuatorSource1)->IsEnvelopesOnly(), true);
    CRect monitor;
    page.GetMonitor().GetWindowRect(&monitor);
    page.ScreenToClient(&monitor);
    EXPECT_EQ(monitor, CRect(613, 206, 774, 307));
}

TEST_F(ViewSynthesizerTest, AControlEditsTheCurrentTimbreAndTheDisplayFollows) {
    CreateSynthPage();
    Send(UWM_VALUE_CHANGED, kIdOscillatorA, kSubOscSemitone, 12);
    // The knob counts semitones and the parameter holds hundredths: 12 becomes 0.12.
    EXPECT_FLOAT_EQ(Current().GetParameter(0), 0.12f);
    EXPECT_EQ(Row(0), "Oscillator A            ");
    EXPECT_EQ(Row(1), "Semitone              12");
    Send(UWM_VALUE_CHANGED, kIdOscillatorA, kSubOscFinePitch, 1000);
    // The knob counts tenths of a cent: 1000 is 100 cents, one semitone, and so 0.01 on the same
    // scale as the semitone parameter.
    EXPECT_FLOAT_EQ(Current().GetParameter(1), 0.01f);
    EXPECT_EQ(Row(1), "Fine Pitch    100.0 Cent");
    Send(UWM_BUTTON_CLICK, kIdEnvelope3, kSubEnvelopeMode, 1);
    EXPECT_TRUE(Current().IsSwitchOn(kSwitchEnvelope3Adr));
    EXPECT_EQ(Row(1), "Mode                 ADR");
    Send(UWM_BUTTON_CLICK, kIdLfo2, kSubLfoRandom, 1);
    EXPECT_EQ(Current().GetLfo2Shape(), 2);
    // A pair without a binding changes nothing but the display.
    const std::int32_t nSwitches = Current().GetSwitches();
    Send(UWM_BUTTON_CLICK, kIdFilter, kSubFilterType, 1);
    EXPECT_EQ(Current().GetSwitches(), nSwitches);
    EXPECT_EQ(Row(1), "Change Type             ");
}

TEST_F(ViewSynthesizerTest, TheLfoShapeButtonsActAsAGroupAndResendTheCheckedShape) {
    CreateSynthPage();
    CPanelSynth* pLfo = m_pSynth->FindPanel(kIdLfo1);
    CVirtualButtons* pSquare = pLfo->FindButton(kSubLfoTriangle + 1);
    pSquare->SetCellChecked(0, 0, true); // as the click left it
    // The panel reads the new state from the button and does not set it, so the test changes the
    // cell before it notifies.
    pLfo->NotifyButtonClick(pSquare, 1);
    Pump();
    EXPECT_EQ(Current().GetLfo1Shape(), 1);
    EXPECT_FALSE(CheckedOf(kIdLfo1, kSubLfoTriangle));
    // A second click toggles the button off; the panel keeps it checked and sends the shape again.
    Current().SetLfo1Shape(0);
    // The model was just put back to shape 0, so finding shape 1 below proves that the panel sent
    // the shape again rather than leaving it alone.
    pSquare->SetCellChecked(0, 0, false);
    pLfo->NotifyButtonClick(pSquare, 0);
    Pump();
    EXPECT_TRUE(CheckedOf(kIdLfo1, kSubLfoTriangle + 1));
    EXPECT_EQ(Current().GetLfo1Shape(), 1);
    EXPECT_EQ(Row(1), "Shape     Square (Pulse)");
}

TEST_F(ViewSynthesizerTest, TouchingAWaveSelectorMakesItsWaveCurrentFirst) {
    CreateSynthPage();
    // A square's second partial is harmonic 3, where a reset wave has 2, so the check on the wave
    // panel shows that it really switched to this wave.
    Project().GetWaveBank().GetWave(4)->SetSquare();
    Send(UWM_CHANGE_BEGIN, kIdOscillatorB, kSubOscWaveSelect, 5);
    Settle();
    // The selector counts waves from 1 and the bank from 0, so the 5 sent above selects index 4.
    EXPECT_EQ(Current().GetWaveB(), 4);
    EXPECT_EQ(Project().GetWaveBank().GetCurrentIndex(), 4);
    // The wave panel shows the square's partials: harmonic numbers 1, 3, 5 ... and amplitudes 1 / n.
    EXPECT_EQ(ValueOf(kIdWavePanel, kSubWaveHarmonic + 1), 3);
    // Amplitudes show in thousandths, cut to an integer: 1 / 3 gives 333.
    EXPECT_EQ(ValueOf(kIdWavePanel, kSubWaveAmplitude + 1), 333);
    EXPECT_EQ(Row(1), "Wave Select  Number:   5");
    // A partial edit reaches the current wave and the monitor.
    Send(UWM_VALUE_CHANGED, kIdWavePanel, kSubWaveAmplitude, 0);
    EXPECT_FLOAT_EQ(Project().GetWaveBank().GetWave(4)->GetHarmonicAmplitude(0), 0.0f);
    EXPECT_EQ(Row(1), "Amplitude  1    1: 0.000");
}

TEST_F(ViewSynthesizerTest, ARefreshMovesTheControlsToTheModel) {
    CreateSynthPage();
    CTimbre& timbre = Current();
    timbre.SetParameter(42, 0.29f);
    timbre.SetParameter(8, -0.07f);
    timbre.SetFlags(kSwitchLowFrequencyA | kSwitchHardSyncB, true);
    timbre.SetFlags(kSwitchLfo2Sync, false);
    timbre.SetLfo3Shape(1);
    timbre.SetModulationSource(12, kModulationController0 + 1);
    // The setters above changed only the model. The page learns of it through this call, and the
    // controls then glide to their values.
    m_pSynth->OnTimbreChanged();
    Settle();
    EXPECT_EQ(ValueOf(kIdAttenuator, kSubAttenuatorGain), 290);
    EXPECT_EQ(ValueOf(kIdOscillatorB, kSubOscSemitone), -7);
    EXPECT_EQ(ValueOf(kIdOscillatorA, kSubOscWaveSelect), 1);
    EXPECT_EQ(ValueOf(kIdOscillatorB, kSubOscWaveSelect), 2);
    // This test never set the mixer, so the value comes from the timbre as it was created.
    EXPECT_EQ(ValueOf(kIdSynthMixer, 4206), 750);
    EXPECT_TRUE(CheckedOf(kIdOscillatorA, kSubOscLowFrequency));
    EXPECT_TRUE(CheckedOf(kIdOscillatorB, kSubOscHardSync));
    EXPECT_FALSE(CheckedOf(kIdLfo2, kSubLfoSync));
    EXPECT_TRUE(CheckedOf(kIdLfo3, kSubLfoTriangle + 1));
    EXPECT_FALSE(CheckedOf(kIdLfo3, kSubLfoTriangle));
    // Modulation slot 12 belongs to selector 4173; the menu test below pairs slot 11 with 4172 in
    // the same way.
    EXPECT_EQ(m_pSynth->FindPanel(kIdFilter)->FindSelector(4173)->GetSource(), kModulationController0 + 1);
    EXPECT_EQ(m_pSynth->FindPanel(kIdAttenuator)->FindSelector(kSubAttenuatorPanningSource)->GetSource(),
              kModulationLfo3);
    EXPECT_TRUE(m_pSynth->GetSineButton().IsCellChecked(0, 0));
    EXPECT_FALSE(m_pSynth->GetCosineButton().IsCellChecked(0, 0));
}

TEST_F(ViewSynthesizerTest, WaveCommandsApplyThePresetAndChooseThePhase) {
    CreateSynthPage();
    Command(40301); // Triangle
    // The reference stays valid for the later checks because the commands rewrite the current wave
    // in place and do not select another.
    CWave& wave = *Project().GetWaveBank().GetCurrentWave();
    EXPECT_EQ(std::string(wave.GetName()), "Triangle");
    EXPECT_TRUE(m_pSynth->GetCosineButton().IsCellChecked(0, 0));
    EXPECT_EQ(g_bMonitorCosine, 1);
    EXPECT_EQ(ValueOf(kIdWavePanel, kSubWaveHarmonic + 1), 3);
    // The same preset again changes nothing: the phase stays as the user set it.
    Send(UWM_BUTTON_CLICK, kIdSineButton, kIdSineButton, 1);
    EXPECT_EQ(g_bMonitorCosine, 0);
    // The first Triangle command switched to cosine. If this one did so too, the sine phase chosen
    // by hand would be lost.
    Command(40301);
    EXPECT_EQ(g_bMonitorCosine, 0);
    Command(40303); // Sawtooth
    EXPECT_EQ(std::string(wave.GetName()), "Sawtooth");
    EXPECT_TRUE(m_pSynth->GetSineButton().IsCellChecked(0, 0));
    // Point 40 is a quarter of the 160-step period and 50 is the middle row. Rows count downwards,
    // so a value above 50 is a positive sample.
    EXPECT_EQ(m_pSynth->GetMonitor().GetPoints()[40] > 50, true); // positive values below the middle
}

TEST_F(ViewSynthesizerTest, TypeMenusAndModulationSourcesReachTheTimbre) {
    CreateSynthPage();
    // The distortion-type button opens menu 171 with the current shape as default.
    UINT nDefault = 0;
    // Must be queued before the click: the popup menu runs its own message loop and the call
    // returns only once an item is chosen, so the choice has to come from a timer that fires
    // inside that loop.
    PostZeroTimeQtTimer([&] {
        nDefault = GetMenuDefaultItem(GetOpenPopupMenu(), 0, 0);
        EXPECT_TRUE(ChooseOpenMenuItem(50003));
    });
    CPanelSynth* pOscillatorB = m_pSynth->FindPanel(kIdOscillatorB);
    pOscillatorB->NotifyButtonClick(pOscillatorB->FindButton(kSubOscDistortionType), 1);
    Pump();
    // Menu ids are 50000 plus the shape: the default 50000 is the current shape 0, and choosing
    // 50003 gives shape 3.
    EXPECT_EQ(nDefault, 50000u);
    EXPECT_EQ(Current().GetShapeB(), 3);
    // Both oscillators have such a button, so this checks that the choice went to the one that
    // opened the menu.
    EXPECT_EQ(Current().GetShapeA(), 0);
    EXPECT_EQ(Row(1), "Dist. Type       Trapeze");
    EXPECT_FALSE(CheckedOf(kIdOscillatorB, kSubOscDistortionType));

    // The filter types start at 50100, so 50108 is type 8. The command works without its menu
    // being open.
    Command(50108);
    EXPECT_EQ(Current().GetFilterType(), 8);
    EXPECT_EQ(Row(0), "Filter            Bypass");

    // Queued ahead of ShowMenu for the same reason as above.
    PostZeroTimeQtTimer([] { EXPECT_TRUE(ChooseOpenMenuItem(51001)); });
    m_pSynth->FindPanel(kIdFilter)->FindSelector(4172)->ShowMenu();
    Pump();
    EXPECT_EQ(Current().GetModulationSource(11), kModulationPolyAftertouch);
    EXPECT_EQ(m_pSynth->FindPanel(kIdFilter)->FindSelector(4172)->GetSource(), kModulationPolyAftertouch);
}

TEST_F(ViewSynthesizerTest, ResetAsksFirstAndCopyPasteMovesATimbreBetweenParts) {
    CreateSynthPage();
    Current().SetParameter(72, 0.5f);
    Current().SetName("Bells & Whistles");
    int nAsked = 0;
    int nAnswer = IDNO;
    // The answer is captured by reference, so the test turns the reply from No to Yes by assigning
    // nAnswer, without installing a second answerer.
    SetMessageBoxAnswerer([&](const tagMessageBoxRequest& request) {
        ++nAsked;
        EXPECT_EQ(std::string(request.strText), "Would you like to reset all parameters?");
        return nAnswer;
    });
    Command(kCmdResetAllParameters);
    EXPECT_EQ(nAsked, 1);
    EXPECT_FLOAT_EQ(Current().GetParameter(72), 0.5f);

    CRecordingCmdUI update;
    update.m_nID = kCmdEditPaste;
    update.DoUpdate(m_pSynth, FALSE);
    EXPECT_FALSE(update.m_bEnabled);
    Command(kCmdEditCopy);
    update.DoUpdate(m_pSynth, FALSE);
    EXPECT_TRUE(update.m_bEnabled);

    // Another part, another timbre: the paste gives it the copied sound on its own waves.
    CPerformance& performance = *Project().GetPerformanceBank().GetCurrentPerformance();
    ASSERT_TRUE(performance.SelectPart(3));
    ASSERT_TRUE(performance.GetCurrentPart()->SelectTimbre(5));
    // Part and timbre were selected in the model behind the page's back. Until this call the page
    // may still hold the old timbre, and both Current and the paste depend on it.
    m_pSynth->OnPartChanged();
    const int nSlot = Current().GetSlotIndex();
    // Slot 0 would make the expected wave below 0, which is also the first timbre's wave A, and
    // the check could not tell the two apart.
    ASSERT_NE(nSlot, 0);
    Command(kCmdEditPaste);
    EXPECT_EQ(std::string(Current().GetName()), "Bells & Whistles");
    EXPECT_FLOAT_EQ(Current().GetParameter(72), 0.5f);
    // Each timbre owns the waves 2n and 2n + 1; slot 5, for example, owns 10 and 11. The paste
    // must point at these and not at the source's waves.
    EXPECT_EQ(Current().GetWaveA(), 2 * nSlot);
    // Noise colour shows parameter 72 in thousandths, so 0.5 reads 500 and the page has refreshed
    // after the paste.
    EXPECT_EQ(ValueOf(kIdNoise, kSubNoiseColor), 500);

    nAnswer = IDYES;
    Command(kCmdResetAllParameters);
    EXPECT_FLOAT_EQ(Current().GetParameter(72), 0.0f);
    EXPECT_EQ(ValueOf(kIdNoise, kSubNoiseColor), 0);
}

TEST_F(ViewSynthesizerTest, ThePagePaintsItsPanelsAndControls) {
    // Reached through the project because Current needs a page, which is created only after the
    // edits so that its first load picks them up.
    CTimbre& timbre = *Project().GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart()->GetTimbre();
    timbre.SetFlags(kSwitchWaveshaperA, true);
    // Parameter 35 is the filter cutoff; 0.4 is the 400 read at the end of this test.
    timbre.SetParameter(35, 0.4f);
    timbre.SetModulationSource(0, kModulationEnvelope2);
    CWave& wave = *Project().GetWaveBank().GetWave(timbre.GetWaveA());
    wave.SetSawtooth();
    wave.SetHarmonicNumber(31, 128); // the widest number a box shows
    CViewSynthesizer& page = CreateSynthPage();
    // Lets the pending paint messages run, as the surface is copied right after.
    Pump();
    DumpSurface(&page, "synth_page");
    CBitmap surface;
    ASSERT_TRUE(CopyWindowSurface(&page, surface));
    CBitmap toggleOn;
    ASSERT_TRUE(toggleOn.LoadBitmap(IDB_TOGGLE_CHECKED));
    CBitmap toggleOff;
    ASSERT_TRUE(toggleOff.LoadBitmap(IDB_TOGGLE));
    // Waveshaper A's Operation switch is on, B's off (panel origin + switch place + the bitmap's middle).
    EXPECT_EQ(surface.GetPixel(314 + 17 + 8, 70 + 71 + 8), toggleOn.GetPixel(8, 8));
    EXPECT_EQ(surface.GetPixel(314 + 17 + 8, 330 + 71 + 8), toggleOff.GetPixel(8, 8));
    // The harmonic-number boxes in their own colours.
    EXPECT_EQ(surface.GetPixel(10 + 6 + 1, 200 + 3 + 1), RGB(0x5C, 0x5C, 0x60));
    // Oscillator A's first pitch modulation shows envelope 2's label.
    CBitmap labels;
    ASSERT_TRUE(labels.LoadBitmap(IDB_MODULATION_LABELS));
    int nDifferent = 0;
    // Labels are 40 by 9 pixels, stacked in one column; envelope 2 is entry 5, so its rows start
    // at 45. Differences are counted over the whole label, so one number covers all 360 pixels.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 40; ++x)
            nDifferent += surface.GetPixel(10 + 59 + x, 70 + 60 + y) != labels.GetPixel(x, 5 * 9 + y) ? 1 : 0;
    EXPECT_EQ(nDifferent, 0);
    // The monitor draws the sawtooth's trace.
    const int y = page.GetMonitor().GetPoints()[20];
    EXPECT_EQ(surface.GetPixel(613 + 20, 206 + y), RGB(0x00, 0xFF, 0xFF));
    // The cutoff knob shows a frame of the strip other than the closed one.
    EXPECT_EQ(ValueOf(kIdFilter, kSubFilterCutoff), 400);
}

} // namespace

namespace {

// The page and the engine on one document: the page's controls change what the keyboard plays.
class SynthPageSoundTest : public ViewSynthesizerTest {
protected:
    void SetUp() override {
        ViewSynthesizerTest::SetUp();
        CDspObject::SetSampleRate(44100.0f);
        g_nPolyphony = kMaxPolyphony;
        // The mask is the divisor less one, so a counter masked with 15 is zero once in 16 steps.
        // This works only for powers of two, and the two values must change together.
        g_nControlRateDivisor = 16;
        g_nControlRateMask = 15;
        ResetMidiChannelStates();
        SetDrumWaveSource(&m_drums);
        CProject& project = Project();
        // The engine receives pointers into the project's banks, not banks of its own, so the
        // project must outlive it.
        m_pEngine = std::make_unique<CSynthEngine>(
            tagEngineModel{&project.GetPerformanceBank(), &project.GetWaveBank(), &project.GetDrumkit()});
        m_pEngine->StartOffline(44100.0f);
    }
    void TearDown() override {
        // The engine goes first, while the drum source and the project it was given still exist.
        m_pEngine.reset();
        SetDrumWaveSource(nullptr);
        ViewSynthesizerTest::TearDown();
    }
    // A held note on the current part's channel.
    std::vector<float> PlayNote() {
        const int nChannel = m_pSynth->GetPlayChannel();
        // Ends the voices of an earlier call, whose release would otherwise sound in this buffer.
        m_pEngine->AllVoicesOff();
        m_pEngine->DispatchMidi(NoteOnMessage(nChannel, 57));
        tagStereoBuffer out;
        out.left.resize(16384);
        out.right.resize(16384);
        // 64 blocks of 256 fill the 16384 samples exactly. The length must stay a multiple of the
        // block, or the last one would write past the vectors.
        for (int done = 0; done < 16384; done += 256) {
            float* channels[2] = {out.left.data() + done, out.right.data() + done};
            CSynthEngine::RenderCallback(channels, 256);
        }
        // Sent only after the last block, so the note is held through the whole buffer.
        m_pEngine->DispatchMidi(NoteOffMessage(nChannel, 57));
        return out.left;
    }

    CMemoryWaveSource m_drums;
    std::unique_ptr<CSynthEngine> m_pEngine;
};

TEST_F(SynthPageSoundTest, ThePagesControlsChangeWhatTheKeyboardPlays) {
    CreateSynthPage();
    // Oscillator A alone, unmodulated, through an open filter.
    Send(UWM_VALUE_CHANGED, kIdSynthMixer, 4207, 0);
    Send(UWM_VALUE_CHANGED, kIdSynthMixer, 4206, 1000);
    Send(UWM_VALUE_CHANGED, kIdOscillatorA, 4077, 0);
    Send(UWM_VALUE_CHANGED, kIdFilter, kSubFilterCutoff, 1000);
    Send(UWM_VALUE_CHANGED, kIdFilter, 4165, 0);
    const std::vector<float> plain = PlayNote();
    // Skips the first 4096 samples, about 93 ms at 44100 Hz, to measure after the start of the
    // note.
    const double fPlain = MeasureFrequency(plain, 4096, 16384);
    // Without this floor a silent note measuring 0 would let the octave check below compare 0 with
    // 0.
    EXPECT_GT(fPlain, 50.0);
    // An octave up on the semitone knob.
    Send(UWM_VALUE_CHANGED, kIdOscillatorA, kSubOscSemitone, 12);
    EXPECT_NEAR(MeasureFrequency(PlayNote(), 4096, 16384), 2 * fPlain, 4.0);
    // The mixer's oscillator A slider at 0 silences it.
    Send(UWM_VALUE_CHANGED, kIdSynthMixer, 4206, 0);
    EXPECT_LT(Rms(PlayNote(), 4096, 16384), 1e-4);
    // The same measure on the first note, at least 100 times the silence limit, shows that the
    // near-zero result comes from the slider.
    EXPECT_GT(Rms(plain, 4096, 16384), 0.01);
}

} // namespace
