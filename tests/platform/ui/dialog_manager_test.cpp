// The dialog manager: which key, with the focus on which kind of control, moves the focus where or
// sends which command.
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/testing/simulation.h"
#include "tests/support/ui_test_fixture.h"

#include <string>
#include <vector>

namespace {

// Drives keyboard handling on one modeless dialog whose controls are arranged so that tab stops,
// groups, a disabled button and a repeated mnemonic all matter. The template is registered under a
// deliverable and an id, and CKeysDialog finds it there and records clicks instead of closing. The
// table-driven test puts the focus on one control, plays one key, then compares the focus, the
// recorded commands and the checked buttons with the row. Two further tests call the focus and
// default-button methods directly and watch which push button carries the default style.
constexpr const char* kTestDeliverable = "qv7test";
constexpr UINT kKeysDialog = 310;

constexpr int kName = 1001;
constexpr int kLoop = 1002;
constexpr int kRadioA = 1003;
constexpr int kRadioB = 1004;
constexpr int kRadioC = 1005;
constexpr int kApply = 1006;
constexpr int kDisabled = 1009;
constexpr int kNotes = 1010;

constexpr DWORD kShown = WS_VISIBLE;
// The order here is the order Tab follows, so moving an item changes the expected results. The
// label must stay directly before the edit, because Alt+N goes from the label to the next control.
// WS_GROUP opens the groups at Loop, Radio A, Apply and the notes, which bounds the arrow keys.
// The letter A is deliberately shared by Radio A and Apply, and the disabled button sits between
// Cancel and the notes so that Tab has something to skip.
constexpr tagDialogItemTemplate kKeyItems[] = {
    {"Static", "&Name:", IDC_STATIC, SS_LEFT | kShown, 0, {7, 9, 30, 8}},
    {"Edit", "abc", kName, ES_AUTOHSCROLL | kShown | WS_TABSTOP, WS_EX_CLIENTEDGE, {40, 7, 80, 12}},
    {"Button", "&Loop", kLoop, BS_AUTOCHECKBOX | kShown | WS_TABSTOP | WS_GROUP, 0, {7, 24, 80, 10}},
    {"Button", "Radio &A", kRadioA, BS_AUTORADIOBUTTON | kShown | WS_TABSTOP | WS_GROUP, 0, {7, 36, 80, 10}},
    {"Button", "Radio &B", kRadioB, BS_AUTORADIOBUTTON | kShown, 0, {7, 48, 80, 10}},
    {"Button", "Radio &C", kRadioC, BS_AUTORADIOBUTTON | kShown, 0, {7, 60, 80, 10}},
    {"Button", "&Apply", kApply, BS_PUSHBUTTON | kShown | WS_TABSTOP | WS_GROUP, 0, {7, 76, 40, 14}},
    {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | kShown | WS_TABSTOP, 0, {50, 76, 40, 14}},
    {"Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | kShown | WS_TABSTOP, 0, {93, 76, 40, 14}},
    {"Button", "Off", kDisabled, BS_PUSHBUTTON | kShown | WS_TABSTOP | WS_DISABLED, 0, {136, 76, 40, 14}},
    {"Edit",
     "",
     kNotes,
     ES_MULTILINE | ES_WANTRETURN | kShown | WS_TABSTOP | WS_GROUP,
     WS_EX_CLIENTEDGE,
     {130, 7, 60, 40}},
};
// WS_VISIBLE matters because the tests only call Create and never show the dialog themselves.
constexpr tagDialogTemplate kKeys = {
    WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, {0, 0, 200, 97}, "Keys", "Tahoma", 8, kKeyItems};
const CDialogTemplateRegistration g_keys(kTestDeliverable, kKeysDialog, kKeys);

// Writes down the commands it gets instead of ending.
class CKeysDialog : public CDialog {
public:
    // The deliverable has to be set before Create, which is given just the id and looks the
    // template up under both.
    CKeysDialog() : CDialog(kKeysDialog) { SetTemplateDeliverable(kTestDeliverable); }
    std::vector<std::string> m_commands;

    // Checks the middle radio button, so that entering the group at its checked button (1004) can
    // be told from entering it at its first (1003). Most rows therefore expect kRadioB to be still
    // checked at the end.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        CheckRadioButton(kRadioA, kRadioC, kRadioB);
        return TRUE;
    }

protected:
    // Does not call the base class, so OK and Cancel are recorded as "1" and "2" while the dialog
    // stays open for the checks that follow. The high word of wParam is the notification code;
    // filtering on BN_CLICKED keeps an edit's change notifications out of the list.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        if (HIWORD(wParam) == BN_CLICKED)
            m_commands.push_back(std::to_string(LOWORD(wParam)));
        return TRUE;
    }
};

enum EModifier { kPlain, kShift, kAlt };

