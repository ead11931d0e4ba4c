/*
 * Edits one performance and its parts through dialog controls. The constructor resolves the index
 * to a performance, OnInitDialog copies the model's values into the controls, and OnOK writes them
 * back through the setters. In between, the edits live only in the controls. Which rows are
 * enabled is worked out from the mute boxes on screen, not from the parts, so a row follows a
 * click before anything is stored.
 */
#include "ui/dialogs/dlg_performance_edit.h"

#include "model/project.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dc.h"
#include "ui/dialogs/selection_entry.h"

IMPLEMENT_DYNAMIC(CDlgPerformanceEdit, CCoolDialog)

namespace {

// Resolves nIndex in place: -1 becomes the bank's current index, and anything outside 0 to
// kPerformanceCount - 1 becomes -1 with a null result. The caller's index and the returned pointer
// therefore agree.
CPerformance* FindPerformance(CProject& project, int& nIndex) {
    CPerformanceBank& bank = project.GetPerformanceBank();
    if (nIndex == -1)
        nIndex = bank.GetCurrentIndex();
    if (nIndex < 0 || nIndex >= kPerformanceCount) {
        nIndex = -1;
        return nullptr;
    }
    return bank.GetPerformance(nIndex);
}

} // namespace

// FindPerformance reads and rewrites m_nIndex, so m_nIndex must stay declared before
// m_pPerformance in the class; members are initialised in declaration order.
CDlgPerformanceEdit::CDlgPerformanceEdit(CProject& project, int nIndex, CWnd* pParentWnd)
    : CCoolDialog(IDD_PERFORMANCE_EDIT, pParentWnd), m_project(project), m_nIndex(nIndex),
      m_pPerformance(FindPerformance(project, m_nIndex)) {}

// The window goes while the member controls still exist, as they are destroyed after this body.
// The FromHandle test makes sure the handle still belongs to this object.
CDlgPerformanceEdit::~CDlgPerformanceEdit() {
    if (m_hWnd != kNoWindow && CWnd::FromHandle(m_hWnd) == this)
        DestroyWindow();
}

INT_PTR CDlgPerformanceEdit::DoModal() {
    if (m_pPerformance == nullptr)
        return IDCANCEL;
    return CCoolDialog::DoModal();
}

void CDlgPerformanceEdit::DoDataExchange(CDataExchange* pDX) {
    CCoolDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PERFORMANCE_CHANNEL, m_editChannel);
    DDX_Control(pDX, IDC_PERFORMANCE_LEVEL, m_editLevel);
    DDX_Control(pDX, IDC_PERFORMANCE_PAN, m_editPan);
    // The ID tables run parallel to m_rows: entry i of each table belongs to part i.
    for (int i = 0; i < kPerformanceRows; ++i) {
        DDX_Control(pDX, kPartChannelIds[i], m_rows[i].channel);
        DDX_Control(pDX, kPartLevelIds[i], m_rows[i].level);
        DDX_Control(pDX, kPartPanIds[i], m_rows[i].pan);
        DDX_Control(pDX, kPartTimbreIds[i], m_rows[i].timbre);
    }
}

BOOL CDlgPerformanceEdit::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    if (m_pPerformance == nullptr)
        return TRUE;
    SetDlgItemInt(IDC_NUMBER, static_cast<UINT>(m_nIndex + 1));
    // Channels are stored from 0 and shown from 1: a stored 9 shows as 10, and a stored -1 becomes
    // 0, which this field shows blank.
    m_editChannel.SetValue(m_pPerformance->GetChannel() + 1);
    m_editLevel.SetFloat(m_pPerformance->GetLevel());
    m_editPan.SetFloat(m_pPerformance->GetPan());
    SetDlgItemText(IDC_NAME, m_pPerformance->GetName());

    CTimbreBank& timbres = m_project.GetTimbreBank();
    for (int i = 0; i < kPerformanceRows; ++i) {
        const CPart* pPart = m_pPerformance->GetPart(i);
        tagPartRow& row = m_rows[i];
        CheckDlgButton(kPartMuteIds[i], pPart->IsMuted() ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kPartSoloIds[i], pPart->IsSoloed() ? BST_CHECKED : BST_UNCHECKED);
        row.channel.SetValue(pPart->GetChannel() + 1);
        row.level.SetFloat(pPart->GetLevel());
        row.pan.SetFloat(pPart->GetPan());
        SetDlgItemText(kPartNameIds[i], pPart->GetName());
        // Entries are added in timbre order, so a list position is also the timbre index that
        // SetCurSel and OnOK use. Redrawing is off meanwhile, as every row receives the whole
        // bank.
        row.timbre.SetRedraw(FALSE);
        for (int t = 0; t < kTimbreCount; ++t)
            row.timbre.AddString(FormatSelectionEntry(t, 3, timbres.GetTimbre(t)->GetName()));
        row.timbre.SetCurSel(pPart->GetTimbreIndex());
        row.timbre.SetRedraw(TRUE);
    }
    GotoDlgItem(IDC_PERFORMANCE_CHANNEL);
    // Rows of parts that are already muted start greyed. FALSE is returned because the focus was
    // set by hand just above.
    OnHelperIdle();
    return FALSE;
}

