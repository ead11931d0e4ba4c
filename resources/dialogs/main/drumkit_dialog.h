#pragma once
// The drumkit dialog: template and control ids.

#include "platform/base/types.h"

constexpr UINT IDD_DRUMKIT = 200;

constexpr int IDC_DRUMKIT_CHANNEL = 1019;
constexpr int IDC_DRUMKIT_SAVE_DEFAULT = 1057;
constexpr int IDC_DRUMKIT_DRUM = 1047;
constexpr int IDC_DRUMKIT_SOUND_CAPTION = 1202; // "Drum / Percussion", bold
constexpr int IDC_DRUMKIT_WAVE = 1001;          // read-only: the description of the drum's sample
constexpr int IDC_DRUMKIT_CHOOSE = 1043;
constexpr int IDC_DRUMKIT_CLEAR = 1042;
constexpr int IDC_DRUMKIT_LEVEL = 1023;
constexpr int IDC_DRUMKIT_PAN = 1029;
constexpr int IDC_DRUMKIT_NOTE = 1033;
constexpr int IDC_DRUMKIT_VELOCITY_RANGE = 1063;
constexpr int IDC_DRUMKIT_PAD_CAPTION = 1203; // "Drum Pad", bold
constexpr int IDC_DRUMKIT_LABEL = 1215;
constexpr int IDC_DRUMKIT_COPY_NAME = 1151;
constexpr int IDC_DRUMKIT_PAD_VELOCITY = 1040;
