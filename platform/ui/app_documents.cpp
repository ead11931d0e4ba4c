// The application's documents: templates, the file commands, the command line and the recent-file list
// with its menu items.

#include "platform/settings/recent_file_list.h"
#include "platform/shell/desktop_integration.h"
#include "platform/ui/app.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/command_line.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/menu.h"
#include "platform/ui/standard_ids.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Menu texts of the recent-file list stay this short; longer paths keep their start and their file
// name with ".../" between.
constexpr int kMaxRecentFileText = 30;

// "~" for the home folder, and the middle folders left out of a long path.
CString AbbreviatePath(const CString& path) {
    CString text = path;
    if (const char* home = std::getenv("HOME"); home && *home && std::strcmp(home, "/") != 0) {
        const CString prefix = CString(home) + "/";
        if (text.Left(prefix.GetLength()) == prefix)
            text = "~/" + text.Mid(prefix.GetLength());
    }
    if (text.GetLength() <= kMaxRecentFileText)
        return text;
    const CString name = text.Mid(text.ReverseFind('/') + 1);
    const int nFirst = text.Find('/', 1);
    const CString start = nFirst < 0 ? CString() : text.Left(nFirst + 1);
    if (!start.IsEmpty() && start.GetLength() + 4 + name.GetLength() <= kMaxRecentFileText)
        return start + ".../" + name;
    return name;
}

bool FileExists(const CString& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path.GetString()), error);
}

} // namespace

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (!m_pDocManager)
        m_pDocManager = std::make_unique<CDocManager>();
    m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName) {
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(const char* lpszPathName) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::SaveAllModified() {
    return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::RegisterShellFileTypes() {
    RegisterProjectFileType();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    bool bOptions = true;
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        const CString& argument = m_arguments[i];
        const bool bLast = i + 1 == m_arguments.size();
        if (bOptions && argument == "--") {
            bOptions = false;
            continue;
        }
        const bool bFlag = bOptions && argument.GetLength() > 1 && argument[0] == '-';
        rCmdInfo.ParseParam(bFlag ? argument.Mid(1).GetString() : argument.GetString(), bFlag, bLast);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

// --- Commands ---

const CCmdMap* CWinApp::GetCmdMap() const {
    static const CCmdEntry kEntries[] = {
        CmdEntry::Command(ID_FILE_NEW, &CWinApp::OnFileNew),
        CmdEntry::Command(ID_FILE_OPEN, &CWinApp::OnFileOpen),
        CmdEntry::Command(ID_APP_EXIT, &CWinApp::OnAppExit),
        CmdEntry::CommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile),
        CmdEntry::UpdateUI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu),
    };
    static const CCmdMap kMap{CCmdTarget::GetCmdMap(), kEntries};
    return &kMap;
}

void CWinApp::OnFileNew() {
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen() {
    if (m_pDocManager)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit() {
    // The main window's close asks to save and ends the program.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList)
        return;
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    const CString path = (*m_pRecentFileList)[nIndex];
    if (path.IsEmpty())
        return;
    // A file that is gone leaves the list; one the user chose not to open (Cancel) stays on it.
    if (!OpenDocumentFile(path) && !FileExists(path))
        m_pRecentFileList->Remove(nIndex);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    const int nCount = m_pRecentFileList ? m_pRecentFileList->GetCount() : 0;
    CMenu* menu = pCmdUI->m_pMenu;
    if (!menu || pCmdUI->m_pSubMenu) {
        pCmdUI->Enable(nCount > 0 ? TRUE : FALSE);
        return;
    }
    // The menu's item for the list stands for all of its files: the items of the files take its place,
    // or, while the list is empty, the item itself shows disabled with its own text.
    const UINT nPosition = pCmdUI->m_nIndex;
    if (m_strRecentFilePlaceholder.IsEmpty())
        menu->GetMenuString(nPosition, m_strRecentFilePlaceholder, MF_BYPOSITION);
    for (UINT nID = ID_FILE_MRU_FILE1; nID <= ID_FILE_MRU_LAST; ++nID)
        menu->DeleteMenu(nID, MF_BYCOMMAND);
    if (nCount == 0) {
        menu->InsertMenu(nPosition, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1,
                         m_strRecentFilePlaceholder);
        return;
    }
    for (int i = 0; i < nCount; ++i) {
        CString text;
        text.Format("&%d %s", i + 1, EscapeMenuText(AbbreviatePath((*m_pRecentFileList)[i])).GetString());
        menu->InsertMenu(nPosition + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                         ID_FILE_MRU_FILE1 + static_cast<UINT>(i), text);
    }
    // The update goes on after the last of them.
    pCmdUI->m_nIndex = nPosition + static_cast<UINT>(nCount) - 1;
}
