// Command images of 16 x 15 for the toolbars and the menus, on the light grey that both make
// see-through, in the flat, dark-outlined style of desktop toolbars. One drawing per command id; the
// toolbar strips and the menu symbols are cut from the same drawings.
#include "tools/make_bitmaps/art.h"

#include "resources/bitmaps.h"
#include "tools/make_bitmaps/style.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <map>

namespace art {
namespace {

// The default outline for Box and Ellipse. Polygon has no outline unless one is passed.
const QColor kInk{0x2b, 0x2f, 0x33};
const QColor kPaper{0xfb, 0xfb, 0xf7};
const QColor kBlue{0x2e, 0x6b, 0xd1};
const QColor kGreen{0x2f, 0x8f, 0x46};
const QColor kRed{0xd2, 0x3a, 0x2e};
const QColor kOrange{0xe8, 0x8a, 0x1c};
const QColor kYellow{0xf0, 0xc4, 0x3a};
const QColor kGrey{0x6e, 0x74, 0x7c};
const QColor kPurple{0x86, 0x46, 0xb4};
const QColor kTeal{0x1f, 0x8a, 0x96};
const QColor kMagenta{0xb8, 0x3a, 0x78};

// The drawing surface of one cell: coordinates in the cell's pixels, pens on pixel centres.
class Cell {
public:
    // Saves the painter's state before moving the origin to the cell's corner, so drawings can
    // count from (0, 0) wherever the cell lies. The Cell keeps a reference, so the painter must
    // outlive it.
    Cell(QPainter& painter, int x, int y) : m_painter(painter) {
        m_painter.save();
        m_painter.translate(x, y);
        BeginSmooth(m_painter);
    }
    // Undoes the move, the smoothing and any pen, brush or font a drawing has left behind.
    // Drawings therefore needn't clean up after themselves.
    ~Cell() { m_painter.restore(); }
    // A copy would restore the painter a second time for one save.
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // Direct access for what the helpers don't offer, such as arcs, text and rotation. Coordinates
    // given this way don't get the half pixel that the line and shape helpers add, so the caller
    // adds it where a pen should hit a pixel centre.
    QPainter& Painter() { return m_painter; }

