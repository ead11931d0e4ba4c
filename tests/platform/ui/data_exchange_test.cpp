// Dialog data exchange: reading and checking fields, filling them, and refusing what cannot be read.
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/static_wnd.h"
#include "tests/support/ui_test_fixture.h"

#include <string>
#include <vector>

namespace {

// The registration and the dialog's constructor both use this name; the template is found only if
// they agree.
constexpr const char* kTestDeliverable = "qv7test";
constexpr UINT kFieldsDialog = 320;
constexpr int kNumber = 1001;
constexpr int kText = 1002;
constexpr int kCheck = 1003;
// The group takes the ids 1004 to 1007, one of them a static, so the next free id is 1008.
constexpr int kRadio = 1004;
constexpr int kChoice = 1008;
constexpr int kAmount = 1009;

// The order matters for the radio buttons: their group starts at the WS_GROUP of kRadio and ends
// before the next WS_GROUP, which is on kChoice.
constexpr tagDialogItemTemplate kFieldItems[] = {
    {"Edit", "", kNumber, WS_VISIBLE | WS_TABSTOP, 0, {5, 5, 60, 12}},
    {"Edit", "", kText, WS_VISIBLE | WS_TABSTOP, 0, {5, 20, 60, 12}},
    {"Button", "Check", kCheck, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, {5, 35, 60, 10}},
    {"Button", "One", kRadio, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, {5, 48, 60, 10}},
    {"Button", "Two", kRadio + 1, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, {5, 60, 60, 10}},
    {"Static", "not a radio", kRadio + 2, WS_VISIBLE, 0, {5, 72, 60, 8}},
    {"Button", "Three", kRadio + 3, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, {5, 82, 60, 10}},
    {"Static", "choice", kChoice, WS_VISIBLE | WS_GROUP, 0, {70, 5, 60, 12}},
    {"Edit", "", kAmount, WS_VISIBLE | WS_TABSTOP, 0, {70, 20, 60, 12}},
};
constexpr tagDialogTemplate kFields = {
    WS_POPUP | WS_VISIBLE, 0, {0, 0, 140, 100}, "Fields", "Tahoma", 8, kFieldItems};
// Built during static initialisation, so the template is registered before a test creates the
// dialog.
const CDialogTemplateRegistration g_fields(kTestDeliverable, kFieldsDialog, kFields);

// A stand-in for a combo box: it keeps a selection index, answering CB_GETCURSEL and CB_SETCURSEL.
class CFakeCombo : public CStatic {
public:
    // -1 means that nothing is selected.
    int m_selection = -1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 0x0147)
            return m_selection;
        if (message == 0x014E) {
            // wParam is unsigned, so -1 arrives as a huge value; the cast through the signed type
            // of the same width turns it back into -1.
            m_selection = static_cast<int>(static_cast<INT_PTR>(wParam));
            return m_selection;
        }
        return CStatic::WindowProc(message, wParam, lParam);
    }
};

// Holds one member for each exchanged field. The starting values differ from zero and from an
// empty text, so a control that was never filled shows up in the tests.
class CFieldsDialog : public CDialog {
public:
    CFieldsDialog() : CDialog(kFieldsDialog) { SetTemplateDeliverable(kTestDeliverable); }
    int m_number = 7;
    CString m_text = "name";
    int m_check = 1;
    int m_radio = 2;
    int m_choice = 3;
    double m_amount = 0.5;
    int m_maxNumber = 100;
    CFakeCombo m_combo;

    // Runs in both directions, chosen by pDX. DDX_Control comes first so that DDX_CBIndex further
    // down talks to m_combo. Each DDV check follows the DDX call of its own field, because a
    // refusal puts the focus on the field exchanged last.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kChoice, m_combo);
        DDX_Text(pDX, kNumber, m_number);
        DDV_MinMaxInt(pDX, m_number, -10, m_maxNumber);
        DDX_Text(pDX, kText, m_text);
        DDV_MaxChars(pDX, m_text, 6);
        DDX_Check(pDX, kCheck, m_check);
        DDX_Radio(pDX, kRadio, m_radio);
        DDX_CBIndex(pDX, kChoice, m_choice);
        DDX_Text(pDX, kAmount, m_amount);
    }
};

