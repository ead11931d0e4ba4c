// The signed document base: the header before the body, whole-file loads and stores that never leave a
// half-loaded document or a half-written file, the program's failure texts, and "Last Version".

#include "framework/app/document_ex.h"
#include "framework/base/document_file.h"
#include "platform/base/archive.h"
#include "platform/settings/recent_file_list.h"
#include "platform/ui/app.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/message_box.h"
#include "platform/ui/view.h"
#include "tests/devices/test_files.h"
#include "tests/support/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the signed document base through a small document whose body is a single 32-bit integer.
// Files are stored by that document or built word by word, then loaded, reloaded or refused, and
// the tests compare bytes, values, paths and prompts. The document and the view append to this one
// log, so its order shows whether the contents were emptied before the view started again. The log
// outlives a test, so the fixture clears it in SetUp, and tests clear it again just before the
// step they examine.
std::vector<std::string>& Log() {
    static std::vector<std::string> s_log;
    return s_log;
}

// "VDV", "QV7", "TST", version 0x00010000, then one int32 as the body.
class CTestDocEx : public CDocumentEx {
    DECLARE_DYNCREATE(CTestDocEx)
public:
    CTestDocEx() {
        SetSignature1("VDV");
        SetSignature2("QV7");
        SetSignature3("TST");
        SetCurrentVersion(0x00010000);
    }
    std::int32_t m_nValue = 0;
    // Resetting the value lets a test tell an emptied document (0) from an untouched one, which
    // keeps the 7 or 3 it was given.
    void DeleteContents() override {
        Log().push_back("DeleteContents");
        m_nValue = 0;
    }
    void Serialize(CArchive& ar) override {
        // The base handles the header, so it must run before the body in both directions.
        CDocumentEx::Serialize(ar);
        if (ar.IsStoring()) {
            ar << m_nValue;
            // A negative value plays a disk that fills up. The throw comes after the body word
            // went into the archive, so the store fails partway and not before it began.
            if (m_nValue < 0)
                throw CFileException(CFileException::diskFull);
        } else {
            ar >> m_nValue;
        }
    }
};

IMPLEMENT_DYNCREATE(CTestDocEx, CDocumentEx)

class CNotedView : public CView {
    DECLARE_DYNCREATE(CNotedView)
public:
    void OnInitialUpdate() override { Log().push_back("view:OnInitialUpdate"); }
};

IMPLEMENT_DYNCREATE(CNotedView, CView)

// The enabled state that the update handler gives command 30100.
class CStateCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = FALSE;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
};

class DocumentExTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        Log().clear();
        // Answers message boxes in place of a user and keeps their texts in order. The lambda
        // holds this fixture's pointer, so TearDown has to remove it.
        SetMessageBoxAnswerer([this](const tagMessageBoxRequest& request) {
            m_prompts.emplace_back(request.strText.GetString());
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxAnswerer(nullptr);
        CUiTest::TearDown();
    }
    // A file of the header words and then the body words.
    void WriteWords(const std::string& path, std::vector<std::uint32_t> words) const {
        // Goes round CTestDocEx, so that a test can write headers the document itself would not
        // produce.
        WriteDocumentFile(path.c_str(), [&](CArchive& ar) {
            for (std::uint32_t word : words)
                ar << word;
        });
    }
    // The signatures as little-endian words: 0x00564456 is stored as the bytes 56 44 56 00, which
    // is "VDV" with its closing zero.
    static constexpr std::uint32_t kVdv = 0x00564456;
    static constexpr std::uint32_t kQv7 = 0x00375651;
    static constexpr std::uint32_t kTst = 0x00545354;

    CScratchFolder m_folder;
    std::vector<std::string> m_prompts;
};