    // Outline and fill of a pixel rectangle from (x, y), w x h pixels.
    void Box(int x, int y, int w, int h, const QColor& fill, const QColor& line = kInk) {
        // The whole rectangle is filled with the line colour and the inside is then painted over.
        // A box that is 2 pixels or less in one direction has no inside and shows the line colour
        // alone; 3 x 3 has a single pixel of fill.
        m_painter.fillRect(QRect(x, y, w, h), line);
        if (w > 2 && h > 2) {
            m_painter.fillRect(QRect(x + 1, y + 1, w - 2, h - 2), fill);
        }
    }
    void Fill(int x, int y, int w, int h, const QColor& colour) {
        // Whole pixels without the half pixel offset: x = 4 and w = 3 covers columns 4, 5 and 6.
        m_painter.fillRect(QRect(x, y, w, h), colour);
    }
    void Line(qreal x1, qreal y1, qreal x2, qreal y2, const QColor& colour, qreal width = 1.0) {
        // The end points move to pixel centres, so a level line of width 1 at y = 7 fills row 7
        // exactly. Without the half pixel it would be smeared over rows 6 and 7. The round caps
        // reach half the pen's width past both ends.
        m_painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    }
    void Polyline(const QPolygonF& points, const QColor& colour, qreal width = 1.0) {
        m_painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolyline(points.translated(0.5, 0.5));
    }
    void Polygon(const QPolygonF& points, const QColor& fill, const QColor& line = Qt::transparent) {
        // A line colour with alpha 0 means no outline at all, which is the default here. The fill
        // is then the full extent of the shape.
        m_painter.setPen(line.alpha() == 0 ? QPen(Qt::NoPen) : QPen(line, 1.0));
        m_painter.setBrush(fill);
        m_painter.drawPolygon(points.translated(0.5, 0.5));
    }
    // The radii count from the pixel centre, so a centre of 7 and a radius of 3.5 run from 4 to 11
    // before the pen is added. A fill with alpha 0 becomes no brush and leaves what lies beneath
    // visible.
    void Ellipse(qreal cx, qreal cy, qreal rx, qreal ry, const QColor& fill, const QColor& line = kInk) {
        m_painter.setPen(line.alpha() == 0 ? QPen(Qt::NoPen) : QPen(line, 1.0));
        m_painter.setBrush(fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(fill));
        m_painter.drawEllipse(QPointF(cx + 0.5, cy + 0.5), rx, ry);
    }

private:
    QPainter& m_painter;
};

// A curve through y = f(t) for t in 0..1 (f in -1..1, up positive) across the box.
QPolygonF Curve(qreal left, qreal top, qreal width, qreal height, const std::function<qreal(qreal)>& f) {
    QPolygonF points;
    // Three samples for each pixel of width: 11 pixels give 33 steps and 34 points. The width must
    // give at least one step, since t is divided by the number of steps.
    const int steps = static_cast<int>(width * 3);
    for (int i = 0; i <= steps; ++i) {
        const qreal t = static_cast<qreal>(i) / steps;
        // The sign turns because y grows downwards: f = 1 lands on the top edge, 0 in the middle
        // and -1 on the bottom edge. Values outside that range are not cut off and leave the box.
        points << QPointF(left + t * width, top + height / 2 - f(t) * height / 2);
    }
    return points;
}

// A small screen with a dark frame for waveform and response pictures.
void Screen(Cell& c) {
    c.Box(0, 1, 16, 13, kPaper);
}

// Draws the screen first and the curve on top of it. The curve's box spans y = 3 to 11 with zero
// at 7, clear of the frame in rows 1 and 13.
void Wave(Cell& c, const std::function<qreal(qreal)>& f, const QColor& colour = kBlue) {
    Screen(c);
    c.Polyline(Curve(2, 3, 11, 8, f), colour, 1.2);
}

// Tiny digits of 3 x 5 pixels for numbered images.
void Digit(Cell& c, int x, int y, int digit, const QColor& colour) {
    // Each text holds five rows of three pixels, read from left to right and top to bottom. The
    // table has entries for 0 to 4 and the index isn't checked, so a higher number needs a new
    // entry first.
    static const char* const kDigits[] = {"111101101101111", "010110010010111", "111001111100111",
                                          "111001111001111", "101101111001001"};
    const char* bits = kDigits[digit];
    for (int i = 0; i < 15; ++i) {
        if (bits[i] == '1') {
            // The position follows from the place in the text: i = 7 is column 7 % 3 = 1 in row 7
            // / 3 = 2.
            c.Fill(x + i % 3, y + i / 3, 1, 1, colour);
        }
    }
}

// The outline leaves out the upper right corner, and the short second line draws the fold there, 3
// pixels each way. Points stop at x + w - 1 because the pen runs through pixel centres: the
// default page covers columns 2 to 12.
void Document(Cell& c, int x = 2, int y = 0, int w = 11, int h = 15) {
    const QColor fill = kPaper;
    c.Polygon(QPolygonF() << QPointF(x, y) << QPointF(x + w - 4, y) << QPointF(x + w - 1, y + 3)
                          << QPointF(x + w - 1, y + h - 1) << QPointF(x, y + h - 1),
              fill, kInk);
    c.Polyline(QPolygonF() << QPointF(x + w - 4, y) << QPointF(x + w - 4, y + 3) << QPointF(x + w - 1, y + 3),
               kInk);
}

// One row of text and one row of gap. The last line is 2 pixels shorter, like the end of a
// paragraph, so w should be more than 2.
void TextLines(Cell& c, int x, int y, int w, int lines) {
    for (int i = 0; i < lines; ++i) {
        c.Fill(x, y + 2 * i, i == lines - 1 ? w - 2 : w, 1, kGrey);
    }
}

void Knob(Cell& c, qreal cx, qreal cy, qreal r, const QColor& body = kGrey) {
    c.Ellipse(cx, cy, r, r, body);
    // The pointer leans slightly right of straight up and ends within the body at nine tenths of
    // the radius.
    c.Line(cx, cy, cx + r * 0.2, cy - r * 0.9, kPaper, 1.4);
}

void Faders(Cell& c, int x, int y, int count, int height) {
    for (int i = 0; i < count; ++i) {
        const int fx = x + i * 4;
        c.Fill(fx + 1, y, 1, height, kInk);
        // Spreads the caps without a table. For height 13 they sit 2, 7 and 2 rows down, for
        // height 9 at 2, 1 and 0. The remainder keeps the 3 pixel cap inside the track, and the
        // height must be more than 3.
        const int cap = y + (i * 5 + 2) % (height - 3);
        c.Box(fx, cap, 3, 3, kOrange);
    }
}

// The order builds the depth: the lower ellipse first, then the body over its upper half, the
// sides, and the skin last over the body's top edge. The drum is 13 pixels wide.
void Drum(Cell& c, int x, int y) {
    c.Ellipse(x + 6, y + 9, 6, 2.5, kRed.darker(130));
    c.Fill(x, y + 3, 13, 6, kRed);
    c.Line(x, y + 3, x, y + 9, kInk);
    c.Line(x + 12, y + 3, x + 12, y + 9, kInk);
    c.Ellipse(x + 6, y + 3, 6, 2.5, kPaper);
    c.Line(x + 3, y + 6, x + 6, y + 8, kPaper);
    c.Line(x + 6, y + 8, x + 9, y + 6, kPaper);
}

// The level stroke alone reads as a minus; the upright one turns it into a plus for zooming in.
void Magnifier(Cell& c, bool in) {
    c.Ellipse(6, 6, 4.5, 4.5, kPaper);
    c.Line(9.5, 9.5, 13.5, 13.5, kInk, 2.2);
    c.Line(4, 6, 8, 6, kInk, 1.2);
    if (in) {
        c.Line(6, 4, 6, 8, kInk, 1.2);
    }
}

// Takes its outline from the fill, so blocks of different colours stay distinct when they overlap.
void Block(Cell& c, int x, int y, int w, int h, const QColor& colour = kOrange) {
    c.Box(x, y, w, h, colour, colour.darker(160));
}

// The shaft ends at (x2, y2) but the head reaches 1.5 further, so callers must leave room for it.
// From (8, 0) to (8, 3.5) the tip is at (8, 5) and the head's back corners at (5, 0.5) and (11,
// 0.5).
void Arrow(Cell& c, qreal x1, qreal y1, qreal x2, qreal y2, const QColor& colour) {
    c.Line(x1, y1, x2, y2, colour, 1.8);
    const qreal dx = x2 - x1;
    const qreal dy = y2 - y1;
    const qreal length = std::hypot(dx, dy);
    // The direction is needed as a vector of length 1, so the start and the end must not be the
    // same point.
    const qreal ux = dx / length;
    const qreal uy = dy / length;
    const QPointF tip(x2 + ux * 1.5, y2 + uy * 1.5);
    c.Polygon(QPolygonF() << tip << QPointF(x2 - ux * 3 - uy * 3, y2 - uy * 3 + ux * 3)
                          << QPointF(x2 - ux * 3 + uy * 3, y2 - uy * 3 - ux * 3),
              colour);
}

void CircularArrow(Cell& c, qreal cx, qreal cy, qreal r, const QColor& colour) {
    QPainterPath path;
    path.arcMoveTo(QRectF(cx - r + 0.5, cy - r + 0.5, 2 * r, 2 * r), 120);
    // Qt counts angles anticlockwise from three o'clock. The arc starts at 120 degrees and sweeps
    // 270, which leaves a gap between 30 and 120 degrees at the top right.
    path.arcTo(QRectF(cx - r + 0.5, cy - r + 0.5, 2 * r, 2 * r), 120, 270);
    c.Painter().setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::FlatCap));
    c.Painter().setBrush(Qt::NoBrush);
    c.Painter().drawPath(path);
    const qreal a = 120 * M_PI / 180;
    // The head sits where the arc starts. The half pixel is missing here on purpose of the helper:
    // Polygon adds it, while the path above goes straight to the painter and has it in its
    // rectangle.
    const QPointF end(cx + r * std::cos(a), cy - r * std::sin(a));
    c.Polygon(QPolygonF() << end + QPointF(-3.0, -1.0) << end + QPointF(2.5, -2.5) << end + QPointF(1.0, 2.5),
              colour);
}

