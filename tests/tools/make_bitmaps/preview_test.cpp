// The previews compose each page and panel with its controls drawn from their own bitmaps; they are
// written to QV7_DUMP_DIR for a person to look at, and checked here where the controls and the page's
// own windows must show.
#include "resources/bitmaps.h"
#include "tests/tools/make_bitmaps/art_test_support.h"
#include "tools/make_bitmaps/art.h"
#include "tools/make_bitmaps/artwork_table.h"
#include "tools/make_bitmaps/style.h"

#include <gtest/gtest.h>

namespace art {
namespace {

using testing::DumpImage;

TEST(PreviewTest, EveryPageAndPanelIsComposedAndWrittenOut) {
    for (const ArtEntry& entry : ArtworkTable()) {
        if (entry.texts.empty() && entry.controls.empty()) {
            continue;
        }
        const QImage preview = DrawPreview(entry);
        EXPECT_EQ(preview.size(), QSize(entry.width, entry.height)) << entry.name;
        DumpImage(preview, "artwork_" + std::to_string(entry.id));
    }
}

// A page shows its own pictures where the page base puts its windows: the keyboard's white keys, the
// display's glass, the drum pads, and the panels' plates around their controls.
TEST(PreviewTest, PagesShowTheirSharedControlsWhereThePageBasePutsThem) {
    const QImage command = DrawBitmap(*FindArtwork(IDB_PANEL_COMMAND));
    for (int id : {IDB_PAGE_SYNTHESIZER, IDB_PAGE_MIXER, IDB_PAGE_SEQUENCER}) {
        SCOPED_TRACE(id);
        const QImage page = DrawBitmap(*FindArtwork(id));
        const QImage preview = DrawPreview(*FindArtwork(id));
        EXPECT_GT(qGray(preview.pixel(252 + 5, 579 + 100)), 200) << "a white key's lower end";
        EXPECT_LT(qGray(preview.pixel(252 + 17, 579 + 30)), 80) << "the first black key";
        EXPECT_EQ(page.pixel(330 + 70, 20 + 8), kPanelDark.rgb()) << "the display's glass";
        EXPECT_EQ(page.pixel(836 + 40, 27 + 5), kPanelDark.rgb()) << "the voice indicator's glass";
        EXPECT_EQ(page.copy(485, 15, 342, 25), command) << "the command panel at its rectangle";
        EXPECT_EQ(page.pixel(183 + 22, 602 + 30), kPanel.rgb())
            << "the wheels panel's plate between the wheels";
        EXPECT_NE(preview.pixel(251 + 36, 534 + 16), page.pixel(251 + 36, 534 + 16)) << "a drum pad";
    }
}

// Knob squares, slider backgrounds and switches are drawn on the plate's colour; the panel under them
// must be that colour, or every control would show a frame of another shade.
TEST(PreviewTest, ControlsSitOnThePlatesColour) {
    for (const ArtEntry& entry : ArtworkTable()) {
        if (!entry.panels.empty() || entry.controls.empty()) {
            continue;
        }
        const QImage panel = DrawBitmap(entry);
        for (const ArtControl& control : entry.controls) {
            if (control.kind != ControlKind::Knob && control.kind != ControlKind::Slider) {
                continue;
            }
            const ArtRect rect = ControlRect(control);
            for (const QPoint corner :
                 {QPoint(rect.x, rect.y), QPoint(rect.Right() - 1, rect.Bottom() - 1)}) {
                EXPECT_EQ(panel.pixel(corner), kPanel.rgb())
                    << entry.name << " under the control at " << rect.x << ", " << rect.y;
            }
        }
    }
}

} // namespace
} // namespace art
