// Buttons in their three looks: normal, pressed (sunken, symbol moved 1 pixel) and checked (symbol lit).
#include "tools/make_bitmaps/art.h"

#include "tools/make_bitmaps/style.h"

#include <QPainterPath>
#include <QPolygonF>

namespace art {
namespace {

// Pressed keeps the colour of the normal look; Checked alone turns to the accent. Red record discs
// don't use this colour and choose their own in DrawTransportButton.
QColor SymbolColour(ButtonLook look) {
    return look == ButtonLook::Checked ? kAccent : kMarking;
}

// Checked moves the symbol just as Pressed does, one pixel right and down, although the face is
// drawn sunken for Pressed alone. The symbol drawings add this offset to their centre, area or
// bar.
QPointF Shift(ButtonLook look) {
    return look == ButtonLook::Normal ? QPointF(0, 0) : QPointF(1, 1);
}

// The save and restore keep the smoothing, the missing pen and the brush away from whatever the
// caller draws next. The polygon is in image coordinates, with the shift already in it.
void FillPolygon(QPainter& painter, const QPolygonF& polygon, const QColor& colour) {
    painter.save();
    BeginSmooth(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(polygon);
    painter.restore();
}

} // namespace

QImage DrawSwitch(int width, int height, ButtonLook look) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    DrawButtonFace(painter, QRect(0, 0, width, height), look == ButtonLook::Pressed);
    // The switch's LED sits in the middle of the cap.
    const qreal side = std::min(width, height) * 0.45;
    const QPointF centre = QPointF(width / 2.0, height / 2.0) + Shift(look) * 0.5;
    DrawLed(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
            look == ButtonLook::Checked);
    return image;
}

// A flat bar switch for narrow cells: a horizontal LED bar in the face.
QImage DrawBarSwitch(int width, int height, ButtonLook look) {
    // The bar is 2 pixels high and 7 narrower than the cell. At width 20 it covers columns 3 to
    // 15, and columns 4 to 16 when shifted, so the spare pixel simply changes sides and the bar
    // keeps its length.
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    DrawButtonFace(painter, QRect(0, 0, width, height), look == ButtonLook::Pressed);
    const QPointF shift = Shift(look);
    const QRect bar(3 + int(shift.x()), height / 2 - 1 + int(shift.y()), width - 7, 2);
    painter.fillRect(bar, look == ButtonLook::Checked ? kAccent : kAccentDim);
    return image;
}

// The triangle is built around the shifted centre and sized by the shorter side: a 20 x 20 cell
// gives s = 5.6.
QImage DrawArrowButton(int width, int height, ArrowDirection direction, ButtonLook look) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    DrawButtonFace(painter, QRect(0, 0, width, height), look == ButtonLook::Pressed);
    const QPointF c = QPointF(width / 2.0, height / 2.0) + Shift(look);
    const qreal s = std::min(width, height) * 0.28;
    QPolygonF arrow;
    // Left and right arrows are s to each side of their axis. Up and down arrows are flatter and
    // wider, 1.4 s to each side: in a 20 pixel cell they run from 2.16 to 17.84, which still fits
    // unshifted.
    switch (direction) {
    case ArrowDirection::Left:
        arrow << QPointF(c.x() - s, c.y()) << QPointF(c.x() + s * 0.7, c.y() - s)
              << QPointF(c.x() + s * 0.7, c.y() + s);
        break;
    case ArrowDirection::Right:
        arrow << QPointF(c.x() + s, c.y()) << QPointF(c.x() - s * 0.7, c.y() - s)
              << QPointF(c.x() - s * 0.7, c.y() + s);
        break;
    case ArrowDirection::Up:
        arrow << QPointF(c.x(), c.y() - s) << QPointF(c.x() - s * 1.4, c.y() + s * 0.8)
              << QPointF(c.x() + s * 1.4, c.y() + s * 0.8);
        break;
    case ArrowDirection::Down:
        arrow << QPointF(c.x(), c.y() + s) << QPointF(c.x() - s * 1.4, c.y() - s * 0.8)
              << QPointF(c.x() + s * 1.4, c.y() - s * 0.8);
        break;
    }
    FillPolygon(painter, arrow, SymbolColour(look));
    return image;
}

// The "choose from a list" button: three dots.
QImage DrawSelectButton(int width, int height, ButtonLook look) {
    // The dots are 2 x 2 squares with their left edges 4 pixels apart, at x = 5, 9 and 13 for a
    // width of 20. The shift is turned into whole pixels, so the squares stay sharp.
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    DrawButtonFace(painter, QRect(0, 0, width, height), look == ButtonLook::Pressed);
    const QPointF shift = Shift(look);
    const int y = height / 2 - 1 + int(shift.y());
    for (int i = -1; i <= 1; ++i) {
        painter.fillRect(QRect(width / 2 - 1 + i * 4 + int(shift.x()), y, 2, 2), SymbolColour(look));
    }
    return image;
}

