/*
 * Sets up the surroundings a page needs under test and takes them down again. Setup installs the
 * manual clock, makes the recorder the play target, sizes the top window and creates the document;
 * a page is then created through its run-time class and reads its id from a static set just
 * before. The recorder appends the page's calls to one list and answers its queries from members a
 * test can set. Teardown removes the page before the document it shows, and the target and clock
 * after both.
 */
#include "tests/ui/pages/base/page_fixture.h"

#include "dsp/midi_channel_state.h"
#include "platform/ui/standard_ids.h"
#include "platform/ui/testing/simulation.h"
#include "resources/bitmaps.h"
#include "ui/pages/base/page_dialogs.h"
#include "ui/pages/base/page_layout.h"

#include <ostream>

IMPLEMENT_DYNCREATE(CTestProjectDoc, CDocument)
IMPLEMENT_DYNCREATE(CTestPage, CViewMain)

int CTestPage::s_nPage = kPageSynthesizer;

CTestPage::CTestPage() {
    m_pageBitmap.Load(IDB_PAGE_SYNTHESIZER);
}

int CTestPage::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CViewMain::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetCurrentPage(s_nPage);
    return 0;
}

void CRecordingTarget::SetPitchBend(int nChannel, float fValue) {
    // The mask keeps the index inside the sixteen slots, so channel 17 would land in slot 1, while
    // the recorded call keeps the number as it was passed.
    m_fPitch[nChannel & 15] = fValue;
    m_calls.push_back({tagPlayCall::PitchBend, static_cast<DWORD>(nChannel), 0, fValue});
}

void CRecordingTarget::SetModulation(int nChannel, float fValue) {
    m_fModulation[nChannel & 15] = fValue;
    m_calls.push_back({tagPlayCall::Modulation, static_cast<DWORD>(nChannel), 0, fValue});
}

bool CRecordingTarget::GetActiveVoices(DWORD& dwMask) {
    dwMask = m_dwVoices;
    return m_bEngine;
}

bool CRecordingTarget::GetTransportFlags(DWORD& dwFlags) {
    dwFlags = m_dwTransport;
    return m_bPlayer;
}

void CRecordingTarget::QueueStepNote(const tagMidiShortMessage& note) {
    m_calls.push_back({tagPlayCall::StepNote, note.dwMessage, note.dwTimestamp});
}

void PrintTo(const tagPlayCall& call, std::ostream* os) {
    // Indexed by the kind's value, so the names must stay in the order of EKind.
    static const char* const kKinds[] = {"Dispatch", "NoteOff",   "Drum",      "MidiOut",
                                         "StepNote", "PitchBend", "Modulation"};
    *os << kKinds[call.kind] << "(0x" << std::hex << call.dwMessage << std::dec << ", t=" << call.dwTime
        << ", v=" << call.fValue << ")";
}

void PageTest::SetUp() {
    CUiTest::SetUp();
    ASSERT_TRUE(m_clock.Install());
    SetPagePlayTarget(&m_target);
    m_pTop->MoveWindow(0, 0, kPageWidth, kPageHeight, TRUE);
    m_pDoc = new CTestProjectDoc;
    Pump();
}

void PageTest::TearDown() {
    DestroyPage(m_pPage);
    Pump();
    delete m_pDoc;
    m_pDoc = nullptr;
    SetPagePlayTarget(nullptr);
    SetPageDialogRunner(nullptr);
    m_clock.Uninstall();
    CUiTest::TearDown();
}

CTestPage* PageTest::CreatePage(int nPage) {
    // Creation by run-time class takes no page id, so it has to be in the static before OnCreate
    // runs.
    CTestPage::s_nPage = nPage;
    CCreateContext context;
    context.m_pCurrentDoc = m_pDoc;
    CView* pView = CView::CreateFromClass(RUNTIME_CLASS(CTestPage), m_pTop.get(), AFX_IDW_PANE_FIRST,
                                          WS_CHILD | WS_VISIBLE, &context);
    auto* pPage = static_cast<CTestPage*>(pView);
    if (pPage != nullptr) {
        pPage->MoveWindow(0, 0, kPageWidth, kPageHeight, TRUE);
        pPage->OnInitialUpdate();
    }
    Pump();
    return pPage;
}

void PageTest::DestroyPage(CTestPage*& pPage) {
    if (pPage != nullptr && pPage->GetSafeHwnd() != kNoWindow)
        pPage->DestroyWindow();
    pPage = nullptr;
    Pump();
}

CString PageTest::DisplayRow(int nRow) {
    CDisplayCtrl& display = m_pPage->GetDisplay();
    CString row;
    for (int i = 0; i < display.GetColumns(); ++i)
        row += static_cast<char>(display.GetCell(nRow, i));
    return row;
}

void ProgramPageTest::SetUp() {
    PageTest::SetUp();
    // Must follow the base setup, which has just installed the recorder.
    SetPagePlayTarget(nullptr);
    ResetMidiChannelStates();
}

void ProgramPageTest::TearDown() {
    // The engine was given pointers into the project, so it goes before the base deletes the
    // document.
    m_pEngine.reset();
    PageTest::TearDown();
}

void ProgramPageTest::StartEngine() {
    CProject& project = Project();
    m_pEngine = std::make_unique<CSynthEngine>(
        tagEngineModel{&project.GetPerformanceBank(), &project.GetWaveBank(), &project.GetDrumkit()});
    ASSERT_TRUE(m_pEngine->StartOffline(44100.0f));
}
