/*
 * Constants by which the dialog template 224 and the code behind it name the same controls; the
 * numbers are distinct within this dialog, while some, such as 1019 and 1076, serve in other
 * dialogs too.
 */
#pragma once
// The template and control ids of "Insert Multiple Events".

constexpr unsigned IDD_MULTIPLE_EVENTS = 224;

constexpr int IDC_EVENTS_STATUS = 1076;
constexpr int IDC_EVENTS_CHANNEL = 1019;
constexpr int IDC_EVENTS_DATA1 = 1030;
constexpr int IDC_EVENTS_DATA2 = 1034;
constexpr int IDC_EVENTS_MODE = 1211;
constexpr int IDC_EVENTS_VARIABLE = 1212;
constexpr int IDC_EVENTS_TARGET_DATA1 = 1045;
constexpr int IDC_EVENTS_TARGET_DATA2 = 1049;
constexpr int IDC_EVENTS_START = 1039;
constexpr int IDC_EVENTS_END = 1052;
constexpr int IDC_EVENTS_PLACEMENT = 1213;
constexpr int IDC_EVENTS_QUANTIZE = 1214;
constexpr int IDC_EVENTS_NOTE_LENGTH = 1090;
constexpr int IDC_EVENTS_REPLACE = 1210;
