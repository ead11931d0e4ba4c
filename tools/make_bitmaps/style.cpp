/*
 * Creates the blank pictures and paints the parts that the artwork shares: button faces, LEDs,
 * wells, labels and the texts of the artwork table. A table text takes its font from FontOf, its
 * letters from ShownText and its starting point from TextBaseline. TextInkRect and DrawArtText
 * both follow that path, so the measured box agrees with the drawn ink as long as the painter's
 * device has the resolution that NewImage sets. Symbols leave the path early: they have no font,
 * and their rectangle goes straight to DrawSymbol.
 */
#include "tools/make_bitmaps/style.h"

#include "tools/make_bitmaps/art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr int kDotsPerMetre = 3780; // 96 dots per inch
constexpr int kLinePitch = 8;       // between the lines of a caption of two: capitals 7 high, one apart

// Fonts measure against an image, so their metrics are those of the 96-dpi pictures.
const QImage& MeasuringImage() {
    // One pixel is enough, since only the image's resolution matters to the metrics.
    static const QImage image = NewImage(1, 1);
    return image;
}

QColor TextColour(TextStyle style) {
    return style == TextStyle::Group ? kGroupText : kMarking;
}

// Where a text's baseline starts, on whole pixels so hinted glyphs stay sharp; titles sit in the middle
// of their band.
QPointF TextBaseline(const ArtText& text, const QFontMetricsF& metrics, const QString& shown) {
    // What text.x means depends on the style. For titles and groups it is the left edge of a span
    // text.w wide; for the others it is the point the text starts at, is centred on or ends at,
    // according to its alignment.
    const qreal width = metrics.horizontalAdvance(shown);
    qreal left = text.x;
    qreal baseline = text.y + metrics.ascent();
    switch (text.style) {
    case TextStyle::Title:
        // A title that is not centred starts 11 pixels in, which clears the accent bar
        // DrawTitleBand paints in columns 4 to 6. Right alignment is treated like left here.
        left = text.align == TextAlign::Centre ? text.x + (text.w - width) / 2 : text.x + 11;
        // Centres the capitals rather than the whole line height. In a band 18 high with capitals
        // of 8, the baseline is 13 rows down, which leaves 5 rows above and 5 below.
        baseline = text.y + (text.h + metrics.capHeight()) / 2;
        break;
    case TextStyle::Group:
        left = text.x + (text.w - width) / 2;
        break;
    default:
        if (text.align == TextAlign::Centre) {
            left = text.x - width / 2;
        } else if (text.align == TextAlign::Right) {
            left = text.x - width;
        }
        break;
    }
    return {std::round(left), std::round(baseline)};
}

// The rules on both sides of a group label, at the height of the capitals' middle.
void DrawGroupRules(QPainter& painter, const ArtText& text, const QRectF& ink) {
    const int y = static_cast<int>(std::round(ink.center().y()));
    const int gap = 4;
    const QColor rule = kGroupText.darker(170);
    // The rule stops 4 pixels short of the letters, and the max drops it when the label fills the
    // span. With x 10, width 100 and ink from 40 to 80, the left rule covers 10 to 36 and the
    // right one starts at 84, both 26 long.
    painter.fillRect(QRect(text.x, y, std::max(0, static_cast<int>(ink.left()) - gap - text.x), 1), rule);
    const int right = static_cast<int>(std::ceil(ink.right())) + gap;
    painter.fillRect(QRect(right, y, std::max(0, text.x + text.w - right), 1), rule);
    // Short ticks down at both ends point to the selectors the group spans.
    painter.fillRect(QRect(text.x, y, 1, 3), rule);
    painter.fillRect(QRect(text.x + text.w - 1, y, 1, 3), rule);
}

void DrawTitleBand(QPainter& painter, const ArtText& text) {
    const QRect band(text.x, text.y, text.w, text.h);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0.0, kTitleBand.lighter(118));
    shade.setColorAt(1.0, kTitleBand.darker(112));
    painter.fillRect(band, shade);
    // The light and dark edges go over the first and last rows of the gradient, so they must
    // follow it.
    painter.fillRect(QRect(band.left(), band.top(), band.width(), 1), kTitleBand.lighter(150));
    painter.fillRect(QRect(band.left(), band.bottom(), band.width(), 1), kPanelDark);
    if (text.align != TextAlign::Centre) {
        painter.fillRect(QRect(band.left() + 4, band.top() + 5, 3, band.height() - 10), kAccent);
    }
}

} // namespace

QImage NewImage(int width, int height, const QColor& fill) {
    // The format has no alpha channel, so a picture is opaque from the start, and the fill
    // replaces memory that QImage leaves uninitialised.
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(fill);
    return image;
}

void BeginSmooth(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
}

void DrawButtonFace(QPainter& painter, const QRect& rect, bool pressed) {
    // The dark fill survives only as a one-pixel outline, because the face painted next is one
    // pixel smaller on each side.
    painter.fillRect(rect, kPanelDark);
    const QRect face = rect.adjusted(1, 1, -1, -1);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, pressed ? kPanel : kBodyLight);
    gradient.setColorAt(1, pressed ? kPanelDark : kBody);
    painter.fillRect(face, gradient);
    // A one-pixel light edge on the lit side, dark on the other, swapped when pressed.
    const QColor top = pressed ? kPanelDark : kBodyLight.lighter(125);
    const QColor bottom = pressed ? kBody : kPanelDark;
    painter.fillRect(QRect(face.left(), face.top(), face.width(), 1), top);
    painter.fillRect(QRect(face.left(), face.top(), 1, face.height()), top);
    // Painted after the top and left edges, so the two corners where the edges meet, bottom left
    // and top right, take this colour.
    painter.fillRect(QRect(face.left(), face.bottom(), face.width(), 1), bottom);
    painter.fillRect(QRect(face.right(), face.top(), 1, face.height()), bottom);
}

