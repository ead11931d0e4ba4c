#pragma once
// Element counts read from files. A damaged file can claim any count; this is the one place that turns
// an impossible one into an archive error before anything is allocated or indexed.

#include "platform/base/archive.h"

// Reads an int32 count and checks it: negative or above nMaxCount raises CArchiveException(badIndex),
// more elements of nElementBytes than the rest of the archive holds raises endOfFile.
int ReadElementCount(CArchive& ar, int nMaxCount, ULONGLONG nElementBytes);
