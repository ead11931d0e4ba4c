#pragma once
// CDlgAbout: the about box (dialog 32200), filled from the about data the program sets at start-up
// (app_globals.h): the application's icon and name, the rights notice with the year and the holder,
// the version and release with the additional text on a light grey panel, the link, and the licence
// button when there is a licence text. With an about bitmap the dialog shows it as its background.

#include "framework/app/dialog_ex.h"
#include "framework/app/hyperlink_ctrl.h"
#include "framework/graphics/font_ex.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi_objects.h"

// What the programs' about boxes show: the rights holder, the version, and the release (shown with six
// digits). The year stays the build's and the link stays empty until a setting gives one.
constexpr const char* kProgramAboutHolder = "Veltrani Software Engineering";
constexpr const char* kProgramAboutVersion = "1.0";
constexpr int kProgramAboutRelease = 70108;
// Sets the about data to the programs' own: the three above and the icon (0: none).
void SetProgramAboutData(int nIconId);

class CDlgAbout : public CDialogEx {
    DECLARE_DYNAMIC(CDlgAbout)
public:
    explicit CDlgAbout(CWnd* pParentWnd = nullptr);
    ~CDlgAbout() override;

    // The year the rights notice shows: the about year, else the year the program was built.
    static CString RightsYear();

    BOOL OnInitDialog() override;
    // Button 32669: the licence text.
    void OnLicenseAgreement();
    const CCmdMap* GetCmdMap() const override;

    CHyperlinkCtrl& GetLink() { return m_link; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

private:
    // The item's template text formatted with two texts.
    void FormatItem(int nID, const char* pszFirst, const char* pszSecond, const char* pszAfter = "");

    CHyperlinkCtrl m_link;
    CFontEx m_nameFont;
    CBrush m_panel;
    CBitmap m_background;
};
