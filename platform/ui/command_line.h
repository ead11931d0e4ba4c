#pragma once
// What the command line asks of the program: a new document, or to open the file it names. Arguments
// that begin with "-" are options (the program has none of its own, so they are passed over); after
// "--" every argument is a file name. The first file name counts.

#include "platform/base/cstring.h"

class CCommandLineInfo {
public:
    enum EShellCommand { FileNew, FileOpen, FileNothing };

    virtual ~CCommandLineInfo() = default;

    // One argument; bLast is set for the last one.
    virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast);

    EShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
};
