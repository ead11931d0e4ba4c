#include "ui/dialogs/dlg_selection.h"

#include "model/project.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "ui/dialogs/dlg_name.h"
#include "ui/dialogs/selection_entry.h"

IMPLEMENT_DYNAMIC(CDlgSelection, CCoolDialog)

CDlgSelection::CDlgSelection(UINT nIDTemplate, int nListID, int nButtonID, int nCount, int nDigits,
                             CProject& project, CWnd* pParentWnd)
    : CCoolDialog(nIDTemplate, pParentWnd), m_project(project), m_nListID(nListID), m_nButtonID(nButtonID),
      m_nCount(nCount), m_nDigits(nDigits) {}

CDlgSelection::~CDlgSelection() = default;

void CDlgSelection::DoDataExchange(CDataExchange* pDX) {
    CCoolDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_nListID, m_list);
}

BOOL CDlgSelection::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    FillList(GetCurrentIndex());
    return TRUE;
}

int CDlgSelection::GetSelection() const {
    return m_list.m_hWnd != kNoWindow ? m_list.GetCurSel() : -1;
}

CString CDlgSelection::GetEntryText(int nIndex) const {
    return FormatSelectionEntry(nIndex, m_nDigits, GetEntryName(nIndex));
}

void CDlgSelection::FillList(int nSelect) {
    m_list.SetRedraw(FALSE);
    m_list.ResetContent();
    for (int i = 0; i < m_nCount; ++i)
        m_list.AddString(GetEntryText(i));
    m_list.SetCurSel(nSelect);
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
}

void CDlgSelection::OnOK() {
    const int nSelection = GetSelection();
    if (nSelection >= 0)
        Select(nSelection);
    CCoolDialog::OnOK();
}

BOOL CDlgSelection::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == m_nButtonID && HIWORD(wParam) == BN_CLICKED) {
        OnObjectButton();
        return TRUE;
    }
    return CCoolDialog::OnCommand(wParam, lParam);
}

void CDlgSelection::OnObjectButton() {
    const int nSelection = GetSelection();
    if (nSelection < 0)
        return;
    if (RunObjectDialog(nSelection))
        ReplaceSelectionEntry(m_list, nSelection, GetEntryText(nSelection));
}

// --- Timbres ---

CDlgTimbre::CDlgTimbre(CProject& project, CWnd* pParentWnd)
    : CDlgSelection(IDD_TIMBRE_SELECTION, IDC_TIMBRE_LIST, IDC_RENAME, kTimbreCount, 3, project, pParentWnd) {
}

CString CDlgTimbre::GetEntryName(int nIndex) const {
    return m_project.GetTimbreBank().GetTimbre(nIndex)->GetName();
}

int CDlgTimbre::GetCurrentIndex() const {
    const CPart* pPart = m_project.GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart();
    return pPart != nullptr ? pPart->GetTimbreIndex() : -1;
}

void CDlgTimbre::Select(int nIndex) {
    if (CPart* pPart = m_project.GetPerformanceBank().GetCurrentPerformance()->GetCurrentPart())
        pPart->SelectTimbre(nIndex, true);
}

bool CDlgTimbre::RunObjectDialog(int nIndex) {
    CDlgTimbreName dialog(m_project, nIndex, this);
    return dialog.DoModal() == IDOK;
}

// --- Waves ---

CDlgWave::CDlgWave(CProject& project, CWnd* pParentWnd)
    : CDlgSelection(IDD_WAVE_SELECTION, IDC_WAVE_LIST, IDC_RENAME, kWaveCount, 3, project, pParentWnd) {}

CString CDlgWave::GetEntryName(int nIndex) const {
    return m_project.GetWaveBank().GetWave(nIndex)->GetName();
}

int CDlgWave::GetCurrentIndex() const {
    return m_project.GetWaveBank().GetCurrentIndex();
}

void CDlgWave::Select(int nIndex) {
    m_project.GetWaveBank().SelectWave(nIndex);
}

bool CDlgWave::RunObjectDialog(int nIndex) {
    CDlgWaveName dialog(m_project, nIndex, this);
    return dialog.DoModal() == IDOK;
}

// --- Parts of the current performance ---

CDlgPart::CDlgPart(CProject& project, CWnd* pParentWnd)
    : CDlgSelection(IDD_PART_SELECTION, IDC_PART_LIST, IDC_RENAME, kPartCount, 2, project, pParentWnd) {}

CString CDlgPart::GetEntryName(int nIndex) const {
    return m_project.GetPerformanceBank().GetCurrentPerformance()->GetPart(nIndex)->GetName();
}

int CDlgPart::GetCurrentIndex() const {
    return m_project.GetPerformanceBank().GetCurrentPerformance()->GetCurrentPartIndex();
}

void CDlgPart::Select(int nIndex) {
    m_project.GetPerformanceBank().GetCurrentPerformance()->SelectPart(nIndex);
}

bool CDlgPart::RunObjectDialog(int nIndex) {
    CDlgPartName dialog(m_project, nIndex, this);
    return dialog.DoModal() == IDOK;
}

// --- Tracks of the current pattern ---

CDlgTrack::CDlgTrack(CProject& project, CWnd* pParentWnd)
    : CDlgSelection(IDD_TRACK_SELECTION, IDC_TRACK_LIST, IDC_RENAME, kTrackCount, 2, project, pParentWnd) {}

CString CDlgTrack::GetEntryName(int nIndex) const {
    return m_project.GetPatternBank().GetCurrentPattern()->GetTrack(nIndex)->GetName();
}

int CDlgTrack::GetCurrentIndex() const {
    return m_project.GetPatternBank().GetCurrentPattern()->GetCurrentTrackIndex();
}

void CDlgTrack::Select(int nIndex) {
    m_project.GetPatternBank().GetCurrentPattern()->SelectTrack(nIndex);
}

bool CDlgTrack::RunObjectDialog(int nIndex) {
    CDlgTrackName dialog(m_project, nIndex, this);
    return dialog.DoModal() == IDOK;
}

// --- Patterns ---

CDlgPattern::CDlgPattern(CProject& project, CWnd* pParentWnd)
    : CDlgSelection(IDD_PATTERN_SELECTION, IDC_PATTERN_LIST, IDC_RENAME, kPatternCount, 3, project,
                    pParentWnd) {}

CString CDlgPattern::GetEntryName(int nIndex) const {
    return m_project.GetPatternBank().GetPattern(nIndex)->GetName();
}

int CDlgPattern::GetCurrentIndex() const {
    return m_project.GetPatternBank().GetCurrentIndex();
}

void CDlgPattern::Select(int nIndex) {
    m_project.GetPatternBank().SelectPattern(nIndex, true);
}

bool CDlgPattern::RunObjectDialog(int nIndex) {
    CDlgPatternName dialog(m_project, nIndex, this);
    return dialog.DoModal() == IDOK;
}
