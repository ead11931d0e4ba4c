/*
 * Shows one pattern reference in a set of controls and hands the results to it in OnOK. While the
 * dialog is open, OnCommand sends pattern choices to OnPatternChanged, which may adapt the name,
 * and the rename button to OnRenamePattern. m_nLastPattern carries the previous choice from one
 * change to the next.
 */
#include "ui/dialogs/dlg_reference.h"

#include "model/project.h"
#include "model/reference.h"
#include "platform/ui/button.h"
#include "resources/dialogs/main/reference_ids.h"
#include "ui/dialogs/dlg_name.h"
#include "ui/dialogs/selection_entry.h"
#include "ui/dialogs/song_fields.h"

IMPLEMENT_DYNAMIC(CDlgReference, CCoolDialog)

namespace {

constexpr const char* kSectionEntries[kReferenceRows] = {"  A", "  B", "  C", "  D"};

} // namespace

// m_nLastPattern starts at the reference's own pattern, so the first change is compared with the
// automatic name that the reference may have been opened with.
CDlgReference::CDlgReference(CProject& project, CReference& reference, CWnd* pParentWnd)
    : CCoolDialog(IDD_REFERENCE, pParentWnd), m_project(project), m_reference(reference),
      m_nLastPattern(reference.GetPatternIndex()), m_editPosition(0, 0, 0),
      m_editLength(0, 0, 0, kEditZeroBased) {}

CDlgReference::~CDlgReference() = default;

CString CDlgReference::PatternEntry(int nPattern) const {
    return FormatSelectionEntry(nPattern, 3, m_project.GetPatternBank().GetPattern(nPattern)->GetName());
}

BOOL CDlgReference::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    const CSong& song = m_project.GetSong();
    m_listSection.SubclassDlgItem(IDC_REFERENCE_SECTION, this);
    for (const char* pszSection : kSectionEntries)
        m_listSection.AddString(pszSection);
    m_listSection.SetCurSel(m_reference.GetRow());

    m_editPosition.SubclassDlgItem(IDC_REFERENCE_POSITION, this);
    SetSongPosition(m_editPosition, song, m_reference.GetStart());
    m_editLength.SubclassDlgItem(IDC_REFERENCE_LENGTH, this);
    SetSongSignature(m_editLength, song);
    // The length runs from one beat to the whole song. The max keeps the upper limit from falling
    // below the lower one: with a beat of 96 and a song length of 0, both limits are 96.
    m_editLength.SetRangeAndValue(m_reference.GetLength(), song.GetBeatLength(),
                                  std::max(song.GetLength(), song.GetBeatLength()));

    SetDlgItemText(IDC_REFERENCE_NAME, m_reference.GetName());
    m_listPattern.SubclassDlgItem(IDC_REFERENCE_PATTERN, this);
    // Added in bank order, so a list position is the pattern index everywhere in this dialog.
    for (int i = 0; i < kPatternCount; ++i)
        m_listPattern.AddString(PatternEntry(i));
    m_listPattern.SetCurSel(m_reference.GetPatternIndex());
    return TRUE;
}

void CDlgReference::OnPatternChanged() {
    const int nPattern = m_listPattern.GetCurSel();
    if (nPattern < 0)
        return;
    CString name;
    GetDlgItemText(IDC_REFERENCE_NAME, name);
    // Going from pattern 4 to 7 replaces the name only if it is empty or equals
    // MakeReferenceName(4); a name typed by the user stays.
    if (name.IsEmpty() || name == MakeReferenceName(m_nLastPattern))
        SetDlgItemText(IDC_REFERENCE_NAME, MakeReferenceName(nPattern));
    // Updated even when the name was kept, so the next comparison uses the pattern chosen last.
    m_nLastPattern = nPattern;
}

void CDlgReference::OnRenamePattern() {
    const int nPattern = m_listPattern.GetCurSel();
    if (nPattern < 0)
        return;
    CDlgPatternName dialog(m_project, nPattern, this);
    // Only the list entry is rebuilt; the reference's name field stays as it is.
    if (dialog.DoModal() == IDOK)
        ReplaceSelectionEntry(m_listPattern, nPattern, PatternEntry(nPattern));
}

void CDlgReference::OnOK() {
    CString name;
    GetDlgItemText(IDC_REFERENCE_NAME, name);
    // An empty selection is -1 and leaves the stored row alone.
    if (m_listSection.GetCurSel() >= 0)
        m_reference.SetRow(m_listSection.GetCurSel());
    m_reference.SetStart(m_editPosition.GetValue());
    m_reference.SetLength(m_editLength.GetValue());
    m_reference.SetName(name);
    // Choosing a pattern marks nothing by itself, yet the project changed.
    if (m_listPattern.GetCurSel() >= 0 && m_reference.SelectPattern(m_listPattern.GetCurSel()))
        CObjectNotify::SetDocumentModified();
    CCoolDialog::OnOK();
}

BOOL CDlgReference::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_REFERENCE_PATTERN && HIWORD(wParam) == CBN_SELCHANGE) {
        OnPatternChanged();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_REFERENCE_RENAME_PATTERN && HIWORD(wParam) == BN_CLICKED) {
        OnRenamePattern();
        return TRUE;
    }
    return CCoolDialog::OnCommand(wParam, lParam);
}