TEST_F(DocumentExTest, StoreWritesTheHeaderBeforeTheBodyAndTakesThePath) {
    CWinApp app("Doc Ex");
    app.LoadStdProfileSettings(4);
    CTestDocEx doc;
    // Four different bytes, so a wrong byte order in the file would show.
    doc.m_nValue = 0x11223344;
    const std::string path = m_folder.File("stored.tst");
    ASSERT_TRUE(doc.StoreToFile(path.c_str()));
    const std::vector<BYTE> bytes = ReadAllBytes(path);
    // Three signatures and a version of 4 bytes each make 16, and the body adds 4.
    ASSERT_EQ(bytes.size(), 20u);
    // The explicit length 12 keeps the zeros inside the literal; without it the expected string
    // would end after "VDV".
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), std::string("VDV\0QV7\0TST\0", 12));
    EXPECT_EQ(Le32At(bytes, 12), 0x00010000u);
    EXPECT_EQ(Le32At(bytes, 16), 0x11223344u);
    EXPECT_EQ(std::string(doc.GetPathName()), path);
    // Not onto the recent-file list.
    EXPECT_EQ(app.GetRecentFileList()->GetCount(), 0);
    EXPECT_FALSE(doc.StoreToFile(nullptr));
    EXPECT_FALSE(doc.StoreToFile(""));
}

TEST_F(DocumentExTest, LoadEmptiesTheDocumentFirstAndLeavesItEmptyWhenTheFileIsRefused) {
    struct CCase {
        const char* name;
        std::vector<std::uint32_t> words;
        bool loaded;
    };
    // Versions up to the document's own 0x00010000 load, while 0x00010001 is already too new. The
    // last case has a good header, so it fails only when the body is read.
    const CCase cases[] = {
        {"valid", {kVdv, kQv7, kTst, 0x00010000, 42}, true},
        {"older version", {kVdv, kQv7, kTst, 0x00000001, 42}, true},
        {"first signature one byte off", {kVdv + 1, kQv7, kTst, 0x00010000, 42}, false},
        {"other document type", {kVdv, kQv7, kQv7, 0x00010000, 42}, false},
        {"newer version", {kVdv, kQv7, kTst, 0x00010001, 42}, false},
        {"no body", {kVdv, kQv7, kTst, 0x00010000}, false},
    };
    for (const CCase& test : cases) {
        const std::string path = m_folder.File("doc.tst");
        WriteWords(path, test.words);
        CTestDocEx doc;
        // 7 is neither the 42 of the file nor the 0 of an emptied document, so the value
        // afterwards shows which of the three states the load left.
        doc.m_nValue = 7;
        Log().clear();
        EXPECT_EQ(doc.LoadFromFile(path.c_str()), test.loaded) << test.name;
        EXPECT_EQ(doc.m_nValue, test.loaded ? 42 : 0) << test.name;
        EXPECT_EQ(Log().front(), "DeleteContents") << test.name;
        EXPECT_EQ(std::string(doc.GetPathName()), test.loaded ? path : std::string()) << test.name;
    }
    // LoadFromFile reports failure by its result alone; the prompts come with OnOpenDocument and
    // OnSaveDocument.
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(DocumentExTest, LoadOfAFileThatCannotBeOpenedChangesNothing) {
    CTestDocEx doc;
    doc.m_nValue = 7;
    EXPECT_FALSE(doc.LoadFromFile(m_folder.File("missing.tst").c_str()));
    EXPECT_FALSE(doc.LoadFromFile(nullptr));
    EXPECT_EQ(doc.m_nValue, 7);
    // An empty log means the document was not even emptied: opening the file has to succeed before
    // the old contents are given up.
    EXPECT_TRUE(Log().empty());
}

TEST_F(DocumentExTest, AFailedStoreLeavesTheOldFileByteIdentical) {
    const std::string path = m_folder.File("kept.tst");
    CTestDocEx doc;
    doc.m_nValue = 5;
    ASSERT_TRUE(doc.StoreToFile(path.c_str()));
    const std::vector<BYTE> before = ReadAllBytes(path);
    // Makes Serialize throw during the store, with a complete earlier file already at the path.
    doc.m_nValue = -1;
    EXPECT_FALSE(doc.StoreToFile(path.c_str()));
    EXPECT_EQ(ReadAllBytes(path), before);
    EXPECT_FALSE(doc.StoreToFile(m_folder.File("no/such/folder.tst").c_str()));
}

TEST_F(DocumentExTest, OpenAndSaveFailuresShowTheProgramsTexts) {
    const std::string path = m_folder.File("wrong.tst");
    // The third signature is wrong, so this file opens and is then refused, which gives a
    // different text from a file that is missing.
    WriteWords(path, {kVdv, kQv7, kQv7, 0x00010000, 1});
    CTestDocEx doc;
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    EXPECT_FALSE(doc.OnOpenDocument(m_folder.File("missing.tst").c_str()));
    doc.m_nValue = -1;
    EXPECT_FALSE(doc.OnSaveDocument(m_folder.File("new.tst").c_str()));
    EXPECT_EQ(m_prompts, (std::vector<std::string>{"Unexpected file format.", "Failed to open document.",
                                                   "Failed to save document."}));
    // A failed first save must not leave a partial file behind either.
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("new.tst")));
}

