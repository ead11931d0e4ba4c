#pragma once
// The File menu's Import and Export submenus: one entry per exchange type (timbre, timbre bank, wave
// bank, drumkit, track, pattern, song). Each asks for the file with the type's filter, title and
// extension, then reads the file into the project's objects in place or writes them to it. An export
// asks before it replaces a file; a failed import changes nothing; either failure is shown to the user.

#include "model/exchange_file.h"
#include "platform/base/types.h"

class CProject;
class CWnd;

constexpr UINT ID_FILE_IMPORT_FIRST = 40040; // "&Timbre...", through "&Song..." at 40046
constexpr UINT ID_FILE_IMPORT_LAST = ID_FILE_IMPORT_FIRST + kExchangeTypeCount - 1;
constexpr UINT ID_FILE_EXPORT_FIRST = 40070;
constexpr UINT ID_FILE_EXPORT_LAST = ID_FILE_EXPORT_FIRST + kExchangeTypeCount - 1;

// The type whose import (or export) command the id is; false for any other id.
bool FindImportType(UINT nID, EExchangeType& type);
bool FindExportType(UINT nID, EExchangeType& type);

// The open dialog ("Import Timbre", the type's filter, the file must exist), then the import. True when
// a file was imported; false when cancelled or refused (the user was told why). After every file that
// was tried the player is retimed and rescheduled.
bool ImportExchangeWithDialog(CProject& project, EExchangeType type, CWnd* pOwner);
// The save dialog ("Export Timbre", the type's filter and extension, asking before it replaces a file),
// then the atomic write. True when the file was written.
bool ExportExchangeWithDialog(CProject& project, EExchangeType type, CWnd* pOwner);

// Tells the user that a document file operation failed, with the program's text.
void ShowDocumentFailure(const char* pszMessage);
