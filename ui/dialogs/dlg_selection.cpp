/*
 * Drives the numbered pick lists from one constant table per kind of object. CDlgSelection reaches
 * the model only through the table's callbacks: OnInitDialog fills the list and selects the
 * current object, OnOK passes the selection to pfnSelect, and the left button runs pfnRunDialog
 * and refreshes that entry. List positions serve as object indexes throughout, so the entries must
 * stay in index order.
 */
#include "ui/dialogs/dlg_selection.h"

#include "model/project.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "resources/dialogs/main/selection_dialogs.h"
#include "ui/dialogs/dlg_name.h"
#include "ui/dialogs/dlg_performance_edit.h"
#include "ui/dialogs/selection_entry.h"

IMPLEMENT_DYNAMIC(CDlgSelection, CCoolDialog)

namespace {

// The current performance is looked up on every call, not remembered, and the result is
// dereferenced, so the bank must have a current one.
CPerformance& CurrentPerformance(CProject& project) {
    return *project.GetPerformanceBank().GetCurrentPerformance();
}

CPattern& CurrentPattern(CProject& project) {
    return *project.GetPatternBank().GetCurrentPattern();
}

// Turns a dialog class into a plain function that fits pfnRunDialog. The class needs a constructor
// taking project, index and parent.
template <typename TDialog> bool RunDialog(CProject& project, int nIndex, CWnd* pParent) {
    TDialog dialog(project, nIndex, pParent);
    return dialog.DoModal() == IDOK;
}

// The initialisers are matched by position, so they must follow the field order of
// tagSelectionKind. The lambdas capture nothing, which lets them convert to function pointers.
const tagSelectionKind kTimbres = {
    IDD_TIMBRE_SELECTION,
    IDC_TIMBRE_LIST,
    IDC_RENAME,
    kTimbreCount,
    3,
    [](CProject& p, int i) { return p.GetTimbreBank().GetTimbre(i)->GetName(); },
    [](CProject& p) {
        const CPart* pPart = CurrentPerformance(p).GetCurrentPart();
        // Without a current part the answer is -1: the list opens with nothing selected.
        return pPart != nullptr ? pPart->GetTimbreIndex() : -1;
    },
    [](CProject& p, int i) {
        if (CPart* pPart = CurrentPerformance(p).GetCurrentPart())
            pPart->SelectTimbre(i, true);
    },
    &RunDialog<CDlgTimbreName>,
};

const tagSelectionKind kWaves = {
    IDD_WAVE_SELECTION,
    IDC_WAVE_LIST,
    IDC_RENAME,
    kWaveCount,
    3,
    [](CProject& p, int i) { return p.GetWaveBank().GetWave(i)->GetName(); },
    [](CProject& p) { return p.GetWaveBank().GetCurrentIndex(); },
    [](CProject& p, int i) { p.GetWaveBank().SelectWave(i); },
    &RunDialog<CDlgWaveName>,
};

const tagSelectionKind kPerformances = {
    IDD_PERFORMANCE_SELECTION,
    IDC_PERFORMANCE_LIST,
    IDC_EDIT_OBJECT,
    kPerformanceCount,
    3,
    [](CProject& p, int i) { return p.GetPerformanceBank().GetPerformance(i)->GetName(); },
    [](CProject& p) { return p.GetPerformanceBank().GetCurrentIndex(); },
    [](CProject& p, int i) { p.GetPerformanceBank().SelectPerformance(i, true); },
    &RunDialog<CDlgPerformanceEdit>,
};

// Parts are numbered with two places and belong to the performance that is current when the
// callback runs.
const tagSelectionKind kParts = {
    IDD_PART_SELECTION,
    IDC_PART_LIST,
    IDC_RENAME,
    kPartCount,
    2,
    [](CProject& p, int i) { return CurrentPerformance(p).GetPart(i)->GetName(); },
    [](CProject& p) { return CurrentPerformance(p).GetCurrentPartIndex(); },
    [](CProject& p, int i) { CurrentPerformance(p).SelectPart(i); },
    &RunDialog<CDlgPartName>,
};

// As with the parts, names and selection go to whichever pattern is current at the call.
const tagSelectionKind kTracks = {
    IDD_TRACK_SELECTION,
    IDC_TRACK_LIST,
    IDC_RENAME,
    kTrackCount,
    2,
    [](CProject& p, int i) { return CurrentPattern(p).GetTrack(i)->GetName(); },
    [](CProject& p) { return CurrentPattern(p).GetCurrentTrackIndex(); },
    [](CProject& p, int i) { CurrentPattern(p).SelectTrack(i); },
    &RunDialog<CDlgTrackName>,
};

const tagSelectionKind kPatterns = {
    IDD_PATTERN_SELECTION,
    IDC_PATTERN_LIST,
    IDC_RENAME,
    kPatternCount,
    3,
    [](CProject& p, int i) { return p.GetPatternBank().GetPattern(i)->GetName(); },
    [](CProject& p) { return p.GetPatternBank().GetCurrentIndex(); },
    [](CProject& p, int i) { p.GetPatternBank().SelectPattern(i, true); },
    &RunDialog<CDlgPatternName>,
};

} // namespace

