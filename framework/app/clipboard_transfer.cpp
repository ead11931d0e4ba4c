/*
 * Moves one object through the clipboard as the bytes its Serialize writes. Copy stores into a
 * memory file and pads the block before it opens the clipboard; Paste takes the bytes out, closes
 * the clipboard and then loads them twice, first into a trial object. Both sides find the format
 * through the prefix and the class name, so the prefix has to be the same for the copy and the
 * paste.
 */
#include "framework/app/clipboard_transfer.h"

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/window_table.h"
#include "platform/ui/app.h"
#include "platform/ui/clipboard.h"

#include <memory>
#include <new>

namespace {

// The memory file of a copy grows in steps of this many bytes, and the data handed over fill whole
// steps (the rest is zero).
constexpr std::size_t kClipboardGrowBytes = 4096;
constexpr int kArchiveBufferSize = 4096;

CString& Prefix() {
    static CString s_prefix;
    return s_prefix;
}

// 0 means no usable format, and the callers stop on it. Registering a name again gives the same
// number, so nothing is cached here.
UINT FormatOf(const CRuntimeClass* pClass) {
    const CString name = BuildClipboardFormatName(pClass);
    return name.IsEmpty() ? 0 : RegisterClipboardFormat(name);
}

// Runs the object's load over exactly the bytes; false when it refuses them.
bool LoadFrom(CObject& object, const std::vector<BYTE>& data) {
    // Both kinds of failure become false, and the object may then be half loaded, which is why
    // Paste tries a spare one first. Other exceptions go on to the caller.
    try {
        CMemFile file(data.data(), data.size());
        CArchive ar(&file, CArchive::load, kArchiveBufferSize);
        object.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace

void SetClipboardPrefix(const char* pszPrefix) {
    Prefix() = pszPrefix ? pszPrefix : "";
}

const CString& GetClipboardPrefix() {
    return Prefix();
}

CString BuildClipboardFormatName(const CRuntimeClass* pClass) {
    if (!pClass || !pClass->m_lpszClassName || !*pClass->m_lpszClassName)
        return CString();
    if (Prefix().IsEmpty())
        return CString(pClass->m_lpszClassName);
    return Prefix() + " " + pClass->m_lpszClassName;
}

// Only the handle is kept, so OwnerWindow can later test whether the window still exists without
// touching a CWnd that may be gone.
CClipboard::CClipboard(CWnd* pOwner) : m_hOwner(pOwner ? pOwner->m_hWnd : kNoWindow) {}

HWND CClipboard::OwnerWindow() const {
    if (::IsWindow(m_hOwner))
        return m_hOwner;
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : kNoWindow;
}

bool CClipboard::Copy(const CRuntimeClass* pClass, CObject& object) {
    std::vector<BYTE> block;
    try {
        CMemFile file(kClipboardGrowBytes);
        // With bNoFlushOnDelete the archive's destructor writes nothing when Serialize throws; in
        // the normal case the Close below brings the last buffered bytes into the file, so it must
        // come before Detach.
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, kArchiveBufferSize);
        object.Serialize(ar);
        ar.Close();
        block = file.Detach();
    } catch (const CException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    const UINT nFormat = FormatOf(pClass);
    // Tested before the clipboard is opened, so an object that stores nothing leaves the old
    // contents in place.
    if (nFormat == 0 || block.empty())
        return false;
    // Rounds up to whole steps: 5000 bytes give (5000 + 4095) / 4096 = 2 steps, thus 8192 bytes,
    // while 4096 stay 4096. LoadFrom does not ask for the bytes to be used up, so the zeros at the
    // end do no harm.
    block.resize((block.size() + kClipboardGrowBytes - 1) / kClipboardGrowBytes * kClipboardGrowBytes, 0);
    if (!OpenClipboard(OwnerWindow()))
        return false;
    // The new data go in only when emptying has succeeded; the result is held in a variable so
    // that the clipboard is closed either way.
    const bool bCopied = EmptyClipboard() && SetClipboardData(nFormat, std::move(block));
    CloseClipboard();
    return bCopied;
}

bool CClipboard::CopyObject(const CRuntimeClass* pClass, CObject* pObject) {
    return pObject && Copy(pClass, *pObject);
}

bool CClipboard::Paste(const CRuntimeClass* pClass, CObject& object) {
    const UINT nFormat = FormatOf(pClass);
    // A null class gives format 0 and ends here, before IsKindOf or CreateObject would need it.
    if (nFormat == 0 || !IsClipboardFormatAvailable(nFormat) || !object.IsKindOf(pClass))
        return false;
    if (!OpenClipboard(OwnerWindow()))
        return false;
    std::vector<BYTE> data;
    const bool bGot = GetClipboardData(nFormat, data);
    // Closed before the loading starts, so other programs need not wait for it.
    CloseClipboard();
    if (!bGot)
        return false;
    // A temporary object takes the first read; the object itself only data that read whole.
    const std::unique_ptr<CObject> trial(pClass->CreateObject());
    // CreateObject may give null, which also ends the paste while the target is untouched.
    if (!trial || !LoadFrom(*trial, data))
        return false;
    return LoadFrom(object, data);
}

bool CClipboard::PasteObject(const CRuntimeClass* pClass, CObject* pObject) {
    return pObject && Paste(pClass, *pObject);
}

bool CClipboard::IsAvailable(const CRuntimeClass* pClass) const {
    const UINT nFormat = FormatOf(pClass);
    // Looks at the format alone, not at the bytes, so a Paste can still fail after a true answer.
    return nFormat != 0 && IsClipboardFormatAvailable(nFormat);
}
