// The page base: creation of the shared controls, the message table, the refresh chain and the
// background. Playing is in view_main_play.cpp, the display in view_main_display.cpp, the command
// panel and the common commands in view_main_commands.cpp.
#include "ui/pages/base/view_main.h"

#include "model/project.h"
#include "platform/ui/dc.h"
#include "platform/ui/document.h"
#include "platform/ui/sys_colors.h"
#include "resources/bitmaps.h"
#include "ui/app/window_messages.h"
#include "ui/pages/base/page_document.h"
#include "ui/pages/base/page_ids.h"
#include "ui/pages/base/page_layout.h"
#include "ui/pages/base/play_target.h"
#include "ui/settings/app_settings.h"

IMPLEMENT_DYNCREATE(CViewMain, CView)

namespace {
// Any view of the document repaints whole.
constexpr LPARAM kHintRepaint = 0x8040;
} // namespace

CViewMain::CViewMain() = default;

CViewMain::~CViewMain() = default;

BOOL CViewMain::PreCreateWindow(CREATESTRUCT& cs) {
    // Keeps the view's own painting out of its child windows, so erasing the page picture does not
    // paint over the panels and make them flicker.
    cs.style |= WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

int CViewMain::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Has to follow the base's OnCreate, because the window handle that is registered exists only
    // from then on. OnDestroy takes the registration back.
    RegisterCurrentView(this, GetSafeHwnd());

    // Each creation step that fails ends OnCreate with -1, which makes the creation of the whole
    // window fail, so code that runs later can count on the children being there.
    if (!m_display.Create(this, kDisplayPosition.x, kDisplayPosition.y, kIdDisplay) ||
        !m_display.SetLayout(IDB_DISPLAY_GLYPHS, kDisplayRows, kDisplayColumns, true))
        return -1;
    if (!m_indicator.Create(this, kIndicatorPosition.x, kIndicatorPosition.y))
        return -1;
    // Ticks come through the message queue, not from inside this call, so the lamps created
    // further down exist by the time OnTimer uses them.
    SetTimer(kPageTimerId, kPageTimerPeriod);
    if (!m_keyboard.Create(this, kKeyboardPosition.x, kKeyboardPosition.y, static_cast<UINT>(-1)) ||
        !m_keyboard.SetLayout(IDB_KEYBOARD_SKIN, kPageKeyboardLayout, kKeyboardOctaves,
                              CAppSettings::GetKeyboardNote(), true, true))
        return -1;
    m_keyboard.SetVelocity(CAppSettings::GetKeyboardVelocity());
    if (!m_panelCommand.Create(this, kCommandPanelRect, kIdCommandPanel) ||
        !m_panelStatus.Create(this, kStatusPanelRect, kIdStatusPanel) ||
        !m_panelWheels.Create(this, kWheelsPanelRect, kIdWheelsPanel))
        return -1;
    if (!m_drumPads.Create(this, kDrumPadsPosition.x, kDrumPadsPosition.y))
        return -1;
    // The pads get the address of the project's own drumkit, the same object OnDrumPad takes its
    // notes from, so what they show and what they play come from one kit.
    if (CProject* pProject = GetProject())
        m_drumPads.SetDrumkit(&pProject->GetDrumkit());
    return 0;
}

void CViewMain::OnDestroy() {
    // First of all: no post of another thread reaches this window from now on. A newer view that has
    // already registered keeps its place.
    UnregisterCurrentView(this);
    // The timer goes while the window still exists, before the base finishes the destruction.
    KillTimer(kPageTimerId);
    CView::OnDestroy();
}

// The leading :: in the body is needed: this member hides the free function of the same name, and
// the call would not compile without it.
void CViewMain::SetCurrentPage(int nPage, TrackChannelSource pfnTrackChannel) {
    ::SetCurrentPage(this, static_cast<UINT>(nPage), pfnTrackChannel);
}

void CViewMain::OnInitialUpdate() {
    CView::OnInitialUpdate();
    UpdateAll();
    // Comes last because UpdateAll writes the current part's lines into the display through
    // OnPartChanged, which would replace the greeting.
    ShowGreeting();
}

// Writes straight to the display and leaves the recorded pair alone, so the next UpdateDisplay,
// even one with -1, replaces the greeting with a control's lines.
void CViewMain::ShowGreeting() {
    m_display.SetText(0, "Veltrani QV-7   Ver. 1.2");
    m_display.SetText(1, "   Music Workstation");
}

// Hint 0 reads the model again and refreshes the controls; the repaint hint redraws the view with
// what the controls already hold.
void CViewMain::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* /*pHint*/) {
    if (lHint == 0)
        UpdateAll();
    else if (lHint == kHintRepaint)
        Invalidate(TRUE);
}

void CViewMain::OnDraw(CDC* /*pDC*/) {}

