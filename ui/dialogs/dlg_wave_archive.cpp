/*
 * Lets the user pick one archive wave: the group list decides which waves are listed, and the
 * selected one can be played or accepted. Group entries carry their kind as item data and wave
 * entries their archive index, so a wave is identified whatever its place in the list. The order
 * matters: FillGroups, then a group selection, then FillWaves, which reads that selection.
 */
#include "ui/dialogs/dlg_wave_archive.h"

#include "devices/wave_archive.h"
#include "dsp/engine_globals.h"
#include "engine/synth_engine.h"
#include "framework/base/string_helpers.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "resources/dialogs/main/wave_dialogs.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDlgWaveArchive, CCoolDialog)

namespace {

const char* const kAllGroups = "\xC2\xAB"
                               "All Groups\xC2\xBB";
const char* const kNotAssigned = "\xC2\xAB"
                                 "Not assigned\xC2\xBB";

int g_nRememberedGroup = 0;

} // namespace

int CDlgWaveArchive::GetRememberedGroup() {
    return g_nRememberedGroup;
}

// A negative position becomes 0. The upper end is checked in OnInitDialog, where the number of
// groups is known.
void CDlgWaveArchive::SetRememberedGroup(int nPosition) {
    g_nRememberedGroup = std::max(nPosition, 0);
}

CDlgWaveArchive::CDlgWaveArchive(CWaveArchive* pArchive, CWnd* pParentWnd)
    : CCoolDialog(IDD_WAVE_ARCHIVE, pParentWnd), m_pArchive(pArchive) {}

CDlgWaveArchive::~CDlgWaveArchive() {
    // The window goes while the lists are still there: its destruction remembers the group.
    if (m_hWnd != kNoWindow && CWnd::FromHandle(m_hWnd) == this)
        DestroyWindow();
}

void CDlgWaveArchive::DoDataExchange(CDataExchange* pDX) {
    CCoolDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ARCHIVE_GROUP, m_groups);
    DDX_Control(pDX, IDC_ARCHIVE_WAVES, m_waves);
}

BOOL CDlgWaveArchive::OnInitDialog() {
    CCoolDialog::OnInitDialog();
    FillGroups();
    // FillGroups adds at least the entry for all groups, so the limit is never below 0. A
    // remembered 12 in a list of 5 entries selects position 4.
    m_groups.SetCurSel(std::min(g_nRememberedGroup, m_groups.GetCount() - 1));
    FillWaves();
    OnHelperIdle();
    return TRUE;
}

void CDlgWaveArchive::FillGroups() {
    m_groups.ResetContent();
    bool bNotAssigned = false;
    if (m_pArchive != nullptr && m_pArchive->IsReady()) {
        CStringArrayEx names;
        SplitString(m_pArchive->GetGroupNames('\t'), names, '\t');
        for (int i = 0; i < names.GetCount(); ++i) {
            // An empty name stands for the waves without a group. It gets its own labelled entry
            // below instead of a blank row.
            if (names[i].IsEmpty()) {
                bNotAssigned = true;
                continue;
            }
            // The kind goes to the index AddString returns, as a sorted list may insert the name
            // anywhere.
            m_groups.SetItemData(m_groups.AddString(names[i]), kGroupNamed);
        }
    }
    // The two entries of the program's own lead the sorted names, whatever those begin with.
    m_groups.InsertString(0, kAllGroups);
    m_groups.SetItemData(0, kGroupAll);
    if (bNotAssigned) {
        m_groups.InsertString(1, kNotAssigned);
        m_groups.SetItemData(1, kGroupNotAssigned);
    }
}

void CDlgWaveArchive::FillWaves() {
    m_waves.SetRedraw(FALSE);
    m_waves.ResetContent();
    const int nGroup = m_groups.GetCurSel();
    if (nGroup >= 0 && m_pArchive != nullptr && m_pArchive->IsReady()) {
        auto add = [this](int nIndex) {
            m_waves.SetItemData(m_waves.AddString(m_pArchive->GetDescription(nIndex)),
                                static_cast<DWORD_PTR>(nIndex));
        };
        const DWORD_PTR kind = m_groups.GetItemData(nGroup);
        if (kind == kGroupAll) {
            for (int i = 0; i < m_pArchive->GetWaveCount(); ++i)
                add(i);
        } else {
            // Stays empty for the waves without a group, matching the empty name FillGroups met.
            CString group;
            if (kind == kGroupNamed)
                m_groups.GetLBText(nGroup, group);
            // GetNextWaveIndex takes no argument: the archive itself keeps the place of this
            // search, so the loop body must not start another one. A negative index ends it.
            for (int i = m_pArchive->GetFirstWaveIndex(group); i >= 0; i = m_pArchive->GetNextWaveIndex())
                add(i);
        }
    }
    m_waves.SetRedraw(TRUE);
    m_waves.Invalidate();
}

int CDlgWaveArchive::GetSelectedWave() const {
    // Gives -1 as well while the list has no window, before creation or after destruction.
    const int nSelection = m_waves.m_hWnd != kNoWindow ? m_waves.GetCurSel() : -1;
    return nSelection >= 0 ? static_cast<int>(m_waves.GetItemData(nSelection)) : -1;
}

void CDlgWaveArchive::PlaySelectedWave() {
    const int nIndex = GetSelectedWave();
    if (nIndex < 0 || g_pSynthEngine == nullptr)
        return;
    // A selected entry implies a non-null archive, since FillWaves adds entries only then. The
    // engine is given the wave's ID, not its index.
    g_pSynthEngine->PlayPreviewWave(m_pArchive->GetID(nIndex));
}

void CDlgWaveArchive::OnHelperIdle() {
    GetHelper().EnableItem(IDC_ARCHIVE_PLAY, GetSelectedWave() >= 0);
}

BOOL CDlgWaveArchive::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == IDC_ARCHIVE_GROUP && nCode == CBN_SELCHANGE) {
        FillWaves();
        return TRUE;
    }
    if ((nID == IDC_ARCHIVE_PLAY && nCode == BN_CLICKED) ||
        (nID == IDC_ARCHIVE_WAVES && nCode == LBN_DBLCLK)) {
        PlaySelectedWave();
        return TRUE;
    }
    return CCoolDialog::OnCommand(wParam, lParam);
}

void CDlgWaveArchive::OnOK() {
    const int nIndex = GetSelectedWave();
    // Without the base call the dialog stays open, which covers an Enter that comes with nothing
    // selected.
    if (nIndex < 0)
        return;
    m_nChosenIndex = nIndex;
    CCoolDialog::OnOK();
}

// Runs however the dialog closes, so the group is remembered after Cancel too. The selection is
// read while the combo box still has its window.
void CDlgWaveArchive::OnDestroy() {
    if (m_groups.m_hWnd != kNoWindow && m_groups.GetCurSel() >= 0)
        SetRememberedGroup(m_groups.GetCurSel());
    CCoolDialog::OnDestroy();
}
