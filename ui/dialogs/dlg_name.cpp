/*
 * Looks up one named object of the project and lets the user rename it. A Find function per kind
 * supplies the owner and the current index, and FindNamed applies the index rules they share. The
 * derived constructors pass the result to CDlgName, which keeps a pointer it does not own, so the
 * object has to outlive the dialog. The later steps work on that object, even if another one has
 * become current since.
 */
#include "ui/dialogs/dlg_name.h"

#include "model/project.h"
#include "resources/dialogs/main/selection_dialogs.h"

IMPLEMENT_DYNAMIC(CDlgName, CCoolDialog)

namespace {

// An object of a bank or small array found by index, -1 being the current one; none for an index
// outside 0..count-1 or when there is no current object.
template <typename Owner, typename Get>
tagNamedObject FindNamed(Owner* pOwner, int nIndex, int nCurrent, int nCount, Get get) {
    // Parts and tracks belong to the current performance or pattern, which may be missing; get
    // would dereference the null owner.
    if (pOwner == nullptr)
        return {};
    if (nIndex == -1)
        nIndex = nCurrent;
    // Tested after -1 was replaced, so a current index of -1 ends here as well. With 16 objects,
    // 15 is the last index accepted.
    if (nIndex < 0 || nIndex >= nCount)
        return {};
    // The index goes back resolved: asked for -1 with 4 current, the caller gets 4.
    return {nIndex, get(*pOwner, nIndex)};
}

tagNamedObject FindTimbre(CProject& project, int nIndex) {
    CTimbreBank& bank = project.GetTimbreBank();
    int nCurrent = -1;
    // The current timbre is reached through the current part of the current performance. If either
    // is missing, only -1 fails; an explicit index still finds its timbre in the bank.
    if (const CPerformance* pPerformance = project.GetPerformanceBank().GetCurrentPerformance())
        if (const CPart* pPart = pPerformance->GetCurrentPart())
            nCurrent = pPart->GetTimbreIndex();
    return FindNamed(&bank, nIndex, nCurrent, kTimbreCount,
                     [](CTimbreBank& b, int i) -> CName* { return b.GetTimbre(i); });
}

tagNamedObject FindWave(CProject& project, int nIndex) {
    CWaveBank& bank = project.GetWaveBank();
    return FindNamed(&bank, nIndex, bank.GetCurrentIndex(), kWaveCount,
                     [](CWaveBank& b, int i) -> CName* { return b.GetWave(i); });
}

tagNamedObject FindPerformance(CProject& project, int nIndex) {
    CPerformanceBank& bank = project.GetPerformanceBank();
    return FindNamed(&bank, nIndex, bank.GetCurrentIndex(), kPerformanceCount,
                     [](CPerformanceBank& b, int i) -> CName* { return b.GetPerformance(i); });
}

// The performance is the owner here, so without a current one even an explicit index finds
// nothing.
tagNamedObject FindPart(CProject& project, int nIndex) {
    CPerformance* pPerformance = project.GetPerformanceBank().GetCurrentPerformance();
    const int nCurrent = pPerformance != nullptr ? pPerformance->GetCurrentPartIndex() : -1;
    return FindNamed(pPerformance, nIndex, nCurrent, kPartCount,
                     [](CPerformance& p, int i) -> CName* { return p.GetPart(i); });
}

// As with parts, a missing current pattern rules out explicit indexes too.
tagNamedObject FindTrack(CProject& project, int nIndex) {
    CPattern* pPattern = project.GetPatternBank().GetCurrentPattern();
    const int nCurrent = pPattern != nullptr ? pPattern->GetCurrentTrackIndex() : -1;
    return FindNamed(pPattern, nIndex, nCurrent, kTrackCount,
                     [](CPattern& p, int i) -> CName* { return p.GetTrack(i); });
}

tagNamedObject FindPattern(CProject& project, int nIndex) {
    CPatternBank& bank = project.GetPatternBank();
    return FindNamed(&bank, nIndex, bank.GetCurrentIndex(), kPatternCount,
                     [](CPatternBank& b, int i) -> CName* { return b.GetPattern(i); });
}

} // namespace

// Without an object the index is dropped as well, so GetIndex cannot name a place where nothing
// was found.
CDlgName::CDlgName(UINT nIDTemplate, const tagNamedObject& named, CWnd* pParentWnd)
    : CCoolDialog(nIDTemplate, pParentWnd), m_nIndex(named.pObject != nullptr ? named.nIndex : -1),
      m_pObject(named.pObject) {}

CDlgName::~CDlgName() = default;

INT_PTR CDlgName::DoModal() {
    if (m_pObject == nullptr)
        return IDCANCEL;
    return CCoolDialog::DoModal();
}

BOOL CDlgName::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    // Indexes count from 0, the numbers shown from 1: index 0 appears as 1.
    SetDlgItemInt(IDC_NUMBER, static_cast<UINT>(m_nIndex + 1));
    if (m_pObject != nullptr)
        SetDlgItemText(IDC_NAME, m_pObject->GetName());
    GotoDlgItem(IDC_NAME);
    // FALSE tells the dialog manager to leave the focus where it was just put, in the name field.
    return FALSE;
}

void CDlgName::OnOK() {
    CString name;
    GetDlgItemText(IDC_NAME, name);
    // SetName answering false closes the dialog with IDCANCEL, so that callers can take IDOK as a
    // sign that something was renamed.
    if (m_pObject == nullptr || !m_pObject->SetName(name)) {
        EndDialog(IDCANCEL);
        return;
    }
    CCoolDialog::OnOK();
}

CDlgTimbreName::CDlgTimbreName(CProject& project, int nIndex, CWnd* pParentWnd)
    : CDlgName(IDD_TIMBRE_NAME, FindTimbre(project, nIndex), pParentWnd) {}

CDlgWaveName::CDlgWaveName(CProject& project, int nIndex, CWnd* pParentWnd)
    : CDlgName(IDD_WAVE_NAME, FindWave(project, nIndex), pParentWnd) {}

CDlgPerformanceName::CDlgPerformanceName(CProject& project, int nIndex, CWnd* pParentWnd)
    : CDlgName(IDD_PERFORMANCE_NAME, FindPerformance(project, nIndex), pParentWnd) {}

CDlgPartName::CDlgPartName(CProject& project, int nIndex, CWnd* pParentWnd)
    : CDlgName(IDD_PART_NAME, FindPart(project, nIndex), pParentWnd) {}

CDlgTrackName::CDlgTrackName(CProject& project, int nIndex, CWnd* pParentWnd)
    : CDlgName(IDD_TRACK_NAME, FindTrack(project, nIndex), pParentWnd) {}

CDlgPatternName::CDlgPatternName(CProject& project, int nIndex, CWnd* pParentWnd)
    : CDlgName(IDD_PATTERN_NAME, FindPattern(project, nIndex), pParentWnd) {}