void RedCross(Cell& c, qreal x, qreal y, qreal s) {
    c.Line(x, y, x + s, y + s, kRed, 2.0);
    c.Line(x + s, y, x, y + s, kRed, 2.0);
}

void GreenPlus(Cell& c, qreal x, qreal y) {
    // The position is the middle of the plus, which is 7 x 7 with arms 3 thick. At (12, 11) it
    // fills columns 9 to 15 and rows 8 to 14, the lower right corner of the cell.
    c.Fill(static_cast<int>(x) - 1, static_cast<int>(y) - 3, 3, 7, kGreen);
    c.Fill(static_cast<int>(x) - 3, static_cast<int>(y) - 1, 7, 3, kGreen);
}

void Pencil(Cell& c, qreal x, qreal y) {
    c.Polygon(QPolygonF() << QPointF(x, y + 7) << QPointF(x + 6, y + 1) << QPointF(x + 8, y + 3)
                          << QPointF(x + 2, y + 9) << QPointF(x - 0.5, y + 9.5),
              kYellow, kInk);
}

void PianoRoll(Cell& c) {
    c.Box(0, 1, 16, 13, kPaper);
    // The odd rows are painted in the paper's own colour, so the dark keys that show are in rows
    // 3, 7 and 11.
    for (int row = 0; row < 5; ++row) {
        c.Fill(1, 2 + row * 2 + 1, 3, 1, row % 2 == 0 ? kInk : kPaper);
    }
    c.Fill(4, 2, 1, 11, kGrey);
    c.Fill(6, 4, 4, 2, kBlue);
    c.Fill(9, 8, 5, 2, kBlue);
    c.Fill(5, 10, 3, 2, kBlue);
}

void Lanes(Cell& c) {
    c.Box(0, 1, 16, 13, kPaper);
    // Bars hang from row 13 minus their height, so they all stand on row 12, just above the frame.
    // A height of 10 is the most used and begins in row 3.
    static const int kHeights[] = {6, 9, 4, 10, 7, 3};
    for (int i = 0; i < 6; ++i) {
        c.Fill(2 + 2 * i, 13 - kHeights[i], 1, kHeights[i], kGreen);
    }
}

void ListLines(Cell& c) {
    c.Box(1, 1, 14, 13, kPaper);
    for (int row = 0; row < 4; ++row) {
        c.Fill(3, 3 + row * 3, 2, 2, kBlue);
        c.Fill(6, 3 + row * 3 + 1, 7, 1, kGrey);
    }
}

// The small pictures of the data objects, 9 x 9 at (x, y).
void ObjectGlyph(Cell& c, int x, int y, int object) {
    // These numbers are shared by Import, Export, Rename and the tables that register them, so
    // they can't be renumbered in one place. An unknown number draws nothing.
    switch (object) {
    case 0: // timbre
        Knob(c, x + 4, y + 4, 4);
        break;
    case 1: // timbre bank
        c.Ellipse(x + 6, y + 3, 3, 3, kGrey);
        Knob(c, x + 3, y + 5.5, 3.2);
        break;
    case 2: // wave bank
        c.Box(x, y, 10, 9, kPaper);
        c.Polyline(Curve(x + 1, y + 1, 8, 7, [](qreal t) { return std::sin(2 * M_PI * t); }), kBlue);
        break;
    case 3: // drumkit
        // The drum is wider than the 9 pixel place and is moved by 2 to overlap it on both sides.
        // At x = 6 its right side lies in column 16, outside the cell.
        Drum(c, x - 2, y - 2);
        break;
    case 4: // track
        c.Box(x, y + 2, 10, 6, kPaper);
        c.Fill(x + 2, y + 4, 3, 2, kBlue);
        c.Fill(x + 6, y + 4, 2, 2, kBlue);
        break;
    case 5: // pattern
        c.Box(x, y, 10, 9, kPaper);
        for (int row = 0; row < 3; ++row) {
            c.Fill(x + 2 + row * 2, y + 2 + row * 2, 3, 1, kBlue);
        }
        break;
    case 6: // song
        Block(c, x, y, 5, 4);
        Block(c, x + 4, y + 5, 6, 4, kBlue);
        break;
    case 7: // performance
        Faders(c, x, y, 3, 9);
        break;
    case 8: // part
        Faders(c, x + 3, y, 1, 9);
        break;
    default:
        break;
    }
}

// The object lies at the lower right and the arrow points at it from the upper left. Export
// mirrors this: the object is at the lower left and the arrow leads away from it.
void Import(Cell& c, int object) {
    ObjectGlyph(c, 6, 6, object);
    Arrow(c, 1, 1, 5, 5, kGreen);
}

void Export(Cell& c, int object) {
    ObjectGlyph(c, 0, 6, object);
    Arrow(c, 9, 5, 13, 1, kBlue);
}

// The edit field is drawn after the object and covers its lowest row where they meet. The upright
// stroke in it is the text cursor.
void Rename(Cell& c, int object) {
    ObjectGlyph(c, 0, 0, object);
    c.Box(3, 8, 13, 7, kPaper);
    c.Fill(5, 11, 5, 1, kGrey);
    c.Fill(11, 9, 1, 5, kInk);
}

void Envelope(Cell& c) {
    c.Box(1, 3, 14, 10, kPaper);
    c.Polyline(QPolygonF() << QPointF(1, 3) << QPointF(8, 9) << QPointF(15, 3), kInk);
}

void Note(Cell& c, qreal x, qreal y, bool filled, bool stem, int flags, const QColor& colour = kInk) {
    // The head is tilted by turning the painter, so the turn is undone before the stem, which must
    // stay upright. The half pixel is part of the move because the ellipse goes straight to the
    // painter.
    c.Painter().save();
    c.Painter().translate(x + 0.5, y + 0.5);
    c.Painter().rotate(-20);
    c.Painter().setPen(QPen(colour, filled ? 1.0 : 1.3));
    c.Painter().setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
    c.Painter().drawEllipse(QPointF(0, 0), 2.6, 1.8);
    c.Painter().restore();
    // Without a stem there is nothing to hang flags on, and the flags argument is ignored.
    if (!stem) {
        return;
    }
    const qreal stemX = x + 2.3;
    // The stem rises 10 pixels above the middle of the head. The callers with stems pass y = 11.5,
    // which puts its top at 1.5 and keeps it in the cell.
    c.Line(stemX, y - 0.5, stemX, y - 10, colour, 1.0);
    for (int flag = 0; flag < flags; ++flag) {
        // Flags follow each other downwards at 2.2 pixels: four of them start at 1.5, 3.7, 5.9 and
        // 8.1 when y is 11.5.
        const qreal top = y - 10 + flag * 2.2;
        c.Line(stemX, top, stemX + 3, top + 2.5, colour, 1.1);
    }
}

