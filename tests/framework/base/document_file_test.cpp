/*
 * Checks that WriteDocumentFile and ReadDocumentFile pass an archive to a callback, and that a
 * failed write leaves the earlier file intact. The fixture gives each test an empty folder, so
 * counting its entries reveals a leftover temporary. Another test checks which text
 * GetLoadErrorMessage gives for each kind of error.
 */
#include "framework/base/document_file.h"

#include "platform/base/archive.h"
#include "platform/base/exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DocumentFile : public testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests running side by side do not delete each
        // other's files.
        m_folder = std::filesystem::temp_directory_path() /
                   ("qv7-document-file-" +
                    std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    CString Path(const char* name) const { return CString((m_folder / name).string()); }
    std::size_t FileCount() const {
        // The empty braces make a default directory_iterator, which is the end of the walk.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_folder), {}));
    }

    std::filesystem::path m_folder;
};

void WriteWord(const CString& path, std::uint32_t word) {
    WriteDocumentFile(path, [word](CArchive& ar) { ar << word; });
}

std::uint32_t ReadWord(const CString& path) {
    std::uint32_t word = 0;
    ReadDocumentFile(path, [&word](CArchive& ar) { ar >> word; });
    return word;
}

// Being a template, this throws the error with its own type; through a base reference the throw
// would slice it. The exception is caught again because current_exception has a value only while
// one is being handled.
template <typename E> const char* MessageFor(const E& error) {
    try {
        throw error;
    } catch (...) {
        return GetLoadErrorMessage(std::current_exception());
    }
}

} // namespace

TEST_F(DocumentFile, WritesAndReadsBackThroughArchives) {
    WriteWord(Path("a.qv7"), 0x12345678);
    EXPECT_EQ(ReadWord(Path("a.qv7")), 0x12345678u);
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(DocumentFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    WriteWord(Path("a.qv7"), 1);
    // The callback stores a new word before it throws, so the failure comes with output already
    // begun. The old value 1 must survive, and the folder must still hold one file.
    EXPECT_THROW(WriteDocumentFile(Path("a.qv7"),
                                   [](CArchive& ar) {
                                       ar << std::uint32_t{2};
                                       throw CArchiveException(CArchiveException::genericException);
                                   }),
                 CArchiveException);
    EXPECT_EQ(ReadWord(Path("a.qv7")), 1u);
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(DocumentFile, AMissingFileRaisesAFileError) {
    EXPECT_THROW(ReadWord(Path("missing.qv7")), CFileException);
}

TEST(DocumentFileMessages, FormatErrorsAreUnexpectedAndTheRestFailedToOpen) {
    // The four causes that point to bad content share one text. A generic archive error, a file
    // error and a failed allocation share the other.
    EXPECT_STREQ(MessageFor(CArchiveException(CArchiveException::badIndex)), "Unexpected file format.");
    EXPECT_STREQ(MessageFor(CArchiveException(CArchiveException::badSchema)), "Unexpected file format.");
    EXPECT_STREQ(MessageFor(CArchiveException(CArchiveException::badClass)), "Unexpected file format.");
    EXPECT_STREQ(MessageFor(CArchiveException(CArchiveException::endOfFile)), "Unexpected file format.");
    EXPECT_STREQ(MessageFor(CArchiveException(CArchiveException::genericException)),
                 "Failed to open document.");
    EXPECT_STREQ(MessageFor(CFileException(CFileException::accessDenied)), "Failed to open document.");
    EXPECT_STREQ(MessageFor(std::bad_alloc()), "Failed to open document.");
}
