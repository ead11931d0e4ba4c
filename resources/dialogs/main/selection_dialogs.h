#pragma once
// The selection dialogs (a list of numbered objects to pick the current one from) and the name
// dialogs (one object's number and name): template and control ids.

#include "platform/base/types.h"

// Selection dialogs.
constexpr UINT IDD_TIMBRE_SELECTION = 157;
constexpr UINT IDD_WAVE_SELECTION = 158;
constexpr UINT IDD_PERFORMANCE_SELECTION = 170;
constexpr UINT IDD_PART_SELECTION = 173;
constexpr UINT IDD_DRUM_SELECTION = 203;
constexpr UINT IDD_TRACK_SELECTION = 212;
constexpr UINT IDD_PATTERN_SELECTION = 215;

// Their lists.
constexpr int IDC_TIMBRE_LIST = 1000;
constexpr int IDC_WAVE_LIST = 1001;
constexpr int IDC_PERFORMANCE_LIST = 1012;
constexpr int IDC_PART_LIST = 1017;
constexpr int IDC_DRUM_LIST = 1065;
constexpr int IDC_TRACK_LIST = 1079;
constexpr int IDC_PATTERN_LIST = 1082;
// Their left button: "&Rename..." opens the name dialog, "&Edit..." the edit dialog.
constexpr int IDC_RENAME = 1004;
constexpr int IDC_EDIT_OBJECT = 1014;

// Name dialogs.
constexpr UINT IDD_TIMBRE_NAME = 159;
constexpr UINT IDD_WAVE_NAME = 160;
constexpr UINT IDD_PERFORMANCE_NAME = 171;
constexpr UINT IDD_PART_NAME = 172;
constexpr UINT IDD_TRACK_NAME = 213;
constexpr UINT IDD_PATTERN_NAME = 214;

// The name field and the read-only number field (also in other dialogs that show a numbered name).
constexpr int IDC_NAME = 1002;
constexpr int IDC_NUMBER = 1003;
