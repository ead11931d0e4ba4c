/*
 * Constants by which the dialog template 226 and the code behind it name the same controls;
 * several numbers, among them 1002, 1019 and 1076, recur in other dialogs.
 */
#pragma once
// The template and control ids of "Configure Slider Editor".

constexpr unsigned IDD_SLIDER_CONFIG = 226;

constexpr int IDC_SLIDER_TRACK = 1047;
constexpr int IDC_SLIDER_SHORTCUT = 1225;
constexpr int IDC_SLIDER_NAME = 1002;
constexpr int IDC_SLIDER_ENABLED = 1222;
constexpr int IDC_SLIDER_STATUS = 1076;
constexpr int IDC_SLIDER_CHANNEL = 1019;
constexpr int IDC_SLIDER_DATA1 = 1030;
constexpr int IDC_SLIDER_FIXED_MODE = 1217;
constexpr int IDC_SLIDER_FIXED_VALUE = 1223;
constexpr int IDC_SLIDER_EXCLUSIVE = 1220;
constexpr int IDC_SLIDER_CAPTURE = 1026;
constexpr int IDC_SLIDER_DRUMKIT = 1042;
