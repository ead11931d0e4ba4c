/*
 * Constants for two dialog templates, 222 and 223, and the controls that the code behind them
 * looks up.
 */
#pragma once
// The template and control ids of "Track Copy" and "Paste Track".

constexpr unsigned IDD_TRACK_COPY = 222;
constexpr unsigned IDD_TRACK_PASTE = 223;

constexpr int IDC_TRACK_COPY_GROUP = 1202;
constexpr int IDC_TRACK_COPY_WHOLE = 1204;
constexpr int IDC_TRACK_COPY_LIMIT = 1206;
constexpr int IDC_TRACK_COPY_FROM_LABEL = 1203;
constexpr int IDC_TRACK_COPY_TO_LABEL = 1207;
constexpr int IDC_TRACK_COPY_FROM = 1200;
constexpr int IDC_TRACK_COPY_TO = 1201;
constexpr int IDC_TRACK_COPY_STATUS = 1076;

constexpr int IDC_TRACK_PASTE_ORIGINAL = 1208;
constexpr int IDC_TRACK_PASTE_REPOSITION = 1210;
// The same number as IDC_TRACK_COPY_GROUP, which works because the two controls belong to
// different dialogs.
constexpr int IDC_TRACK_PASTE_FIRST_LABEL = 1202;
constexpr int IDC_TRACK_PASTE_FIRST = 1084;
