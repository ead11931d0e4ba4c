// Writes the installed desktop entry and MIME package into <folder>/applications and
// <folder>/mime/packages, from the texts the program registers for a user.

#include "platform/shell/desktop_integration.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

bool WriteFile(const std::filesystem::path& path, const CString& strText) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(strText.GetString(), strText.GetLength());
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const bool bWritten =
        WriteFile(folder / "applications" / kDesktopEntryFileName, MakeDesktopEntry(kInstalledProgramName)) &&
        WriteFile(folder / "mime" / "packages" / kMimePackageFileName, MakeMimePackage());
    if (!bWritten) {
        std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
