// Panel backgrounds: a flat plate (the controls' own pictures are drawn on the plate's colour), wells
// under the numbers and names the program draws, a few guide lines, and the captions of the table.
#include "tools/make_bitmaps/art.h"

#include "resources/bitmaps.h"
#include "tools/make_bitmaps/style.h"

namespace art {
namespace {

// A one-pixel bevel: light above and left, dark below and right.
void DrawPlateEdges(QPainter& painter, const QRect& rect) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), kPanelLight);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), kPanelLight);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), kPanelDark.darker(130));
    painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 1), kPanelDark.darker(130));
}

void DrawControlWells(QPainter& painter, std::span<const ArtControl> controls) {
    for (const ArtControl& control : controls) {
        const QRect rect = ToQRect(ControlRect(control));
        switch (control.kind) {
        case ControlKind::ValueBox:
            DrawWell(painter, rect, kValueBox);
            break;
        case ControlKind::TextArea:
            DrawWell(painter, rect, kNameCell);
            break;
        case ControlKind::Digits:
            DrawWell(painter, rect, kPanelDark);
            break;
        default:
            break;
        }
    }
}

// A vertical line in the plate's shadow colour with a highlight beside it, as between panel sections.
void DrawDivider(QPainter& painter, int x, int top, int bottom) {
    painter.fillRect(QRect(x, top, 1, bottom - top), kPanelDark);
    painter.fillRect(QRect(x + 1, top, 1, bottom - top), kPanelLight);
}

void DrawHorizontalDivider(QPainter& painter, int left, int right, int y) {
    painter.fillRect(QRect(left, y, right - left, 1), kPanelDark);
    painter.fillRect(QRect(left, y + 1, right - left, 1), kPanelLight);
}

// The first row of the pattern and track panels, the number and its buttons, on a band like a title's.
void DrawRowBand(QPainter& painter, int width) {
    painter.fillRect(QRect(1, 0, width - 2, 11), kTitleBand);
    painter.fillRect(QRect(1, 11, width - 2, 1), kPanelDark);
}

// What only some panels have.
void DrawPanelDetails(QPainter& painter, const ArtEntry& entry) {
    switch (entry.id) {
    case IDB_PANEL_COMMAND:
        for (int x : {84, 171, 258}) {
            DrawDivider(painter, x, 2, entry.height - 2);
        }
        break;
    case IDB_PANEL_WAVE:
        // Every eighth column boundary, so the eye finds partials 9, 17 and 25.
        for (int column = 8; column < 32; column += 8) {
            const int x = 6 + 18 * column - 2;
            painter.fillRect(QRect(x, 2, 2, entry.height - 4), kPanelDark);
        }
        break;
    case IDB_PANEL_WAVESHAPER:
        DrawDivider(painter, 93, 6, entry.height - 6);
        break;
    case IDB_PANEL_PATTERN:
        DrawRowBand(painter, entry.width);
        DrawHorizontalDivider(painter, 1, entry.width - 1, 24);
        break;
    case IDB_PANEL_TRACK:
        DrawRowBand(painter, entry.width);
        DrawHorizontalDivider(painter, 1, entry.width - 1, 34);
        break;
    case IDB_PANEL_SEQUENCER:
        DrawHorizontalDivider(painter, 1, entry.width - 1, 57);
        break;
    case IDB_PANEL_CHANNEL:
    case IDB_PANEL_MASTER:
        DrawHorizontalDivider(painter, 2, entry.width - 2, 243);
        break;
    default:
        break;
    }
}

} // namespace

QImage DrawPanel(const ArtEntry& entry) {
    QImage image = NewImage(entry.width, entry.height, kPanel);
    QPainter painter(&image);
    DrawPlateEdges(painter, image.rect());
    DrawPanelDetails(painter, entry);
    DrawControlWells(painter, entry.controls);
    for (const ArtText& text : entry.texts) {
        DrawArtText(painter, text);
    }
    return image;
}

void DrawPlate(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, kPanel);
    DrawPlateEdges(painter, rect);
}

} // namespace art
