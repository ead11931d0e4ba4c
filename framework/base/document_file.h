#pragma once
// Whole document files read and written through an archive, and the texts that report a failure. A save
// never destroys the file it replaces: the data goes to a temporary file beside it that is renamed over
// it only once complete.

#include "platform/base/cstring.h"

#include <exception>
#include <functional>

class CArchive;

// The platform's texts for a document that cannot be read or written.
extern const char* const g_pszUnexpectedFileFormat; // "Unexpected file format."
extern const char* const g_pszFailedToOpenDocument; // "Failed to open document."
extern const char* const g_pszFailedToSaveDocument; // "Failed to save document."

// What a document file operation reports: success, or the text to show the user.
struct tagDocumentResult {
    const char* m_pszMessage = nullptr; // null when it succeeded
    bool Succeeded() const { return m_pszMessage == nullptr; }
};

// Opens the file for reading (CFileException when it cannot be opened) and runs read on a loading
// archive with a 4096-byte buffer; the reader's exceptions pass through.
void ReadDocumentFile(const CString& path, const std::function<void(CArchive&)>& read);
// Runs write on a storing archive over a temporary file and renames that over the path. On any
// exception the path keeps its old contents and the exception passes through.
void WriteDocumentFile(const CString& path, const std::function<void(CArchive&)>& write);

// The text to show for a load that failed with the exception: "Unexpected file format." for contents
// that are damaged or of another kind (an archive's format, version or end-of-file error), "Failed to
// open document." for everything else.
const char* GetLoadErrorMessage(const std::exception_ptr& error);
