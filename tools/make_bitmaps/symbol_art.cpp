// The signs the artwork table names in place of a text: the transport signs over the status lamps, the
// LFO shapes, the delay routings, the time signature's stroke and the workstation's name plate.
#include "tools/make_bitmaps/art.h"

#include "tools/make_bitmaps/style.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <cstring>

namespace art {
namespace {

// Square caps and mitred joins keep the corners of the stepped waveforms sharp.
QPen Stroke(const QColor& colour, qreal width = 1.2) {
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void DrawPolyline(QPainter& painter, const QPolygonF& line, const QColor& colour) {
    painter.setPen(Stroke(colour));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
}

// A waveform in the box: points given in the unit square, y upwards.
void DrawWave(QPainter& painter, const QRectF& box, std::initializer_list<QPointF> points) {
    QPolygonF line;
    // The inset of one pixel leaves room for the outer half of the 1.2-pixel stroke. In an area 20
    // wide and 10 high, the point (0.25, 1) lands 5 from the left on the top edge, and (1, 0.5) on
    // the right edge halfway down.
    const QRectF area = box.adjusted(1, 1, -1, -1);
    for (const QPointF& point : points) {
        line << QPointF(area.left() + point.x() * area.width(), area.bottom() - point.y() * area.height());
    }
    DrawPolyline(painter, line, kMarking);
}

// A small box with a letter, for the delays in the routing diagrams.
void DrawDelayBox(QPainter& painter, const QRectF& box, const char* letter) {
    // The box is filled, so it hides whatever was painted beneath it; the routing diagrams draw it
    // last for a clean outline.
    painter.setPen(QPen(kMarkingDim, 1.0));
    painter.setBrush(kPanelDark);
    painter.drawRect(box);
    QFont font = FontOf(TextStyle::Heading);
    painter.setFont(font);
    painter.setPen(kMarking);
    painter.drawText(box, Qt::AlignCenter, letter);
}

// The direction has to be a unit vector, as the head's length of 3.5 and half width of 2.2 are
// multiplied by it. For a tip at (20, 10) pointing right, the back corners are (16.5, 12.2) and
// (16.5, 7.8).
void DrawArrowHead(QPainter& painter, const QPointF& tip, qreal dx, qreal dy) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMarkingDim);
    const QPointF back(tip.x() - dx * 3.5, tip.y() - dy * 3.5);
    const QPointF side(-dy * 2.2, dx * 2.2);
    painter.drawPolygon(QPolygonF() << tip << back + side << back - side);
}

// Input, delay A, delay B, output in a row.
void DrawSerial(QPainter& painter, const QRectF& box) {
    const qreal y = box.center().y();
    // The offsets are fixed: A covers 12 to 28 and B 38 to 54 from the left edge, so the symbol's
    // box must be wider than 54 to leave room for the output line.
    const QRectF a(box.left() + 12, y - 7, 16, 14);
    const QRectF b(box.left() + 38, y - 7, 16, 14);
    painter.setPen(QPen(kMarkingDim, 1.0));
    // The three lines are drawn before the arrow heads because DrawArrowHead switches the pen off.
    // Each line ends one pixel before a tip, which keeps the tip pointed.
    painter.drawLine(QPointF(box.left(), y), QPointF(a.left() - 1, y));
    painter.drawLine(QPointF(a.right(), y), QPointF(b.left() - 1, y));
    painter.drawLine(QPointF(b.right(), y), QPointF(box.right() - 1, y));
    DrawArrowHead(painter, QPointF(a.left(), y), 1, 0);
    DrawArrowHead(painter, QPointF(b.left(), y), 1, 0);
    DrawArrowHead(painter, QPointF(box.right(), y), 1, 0);
    DrawDelayBox(painter, a, "A");
    DrawDelayBox(painter, b, "B");
}

// The input splits to both delays, whose outputs meet again.
void DrawParallel(QPainter& painter, const QRectF& box) {
    const qreal y = box.center().y();
    // A hangs from the top edge and B stands on the bottom one, so the box must be at least 26
    // high to keep them apart. In a box 40 high they cover 0 to 13 and 27 to 40, and their wires
    // run at 6.5 and 33.5 with the input at 20.
    const QRectF a(box.left() + 25, box.top(), 16, 13);
    const QRectF b(box.left() + 25, box.bottom() - 13, 16, 13);
    // The wires branch 12 pixels in from the left and meet 12 from the right. At a width of 66
    // that leaves 13 pixels on both sides of the delays, which cover 25 to 41.
    const qreal split = box.left() + 12;
    const qreal join = box.right() - 12;
    painter.setPen(QPen(kMarkingDim, 1.0));
    painter.drawLine(QPointF(box.left(), y), QPointF(split, y));
    painter.drawLine(QPointF(split, a.center().y()), QPointF(split, b.center().y()));
    painter.drawLine(QPointF(split, a.center().y()), QPointF(a.left() - 1, a.center().y()));
    painter.drawLine(QPointF(split, b.center().y()), QPointF(b.left() - 1, b.center().y()));
    painter.drawLine(QPointF(a.right(), a.center().y()), QPointF(join, a.center().y()));
    painter.drawLine(QPointF(b.right(), b.center().y()), QPointF(join, b.center().y()));
    painter.drawLine(QPointF(join, a.center().y()), QPointF(join, b.center().y()));
    painter.drawLine(QPointF(join, y), QPointF(box.right() - 1, y));
    DrawArrowHead(painter, QPointF(a.left(), a.center().y()), 1, 0);
    DrawArrowHead(painter, QPointF(b.left(), b.center().y()), 1, 0);
    DrawArrowHead(painter, QPointF(box.right(), y), 1, 0);
    DrawDelayBox(painter, a, "A");
    DrawDelayBox(painter, b, "B");
}

// The name plate in a page's header: the model, the maker, what it is, and the page shown.
void DrawLogo(QPainter& painter, const QRectF& box, const QString& page) {
    QFont model("DejaVu Sans");
    model.setBold(true);
    model.setPixelSize(30);
    model.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    painter.setFont(model);
    // Measured on the painter's own device and after the letter spacing is set, so the width
    // agrees with the text about to be drawn.
    const QFontMetricsF modelMetrics(model, painter.device());
    // The model name and the page name share this baseline, and the accent bar ends on it: in a
    // box 40 high the bar runs from 4 to 34, and the baseline is 40 - 6 = 34.
    const qreal baseline = box.bottom() - 6;
    painter.setPen(kMarking);
    painter.drawText(QPointF(box.left() + 2, baseline), "QV-7");
    // The bar's place follows from the measured width of the model name plus a gap of 10, so the
    // texts to its right move along if the model's font changes.
    const qreal right = box.left() + 2 + modelMetrics.horizontalAdvance("QV-7") + 10;

    painter.fillRect(QRectF(right, box.top() + 4, 2, box.height() - 10), kAccent);

    QFont maker("DejaVu Sans");
    maker.setBold(true);
    maker.setPointSizeF(7.0);
    maker.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    painter.setFont(maker);
    painter.setPen(kMarkingDim);
    // Nine pixels from the bar's left edge: 2 for the bar and 7 of space. The page name below uses
    // the same offset, so both lines start flush.
    painter.drawText(QPointF(right + 9, box.top() + 13),
                     QString::fromUtf8("VELTRANI \u00b7 MUSIC WORKSTATION"));

    QFont name("DejaVu Sans");
    name.setBold(true);
    // This size and the maker's are in points and depend on the image's resolution, unlike the
    // model name's 30 pixels.
    name.setPointSizeF(11);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    painter.setFont(name);
    painter.setPen(kAccent);
    painter.drawText(QPointF(right + 9, baseline), page);
}

} // namespace