// Filter responses: level over frequency with the kind's shape.
void Response(Cell& c, const std::function<qreal(qreal)>& f) {
    Screen(c);
    // One pixel wider and higher than the box in Wave. A level of 0.6, the flat part of most
    // shapes here, comes out at y = 4.8.
    c.Polyline(Curve(2, 3, 12, 9, f), kGreen, 1.3);
}

qreal Lowpass(qreal t, qreal corner, qreal slope) {
    // Flat at 0.6 up to the corner, then a straight fall that stops at -1. With a corner of 0.45,
    // a slope of 5 reaches the floor at t = 0.77, while 2.2 is still above it at the right edge.
    return t < corner ? 0.6 : std::max(-1.0, 0.6 - (t - corner) * slope);
}

void Transport(Cell& c, int command) {
    // The ids here and in the loop that registers them in Drawings must agree. An id listed there
    // without a case here would count as known and yet leave its cell blank.
    switch (command) {
    case 40502: // stop
        c.Box(3, 3, 10, 9, kInk.lighter(160));
        break;
    case 40503: // play
        c.Polygon(QPolygonF() << QPointF(4, 2) << QPointF(13, 7) << QPointF(4, 12), kGreen,
                  kGreen.darker(150));
        break;
    case 40506: // wave recording
        c.Ellipse(5, 7, 3.5, 3.5, kRed, kRed.darker(150));
        c.Polyline(Curve(9, 3, 6, 8, [](qreal t) { return std::sin(2 * M_PI * t); }), kBlue, 1.2);
        break;
    case 40505: // step recording
        c.Ellipse(4.5, 7, 3.5, 3.5, kRed, kRed.darker(150));
        c.Polyline(QPolygonF() << QPointF(9, 12) << QPointF(11, 12) << QPointF(11, 8) << QPointF(13, 8)
                               << QPointF(13, 4) << QPointF(15, 4),
                   kInk, 1.2);
        break;
    case 40507: // pause
        c.Fill(4, 3, 3, 9, kInk.lighter(160));
        c.Fill(9, 3, 3, 9, kInk.lighter(160));
        break;
    case 40508: // backward
        c.Fill(2, 3, 2, 9, kInk);
        c.Polygon(QPolygonF() << QPointF(9, 3) << QPointF(4, 7) << QPointF(9, 11), kInk);
        c.Polygon(QPolygonF() << QPointF(14, 3) << QPointF(9, 7) << QPointF(14, 11), kInk);
        break;
    case 40509: // forward
        c.Fill(12, 3, 2, 9, kInk);
        c.Polygon(QPolygonF() << QPointF(2, 3) << QPointF(7, 7) << QPointF(2, 11), kInk);
        c.Polygon(QPolygonF() << QPointF(7, 3) << QPointF(12, 7) << QPointF(7, 11), kInk);
        break;
    default:
        break;
    }
}

// Sums of sines for the wave presets, normalised roughly to -1..1.
qreal Harmonics(qreal t, int harmonic) {
    // The weights add up to 1, so the sum can't leave the range that Curve expects.
    return 0.65 * std::sin(2 * M_PI * t) + 0.35 * std::sin(2 * M_PI * harmonic * t);
}

// One column for each number, from column 2 on. Bars stand on row 11, and twelve numbers reach
// column 13, inside the frame.
void Spectrum(Cell& c, std::initializer_list<int> heights) {
    Screen(c);
    int x = 2;
    for (int height : heights) {
        if (height > 0) {
            c.Fill(x, 12 - height, 1, height, kBlue);
        }
        // Moves on for a zero as well, so a zero leaves a gap and doesn't pull the later bars to
        // the left.
        x += 1;
    }
}

using Drawing = std::function<void(Cell&)>;

