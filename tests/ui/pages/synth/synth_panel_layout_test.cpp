// The panels' control tables against the artwork the panel pictures are drawn around: the same
// bitmaps, sizes and control places, so every control sits on its well and under its caption.

#include "resources/bitmaps.h"
#include "tools/make_bitmaps/artwork_table.h"
#include "ui/pages/synth/synth_ids.h"
#include "ui/pages/synth/synth_panel_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using tagPlace = std::tuple<int, int, int>; // kind, x, y

// These tests hold the control tables of the synthesizer panels against the table from which the
// panel pictures are made. Controls from both sides are reduced to kind, x and y, with this
// function translating the page's kinds into the artwork's, and the sorted lists must be equal.
// Moving a control in one table alone therefore fails. Further tests compare fixed sizes with the
// pictures and check which panel ids belong to which class.
art::ControlKind ArtKindOf(ESynthControlKind kind) {
    switch (kind) {
    case ESynthControlKind::kToggle:
        return art::ControlKind::Toggle;
    case ESynthControlKind::kKnob:
        return art::ControlKind::Knob;
    case ESynthControlKind::kSlider:
        return art::ControlKind::Slider;
    case ESynthControlKind::kValueBox:
        return art::ControlKind::ValueBox;
    case ESynthControlKind::kSelector:
        // Leaves the switch for the shared return below, which also gives every path out of the
        // function a value.
        break;
    }
    return art::ControlKind::Selector;
}

TEST(SynthPanelLayoutTest, ControlTablesMatchTheArtworkTable) {
    for (int c = 0; c <= static_cast<int>(ESynthPanelClass::kMixer); ++c) {
        const tagSynthPanelLayout& layout = GetSynthPanelLayout(static_cast<ESynthPanelClass>(c));
        // The bitmap id is the link between the two tables, so each panel must name a bitmap that
        // the artwork table knows.
        const art::ArtEntry* pArt = art::FindArtwork(layout.nBitmap);
        // Has to be fatal, because the following lines read through the pointer.
        ASSERT_NE(pArt, nullptr) << layout.nBitmap;
        EXPECT_EQ(pArt->width, layout.nWidth) << pArt->name;
        EXPECT_EQ(pArt->height, layout.nHeight) << pArt->name;
        std::vector<tagPlace> ours;
        for (const tagSynthControl& row : layout.controls)
            ours.emplace_back(static_cast<int>(ArtKindOf(row.kind)), row.x, row.y);
        std::vector<tagPlace> drawn;
        for (const art::ArtControl& control : pArt->controls)
            drawn.emplace_back(static_cast<int>(control.kind), control.rect.x, control.rect.y);
        // The tables may list their controls in different orders. Sorting removes that difference,
        // while the vector comparison still notices a missing, extra or doubled control.
        std::sort(ours.begin(), ours.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(ours, drawn) << pArt->name;
    }
}

TEST(SynthPanelLayoutTest, ValueBoxesAndSlidersUseTheSizesTheArtworkGivesThem) {
    const art::ArtEntry* pWave = art::FindArtwork(IDB_PANEL_WAVE);
    ASSERT_NE(pWave, nullptr);
    for (const art::ArtControl& control : pWave->controls)
        if (control.kind == art::ControlKind::ValueBox) {
            EXPECT_EQ(control.rect.w, kWaveBoxWidth);
            EXPECT_EQ(control.rect.h, kWaveBoxHeight);
        }
    // The slider pictures are looked up through the defaults the sliders themselves use, so
    // switching to another background also changes what is measured here.
    const art::ArtEntry* pSmall = art::FindArtwork(g_WaveSliderDefaults.nBack);
    const art::ArtEntry* pMedium = art::FindArtwork(g_MixerSliderDefaults.nBack);
    ASSERT_NE(pSmall, nullptr);
    ASSERT_NE(pMedium, nullptr);
    // The track's bottom must equal the height of its picture, or the slider's travel would no
    // longer match the drawn track.
    EXPECT_EQ(pSmall->height, g_WaveSliderDefaults.nTrackBottom);
    EXPECT_EQ(pMedium->height, g_MixerSliderDefaults.nTrackBottom);
    const art::ArtEntry* pLabels = art::FindArtwork(IDB_MODULATION_LABELS);
    ASSERT_NE(pLabels, nullptr);
    EXPECT_EQ(pLabels->width, 40);
    // One label of 9 rows for each source from 0 to 138 makes 139 * 9 = 1251 rows. The selector
    // finds its label by that spacing, so a new source needs a new row of labels.
    EXPECT_EQ(pLabels->height, 139 * 9);
    const art::ArtEntry* pMonitor = art::FindArtwork(IDB_MONITOR);
    ASSERT_NE(pMonitor, nullptr);
    EXPECT_EQ(pMonitor->width, 161);
    EXPECT_EQ(pMonitor->height, 101);
}

TEST(SynthPanelLayoutTest, EveryPanelIdHasItsClass) {
    // Includes panels that share a class, such as the second envelope and the third LFO, so the
    // lookup cannot depend on the first id of a group alone.
    const std::pair<int, ESynthPanelClass> ids[] = {
        {kIdOscillatorA, ESynthPanelClass::kOscillatorA}, {kIdOscillatorB, ESynthPanelClass::kOscillatorB},
        {kIdWaveshaperB, ESynthPanelClass::kWaveshaper},  {kIdWavePanel, ESynthPanelClass::kWave},
        {kIdEnvelope2, ESynthPanelClass::kEnvelope},      {kIdLfo3, ESynthPanelClass::kLfo},
        {kIdSynthMixer, ESynthPanelClass::kMixer},
    };
    for (const auto& [nId, expected] : ids) {
        ESynthPanelClass panelClass{};
        ASSERT_TRUE(SynthPanelClassOf(nId, panelClass)) << nId;
        EXPECT_EQ(panelClass, expected) << nId;
    }
    ESynthPanelClass panelClass{};
    // The monitor's sine button and the command panel belong to the page but have no control
    // table, so the lookup must refuse them.
    EXPECT_FALSE(SynthPanelClassOf(kIdSineButton, panelClass));
    EXPECT_FALSE(SynthPanelClassOf(kIdCommandPanel, panelClass));
    // Oscillator A: 3 switches, 9 knobs, 5 selectors; B adds the Hard Sync switch.
    const auto count = [](ESynthPanelClass c, ESynthControlKind kind) {
        // Kept in a named variable so that begin and end refer to the same object.
        const auto rows = GetSynthPanelLayout(c).controls;
        return std::count_if(rows.begin(), rows.end(),
                             [&](const tagSynthControl& row) { return row.kind == kind; });
    };
    EXPECT_EQ(count(ESynthPanelClass::kOscillatorA, ESynthControlKind::kToggle), 3);
    EXPECT_EQ(count(ESynthPanelClass::kOscillatorB, ESynthControlKind::kToggle), 4);
    EXPECT_EQ(count(ESynthPanelClass::kOscillatorB, ESynthControlKind::kKnob), 9);
    EXPECT_EQ(count(ESynthPanelClass::kOscillatorB, ESynthControlKind::kSelector), 5);
    // Looking up a control that the class lacks gives null, so callers must test the result before
    // using it.
    EXPECT_EQ(FindSynthControl(ESynthPanelClass::kOscillatorA, kSubOscHardSync), nullptr);
}

} // namespace
