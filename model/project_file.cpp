/*
 * Carries a project between its file and memory and turns whatever is thrown on the way into a
 * text for the caller. Both loading functions read into a separate record through one helper and
 * apply it only when no message comes back, so a bad file cannot leave the project half replaced.
 * They part ways on a file that never opened: one keeps the project, the other resets it.
 */
#include "model/project_file.h"

#include "model/project.h"
#include "platform/base/exceptions.h"

#include <memory>

namespace {

struct tagReadResult {
    bool m_bOpened = false;             // the file opened, so the project is to be reset on failure
    bool m_bMissing = false;            // there was no file to open
    const char* m_pszMessage = nullptr; // null when the whole file read
};

tagReadResult ReadProjectRecord(const CString& path, tagProjectRecord& record) {
    tagReadResult result;
    try {
        ReadDocumentFile(path, [&](CArchive& ar) {
            // Set before the first read, so a failure inside LoadRecord still counts as an opened
            // file.
            result.m_bOpened = true;
            CProject::LoadRecord(ar, record);
        });
    } catch (const CFileException& e) {
        // A file error raised after opening is not taken for a missing file.
        result.m_bMissing = !result.m_bOpened && e.m_cause == CFileException::fileNotFound;
        result.m_pszMessage = GetLoadErrorMessage(std::current_exception());
    } catch (...) {
        result.m_pszMessage = GetLoadErrorMessage(std::current_exception());
    }
    return result;
}

} // namespace

tagDocumentResult OpenProjectFile(CProject& project, const CString& path, int nResetChannel) {
    auto pRecord = std::make_unique<tagProjectRecord>();
    const tagReadResult result = ReadProjectRecord(path, *pRecord);
    if (result.m_pszMessage == nullptr)
        project.ApplyRecord(*pRecord);
    else if (result.m_bOpened)
        project.Reset(nResetChannel);
    return {result.m_pszMessage};
}

tagDocumentResult LoadDefaultProject(CProject& project, const CString& path, int nResetChannel) {
    auto pRecord = std::make_unique<tagProjectRecord>();
    const tagReadResult result = ReadProjectRecord(path, *pRecord);
    if (result.m_pszMessage == nullptr) {
        project.ApplyRecord(*pRecord);
        return {};
    }
    // Any failure resets here, a missing file included; only the text differs.
    project.Reset(nResetChannel);
    return {result.m_bMissing ? nullptr : result.m_pszMessage};
}

tagDocumentResult SaveProjectFile(CProject& project, const CString& path) {
    try {
        WriteDocumentFile(path, [&project](CArchive& ar) { project.Store(ar); });
    } catch (...) {
        return {g_pszFailedToSaveDocument};
    }
    return {};
}
