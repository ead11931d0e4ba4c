#pragma once
// "Track Copy" (or "Cut Track") and "Paste Track": before the sequencer page copies, cuts or pastes the
// events of the current track it asks which events to take and where to put them. The dialogs only set
// the remembered values below, which the page reads after IDOK; they live for the program's run. Each
// dialog edits a copy of them and stores it on OK, so Cancel leaves them as they were.

#include "framework/controls/edit_signature.h"
#include "platform/ui/list_box.h"
#include "ui/dialogs/cool_dialog.h"

#include <cstdint>

class CProject;
class CSong;

struct tagTrackCopySettings {
    bool bWholeTrack = true; // else only [from, to)
    std::int32_t nFrom = 0;
    std::int32_t nTo = 0;
    // The kinds of events to take, as the track's copy and move filters read them (kFilterAll ...).
    DWORD dwFilter = 0x7F;
};
struct tagTrackPasteSettings {
    bool bKeepPositions = true; // else the first pasted event lands at nFirst
    std::int32_t nFirst = 0;
};

extern tagTrackCopySettings g_TrackCopy;
extern tagTrackPasteSettings g_TrackPaste;

class CDlgTrackCopy : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgTrackCopy)
public:
    // bCut: the dialog of the cut command.
    CDlgTrackCopy(CProject& project, bool bCut, CWnd* pParentWnd = nullptr);
    ~CDlgTrackCopy() override;

    BOOL OnInitDialog() override;
    void OnHelperIdle() override;
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // " All" checked takes every kind and greys the others; unchecked, they show their own bits.
    void ApplyAllRule();
    // The bits of the entries whose check the user changed.
    void TakeCheckChanges();
    void OnRangeChanged(int nID);

    CSong& m_song;
    tagTrackCopySettings m_settings;
    bool m_bCut = false;
    bool m_bFirstUpdate = true;
    CEditSignature m_editFrom;
    CEditSignature m_editTo;
    CCheckListBox m_listStatus;
};

class CDlgTrackPaste : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgTrackPaste)
public:
    explicit CDlgTrackPaste(CProject& project, CWnd* pParentWnd = nullptr);
    ~CDlgTrackPaste() override;

    BOOL OnInitDialog() override;
    void OnHelperIdle() override;
    void OnOK() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CSong& m_song;
    tagTrackPasteSettings m_settings;
    bool m_bFirstUpdate = true;
    CEditSignature m_editFirst;
};
