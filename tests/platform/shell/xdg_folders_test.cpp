/*
 * Checks how the XDG base folders follow from the environment. Each test sets its variables before
 * it calls a getter, and inner blocks keep one set of values apart from the next.
 */
#include "platform/shell/xdg_folders.h"

#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Strings(const std::vector<CString>& folders) {
    return std::vector<std::string>(folders.begin(), folders.end());
}

TEST(XdgFolders, AbsoluteVariablesWinAndRelativeOnesFallBackToHome) {
    // The trailing slash must not be doubled: the expected result is /home/anna/.config.
    CScopedEnvironment home("HOME", "/home/anna/");
    {
        CScopedEnvironment config("XDG_CONFIG_HOME", "/tmp/config");
        CScopedEnvironment data("XDG_DATA_HOME", "/tmp/data");
        EXPECT_EQ(std::string(GetXdgConfigHome()), "/tmp/config");
        EXPECT_EQ(std::string(GetXdgDataHome()), "/tmp/data");
    }
    CScopedEnvironment config("XDG_CONFIG_HOME", "config");
    CScopedEnvironment data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(std::string(GetXdgConfigHome()), "/home/anna/.config");
    EXPECT_EQ(std::string(GetXdgDataHome()), "/home/anna/.local/share");
}

TEST(XdgFolders, WithoutHomeNoUserFolderIsKnown) {
    CScopedEnvironment home("HOME", nullptr);
    CScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    // A relative value counts as unset, and without HOME there is nothing to fall back to.
    CScopedEnvironment data("XDG_DATA_HOME", "relative");
    EXPECT_TRUE(GetXdgConfigHome().IsEmpty());
    EXPECT_TRUE(GetXdgDataHome().IsEmpty());
}

TEST(XdgFolders, DataDirsKeepTheirOrderAndDropRelativeEntries) {
    {
        // The empty entry between the two colons is dropped along with the relative one.
        CScopedEnvironment dirs("XDG_DATA_DIRS", "/opt/share::share:/usr/share");
        EXPECT_EQ(Strings(GetXdgDataDirs()), (std::vector<std::string>{"/opt/share", "/usr/share"}));
    }
    // The cast lets all three elements deduce as const char*, which a bare nullptr would prevent.
    for (const char* pszValue : {static_cast<const char*>(nullptr), "", "relative"}) {
        CScopedEnvironment dirs("XDG_DATA_DIRS", pszValue);
        // A list left empty after dropping relative entries gives the defaults, just like an unset
        // variable.
        EXPECT_EQ(Strings(GetXdgDataDirs()), (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
    }
}

} // namespace
