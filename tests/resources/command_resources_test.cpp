// The page menus, accelerator table 128 and the command prompts as the main frame loads them.

#include "resources/command_resources.h"

#include "platform/ui/accelerator.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the titles of a menu's items by position, with the ampersands that mark the access keys
// kept, so a changed access key fails the comparison as well.
std::vector<std::string> BarTitles(const CMenu& bar) {
    std::vector<std::string> titles;
    for (int i = 0; i < bar.GetMenuItemCount(); ++i) {
        CString text;
        bar.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        titles.emplace_back(text.GetString());
    }
    return titles;
}

TEST(CommandResourcesTest, EveryPageMenuHasItsBarAndDevicesLayout) {
    // Each test registers the resources itself, so it does not depend on another test having run
    // first.
    RegisterMainCommandResources();
    struct Case {
        UINT id;
        const char* sixth;
    };
    // These two pages share a bar of seven menus and differ in the sixth title alone. The mixer
    // page has no such menu and is checked separately below.
    for (const Case& c : {Case{IDR_PAGE_SYNTHESIZER, "&Waves"}, Case{IDR_PAGE_SEQUENCER, "Eve&nts"}}) {
        CMenu bar;
        ASSERT_TRUE(bar.LoadMenu(c.id));
        EXPECT_EQ(BarTitles(bar), (std::vector<std::string>{"&File", "&Edit", "&View", "E&xtras", "&Devices",
                                                            c.sixth, "&Help"}));
        // Positions count from zero, so 4 is the Devices menu.
        CMenu* devices = bar.GetSubMenu(4);
        ASSERT_NE(devices, nullptr);
        EXPECT_EQ(devices->GetMenuItemCount(), 10);
        EXPECT_EQ(devices->GetSubMenu(0)->GetMenuItemID(0), 55199u);
        // A separator has the id 0, so this and the next two lines fix the separators at positions
        // 2, 6 and 8. An item inserted above them shifts these positions.
        EXPECT_EQ(devices->GetMenuItemID(2), 0u);
        EXPECT_EQ(devices->GetMenuItemID(6), 0u);
        EXPECT_EQ(devices->GetMenuItemID(8), 0u);
        EXPECT_EQ(devices->GetSubMenu(7)->GetMenuItemID(3), 40402u);
        EXPECT_EQ(devices->GetMenuItemID(9), 40410u);
    }
    CMenu mixer;
    ASSERT_TRUE(mixer.LoadMenu(IDR_PAGE_MIXER));
    EXPECT_EQ(mixer.GetMenuItemCount(), 6);
    // A search by command also looks into the submenus, so the failure value means that the
    // command is nowhere in the mixer's menu.
    EXPECT_EQ(mixer.GetMenuState(40511, MF_BYCOMMAND), kMenuFailed); // Insert Rest is the sequencer's
}

TEST(CommandResourcesTest, AcceleratorTableAndPromptsCarryTheFrameCommands) {
    RegisterMainCommandResources();
    const HACCEL accel = LoadAccelerators(IDR_MAINFRAME);
    ASSERT_NE(accel, nullptr);
    const auto entries = GetAcceleratorEntries(accel);
    EXPECT_EQ(entries.size(), 36u);
    // Finds the command for a key with exactly these modifier flags: Escape alone does not match
    // the entry for Shift and Escape. A missing key gives -1, which no command can be, since the
    // ids are unsigned words.
    auto command = [&](BYTE fVirt, WORD key) {
        for (const ACCEL& entry : entries) {
            if (entry.fVirt == fVirt && entry.key == key)
                return static_cast<int>(entry.cmd);
        }
        return -1;
    };
    EXPECT_EQ(command(FVIRTKEY, VK_ESCAPE), 40500);
    EXPECT_EQ(command(FVIRTKEY | FSHIFT, VK_ESCAPE), 40510);
    // The virtual key code of a digit is its character code, so the character can be written here.
    EXPECT_EQ(command(FVIRTKEY | FALT, '3'), 40203);
    EXPECT_EQ(command(FVIRTKEY | FSHIFT, VK_INSERT), 57637);
    EXPECT_EQ(command(FVIRTKEY, VK_F12), 40509);
    CString prompt;
    CString tooltip;
    // Prompt and tooltip are loaded separately for the same command, and both must be found.
    EXPECT_TRUE(LoadCommandPrompt(40500, prompt));
    EXPECT_TRUE(LoadCommandTooltip(40500, tooltip));
    EXPECT_STREQ(prompt.GetString(), "Turn off all active voices.");
    EXPECT_STREQ(tooltip.GetString(), "Panic");
    EXPECT_TRUE(LoadCommandPrompt(40405, prompt));
    EXPECT_STREQ(prompt.GetString(), "Adjust the sample rate to 96000 hz.");
}

} // namespace
