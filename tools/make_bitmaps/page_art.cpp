// The pages: a dark ground, the plates and panels at their rectangles, sunken frames around the windows
// that paint themselves, and the titles of the modules.
#include "tools/make_bitmaps/art.h"

#include "resources/bitmaps.h"
#include "tools/make_bitmaps/style.h"

#include <QLinearGradient>
#include <map>

namespace art {
namespace {

void DrawGround(QPainter& painter, const QRect& rect) {
    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    shade.setColorAt(0.0, kPage.lighter(125));
    shade.setColorAt(0.08, kPage);
    shade.setColorAt(1.0, kPage.darker(115));
    painter.fillRect(rect, shade);
    // The header's lower edge, where the modules begin.
    painter.fillRect(QRect(rect.left(), 0, rect.width(), 2), kAccent.darker(150));
}

// A sunken frame of the given depth around a window, its glass left to the window itself.
void DrawBezel(QPainter& painter, const QRect& rect, int depth, const QColor& glass) {
    const QRect outer = rect.adjusted(-depth, -depth, depth, depth);
    painter.fillRect(outer, kPanelDark.darker(140));
    painter.fillRect(QRect(outer.left(), outer.bottom(), outer.width(), 1), kPanelLight);
    painter.fillRect(QRect(outer.right(), outer.top(), 1, outer.height()), kPanelLight);
    painter.fillRect(rect, glass);
}

void DrawWindowFrames(QPainter& painter, std::span<const ArtControl> controls) {
    for (const ArtControl& control : controls) {
        const QRect rect = ToQRect(ControlRect(control));
        switch (control.kind) {
        case ControlKind::Window:
            DrawBezel(painter, rect, rect.height() >= 100 && rect.width() >= 700 ? 3 : 2, kPanelDark);
            break;
        case ControlKind::Push:
            if (control.bitmap == IDB_DRUM_PADS) {
                DrawBezel(painter, rect, 2, kPanelDark);
            }
            break;
        case ControlKind::TextArea:
            DrawWell(painter, rect, QColor(85, 85, 92)); // the row label fills itself with this colour
            break;
        default:
            break;
        }
    }
}

} // namespace

QImage DrawPage(const ArtEntry& entry) {
    QImage image = NewImage(entry.width, entry.height, kPage);
    QPainter painter(&image);
    DrawGround(painter, image.rect());
    // Plates lie under everything, then the windows' frames; panels of one kind share one drawing.
    for (const ArtPlacement& placement : entry.panels) {
        if (placement.bitmap == 0) {
            DrawPlate(painter, ToQRect(placement.rect));
        }
    }
    DrawWindowFrames(painter, entry.controls);
    std::map<int, QImage> drawn;
    for (const ArtPlacement& placement : entry.panels) {
        if (placement.bitmap == 0) {
            continue;
        }
        auto found = drawn.find(placement.bitmap);
        if (found == drawn.end()) {
            found = drawn.emplace(placement.bitmap, DrawBitmap(*FindArtwork(placement.bitmap))).first;
        }
        painter.drawImage(QPoint(placement.rect.x, placement.rect.y), found->second);
    }
    for (const ArtText& text : entry.texts) {
        DrawArtText(painter, text);
    }
    return image;
}

} // namespace art