BOOL CViewMain::OnEraseBkgnd(CDC* pDC) {
    CRect picture;
    GetPanelRect(picture);
    m_pageBitmap.Draw(pDC, 0, 0);
    // Takes the picture out of the clip region so that the fill below reaches just the rest of the
    // client area. With a picture of 800 by 600 in a client area of 1000 by 700, the fill paints
    // the strip of 200 on the right and of 100 at the bottom. Without this step it would cover the
    // picture just drawn.
    pDC->ExcludeClipRect(&picture);
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    // Nonzero tells Windows that the background is done, so it does not erase it again.
    return TRUE;
}

void CViewMain::GetPanelRect(CRect& rect) const {
    rect.SetRect(0, 0, m_pageBitmap.GetWidth(), m_pageBitmap.GetHeight());
}

// The handlers and refresh operations declared virtual are called through this switch, so a page
// changes its reaction by overriding them and needs no switch of its own. Refresh operations
// return nothing, hence the explicit 0 after them.
LRESULT CViewMain::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case UWM_VALUE_CHANGED:
        return OnValueChanged(wParam, lParam);
    case UWM_VALUE_COMMITTED:
        return OnValueCommitted(wParam, lParam);
    case UWM_CHANGE_BEGIN:
        return OnChangeBegin(wParam, lParam);
    case UWM_CHANGE_END:
        return OnChangeEnd(wParam, lParam);
    case UWM_CONTROL_HOVER:
        return OnControlHint(wParam, lParam);
    case UWM_BUTTON_DOWN:
        return OnDrumPad(wParam, lParam);
    case UWM_BUTTON_CLICK:
        return OnButton(wParam, lParam);
    case UWM_KEYBOARD_NOTE_ON:
        return OnKeyboardNote(wParam, lParam);
    case UWM_KEYBOARD_NOTE_OFF:
        return OnKeyboardRelease(wParam, lParam);
    case UWM_KEYBOARD_SETTINGS:
        return OnKeyboardSettings(wParam, lParam);
    case UWM_PERFORMANCE_CHANGED:
        OnPerformanceChanged();
        return 0;
    case UWM_PART_CHANGED:
        OnPartChanged();
        return 0;
    case UWM_TIMBRE_CHANGED:
        OnTimbreChanged();
        return 0;
    case UWM_DRUMKIT_CHANGED:
        OnDrumkitChanged();
        return 0;
    // The way back from the engine: these notes end in the keyboard's ShowNoteOn and ShowNoteOff
    // and are not sent to the play target, unlike the UWM_KEYBOARD notes above.
    case UWM_NOTE_ON:
        return OnNoteOnNotify(wParam, lParam);
    case UWM_NOTE_OFF:
        return OnNoteOffNotify(wParam, lParam);
    case UWM_PITCH_WHEEL:
        return OnPitchWheelChanged(wParam, lParam);
    case UWM_MODULATION_WHEEL:
        return OnModulationWheelChanged(wParam, lParam);
    case UWM_SEQUENCER_NOTIFY:
        return OnSequencerNotify(wParam, lParam);
    case UWM_ADD_IDLE_CHILD:
    case UWM_REMOVE_IDLE_CHILD:
        return 0; // the application's idle pass reaches the panels already
    default:
        return CView::WindowProc(message, wParam, lParam);
    }
}

// The result of UpdateDisplay is dropped: for a panel that no override knows, the display simply
// keeps its lines.
LRESULT CViewMain::OnControlHint(WPARAM wParam, LPARAM /*lParam*/) {
    UpdateDisplay(PanelOfPair(wParam), SubOfPair(wParam));
    return 0;
}

LRESULT CViewMain::OnChangeBegin(WPARAM wParam, LPARAM lParam) {
    return OnControlHint(wParam, lParam);
}

LRESULT CViewMain::OnValueCommitted(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return 0;
}

LRESULT CViewMain::OnChangeEnd(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return 0;
}

LRESULT CViewMain::OnKeyboardSettings(WPARAM wParam, LPARAM lParam) {
    m_keyboard.SetBaseNote(static_cast<int>(wParam));
    m_keyboard.SetVelocity(static_cast<int>(lParam));
    return 0;
}

LRESULT CViewMain::OnNoteOnNotify(WPARAM wParam, LPARAM /*lParam*/) {
    // The note number is the second byte, as in a short MIDI message: 0x3C90 gives 0x3C, key 60.
    // The channel is not looked at, so notes of different channels show on the same keys.
    m_keyboard.ShowNoteOn(static_cast<int>((wParam >> 8) & 0xFF));
    return 0;
}

LRESULT CViewMain::OnNoteOffNotify(WPARAM wParam, LPARAM /*lParam*/) {
    m_keyboard.ShowNoteOff(static_cast<int>((wParam >> 8) & 0xFF));
    return 0;
}

void CViewMain::ClearKeyboardNotes() {
    if (m_keyboard.GetSafeHwnd() != kNoWindow)
        m_keyboard.ClearAll();
}

// Moves the two strips to their zero position; the engine is not called from here.
void CViewMain::ResetWheels() {
    m_panelWheels.GetPitchWheel().SetValue(0);
    m_panelWheels.GetModulationWheel().SetValue(0);
}