class DataExchangeTest : public CUiTest {
protected:
    void SetUp() override {
        CUiTest::SetUp();
        // The answerer notes the prompt and answers at once, so a refusal does not wait for a
        // user.
        SetMessageBoxAnswerer([this](const tagMessageBoxRequest& request) {
            m_prompts.push_back(request.strText.ToStdString());
            return IDOK;
        });
        ASSERT_TRUE(m_dialog.Create(kFieldsDialog));
    }
    void TearDown() override {
        m_dialog.DestroyWindow();
        // The answerer holds this fixture's address, so it must not stay installed after the test.
        SetMessageBoxAnswerer(nullptr);
        CUiTest::TearDown();
    }
    CString Text(int nID) {
        CString text;
        m_dialog.GetDlgItemText(nID, text);
        return text;
    }
    CFieldsDialog m_dialog;
    std::vector<std::string> m_prompts;
};

TEST_F(DataExchangeTest, InitialisationFillsTheControlsFromTheMembers) {
    EXPECT_EQ(Text(kNumber), "7");
    EXPECT_EQ(Text(kText), "name");
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kCheck), BST_CHECKED);
    // Index 2 is the third radio button of the group; the static between them does not count.
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kRadio + 3), BST_CHECKED);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kRadio), BST_UNCHECKED);
    EXPECT_EQ(m_dialog.m_combo.m_selection, 3);
    // The permanent map knows only objects that were attached to a window, so this shows that
    // DDX_Control bound m_combo to the static's handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(m_dialog.GetDlgItem(kChoice)->m_hWnd), &m_dialog.m_combo);
    EXPECT_EQ(Text(kAmount), "0.5");
    // The length limit went to the edit.
    m_dialog.SetDlgItemText(kText, "");
    // The edit was emptied first, so all six places are free and the ten letters are cut to six.
    m_dialog.GetDlgItem(kText)->SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("abcdefghij"));
    EXPECT_EQ(Text(kText), "abcdef");
}

// Each control gets a value other than the one its member starts with, so a field that was not
// read is noticed. The blanks around -3 are accepted, and button 1005 is index 1 of the group.
TEST_F(DataExchangeTest, ReadingBackTakesEveryField) {
    m_dialog.SetDlgItemText(kNumber, " -3 ");
    m_dialog.SetDlgItemText(kText, "song");
    m_dialog.CheckDlgButton(kCheck, BST_UNCHECKED);
    m_dialog.CheckRadioButton(kRadio, kRadio + 3, kRadio + 1);
    m_dialog.m_combo.m_selection = -1;
    m_dialog.SetDlgItemText(kAmount, "2.25");
    ASSERT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(m_dialog.m_number, -3);
    EXPECT_EQ(m_dialog.m_text, "song");
    EXPECT_EQ(m_dialog.m_check, 0);
    EXPECT_EQ(m_dialog.m_radio, 1);
    EXPECT_EQ(m_dialog.m_choice, -1);
    EXPECT_DOUBLE_EQ(m_dialog.m_amount, 2.25);
    EXPECT_TRUE(m_prompts.empty());
}

// The focus field is the id of the control that should be refused.
struct tagRefusalCase {
    const char* name;
    const char* number;
    const char* amount;
    const char* prompt;
    int focus;
};

class DataExchangeRefusalTest : public DataExchangeTest,
                                public ::testing::WithParamInterface<tagRefusalCase> {};

