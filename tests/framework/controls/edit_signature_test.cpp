#include "framework/controls/edit_signature.h"
#include "platform/ui/testing/simulation.h"
#include "tests/framework/controls/control_fixture.h"

#include <climits>

namespace {

constexpr UINT kId = 1001;
constexpr int kBar = 3072; // {4, 4, 16, 3072}: a bar, a beat of 768, a step of 192
constexpr int kBeat = 768;
constexpr int kStep = 192;

class EditSignatureTest : public NumericEditTest {
protected:
    std::unique_ptr<CEditSignature> Make(int nValue, int nMin, int nMax, unsigned nFlags = 0) {
        auto edit = std::make_unique<CEditSignature>(nValue, nMin, nMax, nFlags);
        EXPECT_TRUE(edit->Create(&m_parent, CRect(10, 10, 130, 31), kId, WS_VISIBLE));
        return edit;
    }
    static std::pair<int, int> Selection(CEdit* edit) {
        int start = 0;
        int end = 0;
        edit->GetSel(start, end);
        return {start, end};
    }
};

TEST_F(EditSignatureTest, FieldsShowBarBeatStepAndTick) {
    struct CCase {
        int value;
        unsigned flags;
        const char* text;
    };
    const CCase cases[] = {
        {0, 0, " 0001 01 01 001 "},
        {kBar + kBeat + kStep + 5, 0, " 0002 02 02 006 "},
        {0, kEditZeroBased, " 0000 00 00 000 "},
        {kBar + kBeat + kStep + 5, kEditZeroBased, " 0001 01 01 005 "},
        // Negative parts borrow from the field to their left; a minus sign shows as an en dash.
        {-1, 0, " 0000 04 04 192 "},
        {-2 * kBar, 0,
         " \xE2\x80\x93"
         "001 01 01 001 "},
    };
    for (const CCase& c : cases) {
        auto edit = Make(c.value, INT_MIN, INT_MAX, c.flags);
        EXPECT_EQ(TextOf(edit.get()), CString(c.text)) << c.value;
        // And the text reads back as the same position.
        edit->ParseText(false);
        EXPECT_EQ(edit->GetValue(), c.value) << c.text;
    }
}

TEST_F(EditSignatureTest, EachFieldIsSelectedByItsDigitsAndSetsTheSmallStep) {
    auto edit = Make(0, 0, 100 * kBar);
    edit->SetFocus();
    struct CCase {
        int field;
        std::pair<int, int> selection;
        int smallStep;
    };
    const CCase cases[] = {{0, {1, 5}, kBar}, {1, {6, 8}, kBeat}, {2, {9, 11}, kStep}, {3, {12, 15}, 1}};
    for (const CCase& c : cases) {
        edit->SetField(c.field);
        edit->SelectField();
        EXPECT_EQ(Selection(edit.get()), c.selection) << "field " << c.field;
        EXPECT_EQ(edit->GetSmallStep(), c.smallStep) << "field " << c.field;
    }
    EXPECT_FALSE(edit->SetField(7)); // clamped to the last field, where it is
    EXPECT_EQ(edit->GetField(), 3);
}

TEST_F(EditSignatureTest, KeysStepTheFieldTheCaretIsIn) {
    auto edit = Make(100, 0, 100 * kBar);
    edit->SetFocus();
    TakeValues();
    SimulateKeyStroke(edit.get(), VK_RIGHT); // to the beat field
    SimulateKeyStroke(edit.get(), VK_UP);
    EXPECT_EQ(edit->GetValue(), 100 + kBeat);
    EXPECT_EQ(TakeValues(), (std::vector<int>{100, 100 + kBeat}));
    edit->SetValue(100);
    SimulateKey(edit.get(), VK_CONTROL, true);
    SimulateKeyStroke(edit.get(), VK_PRIOR); // to the next bar line
    SimulateKey(edit.get(), VK_CONTROL, false);
    EXPECT_EQ(edit->GetValue(), kBar);
    SimulateKey(edit.get(), VK_CONTROL, true);
    SimulateKeyStroke(edit.get(), VK_NEXT); // back to the bar line below
    SimulateKey(edit.get(), VK_CONTROL, false);
    EXPECT_EQ(edit->GetValue(), 0);
    // Blank, comma and full stop move to the next field and type nothing.
    edit->SetField(0);
    Type(edit.get(), ",.");
    EXPECT_EQ(edit->GetField(), 2);
    EXPECT_EQ(TextOf(edit.get()), CString(" 0001 01 01 001 "));
}

TEST_F(EditSignatureTest, TypedFieldsAreReadBackAndAnEmptyTextKeepsThePosition) {
    auto edit = Make(5 * kBar, 0, 100 * kBar);
    edit->SetFocus();
    TakeValues();
    edit->SetWindowText("0002 02 02 006");
    edit->ParseText(true);
    EXPECT_EQ(TakeValues(), std::vector<int>{kBar + kBeat + kStep + 5});
    edit->SetWindowText("");
    edit->ParseText(true);
    EXPECT_EQ(TakeValues(), std::vector<int>{kBar + kBeat + kStep + 5});
    edit->SetWindowText("99999999999 01 01 001"); // saturates at the end of the range
    edit->ParseText(true);
    EXPECT_EQ(TakeValues(), std::vector<int>{100 * kBar});
    // Only digits can be typed.
    edit->SetSel(0, -1);
    Type(edit.get(), "x7");
    EXPECT_EQ(TextOf(edit.get()), CString("7"));
}

TEST_F(EditSignatureTest, APressPicksTheFieldUnderTheMouse) {
    auto edit = Make(0, 0, 100 * kBar);
    edit->SetWindowText(" 0001 01 01 001 ");
    // Find the beat field's place: a press on its digits selects it.
    CRect text;
    edit->GetRect(&text);
    bool found = false;
    for (int x = text.left; x < text.right && !found; ++x) {
        SimulateMouse(edit.get(), WM_LBUTTONDOWN, CPoint(x, 10));
        SimulateMouse(edit.get(), WM_LBUTTONUP, CPoint(x, 10));
        found = edit->GetField() == 1;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(Selection(edit.get()), (std::pair<int, int>{6, 8}));
    EXPECT_EQ(edit->GetSmallStep(), kBeat);
}

TEST_F(EditSignatureTest, TheSignatureFollowsItsRules) {
    auto edit = Make(0, 0, 100 * kBar);
    EXPECT_FALSE(edit->SetSignature(4, 4, 16, 3072));
    EXPECT_TRUE(edit->SetSignature(3, 8, 16, 1536));
    EXPECT_EQ(edit->GetTicksPerBar(), 576u);
    EXPECT_EQ(edit->GetTicksPerBeat(), 192);
    EXPECT_EQ(edit->GetTicksPerStep(), 96);
    EXPECT_EQ(edit->GetPageStep(), 576);
    // Beats at least 1; unit and steps within the ticks per whole note; ticks at least their larger.
    EXPECT_TRUE(edit->SetSignature(0, 4000, 0, 2));
    EXPECT_EQ(edit->GetSignature(), (tagSignature{1, 1536, 1, 1536}));
    // Flag 4 takes the framework's default signature.
    EXPECT_TRUE(edit->SetFlags(kEditDefaultSignature, kEditDefaultSignature));
    EXPECT_EQ(edit->GetSignature(), g_sigDefault);
    CEditSignature defaulted(0, 0, 1000, kEditDefaultSignature);
    EXPECT_EQ(defaulted.GetSignature(), g_sigDefault);
    EXPECT_EQ(CEditSignature::GetInstances().Find(&defaulted) >= 0, true);
    EXPECT_EQ(CEditValue::GetInstances().Find(&defaulted) >= 0, true);
}

} // namespace