// One row of the table: the starting focus, the key with its modifier, and the state wanted
// afterwards.
struct tagKeyCase {
    const char* name;
    int focus;
    UINT key;
    EModifier modifier;
    const char* text; // what the key types; null: its usual character
    int wantFocus;
    // Control ids as decimal text, in the order the clicks arrived; empty means that the key must
    // send no click.
    std::vector<std::string> wantCommands;
    // Must be listed in the order CheckedButtons asks for them: kLoop first, then the radio
    // buttons from A to C.
    std::vector<int> wantChecked; // the radio and check buttons checked afterwards
};

// GoogleTest finds this overload by argument type and prints the row's name in a failure, not the
// raw bytes of the struct.
void PrintTo(const tagKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogManagerTest : public CUiTest, public ::testing::WithParamInterface<tagKeyCase> {};

// Asks in a fixed order, so the result can be compared with a plain list. With Loop and Radio B
// checked it gives {1002, 1004}.
std::vector<int> CheckedButtons(CDialog& dialog) {
    std::vector<int> checked;
    for (int id : {kLoop, kRadioA, kRadioB, kRadioC}) {
        if (dialog.IsDlgButtonChecked(id) == BST_CHECKED)
            checked.push_back(id);
    }
    return checked;
}

TEST_P(DialogManagerTest, KeyMovesTheFocusOrSendsTheCommand) {
    const tagKeyCase& c = GetParam();
    CKeysDialog dialog;
    ASSERT_TRUE(dialog.Create(kKeysDialog));
    Pump();
    // Focusing a radio button this way does not check it: the row that starts on kRadioA and
    // presses Apply by mnemonic still wants kRadioB checked.
    dialog.GotoDlgCtrl(dialog.GetDlgItem(c.focus));
    ASSERT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(c.focus));
    // Drops whatever was recorded while the dialog was made and focused, so that just the key's
    // own commands are compared.
    dialog.m_commands.clear();
    // For kPlain this yields VK_MENU, but both uses below are guarded, so no modifier is sent.
    const UINT modifierKey = c.modifier == kShift ? VK_SHIFT : VK_MENU;
    if (c.modifier != kPlain)
        SimulateKey(&dialog, modifierKey, true);
    // The stroke has to lie between the modifier's press and release, or the dialog would see a
    // plain key.
    SimulateKeyStroke(&dialog, c.key, c.text);
    if (c.modifier != kPlain)
        SimulateKey(&dialog, modifierKey, false);
    Pump();
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(c.wantFocus));
    EXPECT_EQ(dialog.m_commands, c.wantCommands);
    EXPECT_EQ(CheckedButtons(dialog), c.wantChecked);
}

// The two rows for Alt+A show that the search starts after the focused control. From the name edit
// it meets Radio A first, which takes the focus and sends "1003"; from Radio A it goes on to
// Apply, which sends "1006" while the focus stays put. Plain L works as a mnemonic on a button,
// but in an edit it is typed. The closing lambda turns the row's name into the test's name, so
// names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogManagerTest,
    ::testing::Values(
        tagKeyCase{"TabFromAnEditToTheCheckBox", kName, VK_TAB, kPlain, nullptr, kLoop, {}, {kRadioB}},
        tagKeyCase{"ShiftTabBack", kLoop, VK_TAB, kShift, nullptr, kName, {}, {kRadioB}},
        tagKeyCase{
            "TabEntersARadioGroupAtItsCheckedButton", kLoop, VK_TAB, kPlain, nullptr, kRadioB, {}, {kRadioB}},
        tagKeyCase{"TabLeavesTheRadioGroup", kRadioB, VK_TAB, kPlain, nullptr, kApply, {}, {kRadioB}},
        tagKeyCase{"TabSkipsADisabledButton", IDCANCEL, VK_TAB, kPlain, nullptr, kNotes, {}, {kRadioB}},
        tagKeyCase{"TabWrapsAround", kNotes, VK_TAB, kPlain, "\t", kNotes, {}, {kRadioB}},
        tagKeyCase{
            "ShiftTabWrapsFromTheFirstToTheLast", kName, VK_TAB, kShift, nullptr, kNotes, {}, {kRadioB}},
        tagKeyCase{"DownChecksTheNextRadio", kRadioB, VK_DOWN, kPlain, nullptr, kRadioC, {"1005"}, {kRadioC}},
        tagKeyCase{"UpFromTheFirstRadioWraps", kRadioA, VK_UP, kPlain, nullptr, kRadioC, {"1005"}, {kRadioC}},
        tagKeyCase{"RightMovesAlongTheButtons", kApply, VK_RIGHT, kPlain, nullptr, IDOK, {}, {kRadioB}},
        tagKeyCase{"AnEditKeepsItsArrows", kName, VK_DOWN, kPlain, nullptr, kName, {}, {kRadioB}},
        tagKeyCase{
            "EnterInAnEditPressesTheDefault", kName, VK_RETURN, kPlain, nullptr, kName, {"1"}, {kRadioB}},
        tagKeyCase{
            "EnterOnAPushButtonPressesIt", kApply, VK_RETURN, kPlain, nullptr, kApply, {"1006"}, {kRadioB}},
        tagKeyCase{"EnterInAMultiLineEditTypes", kNotes, VK_RETURN, kPlain, nullptr, kNotes, {}, {kRadioB}},
        tagKeyCase{"EscapeCancels", kLoop, VK_ESCAPE, kPlain, nullptr, kLoop, {"2"}, {kRadioB}},
        tagKeyCase{"SpaceClicksTheFocusedCheckBox",
                   kLoop,
                   VK_SPACE,
                   kPlain,
                   nullptr,
                   kLoop,
                   {"1002"},
                   {kLoop, kRadioB}},
        tagKeyCase{
            "AltMnemonicClicksACheckBox", kName, 'L', kAlt, nullptr, kLoop, {"1002"}, {kLoop, kRadioB}},
        tagKeyCase{"AltMnemonicOfALabelMovesToItsField", kApply, 'N', kAlt, nullptr, kName, {}, {kRadioB}},
        tagKeyCase{"AMnemonicWithoutAltWorksOutsideEdits",
                   kApply,
                   'L',
                   kPlain,
                   "l",
                   kLoop,
                   {"1002"},
                   {kLoop, kRadioB}},
        tagKeyCase{"AnEditTypesTheMnemonicLetter", kName, 'L', kPlain, "l", kName, {}, {kRadioB}},
        tagKeyCase{"AMnemonicUsedTwiceFindsTheNextControl",
                   kRadioA,
                   'A',
                   kAlt,
                   nullptr,
                   kRadioA,
                   {"1006"},
                   {kRadioB}},
        tagKeyCase{"AMnemonicOfARadioChecksIt", kName, 'A', kAlt, nullptr, kRadioA, {"1003"}, {kRadioA}}),
    [](const ::testing::TestParamInfo<tagKeyCase>& info) { return std::string(info.param.name); });

