#pragma once
// "Insert Multiple Events": fills a stretch of the current track with a series of events of one kind,
// all alike, fading or at random (the generators are ui/events/multiple_events.h). The dialog edits a
// copy of the program-wide settings; Insert stores the copy and inserts, Cancel leaves the settings as
// they were for the next use.

#include "framework/controls/edit_signature.h"
#include "platform/ui/combo_box.h"
#include "ui/dialogs/cool_dialog.h"
#include "ui/events/multiple_events.h"

class CProject;

class CDlgMultipleEvents : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgMultipleEvents)
public:
    explicit CDlgMultipleEvents(CProject& project, CWnd* pParentWnd = nullptr);
    ~CDlgMultipleEvents() override;

    BOOL OnInitDialog() override;
    void OnHelperIdle() override;
    // Inserts into the current track of the current pattern.
    void OnOK() override;

    const tagMultipleEventsSettings& GetSettings() const { return m_settings; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Shows the settings and enables what the kind and the generator use.
    void UpdateControlState();
    void ShowTarget(CEditValue& target, int nTarget, int nFixed, bool bVaries);
    void OnValueChanged(int nID, int nValue);
    bool OnListChanged(int nID);

    CProject& m_project;
    tagMultipleEventsSettings m_settings;
    CComboBox m_listStatus;
    CEditValue m_editChannel;
    CEditValue m_editData1;
    CEditValue m_editData2;
    CComboBox m_listMode;
    CComboBox m_listVariable;
    CEditValue m_editTargetData1;
    CEditValue m_editTargetData2;
    CEditSignature m_editStart;
    CEditSignature m_editEnd;
    CComboBox m_listPlacement;
    CComboBox m_listQuantize;
    CComboBox m_listNoteLength;
};
