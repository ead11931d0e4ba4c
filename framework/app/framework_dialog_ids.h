#pragma once
// The framework's own dialogs and their controls: the templates (resources/dialogs/framework) and the
// dialog classes share these numbers.

#include "platform/base/types.h"

// Dialogs.
constexpr UINT IDD_ABOUT = 32200;
constexpr UINT IDD_TIP = 32201;
constexpr UINT IDD_TOOLBARS = 32202;
constexpr UINT IDD_LICENSE = 32211;

// About box.
constexpr int IDC_ABOUT_LINK = 32600;
constexpr int IDC_ABOUT_NAME = 32601;
constexpr int IDC_ABOUT_RIGHTS = 32602;
constexpr int IDC_ABOUT_VERSION = 32603;
constexpr int IDC_ABOUT_HEADING = 32604;
constexpr int IDC_ABOUT_ICON = 32605;
constexpr int IDC_ABOUT_PANEL = 32615;
constexpr int IDC_ABOUT_LICENSE = 32669;

// Tip of the day.
constexpr int IDC_TIP_NEXT = 32606;
constexpr int IDC_TIP_STARTUP = 32607;
constexpr int IDC_TIP_TEXT = 32608;

// Toolbars dialog.
constexpr int IDC_TOOLBARS_QUICKINFO = 32609;
constexpr int IDC_TOOLBARS_STATUSBAR = 32610;
constexpr int IDC_TOOLBARS_LIST = 32611;
constexpr int IDC_TOOLBARS_RESET = 32612;
constexpr int IDC_TOOLBARS_RESET_ALL = 32613;
constexpr int IDC_TOOLBARS_MENU_ICONS = 32663;
constexpr int IDC_TOOLBARS_EXTENDED_MENUS = 32664;

// Licence text.
constexpr int IDC_LICENSE_TEXT = 32614;

// Framework commands.
constexpr UINT ID_APP_ABOUT_BOX = 57664;
constexpr UINT ID_TIP_OF_THE_DAY = 30700;
constexpr UINT ID_LICENSE_AGREEMENT = 30703;