// The post may find the keyboard without a window, and is then ignored. Otherwise the shown keys
// are cleared before the page refreshes its song controls through the virtual OnSongChanged.
LRESULT CViewMain::OnSequencerNotify(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (m_keyboard.GetSafeHwnd() == kNoWindow)
        return 0;
    m_keyboard.ClearAll();
    OnSongChanged();
    return 0;
}

// --- The project ---

CProject* CViewMain::GetProject() const {
    // The cast gives null both without a document and with a document that does not offer the
    // project interface, so one test covers the two cases.
    auto* pDocument = dynamic_cast<IProjectDocument*>(GetDocument());
    return pDocument != nullptr ? &pDocument->GetProject() : nullptr;
}

// This and the next getters hand a null on step by step, so a caller tests just the last result:
// without a project, GetCurrentTimbre is null as well.
CPerformance* CViewMain::GetCurrentPerformance() const {
    CProject* pProject = GetProject();
    return pProject != nullptr ? pProject->GetPerformanceBank().GetCurrentPerformance() : nullptr;
}

CPart* CViewMain::GetCurrentPart() const {
    CPerformance* pPerformance = GetCurrentPerformance();
    return pPerformance != nullptr ? pPerformance->GetCurrentPart() : nullptr;
}

CTimbre* CViewMain::GetCurrentTimbre() const {
    CPart* pPart = GetCurrentPart();
    return pPart != nullptr ? pPart->GetTimbre() : nullptr;
}

CWave* CViewMain::GetCurrentWave() const {
    CProject* pProject = GetProject();
    return pProject != nullptr ? pProject->GetWaveBank().GetCurrentWave() : nullptr;
}

// --- The refresh chain ---

void CViewMain::UpdateAll() {
    // Without RDW_UPDATENOW this just marks the windows as invalid; they paint later, when the
    // operations below have already set the new values.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    OnSongChanged();
    OnPatternChanged();
    OnTrackChanged();
    // The operations also call one another: performance leads to part, and part to timbre. In this
    // pass the part refresh therefore runs twice and the timbre refresh three times, so overrides
    // must bear being repeated.
    OnPerformanceChanged();
    OnPartChanged();
    OnTimbreChanged();
    OnWaveChanged();
    OnDrumkitChanged();
}

void CViewMain::OnSongChanged() {}

void CViewMain::OnPatternChanged() {}

// The sequencer page plays on the current track's channel, so keys still shown as down may belong
// to the track just left.
void CViewMain::OnTrackChanged() {
    m_keyboard.ClearAll();
}

// Bank indexes start at 0 and the panel counts from 1, so index 0 shows as 1. The part refresh
// follows even without a project, since a new performance brings its own current part.
void CViewMain::OnPerformanceChanged() {
    if (CProject* pProject = GetProject())
        m_panelCommand.GetNumber(kGroupPerformance)
            .SetValue(pProject->GetPerformanceBank().GetCurrentIndex() + 1);
    OnPartChanged();
}

void CViewMain::OnPartChanged() {
    CPerformance* pPerformance = GetCurrentPerformance();
    if (pPerformance != nullptr) {
        m_panelCommand.GetNumber(kGroupPart).SetValue(pPerformance->GetCurrentPartIndex() + 1);
        IPagePlayTarget& target = GetPagePlayTarget();
        const int nChannel = pPerformance->GetCurrentPart()->GetChannel();
        // The engine keeps the wheel values by channel, and another part may use another channel,
        // so both strips are read back for the new one.
        m_panelWheels.GetPitchWheel().SetValue(WheelPosition(target.GetPitchBend(nChannel)));
        m_panelWheels.GetModulationWheel().SetValue(WheelPosition(target.GetModulation(nChannel)));
    }
    // Makes the part number the recorded pair, so the UpdateDisplay(-1, -1) in OnTimbreChanged
    // below writes the part's lines again.
    UpdateDisplay(kIdCommandPanel, kSubPartNumber);
    m_keyboard.ClearAll();
    OnTimbreChanged();
}

void CViewMain::OnTimbreChanged() {
    if (CPart* pPart = GetCurrentPart())
        m_panelCommand.GetNumber(kGroupTimbre).SetValue(pPart->GetTimbreIndex() + 1);
    // The display may be showing this timbre's name, so the pair shown last is written afresh from
    // the model.
    UpdateDisplay(-1, -1);
}

void CViewMain::OnWaveChanged() {
    if (CProject* pProject = GetProject())
        m_panelCommand.GetNumber(kGroupWave).SetValue(pProject->GetWaveBank().GetCurrentIndex() + 1);
    UpdateDisplay(-1, -1);
}

void CViewMain::OnDrumkitChanged() {
    // The pads carry the drums' labels.
    if (m_drumPads.GetSafeHwnd() != kNoWindow)
        m_drumPads.Invalidate(TRUE);
}
