#pragma once
// CDocumentEx: the document base of the program's files. Every document file starts with the 16-byte
// document header (three signatures and the format version, CDocumentHeader); Serialize writes it on
// store and checks it on load before the derived document reads or writes its body. The class also
// carries the "Last Version" command, which throws away unsaved changes by reading the file again,
// and shows the program's own texts when a file cannot be read or written.

#include "framework/base/document_header.h"
#include "platform/ui/document.h"

// "&Last Version\tCtrl+L": open the last stored version of the document again.
constexpr UINT ID_FILE_LAST_VERSION = 30100;

class CDocumentEx : public CDocument {
    DECLARE_DYNAMIC(CDocumentEx)
public:
    // Every signature and both versions zero; derived documents set them in their constructors.
    CDocumentEx();
    ~CDocumentEx() override;

    // At most the first four characters of the text; a shorter text leaves zero bytes behind it.
    void SetSignature1(const CString& text) { m_header.SetSignature1(text); }
    void SetSignature2(const CString& text) { m_header.SetSignature2(text); }
    void SetSignature3(const CString& text) { m_header.SetSignature3(text); }
    // The version this program writes and the highest it reads.
    void SetCurrentVersion(DWORD dwVersion) { m_header.SetCurrentVersion(dwVersion); }
    const CDocumentHeader& GetHeader() const { return m_header; }
    // The version of the last file loaded.
    DWORD GetLoadedVersion() const { return m_header.GetLoadedVersion(); }

    // The header; derived documents call it first, then move their body.
    void Serialize(CArchive& ar) override;

    // Reads the whole file into the document and takes its path (not onto the recent-file list). A file
    // that cannot be opened leaves the document as it was; once it is open the document is emptied
    // first, and a load that fails leaves it empty. False for no path or any failure; nothing is shown.
    virtual bool LoadFromFile(const char* lpszPathName);
    // Writes the document to the file (through a temporary file renamed over it, so a failure leaves
    // the old file as it was) and takes its path. False for no path or any failure.
    virtual bool StoreToFile(const char* lpszPathName);

    // "Unexpected file format." for a file that is damaged or of another kind, "Failed to open
    // document." for one that cannot be read, "Failed to save document." for a failed save.
    void ReportSaveLoadException(const char* lpszPathName, const std::exception_ptr& error,
                                 BOOL bSaving) override;

    const CCmdMap* GetCmdMap() const override;
    // Reads the document's file again when it has one and is modified, then every view starts again.
    void OnLastVersion();
    // Enabled exactly when the document has a file and is modified.
    void OnUpdateLastVersion(CCmdUI* pCmdUI);

private:
    CDocumentHeader m_header;
};
