// The framework's own dialogs: the about box, the tip of the day, the toolbars dialog and the licence
// text. Every program that shows them uses these templates (none registers its own).
#include "framework/app/framework_dialog_ids.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog_codes.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/static_wnd.h"
#include "resources/dialogs/dialog_layout.h"

namespace {

constexpr DWORD kPopup = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kPicture = SS_BITMAP | WS_VISIBLE;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP;

// About box: a picture band on the left with the application's icon on it, the name, the rights
// notice, a light grey panel with the version, the link and the buttons.
constexpr short kAboutWidth = 260; // the rights notice with the holder on one line
constexpr short kAboutHeight = 130;
constexpr short kAboutBand = 44;
constexpr short kAboutLeft = kAboutBand + 8;
constexpr short kAboutTextWidth = kAboutWidth - kAboutLeft - kDlgMargin;
constexpr short kAboutButtonTop = kAboutHeight - kDlgMargin - kDlgButtonHeight;
constexpr tagDialogItemTemplate kAboutItems[] = {
    {"Static", "32300", IDC_STATIC, kPicture, 0, {0, 0, kAboutBand, kAboutHeight}},
    {"Static", "", IDC_ABOUT_ICON, SS_ICON | WS_VISIBLE, 0, {12, 8, 21, 20}},
    {"Static", "Application", IDC_ABOUT_NAME, kLabel | SS_NOPREFIX, 0, {kAboutLeft, 8, kAboutTextWidth, 12}},
    {"Static",
     "Copyright \u00A9 %s %s",
     IDC_ABOUT_RIGHTS,
     kLabel | SS_NOPREFIX,
     0,
     {kAboutLeft, 22, kAboutTextWidth, kDlgLabelHeight}},
    {"Static", "", IDC_ABOUT_PANEL, kLabel, 0, {kAboutLeft, 36, kAboutTextWidth, 50}},
    {"Static",
     "Additional Information",
     IDC_ABOUT_HEADING,
     kLabel,
     0,
     {kAboutLeft + 5, 40, kAboutTextWidth - 10, kDlgLabelHeight}},
    {"Static",
     "Version %s\nRelease %s\n",
     IDC_ABOUT_VERSION,
     kLabel | SS_NOPREFIX,
     0,
     {kAboutLeft + 5, 51, kAboutTextWidth - 10, 32}},
    {"Button",
     "URL",
     IDC_ABOUT_LINK,
     BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP,
     0,
     {kAboutLeft, 92, kAboutTextWidth, 10}},
    {"Button",
     "&License Agreement",
     IDC_ABOUT_LICENSE,
     kPush,
     0,
     {kAboutLeft, kAboutButtonTop, 75, kDlgButtonHeight}},
    {"Button",
     "OK",
     IDOK,
     kDefault,
     0,
     {kAboutWidth - kDlgMargin - kDlgButtonWidth, kAboutButtonTop, kDlgButtonWidth, kDlgButtonHeight}},
};
constexpr tagDialogTemplate kAbout = {
    kPopup, 0, {0, 0, kAboutWidth, kAboutHeight}, "Info about %s", kDlgFontFace, kDlgFontPoints, kAboutItems};
const CDialogTemplateRegistration g_about(kDeliverableFramework, IDD_ABOUT, kAbout);

// Tip of the day: the bulb, the tip on white, whether to show tips at the start, and the buttons.
constexpr short kTipWidth = 236;
constexpr short kTipHeight = 148;
constexpr short kTipButtonTop = kTipHeight - kDlgMargin - kDlgButtonHeight;
constexpr short kTipTextLeft = 42;
constexpr short kTipTextInset = 4;
constexpr tagDialogItemTemplate kTipItems[] = {
    {"Static", "32301", IDC_STATIC, kPicture, 0, {kDlgMargin, kDlgMargin, 26, 20}},
    // A white panel with a sunken edge, and the tip inside it clear of the edge.
    {"Static",
     "",
     IDC_STATIC,
     SS_WHITERECT | SS_SUNKEN | WS_VISIBLE,
     0,
     {kTipTextLeft, kDlgMargin, kTipWidth - kTipTextLeft - kDlgMargin, 110}},
    {"Static",
     "No Tips available",
     IDC_TIP_TEXT,
     kLabel | SS_NOPREFIX,
     0,
     {kTipTextLeft + kTipTextInset, kDlgMargin + kTipTextInset,
      kTipWidth - kTipTextLeft - kDlgMargin - 2 * kTipTextInset, 110 - 2 * kTipTextInset}},
    {"Button",
     "&Show tips at startup",
     IDC_TIP_STARTUP,
     kCheck,
     0,
     {kDlgMargin, kTipButtonTop + 2, 110, kDlgCheckHeight}},
    {"Button",
     "&Next Tip",
     IDC_TIP_NEXT,
     kPush,
     0,
     {kTipWidth - kDlgMargin - 2 * kDlgButtonWidth - kDlgButtonGap, kTipButtonTop, kDlgButtonWidth,
      kDlgButtonHeight}},
    {"Button",
     "&Close",
     IDOK,
     kDefault,
     0,
     {kTipWidth - kDlgMargin - kDlgButtonWidth, kTipButtonTop, kDlgButtonWidth, kDlgButtonHeight}},
};
constexpr tagDialogTemplate kTip = {
    kPopup, 0, {0, 0, kTipWidth, kTipHeight}, "Tip of the Day", kDlgFontFace, kDlgFontPoints, kTipItems};
const CDialogTemplateRegistration g_tip(kDeliverableFramework, IDD_TIP, kTip);

// Toolbars: the list of the frame's toolbars with their checks, the buttons beside it, and the
// switches of the bars and menus below.
constexpr short kBarsWidth = 230;
constexpr short kBarsHeight = 112;
constexpr short kBarsListWidth = 150;
constexpr short kBarsButtonLeft = kBarsWidth - kDlgMargin - kDlgButtonWidth;
constexpr short kBarsChecksTop = 84;
constexpr short kBarsRightColumn = 112;
constexpr tagDialogItemTemplate kBarsItems[] = {
    {"Static",
     "&Toolbars:",
     IDC_STATIC,
     kLabel,
     0,
     {kDlgMargin, kDlgMargin, kBarsListWidth, kDlgLabelHeight}},
    {"ListBox",
     "",
     IDC_TOOLBARS_LIST,
     LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER |
         WS_VISIBLE | WS_TABSTOP,
     0,
     {kDlgMargin, 18, kBarsListWidth, 60}},
    {"Button", "Close", IDCANCEL, kDefault, 0, {kBarsButtonLeft, 18, kDlgButtonWidth, kDlgButtonHeight}},
    {"Button",
     "&Reset",
     IDC_TOOLBARS_RESET,
     kPush,
     0,
     {kBarsButtonLeft, 36, kDlgButtonWidth, kDlgButtonHeight}},
    {"Button",
     "Reset &All",
     IDC_TOOLBARS_RESET_ALL,
     kPush,
     0,
     {kBarsButtonLeft, 54, kDlgButtonWidth, kDlgButtonHeight}},
    {"Button",
     "Show &QuickInfo",
     IDC_TOOLBARS_QUICKINFO,
     kCheck,
     0,
     {kDlgMargin, kBarsChecksTop, 100, kDlgCheckHeight}},
    {"Button",
     "Show &Statusbar",
     IDC_TOOLBARS_STATUSBAR,
     kCheck,
     0,
     {kDlgMargin, kBarsChecksTop + kDlgCheckStep, 100, kDlgCheckHeight}},
    {"Button",
     "Use &Extended Menus",
     IDC_TOOLBARS_EXTENDED_MENUS,
     kCheck,
     0,
     {kBarsRightColumn, kBarsChecksTop, kBarsWidth - kBarsRightColumn - kDlgMargin, kDlgCheckHeight}},
    {"Button",
     "Show Menu &Icons",
     IDC_TOOLBARS_MENU_ICONS,
     kCheck,
     0,
     {kBarsRightColumn + 10, kBarsChecksTop + kDlgCheckStep, kBarsWidth - kBarsRightColumn - 10 - kDlgMargin,
      kDlgCheckHeight}},
};
constexpr tagDialogTemplate kBars = {
    kPopup, 0, {0, 0, kBarsWidth, kBarsHeight}, "Toolbars", kDlgFontFace, kDlgFontPoints, kBarsItems};
const CDialogTemplateRegistration g_bars(kDeliverableFramework, IDD_TOOLBARS, kBars);

// Licence text: a notice, the text in a read-only field, and Close.
constexpr short kLicenseWidth = 300;
constexpr short kLicenseHeight = 200;
constexpr short kLicenseButtonTop = kLicenseHeight - kDlgMargin - kDlgButtonHeight;
constexpr tagDialogItemTemplate kLicenseItems[] = {
    {"Static",
     "Please read the terms of the licence before using the software.",
     IDC_STATIC,
     kLabel,
     0,
     {kDlgMargin, kDlgMargin, kLicenseWidth - 2 * kDlgMargin, kDlgLabelHeight}},
    {"Edit",
     "",
     IDC_LICENSE_TEXT,
     ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP,
     WS_EX_CLIENTEDGE,
     {kDlgMargin, 19, kLicenseWidth - 2 * kDlgMargin, kLicenseButtonTop - 19 - kDlgMargin}},
    {"Button",
     "Close",
     IDCANCEL,
     kDefault,
     0,
     {kLicenseWidth - kDlgMargin - kDlgButtonWidth, kLicenseButtonTop, kDlgButtonWidth, kDlgButtonHeight}},
};
constexpr tagDialogTemplate kLicense = {
    kPopup,       0, {0, 0, kLicenseWidth, kLicenseHeight}, "License Agreement", kDlgFontFace, kDlgFontPoints,
    kLicenseItems};
const CDialogTemplateRegistration g_license(kDeliverableFramework, IDD_LICENSE, kLicense);

} // namespace
