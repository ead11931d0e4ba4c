/*
 * Constants by which the dialog template 202 and the code behind it name the same controls.
 */
#pragma once
// The template and control ids of "Options".

constexpr unsigned IDD_OPTIONS = 202;

constexpr int IDC_OPTIONS_DEFAULT_PROJECT = 1051;
constexpr int IDC_OPTIONS_BROWSE = 1043;
constexpr int IDC_OPTIONS_VOICES = 1024;
constexpr int IDC_OPTIONS_MODULATION_RATIO = 1226;
constexpr int IDC_OPTIONS_GLOBAL_CHANNEL = 1069;
constexpr int IDC_OPTIONS_SAVE_DEFAULT = 1057;
constexpr int IDC_OPTIONS_BASE_NOTE = 1033;
constexpr int IDC_OPTIONS_VELOCITY = 1063;
constexpr int IDC_OPTIONS_VISUAL_FEEDBACK = 1115;
constexpr int IDC_OPTIONS_KEYBOARD = 1104;
constexpr int IDC_OPTIONS_WHEELS = 1102;
constexpr int IDC_OPTIONS_ALL_CHANNELS = 1107;
constexpr int IDC_OPTIONS_CURRENT_CHANNEL = 1109;
constexpr int IDC_OPTIONS_CAPTURE_WINDOW = 1026;
constexpr int IDC_OPTIONS_NOTE_DURATION = 1091;
constexpr int IDC_OPTIONS_CURRENT_PROJECT = 1059;
// 1090 is the note length in "Insert Multiple Events". Control ids need to differ only within one
// dialog, so a new id is to be checked against this list.
constexpr int IDC_OPTIONS_SONG_LENGTH = 1090;
constexpr int IDC_OPTIONS_RESOLUTION = 1227;
