#include "tools/make_bitmaps/style.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

QImage NewImage(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void BeginSmooth(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
}

void DrawButtonFace(QPainter& painter, const QRect& rect, bool pressed) {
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
    painter.fillRect(QRect(face.left(), face.bottom(), face.width(), 1), bottom);
    painter.fillRect(QRect(face.right(), face.top(), 1, face.height()), bottom);
}

void DrawLed(QPainter& painter, const QRectF& rect, bool lit, const QColor& colour) {
    painter.save();
    BeginSmooth(painter);
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF led(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelDark);
    painter.drawEllipse(led);
    const QRectF lens = led.adjusted(0.8, 0.8, -0.8, -0.8);
    QRadialGradient gradient(lens.center() - QPointF(lens.width() * 0.15, lens.height() * 0.15),
                             lens.width() * 0.7);
    if (lit) {
        gradient.setColorAt(0, colour.lighter(150));
        gradient.setColorAt(1, colour);
    } else {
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

} // namespace art