// Names are compared exactly, including case, and must not be null. An unknown name paints nothing
// and returns false. The helpers change pen, brush and font freely, because the save and restore
// here enclose them all; a new branch must therefore not return early.
bool DrawSymbol(QPainter& painter, const char* name, const QRectF& box) {
    painter.save();
    BeginSmooth(painter);
    bool known = true;
    // What follows the prefix is the page name to show: "logo:MIXER" prints MIXER, and "logo:"
    // alone leaves that line empty.
    if (std::strncmp(name, "logo:", 5) == 0) {
        DrawLogo(painter, box, QString::fromUtf8(name + 5));
    } else if (std::strcmp(name, "play") == 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kMarking);
        painter.drawPolygon(QPolygonF() << QPointF(box.left() + 1.5, box.top() + 0.5)
                                        << QPointF(box.right() - 0.5, box.center().y())
                                        << QPointF(box.left() + 1.5, box.bottom() - 0.5));
    } else if (std::strcmp(name, "step") == 0) {
        // A staircase: the position moves one step at a time.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The corner is cut to whole pixels and the shape has a fixed size of 8 by 8, whatever the
        // box measures. Three treads of 3 by 2 sit at rows 6, 3 and 0, and the two risers, 5 rows
        // high, join each tread to the one below.
        const int x = static_cast<int>(box.left());
        const int y = static_cast<int>(box.top());
        painter.fillRect(QRect(x, y + 6, 3, 2), kMarking);
        painter.fillRect(QRect(x + 2, y + 3, 3, 2), kMarking);
        painter.fillRect(QRect(x + 2, y + 3, 1, 5), kMarking);
        painter.fillRect(QRect(x + 5, y, 3, 2), kMarking);
        painter.fillRect(QRect(x + 5, y, 1, 5), kMarking);
    } else if (std::strcmp(name, "pause") == 0) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const int x = static_cast<int>(box.left());
        const int y = static_cast<int>(box.top());
        // The bars fill columns 1 to 2 and 5 to 6, which leaves one free column on each side of an
        // 8-pixel symbol and two between the bars.
        painter.fillRect(QRect(x + 1, y, 2, 8), kMarking);
        painter.fillRect(QRect(x + 5, y, 2, 8), kMarking);
    } else if (std::strcmp(name, "triangle") == 0) {
        DrawWave(painter, box, {{0, 0}, {0.25, 1}, {0.75, 0}, {1, 0.5}});
    } else if (std::strcmp(name, "square") == 0) {
        // Two points with the same x make a vertical edge. The shape ends with a rise, to show
        // that the next period follows.
        DrawWave(painter, box, {{0, 0}, {0, 1}, {0.5, 1}, {0.5, 0}, {1, 0}, {1, 1}});
    } else if (std::strcmp(name, "random") == 0) {
        // Four levels, 0.3, 1, 0 and 0.6, are each held for a quarter of the width. They are
        // fixed, so the picture is the same on each run.
        DrawWave(painter, box,
                 {{0, 0.3}, {0.25, 0.3}, {0.25, 1}, {0.5, 1}, {0.5, 0}, {0.75, 0}, {0.75, 0.6}, {1, 0.6}});
    } else if (std::strcmp(name, "serial") == 0) {
        DrawSerial(painter, box);
    } else if (std::strcmp(name, "parallel") == 0) {
        DrawParallel(painter, box);
    } else if (std::strcmp(name, "slash") == 0) {
        painter.setPen(QPen(kMarkingDim, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The round caps add 0.8 pixel beyond each end, which the inset of 1 takes up.
        painter.drawLine(QPointF(box.left() + 1, box.bottom() - 1), QPointF(box.right() - 1, box.top() + 1));
    } else {
        known = false;
    }
    painter.restore();
    return known;
}

} // namespace art
