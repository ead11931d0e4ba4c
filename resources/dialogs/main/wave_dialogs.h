#pragma once
// The wave copy dialog and the selection of a sample of the drumkit wave archive: template and control
// ids.

#include "platform/base/types.h"

constexpr UINT IDD_WAVE_ARCHIVE = 211; // "Wave Selection" of the archive's samples
constexpr int IDC_ARCHIVE_GROUP = 1072;
constexpr int IDC_ARCHIVE_WAVES = 1075;
constexpr int IDC_ARCHIVE_PLAY = 1044;

constexpr UINT IDD_WAVE_COPY = 221;
constexpr int IDC_COPY_FROM = 1113;
constexpr int IDC_COPY_FROM_NAME = 1110; // read-only: the source wave's name
constexpr int IDC_COPY_TO = 1116;
constexpr int IDC_COPY_TO_NAME = 1121; // the name the copy gets
