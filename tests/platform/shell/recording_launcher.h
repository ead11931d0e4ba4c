#pragma once
// A process launcher that starts nothing: it finds the programs it was told of under /fake/bin and
// records every argument vector it is asked to start. Installed for the life of the object.

#include "platform/shell/process_launcher.h"

#include <set>
#include <string>
#include <vector>

class CRecordingLauncher : public CProcessLauncher {
public:
    explicit CRecordingLauncher(std::set<std::string> programs = {}) : m_programs(std::move(programs)) {
        m_pPrevious = SetProcessLauncher(this);
    }
    ~CRecordingLauncher() override { SetProcessLauncher(m_pPrevious); }
    CRecordingLauncher(const CRecordingLauncher&) = delete;
    CRecordingLauncher& operator=(const CRecordingLauncher&) = delete;

    CString FindProgram(const char* pszName) const override {
        return m_programs.count(pszName) != 0 ? CString("/fake/bin/") + pszName : CString();
    }
    bool Start(const CString& strProgram, const std::vector<CString>& arguments) override {
        std::vector<std::string> started{std::string(strProgram)};
        for (const CString& strArgument : arguments)
            started.emplace_back(strArgument);
        m_started.push_back(started);
        return true;
    }

    // Each start: the program, then its argument vector.
    const std::vector<std::vector<std::string>>& Started() const { return m_started; }

private:
    std::set<std::string> m_programs;
    std::vector<std::vector<std::string>> m_started;
    CProcessLauncher* m_pPrevious = nullptr;
};
