#pragma once
// A drumkit wave archive in a scratch folder for the dialog tests: samples with descriptions, groups
// and ids of the test's choosing, each a few frames of 16-bit mono PCM.

#include "devices/wave_archive.h"
#include "platform/base/wave_format.h"
#include "tests/devices/test_files.h"

#include <gtest/gtest.h>

#include <memory>

struct tagTestWave {
    const char* pszDescription;
    const char* pszGroup;
    ULONGLONG nId;
};

class CTestArchive {
public:
    CTestArchive(std::initializer_list<tagTestWave> waves) : m_pArchive(std::make_unique<CWaveArchive>()) {
        const std::string path = m_folder.File("drumkit.vwa");
        EXPECT_TRUE(m_pArchive->Create(path.c_str()));
        const BYTE pcm[8] = {0, 0x20, 0, 0x10, 0, 0xF0, 0, 0xE0};
        for (const tagTestWave& wave : waves)
            EXPECT_GE(m_pArchive->AddWaveData(MakePcmFormat(44100, 16, 1), pcm, sizeof(pcm),
                                              wave.pszDescription, wave.pszGroup, wave.nId),
                      0);
    }
    CWaveArchive& operator*() { return *m_pArchive; }
    CWaveArchive* Get() { return m_pArchive.get(); }
    // The archive index of the sample with that description.
    int IndexOf(const char* pszDescription) const {
        for (int i = 0; i < m_pArchive->GetWaveCount(); ++i)
            if (CString(m_pArchive->GetDescription(i)) == pszDescription)
                return i;
        return -1;
    }

private:
    CScratchFolder m_folder;
    std::unique_ptr<CWaveArchive> m_pArchive;
};