void CDlgPerformanceEdit::OnHelperIdle() {
    for (int i = 0; i < kPerformanceRows; ++i) {
        const bool bEnable = IsDlgButtonChecked(kPartMuteIds[i]) != BST_CHECKED;
        // The mute box is not in this list, since it must stay usable to bring the row back.
        for (int nID : {kPartSoloIds[i], kPartChannelIds[i], kPartLevelIds[i], kPartPanIds[i],
                        kPartNameIds[i], kPartTimbreIds[i]})
            GetHelper().EnableItem(nID, bEnable);
    }
}

BOOL CDlgPerformanceEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL bHandled = CCoolDialog::OnCommand(wParam, lParam);
    // A row greys out as soon as its part is muted, not only at the next idle pass.
    if (HIWORD(wParam) == BN_CLICKED && IsSwitch(LOWORD(wParam)))
        OnHelperIdle();
    return bHandled;
}

bool CDlgPerformanceEdit::IsSwitch(int nID) const {
    for (int i = 0; i < kPerformanceRows; ++i)
        if (nID == kPartMuteIds[i] || nID == kPartSoloIds[i])
            return true;
    return false;
}

CBrush* CDlgPerformanceEdit::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (pWnd != nullptr && IsSwitch(pWnd->GetDlgCtrlID())) {
        pDC->SetBkMode(TRANSPARENT);
        // A stock brush belongs to the system, so it is neither kept nor deleted here.
        return static_cast<CBrush*>(GetStockGdiObject(NULL_BRUSH));
    }
    return CCoolDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDlgPerformanceEdit::OnOK() {
    if (m_pPerformance == nullptr) {
        CCoolDialog::OnOK();
        return;
    }
    // The setters refuse unchanged values, so only what the user changed marks the project modified.
    m_pPerformance->SetChannel(m_editChannel.GetValue() - 1);
    // A level passes through a scaled number on screen and might come back rounded, so an
    // untouched one is not written.
    if (m_editLevel.IsChanged())
        m_pPerformance->SetLevel(m_editLevel.GetFloat());
    if (m_editPan.IsChanged())
        m_pPerformance->SetPan(m_editPan.GetFloat());
    CString text;
    GetDlgItemText(IDC_NAME, text);
    m_pPerformance->SetName(text);
    // Greyed rows are written too: a muted part still takes the values standing in its disabled
    // controls.
    for (int i = 0; i < kPerformanceRows; ++i) {
        CPart* pPart = m_pPerformance->GetPart(i);
        tagPartRow& row = m_rows[i];
        pPart->SetMute(IsDlgButtonChecked(kPartMuteIds[i]) == BST_CHECKED);
        pPart->SetSolo(IsDlgButtonChecked(kPartSoloIds[i]) == BST_CHECKED);
        pPart->SetChannel(row.channel.GetValue() - 1);
        if (row.level.IsChanged())
            pPart->SetLevel(row.level.GetFloat());
        if (row.pan.IsChanged())
            pPart->SetPan(row.pan.GetFloat());
        GetDlgItemText(kPartNameIds[i], text);
        pPart->SetName(text);
        // With nothing selected the list answers -1, and the part keeps its timbre.
        if (row.timbre.GetCurSel() >= 0)
            pPart->SelectTimbre(row.timbre.GetCurSel(), true);
    }
    CCoolDialog::OnOK();
}
