#pragma once
// Shared by the project and exchange file tests: a project for each test, a project with content in
// every object and files in a private scratch folder.

#include "model/project.h"
#include "model/song.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

inline Bytes StoreProject(CProject& project) {
    return StoreWith([&project](CArchive& ar) { project.Store(ar); });
}

// Reads the bytes as a project file and applies them; throws as a load would.
inline void LoadProject(CProject& project, const Bytes& bytes) {
    auto pRecord = std::make_unique<tagProjectRecord>();
    LoadWith(bytes, [&pRecord](CArchive& ar) { CProject::LoadRecord(ar, *pRecord); });
    project.ApplyRecord(*pRecord);
}

// Something in every object, and values a reset never gives.
void FillWithContent(CProject& project);

class ProjectTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CString File(const char* name) const { return CString((m_folder / name).string()); }
    static void WriteFile(const CString& path, const Bytes& bytes);
    static Bytes ReadFile(const CString& path);

    std::unique_ptr<CProject> m_pProject;
    CRecordingPlayer m_Player;
    std::filesystem::path m_folder;
};
