#pragma once
// The program's exceptions. They are thrown by value and caught by reference; each also is a
// std::exception, so code that only knows the standard library can still report what().

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <exception>

class CException : public std::exception {
public:
    CException() = default;
    ~CException() override = default;

    const char* what() const noexcept override { return m_strMessage.GetString(); }
    // The text to show the user.
    CString GetErrorMessage() const { return m_strMessage; }

protected:
    explicit CException(const CString& message) : m_strMessage(message) {}

    CString m_strMessage;
};

// A file could not be opened, read, written or positioned.
class CFileException : public CException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, const CString& fileName = CString());

    // The cause that fits an errno value.
    static int OsErrorToCause(int osError);
    [[noreturn]] static void ThrowOsError(int osError, const CString& fileName = CString());

    int m_cause = none;
    LONG m_lOsError = -1;
    CString m_strFileName;
};

// An archive met data it cannot read, or was used against its mode.
class CArchiveException : public CException {
public:
    enum Cause {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
    };

    explicit CArchiveException(int cause = none, const CString& fileName = CString());

    int m_cause = none;
    CString m_strFileName;
};

// A shared bitmap, font or other resource could not be created or released.
class CResourceException : public CException {
public:
    explicit CResourceException(const CString& what = CString());
};