// Maps a command id to its drawing. The map is built on the first call and shared by later ones.
// The lambdas run long after the building has ended, so they hold loop values as copies; a
// reference would point to a variable that no longer exists.
const std::map<int, Drawing>& Drawings() {
    static const std::map<int, Drawing> drawings = [] {
        std::map<int, Drawing> d;
        // File.
        d[57600] = [](Cell& c) { Document(c); };
        d[57601] = [](Cell& c) {
            c.Polygon(QPolygonF() << QPointF(1, 3) << QPointF(5, 3) << QPointF(6, 4) << QPointF(12, 4)
                                  << QPointF(12, 12) << QPointF(1, 12),
                      kYellow.darker(115), kInk);
            c.Polygon(QPolygonF() << QPointF(3, 7) << QPointF(15, 7) << QPointF(12, 12) << QPointF(1, 12),
                      kYellow, kInk);
        };
        d[57603] = [](Cell& c) {
            c.Box(1, 1, 14, 13, kBlue);
            c.Box(4, 1, 8, 5, kPaper);
            c.Fill(9, 2, 2, 3, kInk);
            c.Box(3, 8, 10, 6, kPaper);
        };
        d[30100] = [](Cell& c) {
            Document(c, 4, 0, 11, 15);
            CircularArrow(c, 5, 9, 3.5, kBlue);
        };
        // Seven objects give two runs of ids, 40040 to 40046 for Import and 40070 to 40076 for
        // Export. The object number is the distance from the start of the run, so the order of
        // ObjectGlyph's cases fixes which id gets which picture.
        for (int object = 0; object < 7; ++object) {
            d[40040 + object] = [object](Cell& c) { Import(c, object); };
            d[40070 + object] = [object](Cell& c) { Export(c, object); };
        }
        d[57612] = [](Cell& c) { Envelope(c); };
        // Edit.
        d[57635] = [](Cell& c) {
            c.Line(5.5, 8.5, 10.5, 0.5, kInk, 1.5);
            c.Line(9.5, 8.5, 4.5, 0.5, kInk, 1.5);
            c.Ellipse(4, 11, 2.5, 2.5, kPaper, kRed.darker(120));
            c.Ellipse(11, 11, 2.5, 2.5, kPaper, kRed.darker(120));
            c.Ellipse(7.5, 6, 0.8, 0.8, kInk, kInk);
        };
        // The second page is drawn over the first, and the text lines go on the front page alone.
        d[57634] = [](Cell& c) {
            Document(c, 1, 0, 9, 11);
            Document(c, 6, 4, 9, 11);
            TextLines(c, 8, 8, 5, 3);
        };
        d[57637] = [](Cell& c) {
            c.Box(1, 2, 11, 13, kOrange.darker(120));
            c.Box(4, 1, 5, 3, kGrey);
            Document(c, 6, 5, 9, 10);
            TextLines(c, 8, 9, 5, 2);
        };
        d[57633] = [](Cell& c) {
            Document(c);
            RedCross(c, 7, 7, 6);
        };
        d[40100] = [](Cell& c) {
            Faders(c, 1, 1, 3, 13);
            Pencil(c, 7, 5);
        };
        d[40101] = [](Cell& c) {
            Drum(c, 0, 4);
            Pencil(c, 7, 0);
        };
        const int renamed[] = {7, 8, 0, 2, 5, 4}; // performance, part, timbre, wave, pattern, track
        for (int i = 0; i < 6; ++i) {
            // The position in the table decides the id: i = 0 gives 40102 and object 7, i = 5
            // gives 40107 and object 4. A seventh entry would land on 40108, which has its own
            // drawing below.
            d[40102 + i] = [object = renamed[i]](Cell& c) { Rename(c, object); };
        }
        d[40108] = [](Cell& c) {
            ObjectGlyph(c, 0, 0, 2);
            ObjectGlyph(c, 6, 6, 2);
        };
        d[40109] = [](Cell& c) {
            Block(c, 1, 3, 11, 8);
            RedCross(c, 9, 8, 5);
        };
        d[30209] = [](Cell& c) {
            Block(c, 1, 3, 11, 8);
            GreenPlus(c, 12, 11);
        };
        d[30210] = [](Cell& c) {
            Block(c, 1, 2, 11, 8);
            Pencil(c, 7, 4);
        };
        d[40211] = [](Cell& c) {
            c.Box(0, 2, 16, 11, kPaper);
            c.Fill(1, 3, 14, 3, kGrey.lighter(150));
            Arrow(c, 5, 9, 1.5, 9, kBlue);
            Arrow(c, 10, 9, 13.5, 9, kBlue);
        };
        d[40212] = [](Cell& c) {
            c.Box(0, 2, 16, 11, kPaper);
            c.Fill(1, 3, 6, 3, kOrange);
            c.Fill(9, 3, 6, 3, kBlue);
            Arrow(c, 3, 9, 11, 9, kInk);
        };
        d[40213] = [](Cell& c) {
            Lanes(c);
            c.Ellipse(11, 10, 3.5, 3.5, kGrey);
            c.Ellipse(11, 10, 1.2, 1.2, kPaper, kPaper);
        };
        // View and pages.
        d[40201] = [](Cell& c) { Knob(c, 7.5, 7, 6, kGrey); };
        d[40202] = [](Cell& c) { Faders(c, 2, 1, 3, 13); };
        d[40203] = [](Cell& c) {
            c.Box(0, 1, 16, 13, kPaper);
            Block(c, 2, 3, 6, 3);
            Block(c, 7, 7, 7, 3, kBlue);
            Block(c, 4, 10, 5, 3, kGreen);
        };
        d[40208] = [](Cell& c) { PianoRoll(c); };
        d[40209] = [](Cell& c) { Lanes(c); };
        d[40210] = [](Cell& c) { ListLines(c); };
        // The four zoom pictures work in pairs. A block in the lower left corner marks one pair
        // and a flat blue bar the other; the flag of Magnifier tells in from out.
        d[40204] = [](Cell& c) {
            Block(c, 0, 11, 6, 4);
            Magnifier(c, true);
        };
        d[40205] = [](Cell& c) {
            Block(c, 0, 11, 6, 4);
            Magnifier(c, false);
        };
        d[40206] = [](Cell& c) {
            c.Fill(0, 12, 6, 2, kBlue);
            Magnifier(c, true);
        };
        d[40207] = [](Cell& c) {
            c.Fill(0, 12, 6, 2, kBlue);
            Magnifier(c, false);
        };
        // Transport and the engine.
        for (int command : {40502, 40503, 40505, 40506, 40507, 40508, 40509}) {
            // Each lambda keeps its own id and passes it on, so Transport can pick the symbol when
            // the cell is drawn.
            d[command] = [command](Cell& c) { Transport(c, command); };
        }
        d[40500] = [](Cell& c) {
            QPolygonF octagon;
            for (int i = 0; i < 8; ++i) {
                // Starting at 22.5 degrees puts the corners to both sides of each axis, which
                // makes the top, the bottom and the sides flat. Starting at 0 would stand the
                // octagon on a corner.
                const qreal a = (22.5 + 45 * i) * M_PI / 180;
                octagon << QPointF(7.5 + 7 * std::cos(a), 7 + 7 * std::sin(a));
            }
            c.Polygon(octagon, kRed, kRed.darker(150));
            c.Fill(7, 3, 2, 6, kPaper);
            c.Fill(7, 10, 2, 2, kPaper);
        };
        d[40510] = [](Cell& c) {
            Knob(c, 7.5, 7.5, 3.5);
            CircularArrow(c, 7.5, 7.5, 6.5, kGreen);
        };
        d[40410] = [](Cell& c) {
            c.Box(0, 4, 16, 7, kPaper);
            for (int i = 0; i < 5; ++i) {
                // The first three segments are lit and the last two are grey, like a partly filled
                // meter.
                c.Fill(2 + 3 * i, 6, 2, 3, i < 3 ? kGreen : kGrey.lighter(150));
            }
        };
        // Waves.
        d[40300] = [](Cell& c) { Wave(c, [](qreal t) { return std::sin(2 * M_PI * t); }); };
        // The shapes with corners are given point by point in the box that Wave uses, y = 3 to 11
        // around 7. A quarter of the 11 pixel period is 2.75, which is where the first peak lies.
        // Sampling with Curve would slant the upright edges of the shapes that follow.
        d[40301] = [](Cell& c) {
            Screen(c);
            c.Polyline(QPolygonF() << QPointF(2, 7) << QPointF(4.75, 3) << QPointF(10.25, 11)
                                   << QPointF(13, 7),
                       kBlue, 1.2);
        };
        d[40302] = [](Cell& c) {
            Screen(c);
            c.Polyline(QPolygonF() << QPointF(2, 7) << QPointF(2, 3) << QPointF(7, 3) << QPointF(7, 11)
                                   << QPointF(12, 11) << QPointF(12, 7) << QPointF(13, 7),
                       kBlue, 1.2);
        };
        d[40303] = [](Cell& c) {
            Screen(c);
            c.Polyline(QPolygonF() << QPointF(2, 11) << QPointF(7, 3) << QPointF(7, 11) << QPointF(12, 3)
                                   << QPointF(12, 11),
                       kBlue, 1.2);
        };
        d[40304] = [](Cell& c) {
            Screen(c);
            c.Polyline(QPolygonF() << QPointF(2, 11) << QPointF(4, 11) << QPointF(4, 3) << QPointF(6, 3)
                                   << QPointF(6, 11) << QPointF(13, 11),
                       kBlue, 1.2);
        };
        d[40305] = [](Cell& c) {
            Screen(c);
            c.Polyline(QPolygonF() << QPointF(2, 11) << QPointF(3, 11) << QPointF(3, 3) << QPointF(5, 3)
                                   << QPointF(5, 11) << QPointF(8, 11) << QPointF(8, 3) << QPointF(10, 3)
                                   << QPointF(10, 11) << QPointF(13, 11),
                       kBlue, 1.2);
        };
        const int resonances[] = {2, 3, 5};
        for (int i = 0; i < 3; ++i) {
            // The ids 40306 to 40308 get the harmonics 2, 3 and 5. The inner lambda copies the
            // number too, since Wave takes a function of t alone.
            d[40306 + i] = [harmonic = resonances[i]](Cell& c) {
                Wave(
                    c, [harmonic](qreal t) { return Harmonics(t, harmonic); }, kPurple);
            };
        }
        d[40309] = [](Cell& c) { Spectrum(c, {8, 3, 6, 2, 5, 7, 1, 4, 3, 6, 2, 3}); };
        d[40310] = [](Cell& c) { Spectrum(c, {8, 0, 5, 0, 7, 0, 3, 0, 6, 0, 2, 0}); };
        d[40311] = [](Cell& c) { Spectrum(c, {0, 6, 0, 0, 8, 3, 0, 0, 0, 5, 0, 2}); };
        // Distortion shapes.
        d[50000] = [](Cell& c) {
            Screen(c);
            c.Polyline(QPolygonF() << QPointF(2, 11) << QPointF(12, 3) << QPointF(12, 11),
                       kOrange.darker(120), 1.3);
        };
        // The function runs from -0.5 to 0.5, so the box is twice as high as the visible range and
        // the result is moved up by 4. At t = 0 that gives y = 11, and at the peak 3, the same
        // limits as the other shapes.
        d[50001] = [](Cell& c) {
            Screen(c);
            c.Polyline(
                Curve(2, 3, 11, 16, [](qreal t) { return std::sin(M_PI * t) - 0.5; }).translated(0, -4),
                kOrange.darker(120), 1.3);
        };
        d[50002] = [](Cell& c) {
            Screen(c);
            c.Polyline(QPolygonF() << QPointF(2, 11) << QPointF(2, 4) << QPointF(12, 4) << QPointF(12, 11),
                       kOrange.darker(120), 1.3);
        };
        d[50003] = [](Cell& c) {
            Screen(c);
            c.Polyline(QPolygonF() << QPointF(2, 11) << QPointF(5, 4) << QPointF(10, 4) << QPointF(13, 11),
                       kOrange.darker(120), 1.3);
        };
        d[50004] = [](Cell& c) {
            Screen(c);
            c.Polyline(QPolygonF() << QPointF(2, 11) << QPointF(5, 11) << QPointF(5, 4) << QPointF(8, 4)
                                   << QPointF(8, 11) << QPointF(13, 11),
                       kOrange.darker(120), 1.3);
        };
        // Filter types.
        d[50100] = [](Cell& c) { Response(c, [](qreal t) { return Lowpass(t, 0.45, 5.0); }); };
        d[50101] = [](Cell& c) { Response(c, [](qreal t) { return Lowpass(t, 0.45, 3.4); }); };
        d[50102] = [](Cell& c) { Response(c, [](qreal t) { return Lowpass(t, 0.45, 2.2); }); };
        // A narrow bump is added to the steepest lowpass. At the corner it lifts the level from
        // 0.6 to 1.0, just the top of the curve's box.
        d[50103] = [](Cell& c) {
            Response(c, [](qreal t) {
                return Lowpass(t, 0.45, 5.0) + 0.4 * std::exp(-std::pow((t - 0.45) / 0.07, 2));
            });
        };
        // Passing 1 - t mirrors the lowpass: the level falls towards the left and is flat to the
        // right of t = 0.55.
        d[50104] = [](Cell& c) { Response(c, [](qreal t) { return Lowpass(1 - t, 0.45, 5.0); }); };
        d[50105] = [](Cell& c) { Response(c, [](qreal t) { return Lowpass(1 - t, 0.45, 2.2); }); };
        // A bell around the middle, lifted and lowered to peak at 0.7 and to end close to -0.9 at
        // both edges.
        d[50106] = [](Cell& c) {
            Response(c, [](qreal t) { return 1.6 * std::exp(-std::pow((t - 0.5) / 0.18, 2)) - 0.9; });
        };
        // The same bell turned over and narrower: 0.6 outside and -1 at the middle, the lowest
        // level the box shows.
        d[50107] = [](Cell& c) {
            Response(c, [](qreal t) { return 0.6 - 1.6 * std::exp(-std::pow((t - 0.5) / 0.1, 2)); });
        };
        d[50108] = [](Cell& c) { Response(c, [](qreal) { return 0.2; }); };
        // Modulation sources.
        for (int i = 0; i < 3; ++i) {
            // Two runs of three ids: 50901 to 50903 show a wave and 50904 to 50906 an envelope
            // shape. The digit is i + 1 and takes columns 12 to 14, to the right of both curves.
            d[50901 + i] = [i](Cell& c) {
                c.Polyline(Curve(0, 2, 10, 9, [](qreal t) { return std::sin(2 * M_PI * t); }), kTeal, 1.3);
                Digit(c, 12, 9, i + 1, kInk);
            };
            d[50904 + i] = [i](Cell& c) {
                c.Polyline(QPolygonF() << QPointF(0, 12) << QPointF(2, 2) << QPointF(5, 6) << QPointF(8, 6)
                                       << QPointF(10, 12),
                           kOrange.darker(120), 1.3);
                Digit(c, 12, 9, i + 1, kInk);
            };
        }
        d[51000] = [](Cell& c) {
            c.Box(4, 6, 8, 9, kPaper);
            Arrow(c, 8, 0, 8, 3.5, kRed);
        };
        // These three borrow the event glyphs, so a change in DrawEventGlyph shows here and in the
        // ids from 50210 on. The Cell has already moved the painter, so the glyph's box starts at
        // (0, 0).
        d[51001] = [](Cell& c) { DrawEventGlyph(c.Painter(), 1, QRectF(0, 0, 16, 15), false); };
        d[51002] = [](Cell& c) { DrawEventGlyph(c.Painter(), 4, QRectF(0, 0, 16, 15), false); };
        d[51003] = [](Cell& c) { DrawEventGlyph(c.Painter(), 5, QRectF(0, 0, 16, 15), false); };
        // Kinds 0 to 5 have their own case in DrawEventGlyph, and 6 takes its default branch, the
        // picture for several events.
        for (int kind = 0; kind < 7; ++kind) {
            d[50210 + kind] = [kind](Cell& c) {
                DrawEventGlyph(c.Painter(), kind, QRectF(0, 0, 16, 15), false);
            };
        }
        // Note values, breve to hemidemisemiquaver.
        d[50200] = [](Cell& c) {
            // The same open head as in 50201, with an upright bar added on each side.
            Note(c, 7.5, 7, false, false, 0);
            c.Fill(3, 4, 1, 7, kInk);
            c.Fill(12, 4, 1, 7, kInk);
        };
        d[50201] = [](Cell& c) { Note(c, 7.5, 7, false, false, 0); };
        d[50202] = [](Cell& c) { Note(c, 6, 11.5, false, true, 0); };
        // The ids 50203 to 50207 share a filled head with a stem and gain one flag each, from none
        // to four.
        for (int flags = 0; flags < 5; ++flags) {
            d[50203 + flags] = [flags](Cell& c) { Note(c, 6, 11.5, true, true, flags); };
        }
        // Help.
        d[40600] = [](Cell& c) {
            c.Box(2, 1, 12, 14, kBlue);
            c.Fill(4, 2, 9, 12, kPaper);
            c.Fill(3, 1, 1, 14, kBlue.darker(150));
            QFont font = FontOf(TextStyle::Heading);
            c.Painter().setFont(font);
            c.Painter().setPen(kBlue.darker(130));
            // Text goes straight to the painter and is centred on the page inside the cover, which
            // is why the rectangle repeats the page's numbers.
            c.Painter().drawText(QRect(4, 2, 9, 12), Qt::AlignCenter, "?");
        };
        d[30701] = [](Cell& c) {
            c.Ellipse(7.5, 7, 6.5, 6.5, kBlue.lighter(160), kBlue.darker(130));
            c.Line(1, 7, 14, 7, kBlue.darker(130));
            // A transparent fill leaves the outline alone. A filled ellipse would hide the level
            // line and the disc drawn before it.
            c.Ellipse(7.5, 7, 3, 6.5, Qt::transparent, kBlue.darker(130));
            c.Painter().setBrush(Qt::NoBrush);
        };
        d[30702] = [](Cell& c) {
            c.Ellipse(7.5, 7, 6.5, 6.5, kPaper, kRed.darker(130));
            // Filled with the colour of the background, so the middle looks like a hole in the
            // ring. The four strokes come afterwards and lie on the ring.
            c.Ellipse(7.5, 7, 3, 3, kCommandBack, kRed.darker(130));
            c.Line(3, 2.5, 5.5, 5, kRed, 2.0);
            c.Line(12, 2.5, 9.5, 5, kRed, 2.0);
            c.Line(3, 11.5, 5.5, 9, kRed, 2.0);
            c.Line(12, 11.5, 9.5, 9, kRed, 2.0);
        };
        d[40604] = [](Cell& c) {
            CircularArrow(c, 7.5, 7.5, 5.5, kGreen);
            c.Ellipse(7.5, 7.5, 1.5, 1.5, kGreen, kGreen);
        };
        d[40603] = [](Cell& c) {
            c.Polyline(QPolygonF() << QPointF(1, 9) << QPointF(1, 13) << QPointF(14, 13) << QPointF(14, 9),
                       kInk, 1.4);
            Arrow(c, 7.5, 0.5, 7.5, 8.5, kBlue);
        };
        d[57664] = [](Cell& c) {
            c.Ellipse(7.5, 7, 6.5, 6.5, kBlue, kBlue.darker(140));
            c.Fill(7, 3, 2, 2, kPaper);
            c.Fill(7, 6, 2, 6, kPaper);
        };
        return d;
    }();
    return drawings;
}

