#pragma once
// File > Send Mail: the document is written as it stands (saved or not) to a copy in a private
// temporary folder, and the user's mail program gets that copy attached (xdg-email, started with an
// argument vector). The document's own file and path stay as they are.

#include "platform/base/cstring.h"

class CDocument;

// The copy's file name for a document title: the title without anything a file name may not hold,
// ending in ".qv7".
CString MakeMailCopyName(const CString& title);
// Writes the copy into a new private folder under the temporary folder; its path, or empty on failure.
CString WriteMailCopy(CDocument& document);
// Writes the copy and opens a new mail with it attached; false (after telling the user) on failure.
bool SendDocumentByMail(CDocument& document);
