// The keyboard skin: one octave of released keys on top, pressed keys below, the top C and one black key
// of each state to the right, at the places the page's keyboard layout record names.
#include "tools/make_bitmaps/art.h"

#include "tools/make_bitmaps/style.h"

#include <QLinearGradient>

namespace art {
namespace {

constexpr int kWhiteWidth = 20;
constexpr int kWhiteHeight = 112;
constexpr int kBlackWidth = 12;
constexpr int kBlackHeight = 72;

const QColor kIvory{0xe9, 0xea, 0xe6};
const QColor kIvoryShade{0xb8, 0xba, 0xb6};
const QColor kPressedWhite{0xff, 0xc8, 0x94};
const QColor kPressedWhiteShade{0xd8, 0x84, 0x40};

void DrawWhiteKey(QPainter& painter, int x, int y, bool pressed) {
    const QRect key(x, y, kWhiteWidth, kWhiteHeight);
    painter.fillRect(key, kPanelDark);
    const QRect face = key.adjusted(0, 0, -1, pressed ? -2 : -4);
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0.0, pressed ? kPressedWhiteShade : kIvoryShade);
    shade.setColorAt(0.08, pressed ? kPressedWhite : kIvory);
    shade.setColorAt(0.9, pressed ? kPressedWhite : kIvory);
    shade.setColorAt(1.0, pressed ? kPressedWhiteShade : kIvoryShade);
    painter.fillRect(face, shade);
    // The key's front edge: a lip that is shorter when the key is down.
    painter.fillRect(QRect(face.left(), face.bottom() + 1, face.width(), key.bottom() - face.bottom() - 1),
                     pressed ? kPressedWhiteShade.darker(130) : kIvoryShade.darker(120));
}

void DrawBlackKey(QPainter& painter, int x, int y, bool pressed) {
    const QRect key(x, y, kBlackWidth, kBlackHeight);
    painter.fillRect(key, kPanelDark);
    const QRect face = key.adjusted(1, 0, -1, pressed ? -2 : -5);
    QLinearGradient shade(face.topLeft(), face.topRight());
    shade.setColorAt(0.0, pressed ? kAccent.darker(160) : kPanelDark);
    shade.setColorAt(0.5, pressed ? kAccent : kPanelLight);
    shade.setColorAt(1.0, pressed ? kAccent.darker(160) : kPanelDark);
    painter.fillRect(face, shade);
    painter.fillRect(QRect(face.left(), face.bottom() + 1, face.width(), key.bottom() - face.bottom() - 1),
                     pressed ? kAccent.darker(220) : kPanel);
}

} // namespace

QImage DrawKeyboardSkin(int width, int height) {
    QImage image = NewImage(width, height, kPanelDark);
    QPainter painter(&image);
    for (int pressed = 0; pressed < 2; ++pressed) {
        const int y = pressed * kWhiteHeight;
        for (int key = 0; key < 8; ++key) { // seven white keys of the octave and the top C
            DrawWhiteKey(painter, key * kWhiteWidth, y, pressed != 0);
        }
        DrawBlackKey(painter, 8 * kWhiteWidth, y, pressed != 0);
    }
    return image;
}

} // namespace art
