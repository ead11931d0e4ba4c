#pragma once
// CCoolDialog: the base of every dialog of the workstation. It paints the dialog background picture
// (bitmap IDB_DIALOG_BACK) stretched over the whole client area and sets the controls on it: labels are
// transparent, check boxes and radio buttons are filled with the colour of the picture at their
// lower right corner, and group-box captions stand on a light label. Its templates are the main
// program's (kDeliverableMain).

#include "framework/app/dialog_ex.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi_objects.h"

class CCoolDialog : public CDialogEx {
    DECLARE_DYNAMIC(CCoolDialog)
public:
    explicit CCoolDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CCoolDialog() override;

    // The base's initialisation, then the picture stretched to the client size; TRUE.
    BOOL OnInitDialog() override;

    // The picture's colour at a client point; a point outside the picture reads its nearest pixel
    // (a control may reach the client area's edge). CLR_INVALID before the dialog is initialised.
    COLORREF GetBackgroundColor(int x, int y) const;
    // The client size the picture was stretched to.
    int GetBackgroundWidth() const { return m_nWidth; }
    int GetBackgroundHeight() const { return m_nHeight; }

    // The caption background of group boxes.
    static constexpr COLORREF kGroupCaptionColor = RGB(236, 244, 252);

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    // The brush of the last coloured check box or radio button, made again for each.
    CBrush m_brControl;
    CBitmap m_bmBackground;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
