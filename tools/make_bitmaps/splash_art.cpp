// The splash picture: the program's name over a stylised control panel.
#include "tools/make_bitmaps/art.h"

#include "tools/make_bitmaps/style.h"

#include <QLinearGradient>

namespace art {

QImage DrawSplash(int width, int height) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    QLinearGradient sheen(0, 0, 0, height);
    sheen.setColorAt(0.0, kPanelLight);
    sheen.setColorAt(0.35, kPanel);
    sheen.setColorAt(1.0, kPanelDark);
    painter.fillRect(image.rect(), sheen);
    painter.fillRect(QRect(0, 0, width, 3), kAccent);
    painter.fillRect(QRect(0, height - 1, width, 1), kPanelDark);

    DrawLabel(painter, QRectF(0, 36, width, 54), "Veltrani QV-7", 40, kMarking, true);
    DrawLabel(painter, QRectF(0, 92, width, 24), "Music Workstation", 17, kAccent);

    // A row of knobs at different settings, drawn from the knob strip so the splash matches the pages.
    const QImage strip = DrawKnobStrip(32 * 65, 32);
    const int knobs = 8;
    const int left = (width - knobs * 48 + 16) / 2;
    for (int i = 0; i < knobs; ++i) {
        const int frame = (i * 23 + 11) % 65;
        painter.drawImage(QPoint(left + i * 48, 138), strip, QRect(frame * 32, 0, 32, 32));
    }

    // A strip of keys along the bottom edge.
    const int keyTop = height - 64;
    const int keyWidth = 16;
    for (int x = 0, key = 0; x < width; x += keyWidth, ++key) {
        painter.fillRect(QRect(x, keyTop, keyWidth - 1, 60), QColor(0xe9, 0xea, 0xe6));
    }
    static const bool kHasBlackAfter[7] = {true, true, false, true, true, true, false};
    for (int x = 0, key = 0; x < width; x += keyWidth, ++key) {
        if (kHasBlackAfter[key % 7]) {
            painter.fillRect(QRect(x + keyWidth - 5, keyTop, 9, 36), kPanelDark);
        }
    }
    painter.fillRect(QRect(0, keyTop - 2, width, 2), kAccent);
    return image;
}

} // namespace art
