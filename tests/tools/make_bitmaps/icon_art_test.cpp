// The command images: every button of the three toolbars and every menu symbol has a drawing of its
// own, inside its 16 x 15 cell, on the light grey that the toolbars and menus make see-through.
#include "resources/bitmaps.h"
#include "tests/tools/make_bitmaps/art_test_support.h"
#include "tools/make_bitmaps/art.h"
#include "tools/make_bitmaps/artwork_table.h"
#include "tools/make_bitmaps/style.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <span>

namespace art {
namespace {

QImage CellOf(int command) {
    QImage cell = NewImage(kCommandImageWidth, kCommandImageHeight, kCommandBack);
    QPainter painter(&cell);
    EXPECT_TRUE(DrawCommandImage(painter, 0, 0, command)) << command;
    return cell;
}

TEST(IconArtTest, EveryToolbarButtonAndMenuSymbolHasItsOwnImage) {
    const std::span<const int> lists[] = {g_SynthesizerToolbarButtons, g_MixerToolbarButtons,
                                          g_SequencerToolbarButtons, g_MenuSymbolCommands};
    std::map<int, QImage> images;
    for (std::span<const int> list : lists) {
        for (int command : list) {
            if (command != 0 && images.count(command) == 0) {
                images.emplace(command, CellOf(command));
            }
        }
    }
    for (const auto& [command, image] : images) {
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                drawn += image.pixel(x, y) != kCommandBack.rgb() ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, 12) << command;
        EXPECT_EQ(image.pixel(0, 14) == kCommandBack.rgb() || image.pixel(15, 0) == kCommandBack.rgb(), true)
            << command << " leaves some of its cell see-through";
    }
    // The aftertouches and the pitch wheel are events to insert and modulation sources: one sign each.
    const std::set<std::pair<int, int>> kSameSign = {{50211, 51001}, {50214, 51002}, {50215, 51003}};
    for (auto a = images.begin(); a != images.end(); ++a) {
        for (auto b = std::next(a); b != images.end(); ++b) {
            const bool alike = a->second == b->second;
            EXPECT_EQ(alike, kSameSign.count({a->first, b->first}) == 1) << a->first << " and " << b->first;
        }
    }
}

TEST(IconArtTest, StripsPlaceTheImagesInButtonOrder) {
    const QImage strip = DrawBitmap(*FindArtwork(IDB_TOOLBAR_SEQUENCER));
    int cell = 0;
    for (int command : g_SequencerToolbarButtons) {
        if (command == 0) {
            continue;
        }
        EXPECT_EQ(strip.copy(cell * kCommandImageWidth, 0, kCommandImageWidth, kCommandImageHeight),
                  CellOf(command))
            << "cell " << cell << ", command " << command;
        ++cell;
    }
    testing::DumpImage(strip, "artwork_toolbar_sequencer");
    testing::DumpImage(DrawBitmap(*FindArtwork(IDB_MENU_SYMBOLS)), "artwork_menu_symbols");
}

} // namespace
} // namespace art
