// Dialog templates: lookup through the deliverable and then the framework, and dialogs made from them.
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/progress.h"
#include "platform/ui/static_wnd.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/dialog_template_check.h"
#include "tests/support/ui_test_fixture.h"

namespace {

// Checks how dialog templates are found, measured and turned into windows. Templates are
// registered under a deliverable and an id, some of them under the framework's name to exercise
// the fallback. The gallery template is created as a real dialog and its child windows are walked
// alongside the item table, with dialog units converted by the same MapDialogUnits that another
// test checks by hand. A second, deliberately faulty template feeds the template checker, whose
// messages are compared one by one.
constexpr const char* kTestDeliverable = "qv7test";
constexpr UINT kGallery = 100;
// Registered for both the test deliverable and the framework, while kShared + 1 exists just for
// the framework; the lookup test relies on that difference.
constexpr UINT kShared = 103;

// Every self-drawn control kind once, laid out as a real dialog would be.
constexpr tagDialogItemTemplate kGalleryItems[] = {
    {"Button", "&Options", IDC_STATIC, BS_GROUPBOX | WS_VISIBLE, 0, {7, 7, 120, 66}},
    {"Button",
     "&Loop the song",
     1001,
     BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     0,
     {14, 20, 100, 10}},
    {"Button", "Send &MIDI clock", 1002, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, {14, 33, 100, 10}},
    {"Button",
     "&Pattern mode",
     1003,
     BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     0,
     {14, 46, 100, 10}},
    {"Button", "&Song mode", 1004, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, {14, 58, 100, 10}},
    {"Static", "&Name:", IDC_STATIC, SS_LEFT | WS_VISIBLE | WS_GROUP, 0, {134, 9, 30, 8}},
    {"Edit", "Untitled", 1005, ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, {166, 7, 80, 12}},
    {"Static", "Centred text", IDC_STATIC, SS_CENTER | WS_VISIBLE, 0, {134, 26, 112, 8}},
    {"Static", "", IDC_STATIC, SS_ETCHEDHORZ | WS_VISIBLE, 0, {134, 38, 112, 2}},
    {"msctls_progress32", "", 1006, WS_VISIBLE, 0, {134, 45, 112, 10}},
    {"Static", "", IDC_STATIC, SS_ETCHEDFRAME | WS_VISIBLE, 0, {134, 59, 112, 14}},
    {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, {142, 80, 50, 14}},
    {"Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, {196, 80, 50, 14}},
};
// The rectangle gives the size of the client area in dialog units, without caption and frame.
constexpr tagDialogTemplate kGalleryTemplate = {DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION |
                                                    WS_SYSMENU,
                                                0,
                                                {0, 0, 253, 101},
                                                "Gallery",
                                                "Tahoma",
                                                8,
                                                kGalleryItems};
const CDialogTemplateRegistration g_gallery(kTestDeliverable, kGallery, kGalleryTemplate);

constexpr tagDialogItemTemplate kOneButton[] = {
    {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, {10, 10, 50, 14}}};
// Shares its single button with kOwnShared. The lookup test tells the two apart by address, so
// they have to remain separate objects.
constexpr tagDialogTemplate kFrameworkShared = {
    WS_POPUP | WS_CAPTION, 0, {0, 0, 70, 34}, "framework", nullptr, 8, kOneButton};
constexpr tagDialogTemplate kOwnShared = {
    WS_POPUP | WS_CAPTION, 0, {0, 0, 80, 34}, "own", nullptr, 8, kOneButton};
const CDialogTemplateRegistration g_frameworkShared(kDeliverableFramework, kShared, kFrameworkShared);
// The same template under a second id that the test deliverable does not register, so a lookup
// there must fall through to the framework.
const CDialogTemplateRegistration g_frameworkOnly(kDeliverableFramework, kShared + 1, kFrameworkShared);
const CDialogTemplateRegistration g_ownShared(kTestDeliverable, kShared, kOwnShared);

using DialogTemplateTest = CUiTest;

// The lookup returns a pointer to the registered template itself, so addresses are compared. Id
// 103 gives the deliverable's own template, 104 the framework's, and an id registered nowhere
// gives null.
TEST_F(DialogTemplateTest, ADeliverableFindsItsOwnTemplateFirstThenTheFrameworks) {
    EXPECT_EQ(FindDialogTemplate(kTestDeliverable, kShared), &kOwnShared);
    EXPECT_EQ(FindDialogTemplate(kTestDeliverable, kShared + 1), &kFrameworkShared);
    EXPECT_EQ(FindDialogTemplate(kDeliverableMain, kShared), &kFrameworkShared);
    EXPECT_EQ(FindDialogTemplate(kTestDeliverable, 9999), nullptr);
}

TEST_F(DialogTemplateTest, DialogUnitsFollowTheTemplateFont) {
    CFont font;
    ASSERT_TRUE(CreateTemplateFont(kGalleryTemplate, font));
    // The base units are the pixel sizes that the mapping scales by: four horizontal dialog units
    // make one base.cx and eight vertical ones make one base.cy.
    const CSize base = GetDialogBaseUnits(font);
    // The condensed face at 8 points (11 pixels): narrow letters, the usual line height.
    EXPECT_GE(base.cx, 5);
    EXPECT_LE(base.cx, 7);
    EXPECT_GE(base.cy, 12);
    EXPECT_LE(base.cy, 14);
    // The input is x, y, width and height, while the result holds edges. The left edge is 4/4 = 1
    // base.cx and the right one 1 + 40/4 = 11; the top is 8/8 = 1 base.cy and the bottom 1 + 16/8
    // = 3. With a base of 6 by 13 that is (6, 13, 66, 39).
    const CRect mapped = MapDialogUnits(tagDialogUnits{4, 8, 40, 16}, base);
    EXPECT_EQ(mapped, CRect(base.cx, base.cy, base.cx * 11, base.cy * 3));
}

// Walks the child windows and the template items in step, so a missing, extra or reordered control
// fails the test.
TEST_F(DialogTemplateTest, ControlsAreMadeInTemplateOrderAsTheTemplateSays) {
    CDialog dialog(kGallery);
    dialog.SetTemplateDeliverable(kTestDeliverable);
    ASSERT_TRUE(dialog.Create(kGallery));
    const CSize base = dialog.GetBaseUnits();
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(client.Size(), MapDialogUnits(kGalleryTemplate.rect, base).Size());
    // The first child in window order must be the first item; GW_HWNDNEXT then leads through the
    // rest in the order they were made.
    CWnd* control = dialog.GetWindow(GW_CHILD);
    for (const tagDialogItemTemplate& item : kGalleryItems) {
        // Stops the test when there are fewer windows than items, before the pointer is used.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetClassName().CompareNoCase(item.pszClass), 0) << item.pszClass;
        EXPECT_EQ(control->GetDlgCtrlID(), item.nID);
        // The items leave WS_CHILD out and creation adds it, so it is masked here and checked
        // separately below.
        EXPECT_EQ(control->GetStyle() & ~WS_CHILD, item.dwStyle) << item.pszText;
        EXPECT_TRUE(control->GetStyle() & WS_CHILD);
        EXPECT_EQ(control->GetFont(), dialog.GetTemplateFont());
        CRect rect;
        control->GetWindowRect(&rect);
        // The window rectangle is in screen coordinates and the template's is relative to the
        // client area, so one has to be converted before they can be compared.
        dialog.ScreenToClient(&rect);
        EXPECT_EQ(rect, MapDialogUnits(item.rect, base)) << item.pszText;
        // Template controls have no object of the program until one subclasses them.
        EXPECT_EQ(CWnd::FromHandlePermanent(control->m_hWnd), nullptr);
        control = control->GetWindow(GW_HWNDNEXT);
    }
    // After the last item no sibling may be left, which rules out additional controls.
    EXPECT_EQ(control, nullptr);
    // The template's default push button is the dialog's default, and the first tab stop has the focus.
    EXPECT_EQ(dialog.GetDefID(), MAKELONG(IDOK, DC_HASDEFID));
    // The group box comes first in the template but has no WS_TABSTOP, so the focus goes to the
    // check box after it.
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(1001));
    bool written = false;
    dialog.DestroyWindow();
    // Works from the deliverable and the id, so it does not need the dialog destroyed just above.
    EXPECT_TRUE(DumpDialogTemplate(kTestDeliverable, kGallery, "template_gallery", nullptr, &written));
}

TEST_F(DialogTemplateTest, ATemplateWithAnUnknownClassMakesNoDialog) {
    constexpr tagDialogItemTemplate items[] = {{"NoSuchClass", "", 1, WS_VISIBLE, 0, {0, 0, 10, 10}}};
    // Points at the local item array, so both must live until CreateIndirect is done. It takes the
    // template directly, and no registration is needed.
    const tagDialogTemplate tmpl = {WS_POPUP, 0, {0, 0, 40, 40}, "", nullptr, 8, items};
    CDialog dialog;
    EXPECT_FALSE(dialog.CreateIndirect(tmpl));
    // A single item of unknown class makes the whole creation fail, and no dialog window stays
    // behind.
    EXPECT_EQ(dialog.m_hWnd, kNoWindow);
}

} // namespace

