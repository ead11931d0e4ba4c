#pragma once
// Shared by the project and exchange file tests: a project for each test, a project with content in
// every object, files in a private scratch folder and a player that records what it was told.

#include "model/project.h"
#include "model/song.h"
#include "tests/model/model_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class CRecordingPlayer : public ISongPlayer {
public:
    void UpdateTiming(const CSong&) override { m_calls.push_back("timing"); }
    void UpdateEndPosition(const CSong&) override { m_calls.push_back("end"); }
    void ScheduleSong(const CSong&) override { m_calls.push_back("schedule"); }
    std::vector<std::string> m_calls;
};

inline Bytes StoreProject(CProject& project) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    project.Store(ar);
    ar.Close();
    return file.Detach();
}

// Reads the bytes as a project file and applies them; throws as a load would.
inline void LoadProject(CProject& project, const Bytes& bytes) {
    auto pRecord = std::make_unique<tagProjectRecord>();
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    CProject::LoadRecord(ar, *pRecord);
    ar.Close();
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
