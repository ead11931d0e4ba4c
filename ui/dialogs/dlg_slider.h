#pragma once
// "Configure Slider Editor": the definitions of the slider editor's 128 lanes, one at a time, on a copy
// of all of them that OK writes back. Each lane names the kind of MIDI event it shows (status, channel,
// and for notes, aftertouch and controllers the data 1), whether it writes a fixed value, and whether
// it is exclusive with its neighbours within a capture window.

#include "framework/controls/edit_value.h"
#include "model/slider_track.h"
#include "platform/ui/combo_box.h"
#include "ui/dialogs/cool_dialog.h"

class CProject;
class CWaveArchive;

class CDlgSlider : public CCoolDialog {
    DECLARE_DYNAMIC(CDlgSlider)
public:
    // pArchive: the drumkit wave archive, for the drumkit dialog that "&Drumkit..." opens. nLane 0..127
    // becomes the copy's current lane; -1 keeps the project's.
    CDlgSlider(CProject& project, CWaveArchive* pArchive, int nLane = -1, CWnd* pParentWnd = nullptr);
    ~CDlgSlider() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    const CSliderTracks& GetWorkingCopy() const { return m_tracks; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Fills the controls from the copy's current lane and enables what the lane uses.
    void ShowLane();
    void OnValueChanged(int nID, int nValue);
    void OnTextChanged(int nID);
    void OnCheckChanged(int nID);
    void OnDrumkit();
    CSliderTrack& Lane();
    bool IsCopyChanged() const;

    CProject& m_project;
    CWaveArchive* m_pArchive = nullptr;
    CSliderTracks m_tracks;
    bool m_bShowing = false;
    CEditValue m_editTrack;
    CEditValue m_editChannel;
    CEditValue m_editData1;
    CEditValue m_editFixedValue;
    CEditValue m_editCapture;
    CComboBox m_listStatus;
};
