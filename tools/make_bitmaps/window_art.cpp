// Pictures of the small windows on the synthesizer and sequencer pages: the modulation selector's
// labels, the wave monitor's screen, the current-track mark, the vertical strips beside the track
// editors and the event list's icons.
#include "tools/make_bitmaps/art.h"

#include "resources/bitmaps.h"
#include "tools/make_bitmaps/style.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <cmath>
#include <iterator>

namespace art {
namespace {

// The modulation sources in source-code order (the timbre's routing byte).
QString SourceLabel(int source) {
    // The position in this list is the source number, so inserting or reordering a name relabels
    // the sources after it. Precondition: source is 0 or more; DrawModulationLabels counts up from
    // 0.
    static const char* const kNamed[] = {"NONE",  "LFO 1", "LFO 2",   "LFO 3",   "ENV 1", "ENV 2",
                                         "ENV 3", "VELO",  "POLY AT", "CHAN AT", "BEND"};
    constexpr int kNamedCount = static_cast<int>(std::size(kNamed));
    if (source < kNamedCount) {
        return kNamed[source];
    }
    // Numbers past the names are controllers counted from 0: with 11 names, source 11 gives "CC 0"
    // and source 18 gives "CC 7".
    return QString("CC %1").arg(source - kNamedCount);
}

const QColor kScreen{0x0a, 0x13, 0x15};
const QColor kIvory{0xe9, 0xea, 0xe6};
const QColor kIvoryLit{0xff, 0xcc, 0x98};

// The white and black keys of one block of 12 as the vertical keyboard's key rectangles give them
// (left, top, right, bottom; right and bottom exclusive), index 0 the B at the top.
struct KeyRect {
    int left, top, right, bottom;
};
// White keys leave one dark row between them: the first covers rows 1 to 12 and the next starts at
// 14. Row 0 is empty and the last key ends at row 95, so blocks stacked 96 rows apart keep the
// same gap across the seam. Black keys overlap their white neighbours: the one on rows 9 to 15
// covers the gap at row 13.
constexpr KeyRect kVerticalKeys[12] = {{1, 1, 31, 13},  {1, 9, 20, 16},  {1, 14, 31, 28}, {1, 25, 20, 32},
                                       {1, 29, 31, 43}, {1, 41, 20, 48}, {1, 44, 31, 56}, {1, 57, 31, 69},
                                       {1, 65, 20, 72}, {1, 70, 31, 83}, {1, 81, 20, 88}, {1, 84, 31, 96}};
constexpr bool IsBlack(int index) {
    return index == 1 || index == 3 || index == 5 || index == 8 || index == 10;
}

// Paints in layers: white keys, then the letter, then black keys. In a single pass from top to
// bottom, the next white key would paint over part of the black key before it.
void DrawVerticalBlock(QPainter& painter, int x, int y, bool lit) {
    for (int index = 0; index < 12; ++index) {
        if (IsBlack(index)) {
            continue;
        }
        const KeyRect& key = kVerticalKeys[index];
        const QRect rect(x + key.left, y + key.top, key.right - key.left, key.bottom - key.top);
        QLinearGradient shade(rect.topLeft(), rect.topRight());
        shade.setColorAt(0.0, lit ? kIvoryLit.darker(115) : kIvory.darker(118));
        shade.setColorAt(0.15, lit ? kIvoryLit : kIvory);
        painter.fillRect(rect, shade);
    }
    // C keys carry their letter, so the octaves are found at a glance.
    QFont font = FontOf(TextStyle::Caption);
    painter.setFont(font);
    painter.setPen(QColor(0x70, 0x72, 0x76));
    const KeyRect& c = kVerticalKeys[11];
    // Index 11 is the C at the bottom. The letter's box starts at x + 21, to the right of the
    // black keys, whose last column is x + 19, so the pass below can't cover it.
    painter.drawText(QRect(x + 21, y + c.top, 10, c.bottom - c.top), Qt::AlignCenter, "C");
    for (int index = 0; index < 12; ++index) {
        if (!IsBlack(index)) {
            continue;
        }
        const KeyRect& key = kVerticalKeys[index];
        const QRect rect(x + key.left, y + key.top, key.right - key.left, key.bottom - key.top);
        painter.fillRect(rect, kPanelDark.darker(125));
        painter.fillRect(QRect(rect.left(), rect.top() + 1, rect.width() - 2, 1), kPanelLight);
        // QRect::right() is the last column inside the key, so on a key over columns 1 to 19 this
        // strip fills 17 and 18 and leaves the outermost one dark.
        painter.fillRect(QRect(rect.right() - 2, rect.top() + 1, 2, rect.height() - 2), kPanel);
    }
}

void DrawLaneTile(QPainter& painter, int column, int row) {
    const QRect tile(32 * column, 33 * row, 32, 33);
    painter.fillRect(tile, kPanelDark);
    if (column == 0) { // a disabled lane: an empty slot
        painter.fillRect(tile.adjusted(1, 1, -1, -1), kPanel.darker(115));
        return;
    }
    const bool exclusive = row == 1;
    const QRect face(tile.left() + 1, tile.top() + 1, 30, 19);
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0, exclusive ? kAccent.darker(170) : kBodyLight);
    shade.setColorAt(1, exclusive ? kAccentDim : kBody);
    painter.fillRect(face, shade);
    // Column 0 is the disabled slot, so the glyph kind is one less than the column. The 16 by 15
    // box is centred in the 30 by 19 face, with 7 columns free on either side and 2 rows above and
    // below.
    DrawEventGlyph(painter, column - 1, QRectF(face.left() + 7, face.top() + 2, 16, 15), true);
    // The program writes the lane's name in black on this strip.
    painter.fillRect(QRect(tile.left() + 1, tile.top() + 20, 30, 12), exclusive ? kIvoryLit : kIvory);
}

} // namespace

