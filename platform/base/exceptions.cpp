/*
 * Builds the messages and cause codes that the exceptions carry. A constructor looks up a fixed
 * sentence for its cause, appends the file name when there is one, and hands the result to
 * CException, whose what() returns it. System failures come in through
 * CFileException::ThrowOsError, which maps the errno value to a cause and keeps the raw number
 * beside it.
 */
#include "platform/base/exceptions.h"

#include <cerrno>

namespace {

// The results are string literals, so they stay valid for the whole run and must not be freed.
// genericException has no case of its own and takes the default text, as does a number outside the
// enum.
const char* FileCauseText(int cause) {
    switch (cause) {
    case CFileException::none:
        return "No error occurred";
    case CFileException::fileNotFound:
        return "The file could not be found";
    case CFileException::badPath:
        return "All or part of the path is invalid";
    case CFileException::tooManyOpenFiles:
        return "Too many files are open";
    case CFileException::accessDenied:
        return "Access to the file was denied";
    case CFileException::invalidFile:
        return "The file handle is invalid";
    case CFileException::removeCurrentDir:
        return "The current folder cannot be removed";
    case CFileException::directoryFull:
        return "The folder is full";
    case CFileException::badSeek:
        return "The file position could not be set";
    case CFileException::hardIO:
        return "A hardware error occurred";
    case CFileException::sharingViolation:
        return "The file is in use";
    case CFileException::lockViolation:
        return "The file region is locked";
    case CFileException::diskFull:
        return "The disk is full";
    case CFileException::endOfFile:
        return "The end of the file was reached";
    default:
        return "A file error occurred";
    }
}

const char* ArchiveCauseText(int cause) {
    switch (cause) {
    case CArchiveException::none:
        return "No error occurred";
    case CArchiveException::readOnly:
        return "Tried to write to an archive opened for loading";
    case CArchiveException::endOfFile:
        return "Unexpected end of file";
    case CArchiveException::writeOnly:
        return "Tried to read from an archive opened for storing";
    case CArchiveException::badIndex:
        return "Unexpected file format";
    case CArchiveException::badClass:
        return "Unexpected object type";
    case CArchiveException::badSchema:
        return "The file was written by a newer version of the program";
    default:
        // genericException and unknown causes end here and read the same as badIndex.
        return "Unexpected file format";
    }
}

CString WithFileName(const char* text, const CString& fileName) {
    CString message(text);
    // Without a name the text stands alone, with no trailing colon. With one, fileNotFound and
    // "a.mid" give "The file could not be found: a.mid".
    if (!fileName.IsEmpty())
        message.AppendFormat(": %s", fileName.GetString());
    return message;
}

} // namespace

CFileException::CFileException(int cause, LONG lOsError, const CString& fileName)
    : CException(WithFileName(FileCauseText(cause), fileName)), m_cause(cause), m_lOsError(lOsError),
      m_strFileName(fileName) {}

// Several errno values fold into one cause, so the mapping cannot be reversed; code that needs the
// exact error reads m_lOsError.
int CFileException::OsErrorToCause(int osError) {
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOLCK:
        return lockViolation;
    case ESPIPE:
    // CFile::Seek depends on this case: it raises EINVAL for an unknown origin so that callers see
    // badSeek.
    case EINVAL:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    case ENOSPC:
    // CFile::SetLength raises EFBIG for a length that off_t cannot hold, which callers see as
    // diskFull.
    case EFBIG:
    case EDQUOT:
        return diskFull;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(int osError, const CString& fileName) {
    throw CFileException(OsErrorToCause(osError), osError, fileName);
}

CArchiveException::CArchiveException(int cause, const CString& fileName)
    : CException(WithFileName(ArchiveCauseText(cause), fileName)), m_cause(cause), m_strFileName(fileName) {}

CResourceException::CResourceException(const CString& what)
    : CException(what.IsEmpty() ? CString("A resource could not be created or released") : what) {}
