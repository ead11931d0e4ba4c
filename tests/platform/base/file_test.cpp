/*
 * Checks CFile on disk, CMemFile in memory and CAtomicFile, which writes to a temporary file and
 * replaces its target on Close. Failures are expected either as a false return with a filled
 * CFileException or as a thrown one, with the cause compared. Disk tests run in a folder of their
 * own made by the fixture, so they can count what is left in it.
 */
#include "platform/base/archive.h"
#include "platform/base/atomic_file.h"
#include "platform/base/file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qv7-file-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString PathOf(const char* name) const { return CString((m_dir / name).string()); }

    static std::string ReadAll(const CString& path) {
        std::ifstream in(path.GetString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteAll(const CString& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file when
        // this returns.
        std::ofstream(path.GetString(), std::ios::binary) << text;
    }

    fs::path m_dir;
};

} // namespace

TEST_F(FileTest, OpenFailuresReportTheirCause) {
    WriteAll(PathOf("plain"), "x");
    struct Case {
        CString path;
        UINT flags;
        int cause;
    };
    // A missing parent folder gives the same cause as a missing file, while a plain file used as a
    // folder gives badPath. A folder itself is refused with accessDenied, and an empty path counts
    // as not found.
    const Case cases[] = {
        {PathOf("missing"), CFile::modeRead, CFileException::fileNotFound},
        {PathOf("plain") + "/below", CFile::modeRead, CFileException::badPath},
        {PathOf("no-folder/new"), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        {CString(m_dir.string()), CFile::modeRead, CFileException::accessDenied},
        {CString(), CFile::modeRead, CFileException::fileNotFound},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error)) << c.path.GetString();
        EXPECT_EQ(error.m_cause, c.cause) << c.path.GetString();
        EXPECT_EQ(error.m_strFileName, c.path);
        EXPECT_FALSE(file.IsOpen());
    }
    // The constructor has no return value to report with, so it throws where Open returns false.
    try {
        CFile file(PathOf("missing"), CFile::modeRead);
        ADD_FAILURE() << "constructor opened a missing file";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

TEST_F(FileTest, ReadWriteSeekAndLength) {
    const CString path = PathOf("data.bin");
    CFile file(path, CFile::modeCreate | CFile::modeReadWrite);
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);
    // Five back from the end of 11 is 6, the start of "world". The 16-byte read then gets 5, and
    // the zeroed buffer supplies the terminator for the comparison.
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, sizeof buf), 5u) << "a read at the end returns a short count";
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(file.Read(buf, 4), 0u);
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetFileName(), "data.bin");
    file.Flush();
    file.Close();
    EXPECT_EQ(ReadAll(path), "hello");
    EXPECT_THROW(file.Read(buf, 1), CFileException) << "a closed file refuses";
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate) {
    const CString path = PathOf("keep.txt");
    WriteAll(path, "abcdef");
    {
        // With modeNoTruncate the old bytes stay and writing starts at 0, so two of the six are
        // overwritten. The same open without that flag, further down, empties the file.
        CFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.Write("XY", 2);
    }
    EXPECT_EQ(ReadAll(path), "XYcdef");
    { CFile file(path, CFile::modeCreate | CFile::modeWrite); }
    EXPECT_EQ(ReadAll(path), "");
}

TEST_F(FileTest, ArchiveOnADiskFileRoundTrips) {
    const CString path = PathOf("record.bin");
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << DWORD{0x130} << CString("Pad \xE2\x86\x92 Lead") << 0.25f;
        // The archive closes first, because its buffered bytes still have to go through the open
        // file.
        ar.Close();
        file.Close();
    }
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    DWORD flags = 0;
    CString name;
    float level = 0;
    ar >> flags >> name >> level;
    EXPECT_EQ(flags, 0x130u);
    EXPECT_EQ(name, "Pad \xE2\x86\x92 Lead");
    EXPECT_EQ(level, 0.25f);
    BYTE extra = 0;
    // The record ends exactly here, so even one more byte has to raise the exception.
    EXPECT_THROW(ar >> extra, CArchiveException);
}