QImage DrawModulationLabels(int width, int height) {
    QImage image = NewImage(width, height, kPanelDark);
    QPainter painter(&image);
    BeginSmooth(painter);
    const QFont font = FontOf(TextStyle::Caption);
    painter.setFont(font);
    // Measuring against the image takes its resolution into account, so the widths match the text
    // painted on it.
    const QFontMetricsF metrics(font, &image);
    const int labels = height / kModulationLabelHeight;
    for (int source = 0; source < labels; ++source) {
        const QRect cell(0, source * kModulationLabelHeight, width, kModulationLabelHeight);
        painter.fillRect(cell, kPanelDark);
        painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), kPanelDark.darker(140));
        painter.setPen(source == 0 ? kMarkingDim : kAccent);
        // Capitals only: on a baseline at row 8 their ink fills the rows 1 to 7 of the 9.
        const QString label = SourceLabel(source);
        // Rounding starts the label on a whole pixel. A label wider than the cell gets a negative
        // start and is cut about equally at both ends.
        const qreal left = std::round((width - metrics.horizontalAdvance(label)) / 2);
        painter.drawText(QPointF(left, cell.top() + 8), label);
    }
    return image;
}

QImage DrawMonitorScreen(int width, int height) {
    QImage image = NewImage(width, height, kScreen);
    QPainter painter(&image);
    const QColor grid = kScreen.lighter(190);
    for (int x = 0; x < width; x += 20) {
        painter.fillRect(QRect(x, 0, 1, height), grid);
    }
    for (int y = 0; y < height; y += 25) {
        painter.fillRect(QRect(0, y, width, 1), grid);
    }
    // An odd height has an exact middle row, such as 50 for 101; an even one takes the upper of
    // its two middle rows. The axis is painted after the grid so that it stays visible where a
    // grid line falls on the same row.
    const int middle = (height - 1) / 2;
    painter.fillRect(QRect(0, middle, width, 1), kScreen.lighter(300));
    for (int x = 0; x < width; x += 4) {
        painter.fillRect(QRect(x, middle - 1, 1, 3), kScreen.lighter(300));
    }
    // The loops reach the right and bottom edges only when the size fits the spacing, as a width
    // of 101 does. These two lines close the frame at other sizes.
    painter.fillRect(QRect(width - 1, 0, 1, height), grid);
    painter.fillRect(QRect(0, height - 1, width, 1), grid);
    return image;
}

QImage DrawTrackMark(int width, int height) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, kAccentDim.lighter(135));
    shade.setColorAt(1, kAccentDim.darker(120));
    painter.fillRect(image.rect(), shade);
    painter.fillRect(QRect(0, 0, 2, height), kAccent);
    return image;
}

QImage DrawVerticalKeyboard(int width, int height) {
    QImage image = NewImage(width, height, kPanelDark);
    QPainter painter(&image);
    BeginSmooth(painter);
    const int half = width / 2;
    // A block's row 0 is empty, so a block that would start on the image's last row is left out: a
    // height of 193 gives blocks at 0 and 96 but none at 192.
    for (int y = 0; y + 1 < height; y += 96) {
        DrawVerticalBlock(painter, 0, y, false);
        DrawVerticalBlock(painter, half, y, true);
    }
    return image;
}

QImage DrawInsertButtons(int width, int height) {
    QImage image = NewImage(width, height, kPanel);
    QPainter painter(&image);
    // The order is that of the glyph kinds, which DrawLaneTiles and DrawEventIcons also count
    // through. The positions are fixed, so an image under 31 columns or 156 rows cuts buttons off.
    const QRect buttons[7] = {{1, 6, 30, 20},  {1, 26, 30, 20},  {1, 46, 30, 20}, {1, 66, 30, 20},
                              {1, 86, 30, 20}, {1, 106, 30, 20}, {1, 136, 30, 20}};
    for (int kind = 0; kind < 7; ++kind) {
        DrawButtonFace(painter, buttons[kind], false);
        const QRect& rect = buttons[kind];
        DrawEventGlyph(painter, kind, QRectF(rect.center().x() - 7.5, rect.top() + 2.5, 16, 15), true);
    }
    return image;
}

QImage DrawLaneTiles(int width, int height) {
    QImage image = NewImage(width, height, kPanelDark);
    QPainter painter(&image);
    BeginSmooth(painter);
    for (int row = 0; row < height / 33; ++row) {
        for (int column = 0; column < width / 32; ++column) {
            DrawLaneTile(painter, column, row);
        }
    }
    return image;
}

QImage DrawEventIcons(int width, int height) {
    QImage image = NewImage(width, height, kCommandBack);
    QPainter painter(&image);
    for (int kind = 0; kind < width / kEventIconWidth; ++kind) {
        DrawEventGlyph(painter, kind, QRectF(kind * kEventIconWidth + 1, (height - 15) / 2.0, 16, 15), false);
    }
    return image;
}

QImage DrawDialogBackground(int width, int height) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    // Stretched over dialogs of every size, so only a smooth light shade: labels are drawn on it in the
    // system's dark text colour.
    QLinearGradient shade(0, 0, width, height);
    shade.setColorAt(0.0, QColor(0xf6, 0xf8, 0xfa));
    shade.setColorAt(0.6, QColor(0xe9, 0xee, 0xf3));
    shade.setColorAt(1.0, QColor(0xdc, 0xe3, 0xea));
    painter.fillRect(image.rect(), shade);
    return image;
}

} // namespace art
