/*
 * Saves a bitmap, or a copy of a window's surface, as a PNG in the folder named by the
 * environment.
 */
#include "tests/support/surface_dump.h"

#include "platform/base/cstring.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/testing/simulation.h"

#include <cstdlib>

bool DumpBitmap(const CBitmap& bitmap, const char* name) {
    const char* folder = std::getenv("QV7_DUMP_DIR");
    if (!folder || !*folder || !name)
        return false;
    CString path;
    path.Format("%s/%s.png", folder, name);
    return bitmap.SavePng(path);
}

bool DumpSurface(CWnd* pWnd, const char* name) {
    // Asked first to spare the copy when no dump is wanted; an empty value gets past here but
    // DumpBitmap turns it away.
    if (!std::getenv("QV7_DUMP_DIR"))
        return false;
    CBitmap copy;
    if (!CopyWindowSurface(pWnd, copy))
        return false;
    return DumpBitmap(copy, name);
}
