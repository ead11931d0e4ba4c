/*
 * Creates the mixer page as a real child window on the test's document and drives it by the
 * messages its controls would send. SetUp prepares the global defaults and the dialog runner,
 * which must be in place before CreateMixer; the Send helpers and Row need the page it creates,
 * and RenderFrames needs StartEngine.
 */
#include "tests/ui/pages/mixer/mixer_page_fixture.h"

#include "dsp/dsp_object.h"
#include "dsp/dsp_seed.h"
#include "dsp/midi_channel_state.h"
#include "framework/app/framework_messages.h"
#include "framework/controls/control_defaults.h"
#include "model/timbre.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/testing/frame_probe.h"
#include "resources/bitmaps.h"
#include "resources/command_resources.h"
#include "ui/pages/base/page_layout.h"
#include "ui/pages/mixer/mixer_panel_kit.h"
#include "ui/pages/mixer/timbre_menu.h"

// Static because the dialog runner is a plain function that cannot reach the running fixture;
// SetUp clears both, so nothing carries over between tests.
std::vector<EMixerDialog> MixerPageTest::s_dialogs;
tagMixerDialogResult MixerPageTest::s_answer;

namespace {

// Opens no window: it notes which dialog was asked for, in order, and gives the same prepared
// answer to each.
tagMixerDialogResult AnswerDialog(EMixerDialog dialog, CProject& /*project*/, CWnd* /*pParent*/) {
    MixerPageTest::s_dialogs.push_back(dialog);
    return MixerPageTest::s_answer;
}

DWORD FixedSeed() {
    return 12345;
}

} // namespace

void MixerPageTest::SetUp() {
    PageTest::SetUp();
    // The knob and digit defaults the application sets at start-up.
    g_nDefKnobBack = IDB_KNOB_BACK;
    g_nDefKnobStrip = IDB_KNOB_STRIP;
    g_ptDefKnobOffset = CPoint(0, 0);
    g_rcDefKnobText = CRect(-1, -1, 0, 0);
    g_nDefDigitsBitmap = IDB_DIGITS;
    RegisterMainCommandResources();
    SetMixerDialogRunner(AnswerDialog);
    SetClipboardFromOutside("", {});
    s_dialogs.clear();
    s_answer = {};
    // A global that outlives the fixture, so it is reset both before and after a test.
    g_nTimbreMenuPart = -1;
}

void MixerPageTest::TearDown() {
    // The page goes first, while its parent window, its document and the engine still exist.
    DestroyMixer();
    m_pEngine.reset();
    SetDspSeedSource(nullptr);
    SetMixerDialogRunner(nullptr);
    g_nTimbreMenuPart = -1;
    PageTest::TearDown();
}

CViewMixer* MixerPageTest::CreateMixer() {
    CCreateContext context;
    context.m_pCurrentDoc = m_pDoc;
    CView* pView = CView::CreateFromClass(RUNTIME_CLASS(CViewMixer), m_pTop.get(), AFX_IDW_PANE_FIRST,
                                          WS_CHILD | WS_VISIBLE, &context);
    m_pMixer = static_cast<CViewMixer*>(pView);
    if (m_pMixer != nullptr) {
        m_pMixer->MoveWindow(0, 0, kPageWidth, kPageHeight, TRUE);
        // No frame window is at work here to send the initial update, so it is called by hand,
        // after the page has its final size.
        m_pMixer->OnInitialUpdate();
    }
    Pump();
    return m_pMixer;
}

void MixerPageTest::DestroyMixer() {
    if (m_pMixer != nullptr && m_pMixer->GetSafeHwnd() != kNoWindow)
        m_pMixer->DestroyWindow();
    // The pointer is dropped and not deleted, since a CView deletes itself once its window is
    // destroyed.
    m_pMixer = nullptr;
    Pump();
}

void MixerPageTest::SendValue(int nPanel, int nSub, int nValue) {
    // SendMessage returns after the page has handled the message, so a test can check the result
    // at once.
    m_pMixer->SendMessage(UWM_VALUE_CHANGED, MakePair(nPanel, nSub), nValue);
}

void MixerPageTest::SendClick(int nPanel, int nSub, int nState) {
    m_pMixer->SendMessage(UWM_BUTTON_CLICK, MakePair(nPanel, nSub), nState);
}

void MixerPageTest::SendCommand(UINT nId) {
    m_pMixer->SendMessage(WM_COMMAND, nId, 0);
}

CSynthEngine& MixerPageTest::StartEngine() {
    SetDspSeedSource(&FixedSeed);
    CDspObject::SetSampleRate(44100.0f);
    ResetMidiChannelStates();
    CTimbre& timbre = *Project().GetTimbreBank().GetTimbre(0);
    timbre.SetParameter(87, 1.0f); // oscillator A alone in the mixer
    timbre.SetParameter(88, 0.0f);
    timbre.SetParameter(35, 1.0f); // filter open
    // The engine plays the project's own banks, so edits made through the page reach it. Part
    // metering is not switched on here, unlike in the model fixture.
    m_pEngine = std::make_unique<CSynthEngine>(
        tagEngineModel{&Project().GetPerformanceBank(), &Project().GetWaveBank(), &Project().GetDrumkit()});
    m_pEngine->StartOffline(44100.0f);
    return *m_pEngine;
}

void MixerPageTest::RenderFrames(int nFrames) {
    std::vector<float> left(static_cast<std::size_t>(nFrames));
    std::vector<float> right(static_cast<std::size_t>(nFrames));
    m_pEngine->Render(left.data(), right.data(), static_cast<DWORD>(nFrames));
}

std::string MixerPageTest::Row(int nRow) {
    CDisplayCtrl& display = m_pMixer->GetDisplay();
    std::string row;
    for (int i = 0; i < display.GetColumns(); ++i)
        row += static_cast<char>(display.GetCell(nRow, i));
    return row;
}