TEST_F(DocumentExTest, LastVersionIsThereOnlyForAModifiedDocumentWithAFile) {
    CTestDocEx doc;
    CStateCmdUI state;
    state.m_nID = ID_FILE_LAST_VERSION;
    const auto enabled = [&] {
        // Cleared before each query, so that an earlier answer cannot pass for a new one.
        state.m_bEnabled = FALSE;
        state.DoUpdate(&doc, TRUE);
        return state.m_bEnabled != FALSE;
    };
    EXPECT_FALSE(enabled());
    doc.SetModifiedFlag();
    EXPECT_FALSE(enabled()); // never saved
    // Storing gives the document its path. The flag is then set explicitly both ways, so only the
    // modified state differs between the next two checks.
    ASSERT_TRUE(doc.StoreToFile(m_folder.File("doc.tst").c_str()));
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(enabled()); // no changes
    doc.SetModifiedFlag();
    EXPECT_TRUE(enabled());

    // Without changes the command does nothing.
    doc.SetModifiedFlag(FALSE);
    Log().clear();
    // Sent straight to the document, past the disabled state, so the handler itself must check for
    // changes.
    doc.OnCmdMsg(ID_FILE_LAST_VERSION, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(Log().empty());
}

TEST_F(DocumentExTest, LastVersionReadsTheFileAgainAndEveryViewStartsAgain) {
    CTestDocEx doc;
    // Destroying the last view would otherwise make the document delete itself, and this one is on
    // the stack.
    doc.m_bAutoDelete = FALSE; // a document of the test's own
    doc.m_nValue = 1;
    const std::string path = m_folder.File("doc.tst");
    ASSERT_TRUE(doc.StoreToFile(path.c_str()));
    // The context attaches the view to the document, which is how the reload reaches it.
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    CView* view = CView::CreateFromClass(RUNTIME_CLASS(CNotedView), m_pTop.get(), 1, WS_CHILD, &context);
    ASSERT_NE(view, nullptr);
    doc.m_nValue = 2;
    doc.SetModifiedFlag();
    Log().clear();
    doc.OnCmdMsg(ID_FILE_LAST_VERSION, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(doc.m_nValue, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Log(), (std::vector<std::string>{"DeleteContents", "view:OnInitialUpdate"}));

    // A file that went since is reported and changes nothing.
    std::filesystem::remove(path);
    doc.m_nValue = 3;
    doc.SetModifiedFlag();
    Log().clear();
    doc.OnCmdMsg(ID_FILE_LAST_VERSION, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_prompts, std::vector<std::string>{"Failed to open document."});
    EXPECT_EQ(doc.m_nValue, 3);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(Log().empty());

    // A file that no longer reads leaves a fresh untitled document, never the emptied one under the
    // file's name.
    WriteWords(path, {kVdv, kQv7, kTst, 0x00020000, 9});
    // Version 0x00020000 is newer than the document's 0x00010000, so the file opens but is refused
    // after the document has been emptied.
    Log().clear();
    doc.OnCmdMsg(ID_FILE_LAST_VERSION, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_prompts.back(), "Unexpected file format.");
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_nValue, 0);
    EXPECT_EQ(Log().back(), "view:OnInitialUpdate");
    // The view goes while its document still exists.
    view->DestroyWindow();
}

} // namespace
