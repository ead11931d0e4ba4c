/*
 * Fills the about box from the application's name and the shared about data, and paints it over an
 * optional picture. The data have to be set before the dialog opens, because OnInitDialog reads
 * them once and completes the template's texts, which serve as printf formats. After that the
 * erase and colour handlers decide what shows behind each item.
 */
#include "framework/app/dlg_about.h"

#include "framework/app/app_globals.h"
#include "framework/app/dlg_license.h"
#include "framework/app/framework_dialog_ids.h"
#include "platform/ui/app.h"
#include "platform/ui/cursor.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dc.h"
#include "platform/ui/static_wnd.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDlgAbout, CDialogEx)

namespace {

constexpr COLORREF kPanelColor = 0xDDDDDD;
constexpr COLORREF kNameColor = 0x800000; // navy, in blue-green-red order
constexpr int kNamePoints = 10;
// "Mmm dd yyyy": the year is its last four characters.
constexpr const char* kBuildDate = __DATE__;

bool IsTransparentItem(int nID) {
    switch (nID) {
    case IDC_ABOUT_LINK:
    case IDC_ABOUT_NAME:
    case IDC_ABOUT_RIGHTS:
    case IDC_ABOUT_VERSION:
    case IDC_ABOUT_HEADING:
    case IDC_LICENSE_TEXT:
        return true;
    default:
        return false;
    }
}

} // namespace

// Leaves the year, the text, the link and the bitmap as they are; with no year set, RightsYear
// takes the year of the build.
void SetProgramAboutData(int nIconId) {
    SetAboutHolder(kProgramAboutHolder);
    SetAboutVersion(kProgramAboutVersion);
    CString release;
    // Padded with zeros to at least six digits: 42 becomes "000042".
    release.Format("%06d", kProgramAboutRelease);
    SetAboutRelease(release);
    SetAboutIcon(nIconId);
}

CDlgAbout::CDlgAbout(CWnd* pParentWnd) : CDialogEx(IDD_ABOUT, pParentWnd) {
    m_nameFont.Create("Tahoma", kNamePoints, true, false, false, 0);
    m_panel.CreateSolidBrush(kPanelColor);
}

CDlgAbout::~CDlgAbout() {
    // The base destructor would do this too, but only after m_link, the font and the brush are
    // gone, and the window's controls may still use them.
    DestroyWindow();
}

CString CDlgAbout::RightsYear() {
    const CString& year = GetAboutData().strYear;
    if (!year.IsEmpty())
        return year;
    const std::size_t length = std::strlen(kBuildDate);
    // __DATE__ has 11 characters, so the copy starts at 11 - 4 = 7, the first digit of the year.
    // The 0 keeps the pointer inside a text shorter than four characters.
    return CString(kBuildDate + (length >= 4 ? length - 4 : 0));
}

const CCmdMap* CDlgAbout::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(static_cast<UINT>(IDC_ABOUT_LICENSE), &CDlgAbout::OnLicenseAgreement),
    };
    static const CCmdMap kMap{CDialogEx::GetCmdMap(), kEntries};
    return &kMap;
}

void CDlgAbout::DoDataExchange(CDataExchange* pDX) {
    CDialogEx::DoDataExchange(pDX);
    // Binds the link's control to m_link, which must happen before OnInitDialog calls SetLink. It
    // also makes the control more than a plain window, so the helper does not convert it.
    DDX_Control(pDX, IDC_ABOUT_LINK, m_link);
}

// The item's own text is the format, with at most two %s filled in order: "Version %s (%s)" with
// "1.0" and "1" becomes "Version 1.0 (1)". It works once per window, because the result replaces
// the format.
void CDlgAbout::FormatItem(int nID, const char* pszFirst, const char* pszSecond, const char* pszAfter) {
    CString format;
    GetDlgItemText(nID, format);
    // Copied out of the scratch string, so the appended text does not alter the shared one.
    CString text = FormatScratch(format, pszFirst, pszSecond);
    text += pszAfter;
    SetDlgItemText(nID, text);
}

