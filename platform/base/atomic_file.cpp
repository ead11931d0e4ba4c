/*
 * Replaces a file as a whole: data goes to a temporary beside the target, and Close renames it
 * over the target. Until that rename the target keeps its old content, so Abort, or destruction
 * without Close, only has to drop the temporary. A non-empty m_strTempPath means there is a
 * temporary to remove.
 */
#include "platform/base/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<unsigned> g_nTempCounter{0};

// A symbolic link is replaced by writing through it to the file it names, so the link survives.
CString ResolveTarget(const CString& path) {
    struct stat info {};
    if (::lstat(path, &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path, resolved) ? CString(resolved) : path;
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives the current folder.
CString FolderOf(const CString& path) {
    const int slash = path.ReverseFind('/');
    if (slash < 0)
        return CString(".");
    return slash == 0 ? CString("/") : path.Left(slash);
}

void SyncFolder(const CString& folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

CAtomicFile::~CAtomicFile() {
    Abort();
}

bool CAtomicFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError) {
    Abort();
    const CString target = ResolveTarget(CString(lpszFileName));
    const auto fail = [&](int osError) {
        if (pError)
            *pError = CFileException(CFileException::OsErrorToCause(osError), osError, target);
        return false;
    };
    if (target.IsEmpty())
        return fail(ENOENT);
    // The temporary starts empty, so modes that only read or that keep the old content cannot be
    // honoured.
    if (!(nOpenFlags & (modeWrite | modeReadWrite)) || (nOpenFlags & modeNoTruncate))
        return fail(EINVAL);

    struct stat info {};
    if (::stat(target, &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return fail(EISDIR);
        // Keeps the target's permission bits for Close to put on the new file; -1 means there was
        // no target to copy them from.
        m_nTargetMode = static_cast<int>(info.st_mode & 07777);
    } else {
        m_nTargetMode = -1;
    }

    // O_EXCL with a fresh name: never reuse or follow something that already lies there. Mode 0666
    // lets the umask decide the permissions of a new target, as for any other file we create.
    const int access = (nOpenFlags & modeReadWrite) ? O_RDWR : O_WRONLY;
    for (int attempt = 0; attempt < 100; ++attempt) {
        CString temp;
        // The name extends the target's own path, so both lie in one folder and the rename does
        // not cross file systems.
        temp.Format("%s.tmp-%d-%u", target.GetString(), static_cast<int>(::getpid()),
                    g_nTempCounter.fetch_add(1));
        const int fd = ::open(temp, access | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return fail(errno);
        m_hFile = fd;
        m_strFileName = target;
        m_strTempPath = temp;
        return true;
    }
    return fail(EEXIST);
}

void CAtomicFile::Close() {
    if (!IsOpen())
        return;
    try {
        // The data must be on disk before the rename, or a crash could leave the target's name on
        // incomplete content.
        if (::fsync(m_hFile) != 0)
            ThrowOsError(errno);
        if (m_nTargetMode >= 0 && ::fchmod(m_hFile, static_cast<mode_t>(m_nTargetMode)) != 0)
            ThrowOsError(errno);
        CFile::Close();
        if (::rename(m_strTempPath, m_strFileName) != 0)
            ThrowOsError(errno);
    } catch (...) {
        Abort();
        throw;
    }
    // The temporary's name is gone after the rename; clearing it keeps a later Abort from
    // unlinking that path.
    m_strTempPath.Empty();
    // The rename is a change to the folder, so the folder is synced too. A failure here is not
    // reported, as the new file is already in place.
    SyncFolder(FolderOf(m_strFileName));
}

void CAtomicFile::Abort() {
    CFile::Abort();
    RemoveTemporary();
}

void CAtomicFile::RemoveTemporary() {
    if (m_strTempPath.IsEmpty())
        return;
    ::unlink(m_strTempPath);
    m_strTempPath.Empty();
}
