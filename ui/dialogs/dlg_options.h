#pragma once
// "Options": most of the workstation's settings together with three values of the project, its global
// MIDI channel, the song length and the song resolution. OK writes everything at once; a project value
// left as it was is not written, so opening the dialog and confirming it leaves the project unmodified.

#include "framework/controls/edit_value.h"
#include "platform/ui/combo_box.h"
#include "ui/dialogs/cool_dialog.h"

class CProject;

// What the dialog does to the page view shown when feedback is switched off: the keyboard forgets the
// notes it shows, the wheels go back to where they rest. The page views implement it.
class IFeedbackDisplay {
public:
    virtual ~IFeedbackDisplay() = default;
    virtual void ClearKeyboardNotes() = 0;
    // Pitch wheel centred, modulation wheel down.
    virtual void ResetWheels() = 0;
};

class CDlgOptions : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgOptions)
public:
    // strCurrentProject: the open document's path, or its title when it has none. pDisplay: the page
    // view shown, null when there is none.
    CDlgOptions(CProject& project, const CString& strCurrentProject, IFeedbackDisplay* pDisplay = nullptr,
                CWnd* pParentWnd = nullptr);
    ~CDlgOptions() override;

    BOOL OnInitDialog() override;
    void OnHelperIdle() override;
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnBrowse();
    DWORD CheckedFlags() const;
    void WriteSong();

    CProject& m_project;
    CString m_strCurrentProject;
    IFeedbackDisplay* m_pDisplay = nullptr;
    // What the song fields showed, so that only a changed one is written.
    int m_nShownBars = 0;
    int m_nShownResolution = 0;
    CEditValue m_editVoices;
    CEditValue m_editGlobalChannel;
    CEditValue m_editBaseNote;
    CEditValue m_editVelocity;
    CEditValue m_editCaptureWindow;
    CEditValue m_editSongLength;
    CComboBox m_listModulationRatio;
    CComboBox m_listNoteDuration;
    CComboBox m_listResolution;
};
