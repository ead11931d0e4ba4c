#pragma once
// Checks of the paths and texts that the shell hands to other programs or writes into desktop files.

// True when the text holds a control character (below 0x20, or DEL); such a text is never a link, a
// path for an Exec line or anything else the desktop reads line by line.
bool HasControlCharacters(const char* pszText);
// A regular file (symbolic links followed), not a folder or a device.
bool IsRegularFile(const char* pszPath);
// A regular file that we may execute.
bool IsExecutableFile(const char* pszPath);
