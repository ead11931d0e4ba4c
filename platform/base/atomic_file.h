#pragma once
// A file written in place of another one so that a crash or a failed save never leaves the target
// half-written: the data goes to a temporary file in the target's folder, and Close makes it durable
// and renames it over the target. Abort, or destruction without Close, leaves the target untouched.

#include "platform/base/file.h"

class CAtomicFile : public CFile {
public:
    CAtomicFile() = default;
    ~CAtomicFile() override;

    // Only for writing: the flags must include modeWrite or modeReadWrite; modeCreate is implied and
    // modeNoTruncate is refused, since the data always starts empty.
    bool Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    // Syncs the temporary file, gives it the target's permissions, renames it over the target and
    // syncs the folder. Throws CFileException when any step fails; the target is then unchanged.
    void Close() override;
    void Abort() override;

    CString GetTemporaryPath() const { return m_strTempPath; }

private:
    void RemoveTemporary();

    CString m_strTempPath;
    int m_nTargetMode = -1;
};
