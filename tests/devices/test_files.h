/*
 * Gives device tests a scratch folder of their own and helpers that read and write whole files as
 * bytes.
 */
#pragma once
// Scratch files for the device tests: a private folder per test, removed afterwards.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/types.h"

class CScratchFolder {
public:
    CScratchFolder() {
        // Needs a running test for its name. Two objects in one test would share a path, and the
        // second would wipe the first's files, so use one per test.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path =
            std::filesystem::temp_directory_path() / (std::string("qv7-devices-") + info->test_suite_name() +
                                                      "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~CScratchFolder() { std::filesystem::remove_all(m_path); }

    std::string File(const char* name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::vector<BYTE> ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty vector.
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteAllBytes(const std::string& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline DWORD Le32At(const std::vector<BYTE>& bytes, size_t at) {
    // The caller must ensure that at + 3 is inside the vector. Bytes 78 56 34 12 give 0x12345678;
    // the top byte is widened first so that it cannot shift into a sign bit.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<DWORD>(bytes[at + 3]) << 24);
}
