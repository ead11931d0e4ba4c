#pragma once
// The numbers dialogs and message boxes share: command ids of the standard buttons, dialog styles and
// the dialog messages. The values are the classic ones.

#include "platform/base/types.h"

// Command ids of the standard buttons, and what message boxes answer.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;
// The id of controls that need none (labels, group boxes).
constexpr int IDC_STATIC = -1;

// Dialog styles (the low bits of a dialog template's style).
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040; // the template names its font
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100; // the modal loop sends no WM_ENTERIDLE
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010;
constexpr DWORD DS_CONTROL = 0x0400; // a child dialog inside another window
constexpr DWORD DS_CENTER = 0x0800;  // centred over its owner (else over the work area)
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Dialog messages (WM_NEXTDLGCTL is in messages.h).
constexpr UINT DM_GETDEFID = WM_USER + 0; // MAKELONG(id, DC_HASDEFID), 0 when there is none
constexpr UINT DM_SETDEFID = WM_USER + 1; // wParam = the new default button's id
constexpr UINT DM_REPOSITION = WM_USER + 2;
constexpr WORD DC_HASDEFID = 0x534B;
