/*
 * Checks how FillDevicesMenu turns lists of device names into the submenus of the synthesizer
 * page's Devices menu. The fixture loads the menu bar anew for each test; a test fills the menu
 * once and reads item counts, ids and texts back by position. The second test also runs the
 * command update over the input list, with an application object as target, to see which entries
 * remain choosable.
 */
#include "ui/app/devices_menu.h"

#include "platform/ui/cmd_ui.h"
#include "platform/ui/menu.h"
#include "resources/command_resources.h"
#include "ui/app/main_app.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The synthesizer page's menu bar as the resources have it, and its Devices menu.
class DevicesMenuTest : public ::testing::Test {
protected:
    DevicesMenuTest() {
        // The resources must be registered before LoadMenu can find the menu bar by its id.
        RegisterMainCommandResources();
        m_bar.LoadMenu(IDR_PAGE_SYNTHESIZER);
        // Positions count from zero, so this is the fifth entry of the bar. The submenu belongs to
        // m_bar and is valid only as long as that is.
        m_pDevices = m_bar.GetSubMenu(4);
    }

    CMenu* Sub(int nPos) const { return m_pDevices->GetSubMenu(nPos); }
    static CString Text(const CMenu* menu, int nPos) {
        CString text;
        menu->GetMenuString(static_cast<UINT>(nPos), text, MF_BYPOSITION);
        return text;
    }
    static std::vector<CString> Names(const char* pszStem, int n) {
        std::vector<CString> names;
        // Numbers start at zero: a stem of "In " and n = 3 give "In 0", "In 1" and "In 2".
        for (int i = 0; i < n; ++i)
            names.emplace_back((std::string(pszStem) + std::to_string(i)).c_str());
        return names;
    }

    CMenu m_bar;
    CMenu* m_pDevices = nullptr;
};

TEST_F(DevicesMenuTest, WithoutDevicesOnlyThePlaceholdersStay) {
    ASSERT_NE(m_pDevices, nullptr);
    FillDevicesMenu(*m_pDevices, tagDeviceLists{});
    const struct {
        int nPos;
        UINT nID;
        const char* pszText;
    } kPlaceholders[] = {{0, ID_MIDI_INPUT_NONE, "No MIDI-Inputs found"},
                         {1, ID_MIDI_OUTPUT_NONE, "No MIDI-Outputs found"},
                         {3, ID_WAVE_STREAMER_NONE, "No Audio Streamers found"},
                         {4, ID_PRIMARY_STREAMER_NONE, "No Primary Audio Streamers found"},
                         {5, ID_SECONDARY_STREAMER_NONE, "No Secondary Audio Streamers found"}};
    for (const auto& placeholder : kPlaceholders) {
        // Stops the test here, since the next lines dereference the submenu.
        ASSERT_NE(Sub(placeholder.nPos), nullptr) << placeholder.nPos;
        EXPECT_EQ(Sub(placeholder.nPos)->GetMenuItemCount(), 1);
        EXPECT_EQ(Sub(placeholder.nPos)->GetMenuItemID(0), placeholder.nID);
        EXPECT_STREQ(Text(Sub(placeholder.nPos), 0), placeholder.pszText);
    }
}

TEST_F(DevicesMenuTest, DevicesAreListedWithEscapedNamesAndOnlySixteenChoosable) {
    tagDeviceLists lists;
    lists.midiInputs = Names("In ", 20);
    lists.midiOutputs = {"QV-7 Out", "Synth & Drums", "Port B"};
    lists.waveStreamers = {"Default output", "Card 1"};
    lists.soundDevices = {"JACK: system", "PulseAudio & friends"};
    FillDevicesMenu(*m_pDevices, lists);

    CMenu* inputs = Sub(0);
    // Twenty devices and the "none" entry, which stays at position 0. Device i thus sits at
    // position i + 1, and the last one, at 20, has the id of the first plus 19.
    ASSERT_EQ(inputs->GetMenuItemCount(), 21);
    EXPECT_EQ(inputs->GetMenuItemID(0), ID_MIDI_INPUT_NONE);
    EXPECT_STREQ(Text(inputs, 0), g_pszNoMidiInput);
    EXPECT_EQ(inputs->GetMenuItemID(20), ID_MIDI_INPUT_FIRST + 19);

    CMenu* outputs = Sub(1);
    ASSERT_EQ(outputs->GetMenuItemCount(), 4);
    EXPECT_STREQ(Text(outputs, 0), g_pszNoMidiOutput);
    // A single ampersand in a menu text would mark the next letter as its access key, so it is
    // doubled to be shown. Position 2 is the second device.
    EXPECT_STREQ(Text(outputs, 2), "Synth && Drums");

    // The streamer lists lose their placeholder; the secondary list repeats the primary one.
    ASSERT_EQ(Sub(3)->GetMenuItemCount(), 2);
    // Without a "none" entry in front, device i sits at position i.
    EXPECT_EQ(Sub(3)->GetMenuItemID(0), ID_WAVE_STREAMER_FIRST);
    ASSERT_EQ(Sub(4)->GetMenuItemCount(), 2);
    EXPECT_STREQ(Text(Sub(4), 1), "PulseAudio && friends");
    ASSERT_EQ(Sub(5)->GetMenuItemCount(), 2);
    EXPECT_EQ(Sub(5)->GetMenuItemID(1), ID_SECONDARY_STREAMER_FIRST + 1);

    // Past the sixteenth input nothing handles the command, so the entry shows disabled.
    CMainApp app;
    UpdateMenuPopupCmdUI(inputs, &app, TRUE);
    // The first id plus 15 is the sixteenth device, the last one enabled; plus 16 is the first one
    // greyed.
    EXPECT_EQ(inputs->GetMenuState(ID_MIDI_INPUT_FIRST + 15, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(inputs->GetMenuState(ID_MIDI_INPUT_FIRST + 16, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(inputs->GetMenuState(ID_MIDI_INPUT_FIRST + 19, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

} // namespace
