// The artwork table against itself and against the drawings: every row draws a picture of its size,
// controls and panels stand where their pictures leave room, and every caption is legible: inside its
// picture, at 7 points or more, clear of every other text and of every control.
#include "resources/bitmaps.h"
#include "tests/tools/make_bitmaps/art_test_support.h"
#include "tools/make_bitmaps/art.h"
#include "tools/make_bitmaps/artwork_table.h"
#include "tools/make_bitmaps/style.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace art {
namespace {

using testing::ToRectF;

// Both values go into one arg call, which replaces them in a single pass, so a "%2" within the
// name would stay as it is.
std::string Describe(const ArtEntry& entry, const ArtText& text) {
    return QString("%1: \"%2\"").arg(entry.name, QString::fromUtf8(text.text)).toStdString();
}

std::string Describe(const QRectF& rect) {
    return QString("(%1, %2, %3 x %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

// The ink of two texts keeps at least one pixel between them.
bool Touch(const QRectF& a, const QRectF& b) {
    // Ink ending at x = 10 grows to 11. Ink starting at 10.5 then overlaps it, while ink starting
    // at 11 only meets its edge, which QRectF does not count as an intersection.
    return a.adjusted(-1, -1, 1, 1).intersects(b);
}

TEST(ArtworkTableTest, EveryRowDrawsAPictureOfItsSize) {
    std::set<int> ids;
    for (const ArtEntry& entry : ArtworkTable()) {
        SCOPED_TRACE(entry.name);
        // insert reports false for an id that an earlier row has already used.
        EXPECT_TRUE(ids.insert(entry.id).second) << "id " << entry.id << " twice";
        EXPECT_GT(entry.width, 0);
        EXPECT_GT(entry.height, 0);
        const QImage image = DrawBitmap(entry);
        EXPECT_EQ(image.size(), QSize(entry.width, entry.height));
        // Addresses are compared, not contents: the lookup has to return the table's own row. Of
        // two rows with the same id, at least one fails here.
        EXPECT_EQ(FindArtwork(entry.id), &entry);
    }
    // An id that no row uses has to give null, which the other tests rely on when they check a
    // lookup.
    EXPECT_EQ(FindArtwork(1), nullptr);
}

TEST(ArtworkTableTest, ControlsStandInsideTheirPicturesAtTheSizeOfTheirBitmaps) {
    for (const ArtEntry& entry : ArtworkTable()) {
        const QRectF picture(0, 0, entry.width, entry.height);
        for (const ArtControl& control : entry.controls) {
            // The size comes from ControlRect because a table row may leave width and height at 0,
            // as the samples at the end of this test do. A rectangle still empty after that would
            // pass unnoticed through the overlap tests, hence the check.
            const QRectF rect = ToRectF(ControlRect(control));
            EXPECT_FALSE(rect.isEmpty()) << entry.name << " control at " << Describe(rect);
            // QRectF counts its edges as inside, so a control flush with the picture's border
            // passes.
            EXPECT_TRUE(picture.contains(rect)) << entry.name << " control at " << Describe(rect);
            // 0 stands for a control without a bitmap, which has nothing to look up.
            if (control.bitmap != 0) {
                EXPECT_NE(FindArtwork(control.bitmap), nullptr) << entry.name << " bitmap " << control.bitmap;
            }
        }
    }
    // Sizes the controls take from their bitmaps, as the framework computes them.
    EXPECT_EQ(ControlRect({ControlKind::Meter, {3, 284, 0, 0}, IDB_METER}).w, 4);
    EXPECT_EQ(ControlRect({ControlKind::Lamp, {5, 13, 0, 0}, IDB_LAMP_PLAY}).w, 8);
    EXPECT_EQ(ControlRect({ControlKind::Strip, {1, 1, 0, 0}, IDB_WHEEL_STRIP, kWheelFrames}).w, 12);
    // Three digits make 21 pixels and two make 14, so each digit takes 7.
    EXPECT_EQ(ControlRect({ControlKind::Digits, {55, 2, 0, 0}, IDB_DIGITS, 3}).w, 21);
    EXPECT_EQ(ControlRect({ControlKind::Digits, {146, 2, 0, 0}, IDB_DIGITS, 2}).w, 14);
}

// Panels are checked for their place in the page, for the size of their own artwork, and against
// the other panels and the page's controls. Plates, which have bitmap 0, only have to lie inside
// the page.
TEST(ArtworkTableTest, PanelsFillTheirRectanglesWithoutOverlapping) {
    for (const ArtEntry& page : ArtworkTable()) {
        const QRectF picture(0, 0, page.width, page.height);
        for (std::size_t i = 0; i < page.panels.size(); ++i) {
            const ArtPlacement& placement = page.panels[i];
            const QRectF rect = ToRectF(placement.rect);
            EXPECT_TRUE(picture.contains(rect)) << page.name << " panel " << placement.bitmap;
            if (placement.bitmap == 0) {
                continue; // a plate, under the panels
            }
            const ArtEntry* panel = FindArtwork(placement.bitmap);
            // Fatal, since the row is dereferenced next; a missing panel ends the test for the
            // remaining pages too.
            ASSERT_NE(panel, nullptr) << placement.bitmap;
            EXPECT_EQ(QSize(panel->width, panel->height), rect.size().toSize())
                << page.name << ": " << panel->name << " at " << Describe(rect);
            // Starting after i compares each pair once and never a panel with itself.
            for (std::size_t j = i + 1; j < page.panels.size(); ++j) {
                if (page.panels[j].bitmap != 0) {
                    // A shared edge is no overlap: a panel covering x 0 to 100 and another
                    // starting at 100 both pass.
                    EXPECT_FALSE(rect.intersects(ToRectF(page.panels[j].rect)))
                        << page.name << ": " << panel->name << " and " << page.panels[j].bitmap;
                }
            }
            // The page's own windows would hide the panel, unless the panel is the window's picture.
            for (const ArtControl& control : page.controls) {
                if (control.bitmap != placement.bitmap) {
                    EXPECT_FALSE(rect.intersects(ToRectF(ControlRect(control))))
                        << page.name << ": " << panel->name << " under a control at " << control.rect.x
                        << ", " << control.rect.y;
                }
            }
        }
    }
}

TEST(ArtworkTableTest, TextsAreLegibleInsideTheirPictures) {
    for (TextStyle style : {TextStyle::Caption, TextStyle::Heading, TextStyle::Group, TextStyle::Title}) {
        // TextStyle::Symbol is not in this list; texts of that style go through DrawSymbol below.
        EXPECT_GE(FontOf(style).pointSizeF(), 7.0);
        EXPECT_TRUE(FontOf(style).family().startsWith("DejaVu Sans"));
    }
    // The painter needs something to draw on, and the pixels are never looked at. The image is
    // declared first so that it outlives the painter.
    QImage scratch(64, 64, QImage::Format_RGB32);
    QPainter painter(&scratch);
    for (const ArtEntry& entry : ArtworkTable()) {
        const QRectF picture(0, 0, entry.width, entry.height);
        for (const ArtText& text : entry.texts) {
            const QRectF ink = TextInkRect(text);
            // Empty ink would mean that nothing of the text shows, and the overlap tests would
            // have nothing to compare.
            EXPECT_FALSE(ink.isEmpty()) << Describe(entry, text);
            EXPECT_TRUE(picture.contains(ink)) << Describe(entry, text) << " ink " << Describe(ink);
            if (text.style == TextStyle::Symbol) {
                EXPECT_TRUE(DrawSymbol(painter, text.text, QRectF(0, 0, text.w, text.h)))
                    << Describe(entry, text);
            }
            if (text.style == TextStyle::Title) {
                // A title keeps one pixel free on each side of its band: a band of 100 x 20 leaves
                // 98 x 18 for the ink.
                EXPECT_TRUE(ToRectF({text.x, text.y, text.w, text.h}).adjusted(1, 1, -1, -1).contains(ink))
                    << Describe(entry, text) << " does not fit its band: " << Describe(ink);
            }
        }
    }
}

TEST(ArtworkTableTest, TextsKeepClearOfEachOtherAndOfTheControls) {
    for (const ArtEntry& entry : ArtworkTable()) {
        for (std::size_t i = 0; i < entry.texts.size(); ++i) {
            const ArtText& text = entry.texts[i];
            const QRectF ink = TextInkRect(text);
            for (std::size_t j = i + 1; j < entry.texts.size(); ++j) {
                // Symbols take part here as well, so a caption has to keep its distance from them
                // too.
                EXPECT_FALSE(Touch(ink, TextInkRect(entry.texts[j])))
                    << Describe(entry, text) << " and \"" << entry.texts[j].text << "\"";
            }
            for (const ArtControl& control : entry.controls) {
                const QRectF rect = ToRectF(ControlRect(control));
                // Unlike two texts, a text and a control need no gap: ink may run right up to the
                // control's edge.
                EXPECT_FALSE(ink.intersects(rect))
                    << Describe(entry, text) << " under the control at " << Describe(rect);
            }
            // A page's own texts would be hidden by the panel windows.
            for (const ArtPlacement& placement : entry.panels) {
                // Bitmap 0 is a plate beneath the panels, and a page's text may stand on it.
                if (placement.bitmap != 0) {
                    EXPECT_FALSE(ink.intersects(ToRectF(placement.rect)))
                        << Describe(entry, text) << " under panel " << placement.bitmap;
                }
            }
        }
    }
}

// Every caption can be seen in the finished picture: light ink on the dark plate where the table puts it.
TEST(ArtworkTableTest, CaptionsShowInTheirPictures) {
    for (const ArtEntry& entry : ArtworkTable()) {
        if (entry.texts.empty()) {
            continue;
        }
        const QImage image = DrawBitmap(entry);
        for (const ArtText& text : entry.texts) {
            // Symbols are left out of the brightness check; only captions and the other lettering
            // have to reach it.
            if (text.style == TextStyle::Symbol) {
                continue;
            }
            // toAlignedRect rounds outwards, so ink from 10.3 to 20.6 takes in pixels 10 to 20.
            // Cutting it to the image keeps pixel() from being asked for a point outside.
            const QRect ink = TextInkRect(text).toAlignedRect() & image.rect();
            int brightest = 0;
            // QRect's bottom() and right() are the last pixels inside, hence <=. If nothing of the
            // ink lies in the image the loops do not run, brightest stays 0 and the check fails.
            for (int y = ink.top(); y <= ink.bottom(); ++y) {
                for (int x = ink.left(); x <= ink.right(); ++x) {
                    brightest = std::max(brightest, qGray(image.pixel(x, y)));
                }
            }
            // One pixel above 150 on the 0 to 255 grey scale is enough, so this shows that light
            // ink is there, not that the whole text is readable.
            EXPECT_GT(brightest, 150) << Describe(entry, text);
        }
    }
}

} // namespace
} // namespace art
