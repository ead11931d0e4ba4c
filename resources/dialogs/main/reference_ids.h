#pragma once
// The template and control ids of "Reference".

constexpr unsigned IDD_REFERENCE = 216;

constexpr int IDC_REFERENCE_SECTION = 1087;
constexpr int IDC_REFERENCE_POSITION = 1084;
constexpr int IDC_REFERENCE_LENGTH = 1090;
constexpr int IDC_REFERENCE_NAME = 1002;
constexpr int IDC_REFERENCE_PATTERN = 1082;
constexpr int IDC_REFERENCE_RENAME_PATTERN = 1004;
