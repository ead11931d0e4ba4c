#pragma once
// What the page tests share: a document holding a fresh project, a page on the synthesizer page's
// picture inside a top-level window of the page's size, and a recorder in place of the engine, the MIDI
// output and the player.

#include "engine/synth_engine.h"
#include "model/project.h"
#include "platform/base/clock.h"
#include "platform/ui/document.h"
#include "tests/support/ui_test_fixture.h"
#include "ui/pages/base/page_document.h"
#include "ui/pages/base/page_ids.h"
#include "ui/pages/base/play_target.h"
#include "ui/pages/base/view_main.h"

#include <memory>
#include <vector>

class CTestProjectDoc : public CDocument, public IProjectDocument {
    DECLARE_DYNCREATE(CTestProjectDoc)
public:
    // The tests make and destroy several pages on one document.
    CTestProjectDoc() { m_bAutoDelete = FALSE; }
    CProject& GetProject() override { return m_project; }

private:
    CProject m_project;
};

// A page on the synthesizer page's picture that names itself with the page id the test asks for.
class CTestPage : public CViewMain {
    DECLARE_DYNCREATE(CTestPage)
public:
    CTestPage();
    static int s_nPage;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
};

// One call the page made, with the short message or value it carried.
struct tagPlayCall {
    enum EKind { Dispatch, NoteOff, Drum, MidiOut, StepNote, PitchBend, Modulation } kind;
    DWORD dwMessage = 0; // the message, or the channel for the wheels
    DWORD dwTime = 0;    // a step note's stamp
    float fValue = 0.0f; // a wheel's value
    bool operator==(const tagPlayCall&) const = default;
};

class CRecordingTarget : public IPagePlayTarget {
public:
    void DispatchMidi(DWORD dwMessage) override { m_calls.push_back({tagPlayCall::Dispatch, dwMessage}); }
    void NoteOff(DWORD dwMessage) override { m_calls.push_back({tagPlayCall::NoteOff, dwMessage}); }
    void TriggerDrum(DWORD dwMessage) override { m_calls.push_back({tagPlayCall::Drum, dwMessage}); }
    void SetPitchBend(int nChannel, float fValue) override;
    void SetModulation(int nChannel, float fValue) override;
    float GetPitchBend(int nChannel) override { return m_fPitch[nChannel & 15]; }
    float GetModulation(int nChannel) override { return m_fModulation[nChannel & 15]; }
    bool GetActiveVoices(DWORD& dwMask) override;
    void OutputMidi(DWORD dwMessage) override { m_calls.push_back({tagPlayCall::MidiOut, dwMessage}); }
    bool GetTransportFlags(DWORD& dwFlags) override;
    void QueueStepNote(const tagMidiShortMessage& note) override;

    std::vector<tagPlayCall> m_calls;
    bool m_bEngine = true;
    DWORD m_dwVoices = 0;
    bool m_bPlayer = true;
    DWORD m_dwTransport = 0;
    float m_fPitch[16] = {};
    float m_fModulation[16] = {};
};

void PrintTo(const tagPlayCall& call, std::ostream* os);

class PageTest : public CUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A page of the given id in the top window; the view deletes itself when its window goes.
    CTestPage* CreatePage(int nPage = kPageSynthesizer);
    void DestroyPage(CTestPage*& pPage);
    CProject& Project() { return m_pDoc->GetProject(); }
    // The display's row as text (trailing blanks kept).
    CString DisplayRow(int nRow);

    CManualClock m_clock{1000};
    CRecordingTarget m_target;
    CTestProjectDoc* m_pDoc = nullptr;
    CTestPage* m_pPage = nullptr;
};

// A page on the program's own play target (g_pSynthEngine, g_pSequencer, g_MidiDevices), with an
// engine rendering offline from the project once StartEngine made it.
class ProgramPageTest : public PageTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void StartEngine();

    std::unique_ptr<CSynthEngine> m_pEngine;
};