TEST_P(DataExchangeRefusalTest, ARefusedFieldSaysWhyAndGetsTheFocus) {
    const tagRefusalCase& c = GetParam();
    m_dialog.SetDlgItemText(kNumber, c.number);
    m_dialog.SetDlgItemText(kAmount, c.amount);
    // The edit still holds "name" from the initialisation. If the exchange ran on past a refused
    // number, m_text would become "name".
    m_dialog.m_text = "kept";
    EXPECT_FALSE(m_dialog.UpdateData(TRUE));
    // Comparing the whole list also proves that only one prompt came up.
    EXPECT_EQ(m_prompts, (std::vector<std::string>{c.prompt}));
    EXPECT_EQ(CWnd::GetFocus(), m_dialog.GetDlgItem(c.focus));
    // The fields after the refused one were not read.
    if (c.focus == kNumber) {
        EXPECT_EQ(m_dialog.m_text, "kept");
    }
}

// 99999999999 is above the largest 32-bit int, 2147483647, so it fails as a number before the
// range is looked at. 101 and -11 lie one past either end of the range. The amount cases use the
// valid number 5, so the exchange gets as far as the last field.
INSTANTIATE_TEST_SUITE_P(
    Fields, DataExchangeRefusalTest,
    ::testing::Values(
        tagRefusalCase{"NotANumber", "7a", "1", "Please enter a whole number.", kNumber},
        tagRefusalCase{"Empty", "", "1", "Please enter a whole number.", kNumber},
        tagRefusalCase{"AFraction", "1.5", "1", "Please enter a whole number.", kNumber},
        tagRefusalCase{"TooLargeForAnInt", "99999999999", "1", "Please enter a whole number.", kNumber},
        tagRefusalCase{"OutOfRange", "101", "1", "Please enter a whole number from -10 to 100.", kNumber},
        tagRefusalCase{"BelowTheRange", "-11", "1", "Please enter a whole number from -10 to 100.", kNumber},
        tagRefusalCase{"AmountNotANumber", "5", "one", "Please enter a number.", kAmount},
        tagRefusalCase{"AmountInfinity", "5", "inf", "Please enter a number.", kAmount}),
    [](const auto& info) { return std::string(info.param.name); });

// A value is compared only where the flag before it is true; elsewhere its 0 is a filler.
struct tagParseCase {
    const char* text;
    bool whole;
    long long wholeValue;
    bool decimal;
    double decimalValue;
};

class NumberParseTest : public ::testing::TestWithParam<tagParseCase> {};

TEST_P(NumberParseTest, OnlyPlainDecimalNumbersAreRead) {
    const tagParseCase& c = GetParam();
    long long whole = -1;
    double decimal = -1;
    EXPECT_EQ(ParseWholeNumber(c.text, whole), c.whole) << c.text;
    if (c.whole) {
        EXPECT_EQ(whole, c.wholeValue);
    }
    EXPECT_EQ(ParseDecimalNumber(c.text, decimal), c.decimal) << c.text;
    if (c.decimal) {
        EXPECT_DOUBLE_EQ(decimal, c.decimalValue);
    }
}

// Blanks around a number are accepted, but not inside it. Hexadecimal and "nan", which strtod
// would take, are refused. The last text is 2 to the power of 63, one more than a long long holds,
// so it is read only as a decimal.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberParseTest,
    ::testing::Values(tagParseCase{"42", true, 42, true, 42}, tagParseCase{" +7 ", true, 7, true, 7},
                      tagParseCase{"-0", true, 0, true, 0}, tagParseCase{"1.25", false, 0, true, 1.25},
                      tagParseCase{".5", false, 0, true, 0.5}, tagParseCase{"3e2", false, 0, true, 300},
                      tagParseCase{"0x10", false, 0, false, 0}, tagParseCase{"nan", false, 0, false, 0},
                      tagParseCase{"", false, 0, false, 0}, tagParseCase{"12 3", false, 0, false, 0},
                      tagParseCase{"9223372036854775808", false, 0, true, 9223372036854775808.0}));

} // namespace