// The table is kept by reference and must outlive the dialog; the constants above do.
CDlgSelection::CDlgSelection(const tagSelectionKind& kind, CProject& project, CWnd* pParentWnd)
    : CCoolDialog(kind.nTemplate, pParentWnd), m_kind(kind), m_project(project) {}

// Destroys the window before m_list goes, and only if the handle still maps to this object.
CDlgSelection::~CDlgSelection() {
    if (m_hWnd != kNoWindow && CWnd::FromHandle(m_hWnd) == this)
        DestroyWindow();
}

void CDlgSelection::DoDataExchange(CDataExchange* pDX) {
    CCoolDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_kind.nListID, m_list);
}

BOOL CDlgSelection::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    FillEntries(m_kind.pfnCurrent(m_project));
    return TRUE;
}

// The list has no window until the dialog's controls are attached; that case also answers -1, so
// callers need a single test.
int CDlgSelection::GetSelection() const {
    return m_list.m_hWnd != kNoWindow ? m_list.GetCurSel() : -1;
}

CString CDlgSelection::GetEntryText(int nIndex) const {
    return FormatSelectionEntry(nIndex, m_kind.nDigits, m_kind.pfnName(m_project, nIndex));
}

void CDlgSelection::FillEntries(int nSelect) {
    m_list.SetRedraw(FALSE);
    // Emptying first lets the list be filled again without doubling entries. An nSelect of -1
    // leaves no entry selected.
    m_list.ResetContent();
    for (int i = 0; i < m_kind.nCount; ++i)
        m_list.AddString(GetEntryText(i));
    m_list.SetCurSel(nSelect);
    m_list.SetRedraw(TRUE);
    // Changes made while redrawing was off were not painted, so the list is asked to repaint as a
    // whole.
    m_list.Invalidate();
}

void CDlgSelection::OnOK() {
    const int nSelection = GetSelection();
    // No selection leaves the current object as it was, and the dialog still closes with OK.
    if (nSelection >= 0)
        m_kind.pfnSelect(m_project, nSelection);
    CCoolDialog::OnOK();
}

BOOL CDlgSelection::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == m_kind.nButtonID && HIWORD(wParam) == BN_CLICKED) {
        OnObjectButton();
        return TRUE;
    }
    return CCoolDialog::OnCommand(wParam, lParam);
}

// Works on the selected entry without making that object current; only OnOK does so. The entry is
// replaced at its own position, which keeps list positions equal to object indexes.
void CDlgSelection::OnObjectButton() {
    const int nSelection = GetSelection();
    if (nSelection < 0 || m_kind.pfnRunDialog == nullptr)
        return;
    if (m_kind.pfnRunDialog(m_project, nSelection, this))
        ReplaceSelectionEntry(m_list, nSelection, GetEntryText(nSelection));
}

// The derived dialogs add no behaviour of their own here; each constructor just picks its table.
CDlgTimbre::CDlgTimbre(CProject& project, CWnd* pParentWnd) : CDlgSelection(kTimbres, project, pParentWnd) {}
CDlgWave::CDlgWave(CProject& project, CWnd* pParentWnd) : CDlgSelection(kWaves, project, pParentWnd) {}
CDlgPerformance::CDlgPerformance(CProject& project, CWnd* pParentWnd)
    : CDlgSelection(kPerformances, project, pParentWnd) {}
CDlgPart::CDlgPart(CProject& project, CWnd* pParentWnd) : CDlgSelection(kParts, project, pParentWnd) {}
CDlgTrack::CDlgTrack(CProject& project, CWnd* pParentWnd) : CDlgSelection(kTracks, project, pParentWnd) {}
CDlgPattern::CDlgPattern(CProject& project, CWnd* pParentWnd)
    : CDlgSelection(kPatterns, project, pParentWnd) {}
