// The mixer panels and the generated artwork agree: every control sits where the panel's picture was
// drawn around it, in the same order, and each panel is as large as its picture at its place on the
// page picture.

#include "resources/bitmaps.h"
#include "tests/ui/pages/mixer/mixer_page_fixture.h"
#include "tools/make_bitmaps/artwork_table.h"
#include "ui/pages/mixer/mixer_ids.h"
#include "ui/pages/mixer/mixer_panel_kit.h"
#include "ui/pages/mixer/timbre_menu.h"

namespace {

class MixerArtworkTest : public MixerPageTest {};

TEST_F(MixerArtworkTest, EveryControlSitsWhereItsPanelPictureWasDrawnAroundIt) {
    ASSERT_NE(CreateMixer(), nullptr);
    const std::pair<int, int> panels[] = {
        {kIdDelayA, IDB_PANEL_DELAY},         {kIdDelayB, IDB_PANEL_DELAY},
        {kIdRouting, IDB_PANEL_ROUTING},      {kIdDrumkitPanel, IDB_PANEL_DRUMKIT},
        {kIdMaster, IDB_PANEL_MASTER},        {kIdDrumPanel, IDB_PANEL_DRUM},
        {kIdFirstChannel, IDB_PANEL_CHANNEL}, {kIdLastChannel, IDB_PANEL_CHANNEL},
    };
    for (const auto& [nPanel, nBitmap] : panels) {
        const art::ArtEntry* pEntry = art::FindArtwork(nBitmap);
        ASSERT_NE(pEntry, nullptr) << nBitmap;
        SCOPED_TRACE(pEntry->name);
        CPanel& panel = *Mixer().FindPanel(nPanel);
        int nControl = 0;
        for (const art::ArtControl& control : pEntry->controls) {
            if (control.kind == art::ControlKind::TextArea)
                continue; // drawn by the panel itself, no control
            ASSERT_LT(nControl, panel.GetControlCount());
            const art::ArtRect expected = art::ControlRect(control);
            const CRect& rect = panel.GetControl(nControl)->GetRect();
            EXPECT_EQ(rect, CRect(expected.x, expected.y, expected.Right(), expected.Bottom()))
                << "control " << nControl << " (id " << panel.GetControl(nControl)->GetId() << ")";
            ++nControl;
        }
        EXPECT_EQ(nControl, panel.GetControlCount());
        CRect client;
        panel.GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(pEntry->width, pEntry->height));
    }
    // The drum panel's wave name and the timbre cells are the picture's text areas.
    const art::ArtEntry* pDrum = art::FindArtwork(IDB_PANEL_DRUM);
    const art::ArtRect area = pDrum->controls.back().rect;
    EXPECT_EQ(CPanelDrum::GetWaveNameRect(), CRect(area.x, area.y, area.Right(), area.Bottom()));
    const art::ArtEntry* pTimbre = art::FindArtwork(IDB_PANEL_TIMBRE);
    ASSERT_EQ(pTimbre->controls.size(), static_cast<std::size_t>(kPartCount));
    for (int i = 0; i < kPartCount; ++i) {
        const art::ArtRect cell = pTimbre->controls[static_cast<std::size_t>(i)].rect;
        EXPECT_EQ(TimbreCellRect(i), CRect(cell.x, cell.y, cell.Right(), cell.Bottom())) << i;
    }
}

} // namespace