TEST(MemFile, GrowsReadsShortAndFillsGapsWithZeros) {
    CMemFile file(4);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetLength(), 6u);
    // Position 8 lies past the end at 6. Seeking alone adds nothing; the one-byte write makes the
    // length 9 and leaves bytes 6 and 7 zero.
    file.Seek(8, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 9u);
    file.SeekToBegin();
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, sizeof buf), 9u);
    EXPECT_EQ(std::string(buf, 9), std::string("abcdef\0\0z", 9));
    EXPECT_EQ(file.Read(buf, 1), 0u);
    file.SetLength(2);
    // The position was 9 and is pulled back to the new end.
    EXPECT_EQ(file.GetPosition(), 2u);
    file.SetLength(4);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buf, sizeof buf), 4u);
    EXPECT_EQ(std::string(buf, 4), std::string("ab\0\0", 4)) << "bytes regained by SetLength are zero";
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    // Detach hands over the contents and leaves the file empty.
    EXPECT_EQ(file.Detach(), (std::vector<BYTE>{'a', 'b', 0, 0}));
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFile, AttachedBuffersAreUsedInPlaceAndNeverGrow) {
    BYTE buffer[4] = {'1', '2', '3', '4'};
    CMemFile file(buffer, sizeof buffer);
    file.Seek(1, CFile::begin);
    file.Write("ab", 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "1ab4");
    try {
        // The position is 3 after the first write, so three more bytes would need 6 where the
        // buffer has 4. An attached buffer belongs to the caller and cannot be enlarged, hence
        // diskFull.
        file.Write("xyz", 3);
        ADD_FAILURE() << "wrote past an attached buffer";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
    EXPECT_TRUE(file.Detach().empty()) << "the buffer stays with its owner";

    const BYTE readOnly[2] = {'r', 'o'};
    // Attached through a pointer to const, the buffer can be read, but a write is refused with
    // accessDenied before it touches the bytes.
    file.Attach(readOnly, sizeof readOnly);
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'r');
    try {
        file.Write("!", 1);
        ADD_FAILURE() << "wrote into a const buffer";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
}

TEST_F(FileTest, AtomicFileReplacesTheTargetOnlyOnClose) {
    const CString path = PathOf("project.qv7");
    WriteAll(path, "old");
    ::chmod(path, 0640);
    CAtomicFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    file.Write("new contents", 12);
    EXPECT_EQ(ReadAll(path), "old") << "the target is untouched while writing";
    // Fetched before Close, since the path is needed afterwards to show that the temporary file is
    // gone.
    const CString temp = file.GetTemporaryPath();
    EXPECT_TRUE(fs::exists(temp.GetString()));
    EXPECT_EQ(CString(fs::path(temp.GetString()).parent_path().string()), CString(m_dir.string()))
        << "same folder, so the rename cannot cross file systems";
    // This is the step that replaces the target; until then a reader of the path finds the old
    // contents.
    file.Close();
    EXPECT_EQ(ReadAll(path), "new contents");
    EXPECT_FALSE(fs::exists(temp.GetString()));
    struct stat info {};
    ASSERT_EQ(::stat(path, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the target keeps its permissions";
}

// The exception destroys the archive first and then the file, which was never closed. Whatever the
// archive had written may reach the temporary file but must not reach the target.
TEST_F(FileTest, AtomicFileAbandonedLeavesTargetAndNoLeftovers) {
    const CString path = PathOf("project.qv7");
    WriteAll(path, "old");
    try {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        ar << CString("half a record");
        throw CArchiveException(CArchiveException::genericException);
    } catch (const CArchiveException&) {
    }
    EXPECT_EQ(ReadAll(path), "old");
    // One entry is left in the folder, the target itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1)
        << "temporary removed";

    CAtomicFile file;
    CFileException error;
    // The target exists and is readable, so it is the mode that gets refused.
    EXPECT_FALSE(file.Open(path, CFile::modeRead, &error)) << "an atomic file only writes";
    EXPECT_FALSE(file.Open(PathOf("no-folder/x"), CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

// The new contents must replace the file the link points to. A rename onto the link itself would
// turn it into a plain file and leave "old" in the real one, and the two checks at the end catch
// both.
TEST_F(FileTest, AtomicFileWritesThroughASymbolicLink) {
    const CString real = PathOf("real.qv7");
    const CString link = PathOf("link.qv7");
    WriteAll(real, "old");
    fs::create_symlink(real.GetString(), link.GetString());
    CAtomicFile file;
    ASSERT_TRUE(file.Open(link, CFile::modeCreate | CFile::modeWrite));
    file.Write("new", 3);
    file.Close();
    EXPECT_TRUE(fs::is_symlink(link.GetString()));
    EXPECT_EQ(ReadAll(real), "new");
}
