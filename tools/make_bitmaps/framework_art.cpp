// The pictures of the framework's dialogs and the application's icon: the band down the about box's
// left side, the tip of the day's bulb, and the icon (a knob over three keys on a dark plate).
#include "tools/make_bitmaps/art.h"

#include "tools/make_bitmaps/style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace art {
namespace {

// The glow is the centre of the glass gradient and this colour its edge. A darker shade of it also
// draws the outline of the glass.
const QColor kBulbGlass{0xff, 0xe0, 0x5a};
const QColor kBulbGlow{0xff, 0xf6, 0xc8};
const QColor kBulbBase{0x80, 0x86, 0x8c};
const QColor kIvory{0xe9, 0xea, 0xe6};

// A knob seen from above: body, rim and a pointer towards the angle (radians, 0 = up).
void DrawIconKnob(QPainter& painter, const QPointF& centre, qreal radius, qreal angle) {
    // The gradient's centre lies up and to the left of the knob's, which puts the highlight there
    // and the darkest part at the lower right.
    QRadialGradient body(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    body.setColorAt(0.0, kBodyLight);
    body.setColorAt(1.0, kBody.darker(130));
    painter.setPen(QPen(kPanelDark, 1.0));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(kAccent, 2.0, Qt::SolidLine, Qt::RoundCap));
    // The angle runs clockwise from straight up, hence sine for x and a subtracted cosine for y,
    // which grows downwards. The icon's 0.9 points to the upper right. Taking 2 off the radius
    // keeps the tip inside the rim.
    const QPointF tip(centre.x() + std::sin(angle) * (radius - 2),
                      centre.y() - std::cos(angle) * (radius - 2));
    painter.drawLine(centre, tip);
}

} // namespace

