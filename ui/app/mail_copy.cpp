/*
 * Serializes an open document into a fresh temporary folder and passes the copy's path to the
 * user's mail program. SendDocumentByMail drives the sequence: WriteMailCopy makes the folder and
 * takes the file's name from MakeMailCopyName. A failed write or hand-over deletes the folder
 * again; after a successful one it stays for the mail program.
 */
#include "ui/app/mail_copy.h"

#include "platform/base/archive.h"
#include "platform/base/atomic_file.h"
#include "platform/shell/shell.h"
#include "platform/ui/document.h"
#include "platform/ui/message_box.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kMailCopyExtension = ".qv7";
constexpr const char* kMailFailed = "The project could not be attached to a mail.";

} // namespace

// Control bytes and slashes become underscores, so "a/b" gives "a_b.qv7"; a title of dots alone
// ends as "project.qv7".
CString MakeMailCopyName(const CString& title) {
    std::string name;
    for (const char c : std::string(title.GetString())) {
        // A negative plain char would pass the < 0x20 test and turn bytes from 0x80 up, such as
        // UTF-8 letters, into underscores.
        const auto u = static_cast<unsigned char>(c);
        name += (u < 0x20 || u == 0x7F || c == '/' || c == '\\') ? '_' : c;
    }
    while (!name.empty() && (name.front() == '.' || name.front() == '-'))
        name.erase(name.begin());
    if (name.empty())
        name = "project";
    const std::string extension = kMailCopyExtension;
    // The size test comes first because the subtraction would wrap for a shorter name.
    if (name.size() < extension.size() ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        name += extension;
    return CString(name.c_str());
}

CString WriteMailCopy(CDocument& document) {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error)
        return CString();
    // mkdtemp overwrites the six X's in this string.
    std::string folder = (temp / "qv-7-mail-XXXXXX").string();
    // A folder of our own (mode 0700), so nobody can put something else in the copy's place.
    if (::mkdtemp(folder.data()) == nullptr)
        return CString();
    std::error_code ignored;
    const std::string path = folder + "/" + MakeMailCopyName(document.GetTitle()).GetString();
    try {
        CAtomicFile file;
        CFileException fileError;
        if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &fileError)) {
            std::filesystem::remove_all(folder, ignored);
            return CString();
        }
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        document.Serialize(ar);
        // The archive flushes its buffer into the file, so it closes first.
        ar.Close();
        file.Close();
    } catch (...) {
        std::filesystem::remove_all(folder, ignored);
        return CString();
    }
    return CString(path.c_str());
}

bool SendDocumentByMail(CDocument& document) {
    if (!IsMailAvailable()) {
        AfxMessageBox(kMailFailed, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const CString path = WriteMailCopy(document);
    if (!path.IsEmpty() && SendMailWithAttachment(path))
        return true;
    // The mail program never got the copy, so nobody else will remove it.
    if (!path.IsEmpty()) {
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(path.GetString()).parent_path(), error);
    }
    AfxMessageBox(kMailFailed, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
