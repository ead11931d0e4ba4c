#pragma once
// Opening, saving and starting projects from files, with what the user is to be told. Nothing here
// shows anything: the document shows the returned text.

#include "framework/base/document_file.h"

class CProject;

// Opens a project file. One that cannot be opened at all leaves the project as it was; one that opens
// but does not read whole and check gives the reset project (nResetChannel as its global channel).
// Both report "Failed to open document." or "Unexpected file format.".
tagDocumentResult OpenProjectFile(CProject& project, const CString& path, int nResetChannel);

// A new document: the default project file when it reads, otherwise the reset project. A missing file
// is no failure; one that is there but damaged or unreadable reports its text.
tagDocumentResult LoadDefaultProject(CProject& project, const CString& path, int nResetChannel);

// Writes the project file atomically; on failure the file keeps its old contents and the text is
// "Failed to save document.".
tagDocumentResult SaveProjectFile(CProject& project, const CString& path);