// The kind is used as an index without a check, so it must be 0 to 6. DrawEventGlyph asks for the
// colour before its switch, so its default branch doesn't widen that range. On dark ground the
// colour is made lighter to stand out.
QColor KindColour(int kind, bool onDark) {
    static const QColor kKinds[] = {kBlue, kPurple, kGreen, kOrange, kMagenta, kTeal, kGrey};
    const QColor colour = kKinds[kind];
    return onDark ? colour.lighter(165) : colour;
}

} // namespace

// Uses the box for its upper left corner and ignores its size: the glyphs are laid out for 16 x 15
// pixels and are not scaled. The painter gets its state back at the end, so this works inside a
// Cell and outside one.
void DrawEventGlyph(QPainter& painter, int kind, const QRectF& box, bool onDark) {
    painter.save();
    painter.translate(box.topLeft());
    BeginSmooth(painter);
    const QColor colour = KindColour(kind, onDark);
    const QColor ink = onDark ? kMarking : kInk;
    const QColor paper = onDark ? kPanelDark : kPaper;
    // Follows the same half pixel rule as Cell::Line. The rectangles below go to the painter as
    // they are and cover whole pixels where their numbers are whole.
    auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2, const QColor& c, qreal w = 1.0) {
        painter.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    };
    switch (kind) {
    case 0: { // note: a quaver
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // A second save limits the tilt to the head; the stem and the flag are drawn upright after
        // it.
        painter.save();
        painter.translate(6, 11.5);
        painter.rotate(-20);
        painter.drawEllipse(QPointF(0, 0), 3.0, 2.1);
        painter.restore();
        line(8.6, 11, 8.6, 1.5, colour, 1.2);
        line(8.6, 1.5, 12, 5, colour, 1.4);
        break;
    }
    case 1: // poly aftertouch: one key pressed down
        painter.fillRect(QRectF(4, 5, 8, 10), ink);
        painter.fillRect(QRectF(5, 6, 6, 8), paper);
        line(8, 0, 8, 3, colour, 1.6);
        line(6, 1.5, 8, 3.5, colour, 1.4);
        line(10, 1.5, 8, 3.5, colour, 1.4);
        break;
    case 2: // control: a fader
        painter.fillRect(QRectF(7, 1, 2, 13), ink);
        painter.fillRect(QRectF(4, 5, 8, 4), colour);
        painter.fillRect(QRectF(4, 6.5, 8, 1), ink);
        break;
    case 3: // program change: a list of programs with one chosen
        painter.fillRect(QRectF(2, 1, 12, 13), ink);
        painter.fillRect(QRectF(3, 2, 10, 11), paper);
        for (int row = 0; row < 3; ++row) {
            // The chosen row has the kind's colour and the others are toned down. A factor below
            // 100 makes lighter darken, so 60 dims the bright ink on dark ground and 250 brightens
            // the dark ink on light ground.
            painter.fillRect(QRectF(4, 3 + row * 3.5, 8, 2),
                             row == 1 ? colour : ink.lighter(onDark ? 60 : 250));
        }
        break;
    case 4: // channel aftertouch: the whole keyboard pressed
        painter.fillRect(QRectF(1, 7, 14, 8), ink);
        painter.fillRect(QRectF(2, 8, 12, 6), paper);
        // Three dividers split the inside into four keys, and two arrows over them stand for
        // pressure on the whole keyboard.
        for (int x : {5, 8, 11}) {
            painter.fillRect(QRectF(x, 8, 1, 6), ink);
        }
        for (int x : {4, 11}) {
            line(x, 0, x, 4, colour, 1.6);
            line(x - 2, 2, x, 4.5, colour, 1.4);
            line(x + 2, 2, x, 4.5, colour, 1.4);
        }
        break;
    case 5: { // pitch wheel: the wheel and a bend
        painter.setPen(QPen(ink, 1.0));
        painter.setBrush(paper);
        painter.drawRoundedRect(QRectF(1.5, 1.5, 6, 12), 2, 2);
        // Gives four grips, at y = 4, 6, 8 and 10.
        for (int y = 4; y <= 11; y += 2) {
            painter.fillRect(QRectF(2.5, y, 4, 1), colour);
        }
        QPainterPath bend;
        bend.moveTo(9.5, 12.5);
        // Both control points lie level with the end next to them, so the curve starts flat at the
        // bottom and arrives flat at the top.
        bend.cubicTo(12, 12.5, 12, 2.5, 15, 2.5);
        painter.setPen(QPen(colour, 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(bend);
        break;
    }
    default: // several events
        // Each bar is 4 rows lower and 2 columns further right than the one before. The last has
        // the kind's colour, as does the plus at the side.
        for (int i = 0; i < 3; ++i) {
            painter.fillRect(QRectF(1 + i * 2, 2 + i * 4, 10, 3), i == 2 ? colour : ink);
        }
        painter.fillRect(QRectF(12, 6, 3, 3), colour);
        painter.fillRect(QRectF(13, 5, 1, 5), colour);
        break;
    }
    painter.restore();
}

// Draws one image with its upper left corner at (x, y). For an unknown id it returns false before
// touching the painter. It doesn't clip, so a caller that places images side by side has to do
// that.
bool DrawCommandImage(QPainter& painter, int x, int y, int command) {
    const auto& drawings = Drawings();
    const auto found = drawings.find(command);
    if (found == drawings.end()) {
        return false;
    }
    // The Cell must live until the drawing is done; leaving the function ends it and gives the
    // painter its state back.
    Cell cell(painter, x, y);
    found->second(cell);
    return true;
}

// Places the images from left to right, starting at x = 0. The width isn't compared with the
// number of commands, so images beyond the right edge are lost.
QImage DrawCommandImages(int width, int height, std::span<const int> commands) {
    QImage image = NewImage(width, height, kCommandBack);
    QPainter painter(&image);
    int x = 0;
    for (int command : commands) {
        // A 0 takes no room in the strip: for the list 57600, 0, 57603 the second image directly
        // follows the first. An image's place is therefore its count among the entries that are
        // not 0.
        if (command == 0) {
            continue;
        }
        painter.save();
        // Some drawings leave their cell, such as the imported drumkit, which reaches column 16.
        // The clip keeps them out of the neighbour, and the restore lifts it before the next cell
        // sets its own.
        painter.setClipRect(QRect(x, 0, kCommandImageWidth, height));
        DrawCommandImage(painter, x, 0, command);
        painter.restore();
        // Moves on even if the id has no drawing, because the result of DrawCommandImage isn't
        // used here. The cell stays plain background and the later images keep their places.
        x += kCommandImageWidth;
    }
    return image;
}

} // namespace art
