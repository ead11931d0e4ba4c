/*
 * Ids that the template and the code behind the performance properties share. A part's controls
 * are found by using the same zero-based row in the seven parallel tables: row 0 has mute 1007,
 * solo 1183, channel 1005 and level 1151.
 */
#pragma once
// The performance properties dialog: template and control ids. The performance's own fields share the
// ids of the name dialogs' number and name (selection_dialogs.h).

#include "platform/base/types.h"

#include "resources/dialogs/main/selection_dialogs.h"

constexpr UINT IDD_PERFORMANCE_EDIT = 169;

constexpr int IDC_PERFORMANCE_CHANNEL = 1019;
constexpr int IDC_PERFORMANCE_LEVEL = 1023;
constexpr int IDC_PERFORMANCE_PAN = 1029;

// The length of the id tables below; raising it without adding ids would fill the new rows with 0.
constexpr int kPerformanceRows = 16;

// The controls of each part's row, row 1 first.
constexpr int kPartMuteIds[kPerformanceRows] = {1007, 1010, 1020, 1038, 1055, 1068, 1078, 1086,
                                                1097, 1106, 1118, 1127, 1132, 1137, 1142, 1147};
// Consecutive, so the row is the id minus 1183; the level ids (from 1151) and panning ids (from
// 1167) work likewise. The mute, channel, name and timbre ids have gaps and need a search of their
// table.
constexpr int kPartSoloIds[kPerformanceRows] = {1183, 1184, 1185, 1186, 1187, 1188, 1189, 1190,
                                                1191, 1192, 1193, 1194, 1195, 1196, 1197, 1198};
constexpr int kPartChannelIds[kPerformanceRows] = {1005, 1013, 1021, 1041, 1058, 1070, 1080, 1088,
                                                   1099, 1108, 1122, 1128, 1133, 1138, 1143, 1148};
constexpr int kPartLevelIds[kPerformanceRows] = {1151, 1152, 1153, 1154, 1155, 1156, 1157, 1158,
                                                 1159, 1160, 1161, 1162, 1163, 1164, 1165, 1166};
constexpr int kPartPanIds[kPerformanceRows] = {1167, 1168, 1169, 1170, 1171, 1172, 1173, 1174,
                                               1175, 1176, 1177, 1178, 1179, 1180, 1181, 1182};
constexpr int kPartNameIds[kPerformanceRows] = {1008, 1015, 1027, 1046, 1061, 1071, 1081, 1092,
                                                1101, 1111, 1124, 1129, 1134, 1139, 1144, 1149};
constexpr int kPartTimbreIds[kPerformanceRows] = {1011, 1016, 1031, 1050, 1064, 1073, 1083, 1094,
                                                  1103, 1114, 1125, 1130, 1135, 1140, 1145, 1150};