BOOL CDlgAbout::OnInitDialog() {
    CDialogEx::OnInitDialog();
    const tagAboutData& about = GetAboutData();
    const CWinApp* app = AfxGetApp();
    const CString name = app ? app->m_strAppName : CString();

    CString caption;
    GetWindowText(caption);
    // The caption is a format too, with a place for the program's name.
    SetWindowText(FormatScratch(caption, name.GetString()));

    // The template's static is a plain window object: the icon goes to it as a message.
    CWnd* icon = GetDlgItem(IDC_ABOUT_ICON);
    const HICON hIcon = about.nIconId != 0 ? LoadIcon(static_cast<UINT>(about.nIconId)) : nullptr;
    // With no icon to show, the static is hidden, and Attach passes over hidden statics.
    if (icon && hIcon)
        icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
    else if (icon)
        icon->ShowWindow(SW_HIDE);

    SetDlgItemText(IDC_ABOUT_NAME, name);
    if (CWnd* item = GetDlgItem(IDC_ABOUT_NAME))
        item->SetFont(&m_nameFont);
    FormatItem(IDC_ABOUT_RIGHTS, RightsYear(), about.strHolder);
    if (CWnd* item = GetDlgItem(IDC_ABOUT_RIGHTS))
        item->SetFont(&GetBoldDialogFont());
    if (CWnd* item = GetDlgItem(IDC_ABOUT_HEADING))
        item->SetFont(&GetBoldDialogFont());
    FormatItem(IDC_ABOUT_VERSION, about.strVersion, about.strRelease, about.strText);

    m_link.SetLink(about.strUrl);
    m_link.ShowWindow(about.strUrl.IsEmpty() ? SW_HIDE : SW_SHOW);
    // The button would open an empty text, so it goes when no licence text is set.
    if (CWnd* license = GetDlgItem(IDC_ABOUT_LICENSE); license && !IsLicenseTextSet())
        license->ShowWindow(SW_HIDE);

    // With id 0 nothing is loaded, and OnEraseBkgnd keeps to the ordinary background.
    if (about.nBitmapId != 0)
        m_background.LoadBitmap(static_cast<UINT>(about.nBitmapId));
    // The icon set above becomes one of the helper's images.
    m_helper.Attach(this);
    return TRUE;
}

void CDlgAbout::OnLicenseAgreement() {
    // The about box is the parent here, unlike in the application's command of the same name,
    // which gives none.
    CDlgLicense dialog(this);
    dialog.DoModal();
}

BOOL CDlgAbout::OnEraseBkgnd(CDC* pDC) {
    // Either way WindowProc posts the request for the helper's images afterwards, so they end up
    // on top of the picture.
    if (!m_background.GetSurface())
        return CDialogEx::OnEraseBkgnd(pDC);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* old = memory.SelectObject(&m_background);
    const CSize size = m_background.GetSize();
    pDC->BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    // The old bitmap goes back before the memory context ends, because m_background has to be free
    // to be selected again at the next erase.
    memory.SelectObject(old);
    return TRUE;
}

CBrush* CDlgAbout::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id == IDC_ABOUT_NAME)
        pDC->SetTextColor(kNameColor);
    if (IsTransparentItem(id)) {
        pDC->SetBkMode(TRANSPARENT);
        // The null brush fills nothing and the transparent mode leaves out the box behind the
        // letters; both are needed for the picture to show through.
        return static_cast<CBrush*>(GetStockGdiObject(NULL_BRUSH));
    }
    if (id == IDC_ABOUT_PANEL) {
        // The same colour as the brush, so the text's background does not stand out from the
        // panel. The brush is a member because it is used after this call returns.
        pDC->SetBkColor(kPanelColor);
        return &m_panel;
    }
    return CDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
}
