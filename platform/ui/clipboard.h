#pragma once
// The system clipboard with formats registered by name. A registered format travels on the clipboard
// as the MIME type "application/x-qv7-object; class=<name>", so every running copy of the program that
// registers the same name reads the same data, and data of another name is never taken for it.
//
// As with the classic calls, the clipboard is opened for a window, emptied, given data under one or
// more formats, and closed; the data reach the system clipboard when it closes. Which formats the
// clipboard holds is kept and renewed when the system clipboard says it changed, so asking
// (IsClipboardFormatAvailable, at every idle time for the Paste commands) costs nothing.
//
// User-interface thread only.

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <vector>

// The MIME type of registered formats, before its class parameter.
constexpr const char* kClipboardObjectMimeType = "application/x-qv7-object";

// The number of the format of that name: the same number for the same name for the program's life,
// 0xC000 and above; 0 for an empty name.
UINT RegisterClipboardFormat(const char* lpszFormat);
// The registered name of a format; empty for an unknown number.
CString GetClipboardFormatName(UINT nFormat);
// The MIME type that carries the format; empty for an unknown number. The name is quoted when it holds
// characters that a MIME parameter cannot hold plainly (blanks, quotes, separators).
CString GetClipboardFormatMimeType(UINT nFormat);

// FALSE while the clipboard is open already (by any window of the program).
BOOL OpenClipboard(HWND hWndNewOwner);
// Hands what was set since EmptyClipboard to the system clipboard; FALSE when it was not open.
BOOL CloseClipboard();
// The clipboard's data go (when it closes) and new data may be set; FALSE when it is not open.
BOOL EmptyClipboard();
// Sets the format's data (after EmptyClipboard, while open); FALSE for an unknown format or when the
// clipboard is not open and emptied.
BOOL SetClipboardData(UINT nFormat, std::vector<BYTE> data);
// The format's bytes exactly as they were set; FALSE (and data emptied) when the clipboard is not open or
// holds no data of the format.
BOOL GetClipboardData(UINT nFormat, std::vector<BYTE>& data);
// Whether the clipboard holds data of the format (no need to open it).
BOOL IsClipboardFormatAvailable(UINT nFormat);
