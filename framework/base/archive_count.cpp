/*
 * Reads a count and checks its sign before the unsigned cast, which would turn -1 into a huge
 * number.
 */
#include "framework/base/archive_count.h"

int ReadElementCount(CArchive& ar, int nMaxCount, ULONGLONG nElementBytes) {
    std::int32_t nCount = 0;
    ar >> nCount;
    if (nCount < 0 || nCount > nMaxCount)
        throw CArchiveException(CArchiveException::badIndex);
    ar.EnsureAvailable(static_cast<ULONGLONG>(nCount), nElementBytes);
    return nCount;
}
