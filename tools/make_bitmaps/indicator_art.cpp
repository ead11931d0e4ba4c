// Meters, lamps, LEDs and digit glyphs.
#include "tools/make_bitmaps/art.h"

#include "tools/make_bitmaps/style.h"

namespace art {

// Left half unlit, right half lit; segments counted from the bottom, each with a one-pixel gap on top.
QImage DrawMeter(int width, int height, int segment) {
    QImage image = NewImage(width, height, kPanelDark);
    QPainter painter(&image);
    const int half = width / 2;
    const int segments = height / segment;
    for (int i = 0; i < segments; ++i) {
        const int y = height - (i + 1) * segment;
        const bool hot = i >= segments - segments / 8;
        const QColor lit = hot ? kHot : kAccent;
        const QColor unlit = hot ? kHot.darker(400) : kAccentDim;
        painter.fillRect(QRect(0, y + 1, half, segment - 1), unlit);
        painter.fillRect(QRect(half, y + 1, half, segment - 1), lit);
    }
    return image;
}

// Two LEDs side by side: off, on.
QImage DrawLamp(int width, int height, const QColor& colour) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    const int half = width / 2;
    DrawLed(painter, QRectF(0, 0, half, height), false, colour);
    DrawLed(painter, QRectF(half, 0, half, height), true, colour);
    return image;
}

// Square LEDs for the small voice indicator, where a round one would be a blur.
QImage DrawVoiceLed(int width, int height) {
    QImage image = NewImage(width, height, kPanelDark);
    QPainter painter(&image);
    const int half = width / 2;
    painter.fillRect(QRect(1, 1, half - 2, height - 2), kAccentDim);
    painter.fillRect(QRect(half + 1, 1, half - 2, height - 2), kAccent);
    painter.fillRect(QRect(half + 1, 1, 1, 1), kAccent.lighter(140));
    return image;
}

// Seven-segment glyphs 0..9, a blank and a minus, each glyph 6 pixels of segment and one of spacing.
QImage DrawDigits(int width, int height) {
    QImage image = NewImage(width, height, kPanelDark);
    QPainter painter(&image);
    const int glyph = width / 12;
    // Segments a (top), b (upper right), c (lower right), d (bottom), e (lower left), f (upper left), g
    // (middle).
    static const int kSegments[12] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x00, 0x40};
    const int right = glyph - 2;
    const int middle = (height - 1) / 2;
    const int bottom = height - 1;
    for (int index = 0; index < 12; ++index) {
        const int x = index * glyph;
        auto segment = [&](int bit, const QRect& rect) {
            painter.fillRect(rect.translated(x, 0),
                             (kSegments[index] >> bit) & 1 ? kAccent : kAccentDim.darker(150));
        };
        segment(0, QRect(1, 0, right - 1, 1));
        segment(1, QRect(right, 1, 1, middle - 1));
        segment(2, QRect(right, middle + 1, 1, bottom - middle - 1));
        segment(3, QRect(1, bottom, right - 1, 1));
        segment(4, QRect(0, middle + 1, 1, bottom - middle - 1));
        segment(5, QRect(0, 1, 1, middle - 1));
        segment(6, QRect(1, middle, right - 1, 1));
    }
    return image;
}

} // namespace art
