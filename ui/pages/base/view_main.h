#pragma once
// CViewMain: the base of the three pages. A page is a fixed picture (the page bitmap) with child windows
// on it: panels of window-less controls, the two-line display, the voice indicator, the drum pads and the
// on-screen keyboard. The base creates what every page shows, turns the controls' notifications and the
// engine's posts into data-model edits and engine calls, plays the keyboard and the pads, shows in the
// display what the control under the mouse means, and defines the refresh operations through which
// the data model's changes reach the controls.
//
// A derived page:
// - loads its page bitmap into m_pageBitmap in its constructor;
// - in OnCreate runs the base first (stopping on -1), calls SetCurrentPage(its page id) and creates its
//   own panels;
// - overrides UpdateDisplay, calling the base first and handling its own panels when that returns false;
// - overrides OnValueChanged / OnButton / OnChangeBegin, calling the base first and stopping when it
//   returns nonzero;
// - overrides the refresh operations it needs (OnTimbreChanged, OnWaveChanged, ...), calling the base's.

#include "framework/app/clipboard_transfer.h"
#include "framework/controls/display_ctrl.h"
#include "framework/controls/keyboard_ctrl.h"
#include "framework/graphics/shared_bitmap.h"
#include "platform/ui/view.h"
#include "ui/dialogs/dlg_options.h"
#include "ui/pages/base/common_panels.h"
#include "ui/pages/base/drum_pads.h"
#include "ui/pages/base/indicator.h"
#include "ui/pages/base/page_globals.h"

class CPart;
class CPerformance;
class CProject;
class CTimbre;
class CWave;

class CViewMain : public CView, public IFeedbackDisplay {
    DECLARE_DYNCREATE(CViewMain)
public:
    CViewMain();
    ~CViewMain() override;

    // --- CView ---
    // Adds the clip-children style.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The framework's update (which refreshes everything), everything once more, then the greeting.
    void OnInitialUpdate() override;
    // Hint 0: UpdateAll; 0x8040: the whole view repainted; other hints are the pages' business.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // The picture is the background; nothing else draws.
    void OnDraw(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    const CCmdMap* GetCmdMap() const override;

    // --- What the pages use and override ---
    // Writes the display's two lines for the control (panel, sub); -1 means the pair shown last. False
    // when the base knows nothing of the panel (the display is then left as it was) or when -1 asks for
    // a pair never shown.
    virtual bool UpdateDisplay(int nPanelId, int nSubId);
    // The pair the display shows since the last UpdateDisplay, which records every pair it is given
    // (the pages' own panels too, before it returns false); false while none was shown. A page's
    // override reads it after the base returned false, so -1 stands for the same pair on every page.
    bool GetLastDisplayPair(int& nPanelId, int& nSubId) const;
    // Full refresh after a load, a paste or a reset: repaint, then every refresh operation below.
    virtual void UpdateAll();
    // The refresh operations bring the controls into line with the data model without notifying back.
    virtual void OnSongChanged();
    virtual void OnPatternChanged();
    virtual void OnTrackChanged();
    virtual void OnPerformanceChanged();
    virtual void OnPartChanged();
    virtual void OnTimbreChanged();
    virtual void OnWaveChanged();
    virtual void OnDrumkitChanged();
    // The part of the client area the page picture covers.
    virtual void GetPanelRect(CRect& rect) const;

    // The document's project; null while the document holds none.
    CProject* GetProject() const;
    // Shortcuts into the project, each null without a project.
    CPerformance* GetCurrentPerformance() const;
    CPart* GetCurrentPart() const;
    CTimbre* GetCurrentTimbre() const;
    CWave* GetCurrentWave() const;

    CDisplayCtrl& GetDisplay() { return m_display; }
    CIndicator& GetIndicator() { return m_indicator; }
    CPanelCommand& GetCommandPanel() { return m_panelCommand; }
    CPanelStatus& GetStatusPanel() { return m_panelStatus; }
    CPanelWheels& GetWheelsPanel() { return m_panelWheels; }
    CDrumPads& GetDrumPads() { return m_drumPads; }
    CKeyboardCtrl& GetKeyboard() { return m_keyboard; }
    const CSharedBitmap& GetPageBitmap() const { return m_pageBitmap; }

    // --- IFeedbackDisplay: the options switched the engine's feedback off ---
    void ClearKeyboardNotes() override;
    void ResetWheels() override;

    // The channel the keyboard plays on: the current track's on the sequencer page, else the current
    // part's, clamped to 0..15.
    int GetPlayChannel() const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // --- Notification handlers (wParam: the control pair) ---
    // The wheels; 0 for every other panel.
    virtual LRESULT OnValueChanged(WPARAM wParam, LPARAM lParam);
    // The display follows the control being changed or under the mouse; returns 0.
    virtual LRESULT OnControlHint(WPARAM wParam, LPARAM lParam);
    // UWM_CHANGE_BEGIN: the display (OnControlHint) here; the synthesizer page also selects a wave.
    virtual LRESULT OnChangeBegin(WPARAM wParam, LPARAM lParam);
    // UWM_VALUE_COMMITTED and UWM_CHANGE_END: nothing here (the sequencer page reschedules).
    virtual LRESULT OnValueCommitted(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnChangeEnd(WPARAM wParam, LPARAM lParam);
    // A drum pad pressed: 1 when it was one; 0 for every other panel.
    virtual LRESULT OnDrumPad(WPARAM wParam, LPARAM lParam);
    // The command panel: 1 when it was one; 0 for every other panel.
    virtual LRESULT OnButton(WPARAM wParam, LPARAM lParam);

    // The keyboard's note-on (lParam: the short message): synthesizer, MIDI output, step recorder.
    LRESULT OnKeyboardNote(WPARAM wParam, LPARAM lParam);
    // The keyboard's note-off: the synthesizer unless Ctrl is held, the MIDI output always.
    LRESULT OnKeyboardRelease(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyboardSettings(WPARAM wParam, LPARAM lParam);
    // The engine's posts.
    LRESULT OnNoteOnNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnNoteOffNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnPitchWheelChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnModulationWheelChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSequencerNotify(WPARAM wParam, LPARAM lParam);

    // Names this page as the current one (only while it is the live view); the sequencer page also gives
    // the engine its track channel.
    void SetCurrentPage(int nPage, TrackChannelSource pfnTrackChannel = nullptr);

    // Commands every page has.
    void OnEditPerformance();
    void OnEditDrumkit();
    void OnRenamePerformance();
    void OnRenamePart();
    virtual void OnRenameTimbre();
    void OnRenameWave();
    void OnWaveCopy();

    CClipboard m_clipboard;
    CSharedBitmap m_pageBitmap;
    CDisplayCtrl m_display;
    CIndicator m_indicator;
    CPanelCommand m_panelCommand;
    CPanelStatus m_panelStatus;
    CPanelWheels m_panelWheels;
    CDrumPads m_drumPads;
    CKeyboardCtrl m_keyboard;

private:
    // The wave bank follows the current timbre's wave A; true when that changed the current wave.
    bool FollowTimbreWave();
    // The command panel's step and dialog buttons; true when they changed the selection.
    bool RunCommandButton(int nSub, bool& bWaveChanged);
    void ShowGreeting();
    // The note-on road's last step: the step recorder, on the sequencer page while it records.
    void QueueStepNote(DWORD dwMessage);

    // The pair the display showed last (-1: none yet).
    int m_nLastPanel = -1;
    int m_nLastSub = -1;
};