// The text is centred in the whole cell, and the whole area is moved for the pressed and checked
// looks. Nothing here shortens or shrinks a text that is wider than the cell.
QImage DrawTextButton(int width, int height, const QString& text, ButtonLook look) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    DrawButtonFace(painter, QRect(0, 0, width, height), look == ButtonLook::Pressed);
    const QRectF area = QRectF(0, 0, width, height).translated(Shift(look));
    painter.setFont(FontOf(TextStyle::Caption));
    painter.setPen(SymbolColour(look));
    painter.drawText(area, Qt::AlignCenter, text);
    return image;
}

// Draws the face first and then one symbol around the shifted centre, with the smoothing and the
// missing pen limited to the symbol by save and restore.
QImage DrawTransportButton(int width, int height, TransportSymbol symbol, ButtonLook look) {
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    DrawButtonFace(painter, QRect(0, 0, width, height), look == ButtonLook::Pressed);
    const QPointF c = QPointF(width / 2.0, height / 2.0) + Shift(look);
    // The symbols have a fixed size and don't follow the cell. Play, for example, reaches from 4.2
    // left of the centre to 6 right of it and is 12 high, so the cell needs room for that.
    const qreal s = 6.0;
    const QColor colour = SymbolColour(look);
    painter.save();
    BeginSmooth(painter);
    painter.setPen(Qt::NoPen);
    switch (symbol) {
    case TransportSymbol::Stop:
        painter.setBrush(colour);
        painter.drawRect(QRectF(c.x() - s * 0.8, c.y() - s * 0.8, s * 1.6, s * 1.6));
        break;
    case TransportSymbol::Play:
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF() << QPointF(c.x() - s * 0.7, c.y() - s) << QPointF(c.x() + s, c.y())
                                        << QPointF(c.x() - s * 0.7, c.y() + s));
        break;
    case TransportSymbol::Record:
        // The disc keeps its red in each look and is darkened unless the button is checked, so
        // recording is recognisable while it is off.
        painter.setBrush(look == ButtonLook::Checked ? kHot : kHot.darker(160));
        painter.drawEllipse(c, s * 0.85, s * 0.85);
        break;
    case TransportSymbol::StepRecord:
        painter.setBrush(look == ButtonLook::Checked ? kHot : kHot.darker(160));
        painter.drawEllipse(QPointF(c.x() - s * 0.45, c.y()), s * 0.6, s * 0.6);
        // The brush still holds the disc's red at this point and must change before the two bars.
        // The disc ends 0.9 right of the centre and the bars begin at 2.7 and 5.7, so the parts
        // don't touch.
        painter.setBrush(colour);
        painter.drawRect(QRectF(c.x() + s * 0.45, c.y() - s * 0.75, 2.0, s * 1.5));
        painter.drawRect(QRectF(c.x() + s * 0.45 + 3.0, c.y() - s * 0.75, 2.0, s * 1.5));
        break;
    case TransportSymbol::Pause:
        painter.setBrush(colour);
        painter.drawRect(QRectF(c.x() - s * 0.7, c.y() - s * 0.8, s * 0.5, s * 1.6));
        painter.drawRect(QRectF(c.x() + s * 0.2, c.y() - s * 0.8, s * 0.5, s * 1.6));
        break;
    }
    painter.restore();
    return image;
}

// Ten rubber pads; the owner draws their labels. Pressed pads glow at the rim.
QImage DrawDrumPads(int width, int height, bool pressed) {
    // One flag covers the whole strip: the picture shows all ten pads at rest or all ten pressed.
    QImage image = NewImage(width, height);
    QPainter painter(&image);
    BeginSmooth(painter);
    const int pads = 10;
    // Whole-number division keeps the pads equally wide. A width of 405 gives pads of 40 pixels
    // and leaves the last 5 columns as background.
    const int padWidth = width / pads;
    for (int i = 0; i < pads; ++i) {
        // The inset of 1.5 leaves room for the rim: the pressed pen is 2 wide and reaches 1 pixel
        // outside the rectangle, so it still begins 0.5 inside the pad's own cell.
        const QRectF pad(i * padWidth + 1.5, 1.5, padWidth - 3.0, height - 3.0);
        QLinearGradient shade(pad.topLeft(), pad.bottomLeft());
        shade.setColorAt(0, pressed ? kBody : kBodyLight);
        shade.setColorAt(1, pressed ? kPanelDark : kBody);
        painter.setPen(QPen(pressed ? kAccent : kPanelDark, pressed ? 2.0 : 1.0));
        painter.setBrush(shade);
        painter.drawRoundedRect(pad, 4, 4);
    }
    return image;
}

} // namespace art