class DefaultButtonTest : public CUiTest {};

// Looks at the button's own style, not at the dialog's default id, because the two can differ
// while another push button has the focus.
bool IsDefault(CDialog& dialog, int nID) {
    return ButtonTypeOf(dialog.GetDlgItem(nID)) == BS_DEFPUSHBUTTON;
}

// OK is the template's default. The style moves to Apply and then Cancel with the focus, returns
// to OK when the focus goes to an edit, and goes to Apply once SetDefID names it.
TEST_F(DefaultButtonTest, TheDefaultLookFollowsTheFocusAmongPushButtons) {
    CKeysDialog dialog;
    ASSERT_TRUE(dialog.Create(kKeysDialog));
    Pump();
    EXPECT_TRUE(IsDefault(dialog, IDOK));
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kApply));
    EXPECT_TRUE(IsDefault(dialog, kApply));
    EXPECT_FALSE(IsDefault(dialog, IDOK));
    // A click gives the focus and the default look too.
    SimulateMouse(dialog.GetDlgItem(IDCANCEL), WM_LBUTTONDOWN, CPoint(5, 5));
    // Releasing over the same button completes the click. The dialog survives it because OnCommand
    // only records the command.
    SimulateMouse(dialog.GetDlgItem(IDCANCEL), WM_LBUTTONUP, CPoint(5, 5));
    EXPECT_TRUE(IsDefault(dialog, IDCANCEL));
    EXPECT_FALSE(IsDefault(dialog, kApply));
    // Just the mouse click shows up here, so moving the focus to Apply pressed nothing.
    EXPECT_EQ(dialog.m_commands, (std::vector<std::string>{"2"}));
    // Away from the push buttons, the dialog's default comes back.
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kName));
    EXPECT_TRUE(IsDefault(dialog, IDOK));
    EXPECT_FALSE(IsDefault(dialog, IDCANCEL));
    // A new default id moves it at once.
    dialog.SetDefID(kApply);
    EXPECT_TRUE(IsDefault(dialog, kApply));
    EXPECT_FALSE(IsDefault(dialog, IDOK));
    // The id is in the low word and the DC_HASDEFID flag in the high word.
    EXPECT_EQ(dialog.GetDefID(), MAKELONG(kApply, DC_HASDEFID));
}

TEST_F(DefaultButtonTest, NextDlgCtlMovesAlongTheTabStopsAndSelectsEditText) {
    CKeysDialog dialog;
    ASSERT_TRUE(dialog.Create(kKeysDialog));
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kNotes));
    // The notes are the last tab stop, so the next one wraps to the name edit, passing over the
    // label, which has no WS_TABSTOP.
    dialog.NextDlgCtrl();
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kName));
    // Both start with values that differ from the expected 0 and 3, so a message that wrote
    // nothing would fail the test. The 3 is the length of "abc", meaning that all of it is
    // selected.
    DWORD start = 9;
    DWORD end = 0;
    dialog.GetDlgItem(kName)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                          reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    dialog.PrevDlgCtrl();
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kNotes));
    // A disabled default button cannot be pressed with Enter.
    dialog.SetDefID(kDisabled);
    // The focus must be in the single-line edit: the multi-line one would take Enter as text, and
    // a focused push button would be pressed itself.
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kName));
    dialog.m_commands.clear();
    SimulateKeyStroke(&dialog, VK_RETURN);
    EXPECT_TRUE(dialog.m_commands.empty());
}

} // namespace
