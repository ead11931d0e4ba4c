// Knobs, wheels, sliders and their thumbs.
#include "tools/make_bitmaps/art.h"

#include "tools/make_bitmaps/style.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The knob's scale runs over 270 degrees, from lower left (minimum) to lower right (maximum).
constexpr double kScaleStart = 225.0;
constexpr double kScaleSweep = 270.0;

QPointF PolarPoint(const QPointF& centre, double radius, double degrees) {
    const double radians = degrees * kPi / 180.0;
    return {centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians)};
}

// One knob face of side `side` at (x, 0) showing the fraction 0..1 of its range (negative: no value arc).
void DrawKnob(QPainter& painter, int x, int side, double fraction) {
    const QPointF centre(x + side / 2.0, side / 2.0);
    const double ringRadius = side / 2.0 - 2.5;
    const QRectF ring(centre.x() - ringRadius, centre.y() - ringRadius, 2 * ringRadius, 2 * ringRadius);
    BeginSmooth(painter);

    QPen track(kPanelDark, 3.0, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(track);
    painter.drawArc(ring, static_cast<int>(kScaleStart * 16), static_cast<int>(-kScaleSweep * 16));
    if (fraction > 0.0) {
        QPen value(kAccent, 2.0, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(value);
        painter.drawArc(ring, static_cast<int>(kScaleStart * 16),
                        static_cast<int>(-kScaleSweep * fraction * 16));
    }

    const double bodyRadius = side / 2.0 - 6.0;
    QRadialGradient body(centre - QPointF(bodyRadius * 0.35, bodyRadius * 0.45), bodyRadius * 1.4);
    body.setColorAt(0, kBodyLight);
    body.setColorAt(1, kPanelDark);
    painter.setPen(QPen(kPanelDark, 1.0));
    painter.setBrush(body);
    painter.drawEllipse(centre, bodyRadius, bodyRadius);

    const double angle = kScaleStart - kScaleSweep * std::max(0.0, fraction);
    painter.setPen(QPen(kMarking, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(PolarPoint(centre, bodyRadius * 0.25, angle),
                     PolarPoint(centre, bodyRadius - 1.0, angle));
}

} // namespace

QImage DrawKnobBackground(int width, int height) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    DrawKnob(painter, 0, height, -1.0);
    return image;
}

QImage DrawKnobStrip(int width, int height) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    const int frames = width / height;
    for (int frame = 0; frame < frames; ++frame) {
        DrawKnob(painter, frame * height, height,
                 frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0);
    }
    return image;
}

// A thumb wheel seen from the front: ridges roll with the value and an accent mark shows its position.
QImage DrawWheelStrip(int width, int height) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    const int frameWidth = 12;
    const int frames = width / frameWidth;
    for (int frame = 0; frame < frames; ++frame) {
        const int x = frame * frameWidth;
        const QRect well(x, 0, frameWidth, height);
        painter.fillRect(well, kPanelDark);
        const QRect wheel = well.adjusted(2, 1, -2, -1);
        QLinearGradient shade(wheel.topLeft(), wheel.bottomLeft());
        shade.setColorAt(0.0, kPanelDark);
        shade.setColorAt(0.5, kBodyLight);
        shade.setColorAt(1.0, kPanelDark);
        painter.fillRect(wheel, shade);
        const double fraction = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
        // The wheel's surface is a cylinder: a mark at angle a shows at y = centre - r sin(a).
        const double radius = (wheel.height() - 1) / 2.0;
        const double centreY = wheel.top() + radius;
        const double turn = (fraction - 0.5) * kPi * 0.8;
        for (int ridge = -12; ridge <= 12; ++ridge) {
            const double a = turn + ridge * kPi / 14.0;
            if (std::fabs(a) >= kPi / 2 - 0.05) {
                continue;
            }
            const int y = static_cast<int>(std::lround(centreY - radius * std::sin(a)));
            painter.fillRect(QRect(wheel.left(), y, wheel.width(), 1), kPanelDark.lighter(110));
        }
        const int markY = static_cast<int>(std::lround(centreY - radius * std::sin(turn)));
        painter.fillRect(QRect(wheel.left(), markY - 1, wheel.width(), 3), kAccent);
    }
    return image;
}

// A slider background: a dark slot in the track and a scale of ticks on both sides.
QImage DrawSliderBackground(int width, int height, int trackLeft, int trackRight, int thumbHeight) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    const int centre = (trackLeft + trackRight) / 2;
    const int top = thumbHeight / 2;
    const int bottom = height - thumbHeight / 2;
    painter.fillRect(QRect(centre - 1, top - 2, 3, bottom - top + 4), kPanelDark);
    painter.fillRect(QRect(centre, top - 1, 1, bottom - top + 2), kBody.darker(140));
    const int ticks = 10;
    for (int i = 0; i <= ticks; ++i) {
        const int y = top + (bottom - top) * i / ticks;
        const bool major = i % 5 == 0;
        const QColor colour = major ? kMarking : kMarkingDim;
        // Ticks shorten to the room beside the track rather than vanish, so narrow sliders keep their
        // ends and centre marked.
        const int length = major ? 3 : 2;
        const int leftLength = std::min(length, trackLeft - 1);
        const int rightLength = std::min(length, width - trackRight - 1);
        if (leftLength > 0) {
            painter.fillRect(QRect(trackLeft - leftLength - 1, y, leftLength, 1), colour);
        }
        if (rightLength > 0) {
            painter.fillRect(QRect(trackRight + 1, y, rightLength, 1), colour);
        }
    }
    return image;
}

// A fader cap: raised body with grip lines and an accent line in its centre.
QImage DrawSliderThumb(int width, int height) {
    QImage image = NewImage(width, height, kPanelDark);
    QPainter painter(&image);
    const QRect body(0, 0, width, height);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0.0, kBodyLight.lighter(120));
    shade.setColorAt(0.45, kBody);
    shade.setColorAt(0.55, kBody.darker(120));
    shade.setColorAt(1.0, kPanelDark);
    painter.fillRect(body.adjusted(1, 0, -1, 0), shade);
    painter.fillRect(QRect(0, 1, 1, height - 2), kBody.darker(130));
    painter.fillRect(QRect(width - 1, 1, 1, height - 2), kBody.darker(130));
    const int middle = height / 2;
    for (int offset : {-4, 4}) {
        if (middle + offset > 1 && middle + offset < height - 2) {
            painter.fillRect(QRect(2, middle + offset, width - 4, 1), kPanelDark);
        }
    }
    painter.fillRect(QRect(1, middle - (height >= 20 ? 1 : 0), width - 2, height >= 20 ? 2 : 1), kAccent);
    return image;
}

} // namespace art
