#pragma once
// Writes what a window or bitmap shows to a PNG file when QV7_DUMP_DIR names a folder, so a person
// can look at what a test drew. Without QV7_DUMP_DIR nothing is written.

class CBitmap;
class CWnd;

// <QV7_DUMP_DIR>/<name>.png; true when a file was written.
bool DumpSurface(CWnd* pWnd, const char* name);
bool DumpBitmap(const CBitmap& bitmap, const char* name);
