/*
 * Runs a caller's read or write function over a buffered archive on a file, and turns a load
 * failure into a text for the user. Both directions open the file, hand the archive to the
 * function, then close the archive before the file it works through. Failures leave as exceptions,
 * which GetLoadErrorMessage sorts afterwards.
 */
#include "framework/base/document_file.h"

#include "platform/base/archive.h"
#include "platform/base/atomic_file.h"
#include "platform/base/file.h"

const char* const g_pszUnexpectedFileFormat = "Unexpected file format.";
const char* const g_pszFailedToOpenDocument = "Failed to open document.";
const char* const g_pszFailedToSaveDocument = "Failed to save document.";

namespace {

constexpr int kArchiveBufferSize = 4096;

bool IsFormatError(const CArchiveException& e) {
    switch (e.m_cause) {
    case CArchiveException::badIndex:
    case CArchiveException::badClass:
    case CArchiveException::badSchema:
    case CArchiveException::endOfFile:
        return true;
    default:
        return false;
    }
}

} // namespace

void ReadDocumentFile(const CString& path, const std::function<void(CArchive&)>& read) {
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error))
        throw error;
    CArchive ar(&file, CArchive::load, kArchiveBufferSize);
    read(ar);
    ar.Close();
    file.Close();
}

void WriteDocumentFile(const CString& path, const std::function<void(CArchive&)>& write) {
    CAtomicFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error))
        throw error;
    // With bNoFlushOnDelete the archive's destructor does not write out its buffer when an
    // exception from write unwinds the stack.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, kArchiveBufferSize);
    write(ar);
    ar.Close();
    // An exception above skips this call, so an incomplete file is not put in place.
    file.Close();
}

const char* GetLoadErrorMessage(const std::exception_ptr& error) {
    try {
        // Rethrowing recovers the exception's type, which the handlers below then tell apart.
        std::rethrow_exception(error);
    } catch (const CArchiveException& e) {
        return IsFormatError(e) ? g_pszUnexpectedFileFormat : g_pszFailedToOpenDocument;
    } catch (...) {
        return g_pszFailedToOpenDocument;
    }
}
