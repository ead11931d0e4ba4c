/*
 * Checks a bounded list of file paths, newest first, and its storage as numbered keys in a
 * CProfileStore. Add normalises a path, moves it to the front and lets the oldest drop out when
 * the list is full. WriteList saves the order as File1, File2 and so on, and ReadList restores it.
 */
#include "platform/settings/recent_file_list.h"

#include "tests/devices/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Paths(const CRecentFileList& list) {
    std::vector<std::string> paths;
    for (int i = 0; i < list.GetCount(); ++i)
        paths.emplace_back(list[i]);
    return paths;
}

TEST(RecentFileList, NewestFirstOnceEachAndTheOldestDropsOut) {
    CRecentFileList list(4);
    // Adding b again moves it instead of repeating it: d c b a becomes b d c a, and then e pushes
    // out a.
    for (const char* pszPath : {"/p/a.qv7", "/p/b.qv7", "/p/c.qv7", "/p/d.qv7", "/p/b.qv7", "/p/e.qv7"})
        list.Add(pszPath);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/p/e.qv7", "/p/b.qv7", "/p/d.qv7", "/p/c.qv7"}));
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_TRUE(list[4].IsEmpty());
    EXPECT_TRUE(list[-1].IsEmpty());

    list.Remove(1);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/p/e.qv7", "/p/d.qv7", "/p/c.qv7"}));
}

TEST(RecentFileList, OneFileNamedTwoWaysIsListedOnce) {
    CRecentFileList list(4);
    // This path and the next both reduce to /p/a.qv7, while the relative one is joined to the
    // current folder.
    list.Add("/p/songs/../a.qv7");
    list.Add("/p/./a.qv7");
    list.Add("relative.qv7");
    const std::string strAbsolute =
        (std::filesystem::current_path() / "relative.qv7").lexically_normal().string();
    EXPECT_EQ(Paths(list), (std::vector<std::string>{strAbsolute, "/p/a.qv7"}));
}

TEST(RecentFileList, WrittenListReadsBackAndShorterListsLeaveNoStaleKeys) {
    CScratchFolder folder;
    CProfileStore store("Veltrani", "Veltrani QV-7", folder.File("").c_str());
    CRecentFileList list(4);
    for (const char* pszPath : {"/p/a.qv7", "/p/b.qv7", "/p/c.qv7"})
        list.Add(pszPath);
    ASSERT_TRUE(list.WriteList(store));
    EXPECT_EQ(std::string(store.GetProfileString(kRecentFileSection, "File1")), "/p/c.qv7");

    // Each removal shifts the rest up, so index 0 twice takes out c and then b. One path is left,
    // and the next WriteList has to delete the old File2.
    list.Remove(0);
    list.Remove(0);
    ASSERT_TRUE(list.WriteList(store));
    EXPECT_EQ(std::string(store.GetProfileString(kRecentFileSection, "File2", "none")), "none");

    CRecentFileList read(4);
    read.ReadList(store);
    EXPECT_EQ(Paths(read), (std::vector<std::string>{"/p/a.qv7"}));
}

TEST(RecentFileList, ReadingSkipsEmptyDuplicateAndSurplusKeys) {
    CScratchFolder folder;
    CProfileStore store("Veltrani", "Veltrani QV-7", folder.File("").c_str());
    const char* entries[][2] = {{"File1", "/p/a.qv7"},
                                {"File2", ""},
                                {"File3", "/p/a.qv7"},
                                {"File4", "/p/b.qv7"},
                                {"File5", "/p/c.qv7"}};
    for (const auto& entry : entries)
        ASSERT_TRUE(store.WriteProfileString(kRecentFileSection, entry[0], entry[1]));
    CRecentFileList list(4);
    // A list of four looks at File1 to File4 only. File5 stays out even though the empty and the
    // duplicate key leave two places free.
    list.ReadList(store);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/p/a.qv7", "/p/b.qv7"}));
}

} // namespace
