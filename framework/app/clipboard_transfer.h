#pragma once
// CClipboard: copies a data object to the system clipboard and pastes it back, in the object's own
// archive form. Each class has a clipboard format of its own, registered by name ("<prefix> <class
// name>"), so a copied timbre pastes only where a timbre is expected, and two running copies of the
// program exchange objects.
//
// A paste reads into a temporary object of the class first, as a file load reads: every count is
// checked against what the data still hold before anything is allocated, and the end of the data is
// the end of the file. Only data that read whole and valid go into the object itself, so garbage,
// truncated or foreign bytes under the class's format change nothing.

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CObject;
class CWnd;
struct CRuntimeClass;

// The program's name that goes before every class name; empty until set (null counts as empty).
void SetClipboardPrefix(const char* pszPrefix);
const CString& GetClipboardPrefix();
// "<prefix> <class name>", the class name alone while the prefix is empty; empty for no class.
CString BuildClipboardFormatName(const CRuntimeClass* pClass);

class CClipboard {
public:
    // The clipboard is opened for the owner while it is a window, else for the main window.
    explicit CClipboard(CWnd* pOwner = nullptr);

    // The object's stored form under the class's format, in place of what the clipboard held; false
    // when anything fails (the clipboard is then unchanged).
    bool Copy(const CRuntimeClass* pClass, CObject& object);
    bool CopyObject(const CRuntimeClass* pClass, CObject* pObject);
    // The clipboard's object of the class into the object (which must be one of the class); false,
    // and the object untouched, when there is none or it does not read whole. The clipboard keeps it.
    bool Paste(const CRuntimeClass* pClass, CObject& object);
    bool PasteObject(const CRuntimeClass* pClass, CObject* pObject);
    // Whether the clipboard holds an object of the class.
    bool IsAvailable(const CRuntimeClass* pClass) const;

private:
    HWND OwnerWindow() const;

    HWND m_hOwner = kNoWindow;
};