void DrawLed(QPainter& painter, const QRectF& rect, bool lit, const QColor& colour) {
    painter.save();
    BeginSmooth(painter);
    // The shorter side sets the diameter, so the LED stays round in an oblong rectangle.
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF led(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelDark);
    painter.drawEllipse(led);
    // The lens is 0.8 pixel smaller all round, which leaves the dark disc visible as a rim. The
    // gradient's centre is moved up and left, by 1.5 pixels for a lens 10 wide, to suggest light
    // from that side.
    const QRectF lens = led.adjusted(0.8, 0.8, -0.8, -0.8);
    QRadialGradient gradient(lens.center() - QPointF(lens.width() * 0.15, lens.height() * 0.15),
                             lens.width() * 0.7);
    if (lit) {
        gradient.setColorAt(0, colour.lighter(150));
        gradient.setColorAt(1, colour);
    } else {
        // An unlit LED keeps its hue but loses a third of its saturation and gets a fixed low
        // brightness. For kAccent the saturation falls from 195 to 130.
        const QColor off = QColor::fromHsv(colour.hue(), colour.saturation() * 2 / 3, 0x50);
        gradient.setColorAt(0, off.lighter(130));
        gradient.setColorAt(1, off);
    }
    painter.setBrush(gradient);
    painter.drawEllipse(lens);
    painter.restore();
}

void DrawLabel(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize,
               const QColor& colour, bool bold) {
    // Font, pen and antialiasing are put back at the end, so callers can go on with pixel-exact
    // work. The size is in pixels and does not depend on the image's resolution.
    painter.save();
    BeginSmooth(painter);
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

void DrawWell(QPainter& painter, const QRect& rect, const QColor& fill) {
    painter.fillRect(rect, fill);
    // The edges lie one pixel outside the given rectangle, so the fill keeps its full size and the
    // caller has to leave that pixel free around it.
    const QRect frame = rect.adjusted(-1, -1, 1, 1);
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), kPanelDark.darker(130));
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), kPanelDark.darker(130));
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), kPanelLight);
    // Starts one row lower so that the top right corner stays dark.
    painter.fillRect(QRect(frame.right(), frame.top() + 1, 1, frame.height() - 1), kPanelLight);
}

QFont FontOf(TextStyle style) {
    QFont font("DejaVu Sans Condensed");
    // Hinted to the pixel rows only: whole-pixel advances would space small capitals unevenly.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Points become pixels through the device's resolution: 7 points at 96 dots per inch are 7 *
    // 96 / 72 = 9.33 pixels. On an image with another resolution the table texts would change
    // size.
    font.setPointSizeF(style == TextStyle::Title ? 8.0 : 7.0);
    font.setBold(style != TextStyle::Caption);
    if (style == TextStyle::Title) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    }
    return font;
}

// Measuring and drawing both take the text from here, since capitals are wider than the small
// letters in the table.
QString ShownText(const ArtText& text) {
    const QString shown = QString::fromUtf8(text.text);
    return text.style == TextStyle::Group || text.style == TextStyle::Title ? shown.toUpper() : shown;
}

QRectF TextInkRect(const ArtText& text) {
    if (text.style == TextStyle::Symbol) {
        // For a symbol text.x is the horizontal centre, while text.y is the top. DrawArtText
        // builds the same rectangle and the two must stay alike.
        return QRectF(text.x - text.w / 2.0, text.y, text.w, text.h);
    }
    const QFontMetricsF metrics(FontOf(text.style), &MeasuringImage());
    const QStringList lines = ShownText(text).split('\n');
    QRectF ink;
    for (int line = 0; line < lines.size(); ++line) {
        // Each line is aligned by its own width, then moved down 8 pixels per line. The union
        // starts from a null rectangle, which adds nothing to the result.
        const QPointF baseline = TextBaseline(text, metrics, lines[line]) + QPointF(0, line * kLinePitch);
        ink |= metrics.tightBoundingRect(lines[line]).translated(baseline);
    }
    if (text.style == TextStyle::Group) {
        // A group's rules reach across its whole span, so the box is widened to it; top and bottom
        // remain those of the letters.
        ink.setLeft(text.x);
        ink.setRight(text.x + text.w);
    }
    return ink;
}

void DrawArtText(QPainter& painter, const ArtText& text) {
    if (text.style == TextStyle::Symbol) {
        DrawSymbol(painter, text.text, QRectF(text.x - text.w / 2.0, text.y, text.w, text.h));
        return;
    }
    painter.save();
    // The band comes first, or it would cover the title, and before antialiasing is turned on.
    if (text.style == TextStyle::Title) {
        DrawTitleBand(painter, text);
    }
    BeginSmooth(painter);
    const QFont font = FontOf(text.style);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const QStringList lines = ShownText(text).split('\n');
    if (text.style == TextStyle::Group) {
        // The rules need the bare ink of the letters. TextInkRect would not do here, because it
        // already returns the full span for a group and would leave no room for them.
        DrawGroupRules(painter, text,
                       metrics.tightBoundingRect(lines[0]).translated(TextBaseline(text, metrics, lines[0])));
    }
    painter.setPen(TextColour(text.style));
    for (int line = 0; line < lines.size(); ++line) {
        painter.drawText(TextBaseline(text, metrics, lines[line]) + QPointF(0, line * kLinePitch),
                         lines[line]);
    }
    painter.restore();
}

} // namespace art
