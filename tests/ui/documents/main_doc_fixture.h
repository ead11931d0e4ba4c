#pragma once
// The workstation's document in a small program: the single-document template of the main document
// with a frame whose title is built as the main frame builds it (" *" when modified) and a stand-in
// view, the settings profile in a scratch folder with the default project's place in it, the engine
// state lock registered for loads, and answerers for the message boxes and file dialogs that note
// what was asked.

#include "model/exchange_file.h"
#include "platform/ui/app.h"
#include "platform/ui/file_dialog.h"
#include "tests/devices/test_files.h"
#include "tests/model/model_test_support.h"
#include "tests/support/ui_test_fixture.h"
#include "ui/documents/main_doc.h"

#include <deque>
#include <string>
#include <vector>

class MainDocTest : public CUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with a new document (File New).
    void StartNew();
    CMainDoc& Doc() const;
    CProject& Project() const { return Doc().GetProject(); }
    CFrameWnd* MainFrame() const;
    std::string Title() const;
    // Sends the command to the main frame, which routes it to the document.
    void Command(UINT nID);

    std::string File(const char* name) const { return m_folder.File(name); }
    std::string DefaultProjectPath() const { return File("default.qv7"); }
    // The project file of the document's project as it is now.
    Bytes StoredProject() const;
    // The bytes that an exchange file of the type holds after its header, from the project as it is.
    Bytes WrappedObjects(EExchangeType type) const;

    // The answers the next message boxes get (IDNO when none is queued) and the paths the next file
    // dialogs choose (Cancel when none is queued), and what they were asked.
    std::deque<int> m_answers;
    std::deque<std::string> m_chosenPaths;
    std::vector<std::string> m_prompts;
    std::vector<tagFileDialogRequest> m_dialogs;

    CScratchFolder m_folder;
    CWinApp m_app{"Veltrani QV-7"};
    CRecordingPlayer m_player;
};
