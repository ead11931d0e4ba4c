#pragma once
// CDocument: the data that a frame shows through its views, with the file it came from. The document
// template makes it, the views register with it, and it carries the file commands:
//
// - New: the save prompt, then OnNewDocument (DeleteContents, no path, not modified).
// - Open: the save prompt, then OnOpenDocument: the file is opened first, and a file that cannot be
//   opened is reported before anything changes; then DeleteContents and Serialize on a loading archive.
//   A load that throws empties the document again (DeleteContents) and reports the failure; the
//   template then starts a fresh document.
// - Save and Save As: an untitled document goes to the save dialog; OnSaveDocument writes through a
//   temporary file that is renamed over the old one, so a failed save leaves the old file as it was.
// - Close: the save prompt, then the frames and their views go, DeleteContents, and an auto-deleting
//   document deletes itself.
//
// Everything here belongs to the user-interface thread.

#include "platform/base/cstring.h"
#include "platform/ui/cmd_target.h"

#include <exception>
#include <vector>

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    // Leaves its template; views still registered are told nothing (their windows are gone by then).
    ~CDocument() override;

    // --- Title and file ---
    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and shows it in the captions of the document's frames.
    virtual void SetTitle(const char* lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The path made absolute and clean; the title becomes its file name; with bAddToMRU the path goes
    // first on the application's recent-file list.
    virtual void SetPathName(const char* lpszPathName, BOOL bAddToMRU = TRUE);
    // The document is untitled again (its title stays until the template sets the default one).
    void ClearPathName() { m_strPathName.Empty(); }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // --- Modified flag ---
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // --- Views ---
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // In the order they were added.
    const std::vector<CView*>& GetViews() const { return m_views; }
    // OnUpdate of every view but the sender, in list order.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // A view came or went: an auto-deleting document without views closes.
    virtual void OnChangedViewList();

    // --- Contents and files ---
    // Empties the document's data; the base has none.
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* lpszPathName);
    virtual BOOL OnSaveDocument(const char* lpszPathName);
    // Destroys the document's frames (and so its views), empties it, and deletes it when it is
    // auto-deleting.
    virtual void OnCloseDocument();
    // The save prompt: for a modified document "Save changes to <name>?" with Yes, No and Cancel. Yes
    // saves (TRUE when that worked), No gives TRUE, Cancel FALSE. TRUE at once when not modified.
    virtual BOOL SaveModified();
    // Whether the frame may close: the save prompt.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Tells the user that a load or a save failed; the base shows the exception's own text.
    virtual void ReportSaveLoadException(const char* lpszPathName, const std::exception_ptr& error,
                                         BOOL bSaving);

    // Saves to the path, or (null) to a path the save dialog asks for; with bReplace the document takes
    // the new path. FALSE when cancelled or failed.
    BOOL DoSave(const char* lpszPathName, BOOL bReplace = TRUE);
    // Save: to the document's file, or through the dialog when it has none.
    BOOL DoFileSave();

    const CCmdMap* GetCmdMap() const override;
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    void OnFileSendMail();
    void OnUpdateFileSendMail(CCmdUI* pCmdUI);

    // Deleted by OnCloseDocument (and so when the last view goes); the template's documents are.
    BOOL m_bAutoDelete = TRUE;

private:
    friend class CDocTemplate;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    BOOL m_bModified = FALSE;
    bool m_bClosing = false;
};