namespace {

constexpr UINT kBroken = 102;
// Holds four faults in a client area of 100 by 60 units: a label too long for its 30 units, id 10
// given twice, a button that ends at 50 + 60 = 110, and a combo box whose face starts at 52 and
// does not fit above 60. Combo box 12 is the counterexample: its list reaches down to 105, but its
// face lies inside, so it must not be reported.
constexpr tagDialogItemTemplate kBrokenItems[] = {
    {"Static",
     "A label much too long for its little place",
     IDC_STATIC,
     SS_LEFTNOWORDWRAP | WS_VISIBLE,
     0,
     {5, 5, 30, 8}},
    {"Button", "One", 10, BS_AUTOCHECKBOX | WS_VISIBLE, 0, {5, 15, 60, 10}},
    {"Button", "Two", 10, BS_AUTOCHECKBOX | WS_VISIBLE, 0, {5, 27, 60, 10}},
    {"Button", "Outside", 11, BS_PUSHBUTTON | WS_VISIBLE, 0, {50, 40, 60, 14}},
    // A dropped list may reach below the dialog; the face may not.
    {"ComboBox", "", 12, CBS_DROPDOWNLIST | WS_VISIBLE, 0, {70, 5, 25, 100}},
    {"ComboBox", "", 13, CBS_DROPDOWNLIST | WS_VISIBLE, 0, {70, 52, 25, 40}},
};
constexpr tagDialogTemplate kBrokenTemplate = {WS_POPUP, 0, {0, 0, 100, 60}, "", "Tahoma", 8, kBrokenItems};
const CDialogTemplateRegistration g_broken(kTestDeliverable, kBroken, kBrokenTemplate);

TEST_F(DialogTemplateTest, TheTemplateCheckFindsClippedTextTwiceUsedIdsAndControlsOutside) {
    // The gallery uses IDC_STATIC for five items and still yields no problem, so that id is exempt
    // from the rule against using an id twice.
    EXPECT_TRUE(CheckDialogTemplate(kTestDeliverable, kGallery).empty());
    const std::vector<std::string> problems = CheckDialogTemplate(kTestDeliverable, kBroken);
    // An assertion, because the lines below index the list. The order is not the template's: the
    // label is the first item, yet its message comes third.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "Button 10 \"Two\": the id is used twice");
    EXPECT_EQ(problems[1], "Button 11 \"Outside\": not inside the client area");
    // rfind with position 0 matches only at the start of the string, which makes it a prefix test.
    // The measured size that follows depends on the font and is left out of the comparison.
    EXPECT_EQ(
        problems[2].rfind("Static -1 \"A label much too long for its little place\": the text needs", 0), 0u);
    EXPECT_EQ(problems[3], "ComboBox 13: its face is not inside the client area");
    // Captions come back with their mnemonic ampersand still in them.
    EXPECT_EQ(GroupCaptionsOf(kTestDeliverable, kGallery), (std::vector<std::string>{"&Options"}));
}

} // namespace
