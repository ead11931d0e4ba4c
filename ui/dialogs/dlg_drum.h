#pragma once
// CDlgDrum: "Drum Selection", the current drum of the drumkit from a list of the 20 drums with the
// descriptions of their samples ("«empty»" for a drum without one). "&Edit..." makes the chosen drum
// current and opens the drumkit dialog; Cancel makes the drum current again that was current when the
// dialog was made.

#include "ui/dialogs/dlg_selection.h"

class CWaveArchive;

class CDlgDrum : public CDlgSelection {
public:
    // pArchive: the drumkit wave archive, for the drumkit dialog.
    CDlgDrum(CProject& project, CWaveArchive* pArchive, CWnd* pParentWnd = nullptr);

    void OnCancel() override;

protected:
    CString GetEntryText(int nIndex) const override;
    // The drumkit dialog may change every drum: all entries again, the same one selected.
    void OnObjectButton() override;

private:
    CWaveArchive* m_pArchive = nullptr;
    int m_nRememberedDrum = 0;
};