// Works from back to front: a sheen from left to right, a bright edge with a dark last column, the
// wave and then the keys. The vertical places are fixed distances from the top and the bottom, so
// a change of height alters the wave's length and not the keys.
QImage DrawAboutBand(int width, int height) {
    QImage image = NewImage(width, height, kPanel);
    QPainter painter(&image);
    QLinearGradient sheen(0, 0, width, 0);
    sheen.setColorAt(0.0, kPanelDark);
    sheen.setColorAt(0.6, kPanel);
    sheen.setColorAt(1.0, kPanelLight);
    painter.fillRect(image.rect(), sheen);
    painter.fillRect(QRect(width - 3, 0, 2, height), kAccent);
    painter.fillRect(QRect(width - 1, 0, 1, height), kPanelDark);

    // A wave running down the band under the icon's place.
    BeginSmooth(painter);
    // The three columns of the edge are left out, which centres the wave in the visible part of
    // the band.
    const qreal middle = (width - 3) / 2.0;
    QPainterPath wave;
    // The wave stops 8 rows above the keys, which begin at height - 62. A height below 126 leaves
    // the loop without a single step and the path empty.
    for (int y = 56; y <= height - 70; ++y) {
        const qreal x = middle + std::sin((y - 56) / 9.0) * (width / 4.0) * std::exp(-(y - 56) / 160.0);
        if (y == 56)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    painter.setPen(QPen(kAccent, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);

    // Keys down the bottom, seen from the side of the band.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Seven keys at a distance of 8 rows, each 7 high, end 7 rows above the bottom of the band.
    const int keyTop = height - 62;
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRect(6, keyTop + i * 8, width - 16, 7), kIvory);
    static const bool kBlackAfter[7] = {true, true, false, true, true, true, false};
    // Seven keys have six gaps, so the last entry of the table isn't read. A black key starts 5
    // rows into its key and is 5 high: it covers 2 rows of the key above, the gap and 2 rows of
    // the key below.
    for (int i = 0; i < 6; ++i) {
        if (kBlackAfter[i])
            painter.fillRect(QRect(6, keyTop + i * 8 + 5, (width - 16) * 3 / 5, 5), kPanelDark);
    }
    return image;
}

// The rays are drawn first, then the glass, and the base last, because the base overlaps the lower
// part of the glass.
QImage DrawTipBulb(int width, int height) {
    QImage image = NewImage(width, height, kCommandBack);
    QPainter painter(&image);
    BeginSmooth(painter);
    const QPointF centre(width / 2.0, height * 0.47);
    const qreal radius = width * 0.27;
    // Rays around the glass.
    painter.setPen(QPen(kAccent, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
        // The steps are 36 degrees with i = 3 straight up. The first and last rays point 18
        // degrees below the horizontal, which leaves the lower side free for the base.
        const qreal angle = -M_PI / 2 + (i - 3) * M_PI / 5;
        const QPointF from(centre.x() + std::cos(angle) * (radius + 2.5),
                           centre.y() + std::sin(angle) * (radius + 2.5));
        const QPointF to(centre.x() + std::cos(angle) * (radius + 5.5),
                         centre.y() + std::sin(angle) * (radius + 5.5));
        painter.drawLine(from, to);
    }
    QRadialGradient glass(centre - QPointF(radius / 3, radius / 3), radius * 1.3);
    glass.setColorAt(0.0, kBulbGlow);
    glass.setColorAt(1.0, kBulbGlass);
    painter.setPen(QPen(kBulbGlass.darker(160), 1.0));
    painter.setBrush(glass);
    painter.drawEllipse(centre, radius, radius);
    // The screw base.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The base begins 0.8 of the radius below the centre, still within the glass, so no gap opens
    // between them. The casts cut to whole pixels: at width 32 the radius is 8.64, the left edge
    // 11 and the width 10.
    const int baseLeft = static_cast<int>(centre.x() - radius * 0.55);
    const int baseWidth = static_cast<int>(radius * 1.1) + 1;
    const int baseTop = static_cast<int>(centre.y() + radius * 0.8);
    // Three bands of 2 rows with 1 row between them, each darker than the one above. The contact
    // below starts at row 8, directly under the third band.
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRect(baseLeft, baseTop + i * 3, baseWidth, 2), kBulbBase.darker(100 + 20 * i));
    painter.fillRect(QRect(baseLeft + 2, baseTop + 8, baseWidth - 4, 2), kPanelDark);
    return image;
}

// The format has an alpha channel, so the corners outside the rounded plate stay transparent. The
// resolution is copied from NewImage to match the other pictures.
QImage DrawApplicationIcon(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(NewImage(1, 1).dotsPerMeterX());
    image.setDotsPerMeterY(NewImage(1, 1).dotsPerMeterY());
    // A new QImage has undefined pixels, and the plate doesn't cover all of them, so the clearing
    // has to come before any drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    BeginSmooth(painter);
    const QRectF plate(1, 1, width - 2, height - 2);
    QLinearGradient sheen(0, 0, 0, height);
    sheen.setColorAt(0.0, kPanelLight);
    sheen.setColorAt(1.0, kPanelDark);
    painter.setPen(QPen(kPanelDark, 1.0));
    painter.setBrush(sheen);
    painter.drawRoundedRect(plate, 5, 5);
    DrawIconKnob(painter, QPointF(width / 2.0, height * 0.36), width * 0.22, 0.9);
    // Three keys along the bottom.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int keyTop = height - 11;
    // At 32 x 32 the keys are 7 wide and start at x = 4, 12 and 20 in row 21. The black keys cover
    // columns 9 to 13 and 17 to 21, each centred on the gap at 11 or 19.
    const int keyWidth = (width - 8) / 3;
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRect(4 + i * keyWidth, keyTop, keyWidth - 1, 8), kIvory);
    painter.fillRect(QRect(4 + keyWidth - 3, keyTop, 5, 5), kPanelDark);
    painter.fillRect(QRect(4 + 2 * keyWidth - 3, keyTop, 5, 5), kPanelDark);
    painter.fillRect(QRect(3, keyTop - 2, width - 6, 1), kAccent);
    return image;
}

} // namespace art
