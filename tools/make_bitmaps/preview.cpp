// Previews: a page or panel with every control drawn on it from its own bitmap, the way the controls
// draw themselves (knob frames, slider thumbs, lit LEDs, label and glyph cells), so a person can judge
// the artwork as the musician will see it. Nothing of this goes into the program.
#include "tools/make_bitmaps/art.h"

#include "resources/bitmaps.h"
#include "tools/make_bitmaps/style.h"

#include <QFontMetricsF>
#include <cmath>
#include <map>

namespace art {
namespace {

// Draws a bitmap on its first request and keeps it for the rest of the run, so a knob strip used
// by many controls is drawn once. An id without a table entry is stored as a null image, which
// paints nothing. The reference stays good while other ids are added, because std::map does not
// move its elements; the slider code relies on that when it holds on to its thumb.
const QImage& Picture(int id) {
    static std::map<int, QImage> pictures;
    auto found = pictures.find(id);
    if (found == pictures.end()) {
        const ArtEntry* entry = FindArtwork(id);
        found = pictures.emplace(id, entry != nullptr ? DrawBitmap(*entry) : QImage()).first;
    }
    return found->second;
}

// A setting that differs from control to control but stays the same from run to run.
double SettingOf(const ArtRect& rect) {
    // The remainder is 0 to 999, so the setting covers 0.0 to 1.0 with both ends possible. A
    // control at x 10, y 20 gives 79190 + 2094580 = 2173770, remainder 770, setting about 0.77.
    const unsigned mixed = static_cast<unsigned>(rect.x * 7919 + rect.y * 104729) % 1000u;
    return mixed / 999.0;
}

// The source rectangle is in the bitmap's own pixels and is copied unscaled, so its size is also
// the size drawn.
void DrawPart(QPainter& painter, int x, int y, int id, const QRect& source) {
    painter.drawImage(QPoint(x, y), Picture(id), source);
}

void DrawCellText(QPainter& painter, const QRect& rect, const QString& text, const QColor& colour,
                  Qt::Alignment align, bool bold = false) {
    QFont font = FontOf(bold ? TextStyle::Heading : TextStyle::Caption);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect.adjusted(2, 0, -2, 0), align | Qt::AlignVCenter, text);
}

// Short lines are padded with spaces to 24 characters, which makes reading text[column] valid for
// each column. A longer line is not cut by the padding, but only its first 24 characters are
// drawn.
void DrawDisplayText(QPainter& painter, int x, int y, const char* const lines[2]) {
    for (int row = 0; row < 2; ++row) {
        const QByteArray text = QByteArray(lines[row]).leftJustified(24, ' ');
        for (int column = 0; column < 24; ++column) {
            const int code = static_cast<unsigned char>(text[column]);
            // The glyph sheet starts at the space, code 32, and holds 32 cells to a row. 'V' is
            // code 86, so index 54: column 22 of row 1. Codes below 32 fall back to the space
            // cell.
            const int index = code < 32 ? 0 : code - 32;
            DrawPart(painter, x + column * kDisplayGlyphWidth, y + row * kDisplayGlyphHeight,
                     IDB_DISPLAY_GLYPHS,
                     QRect(index % 32 * kDisplayGlyphWidth, index / 32 * kDisplayGlyphHeight,
                           kDisplayGlyphWidth, kDisplayGlyphHeight));
        }
    }
}

// Five octaves and a top C from the skin, as the page lays the keyboard out, with a chord held.
void DrawKeyboard(QPainter& painter, int x, int y) {
    static const int kWhiteLeft[7] = {0, 20, 40, 60, 80, 100, 120};
    static const int kWhiteNote[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int kBlackLeft[5] = {12, 34, 72, 93, 114};
    static const int kBlackNote[5] = {1, 3, 6, 8, 10};
    // Keys count semitones from the lowest C, so these four are C, E, G and A sharp of the third
    // octave: 24 is 2 * 12 + 0 and 34 is 2 * 12 + 10.
    auto held = [](int key) { return key == 24 || key == 28 || key == 31 || key == 34; };
    for (int octave = 0; octave < 5; ++octave) {
        for (int i = 0; i < 7; ++i) {
            const int key = octave * 12 + kWhiteNote[i];
            // The skin keeps the held keys 112 rows below the released ones, at the same columns,
            // so only the source's top changes.
            DrawPart(painter, x + octave * 140 + kWhiteLeft[i], y, IDB_KEYBOARD_SKIN,
                     QRect(kWhiteLeft[i], held(key) ? 112 : 0, 20, 112));
        }
    }
    // The top C has a picture of its own, right after the seven white keys of 20 pixels. It stands
    // at 5 octaves * 140 = 700, which brings the keyboard to 720 pixels.
    DrawPart(painter, x + 700, y, IDB_KEYBOARD_SKIN, QRect(140, 0, 20, 112));
    // The black keys need a second pass over all octaves: they overlap the white keys and would be
    // partly painted over if the two were mixed. One picture at column 160 serves all five.
    for (int octave = 0; octave < 5; ++octave) {
        for (int i = 0; i < 5; ++i) {
            const int key = octave * 12 + kBlackNote[i];
            DrawPart(painter, x + octave * 140 + kBlackLeft[i], y, IDB_KEYBOARD_SKIN,
                     QRect(160, held(key) ? 112 : 0, 12, 72));
        }
    }
}

void DrawDrumPadLabels(QPainter& painter, const QRect& rect) {
    static const char* const kUpper[10] = {"Kick",    "Snare",   "Clap",     "Closed HH", "Open HH",
                                           "Low Tom", "Mid Tom", "High Tom", "Crash",     "Ride"};
    static const char* const kLower[10] = {"Kick 2", "Rim",   "Snap",    "Pedal HH", "Shaker",
                                           "Conga",  "Bongo", "Cowbell", "China",    "Splash"};
    QFont font = FontOf(TextStyle::Caption);
    painter.setFont(font);
    painter.setPen(QColor(0xe3, 0xe3, 0xb5));
    const int width = rect.width() / 10;
    for (int pad = 0; pad < 10; ++pad) {
        // Each pad gets two lines, the second 11 pixels below the first. The pad width is a whole
        // number, so a remainder of the division by 10 stays unused at the right.
        const QRect label(rect.left() + pad * width + 4, rect.top() + 3, width - 6, 11);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignTop, kUpper[pad]);
        painter.drawText(label.translated(0, 11), Qt::AlignLeft | Qt::AlignTop, kLower[pad]);
    }
}

void DrawMonitorCurve(QPainter& painter, int x, int y) {
    QPolygonF curve;
    for (int i = 0; i <= 160; ++i) {
        const double phase = 2 * M_PI * i / 160.0;
        const double s = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.33 * std::sin(3 * phase);
        // One period spans 160 pixels around row y + 50, and truncation keeps the points on whole
        // rows. Positive values land below the middle: at i = 40 the sum is 1 + 0 - 0.33 = 0.67,
        // the truncated term is -19, and the point lies at y + 69.
        curve << QPointF(x + i, y + 50 - std::trunc(s / 1.76 * -50));
    }
    painter.setPen(QPen(QColor(0, 0xff, 0xff), 1));
    painter.drawPolyline(curve);
}

void DrawControl(QPainter& painter, const ArtControl& control, const QPoint& offset, int index) {
    const ArtRect r = ControlRect(control);
    const QRect rect = ToQRect(r).translated(offset);
    // Taken from the rectangle before the offset is added, so a control shows the same setting in
    // its panel's own preview and in a page that holds the panel.
    const double setting = SettingOf(r);
    switch (control.kind) {
    case ControlKind::Knob: {
        painter.drawImage(rect.topLeft(), Picture(IDB_KNOB_BACK));
        // Scaling by the last frame's number rather than the frame count keeps a setting of 1.0
        // inside the strip.
        const int frame = static_cast<int>(std::lround(setting * (kKnobFrames - 1)));
        DrawPart(painter, rect.x(), rect.y(), IDB_KNOB_STRIP, QRect(frame * 32, 0, 32, 32));
        break;
    }
    case ControlKind::Slider: {
        painter.drawImage(rect.topLeft(), Picture(control.bitmap));
        const QImage& thumb = Picture(control.extra);
        // The thumb moves only over the height it does not fill, so it never leaves the track.
        // Setting 1.0 is the top: with a track of 100, a thumb of 20 and setting 0.25, it starts
        // 80 * 0.75 = 60 rows down.
        const int travel = rect.height() - thumb.height();
        painter.drawImage(QPoint(rect.x() + (rect.width() - thumb.width()) / 2,
                                 rect.y() + static_cast<int>(travel * (1.0 - setting))),
                          thumb);
        break;
    }
    case ControlKind::Toggle:
        // Controls 1, 4, 7 and so on in the list show the second picture, so both states can be
        // seen on one page.
        painter.drawImage(rect.topLeft(), Picture(index % 3 == 1 ? control.extra : control.bitmap));
        break;
    case ControlKind::Push:
        painter.drawImage(rect.topLeft(), Picture(control.bitmap));
        if (control.bitmap == IDB_DRUM_PADS) {
            DrawDrumPadLabels(painter, rect);
        }
        break;
    case ControlKind::Strip: {
        const int frame = control.extra / 2;
        DrawPart(painter, rect.x(), rect.y(), control.bitmap,
                 QRect(frame * rect.width(), 0, rect.width(), rect.height()));
        break;
    }
    case ControlKind::Meter: {
        // Rounded down to whole segments so that no segment is cut. With a height of 90, setting
        // 0.5 and segments of 4 rows, 45 becomes 44.
        const int lit = static_cast<int>(rect.height() * setting) / kMeterSegment * kMeterSegment;
        DrawPart(painter, rect.x(), rect.y(), control.bitmap, QRect(0, 0, rect.width(), rect.height() - lit));
        // The lit picture lies to the right of the unlit one. The same rows are copied from it as
        // are covered on the page, so colours that change with height stay in place. QRect's
        // bottom() is the last row inside, hence the + 1.
        DrawPart(painter, rect.x(), rect.bottom() + 1 - lit, control.bitmap,
                 QRect(rect.width(), rect.height() - lit, rect.width(), lit));
        break;
    }
    case ControlKind::Lamp:
        DrawPart(painter, rect.x(), rect.y(), control.bitmap,
                 QRect(index % 2 == 0 ? rect.width() : 0, 0, rect.width(), rect.height()));
        break;
    case ControlKind::Digits: {
        // The remainder is taken before 1 is added, so numbers run from 1 to 99: index 20 gives
        // 140 % 99 + 1 = 42. Padding on the left fills the field up to its count of digits.
        const QString number = QString::number(1 + index * 7 % 99).rightJustified(control.extra, ' ');
        // The digit sheet is twelve equal cells: 0 to 9 first, then at 10 the cell used for a
        // leading space.
        const int glyph = Picture(IDB_DIGITS).width() / 12;
        for (int i = 0; i < control.extra; ++i) {
            const int digit = number[i] == ' ' ? 10 : number[i].digitValue();
            DrawPart(painter, rect.x() + i * glyph, rect.y(), IDB_DIGITS,
                     QRect(digit * glyph, 0, glyph, rect.height()));
        }
        break;
    }
    case ControlKind::Selector: {
        // 5 and 14 share no factor, so fourteen controls in a row show fourteen different labels
        // before any repeats.
        const int source = (index * 5) % 14;
        DrawPart(painter, rect.x(), rect.y(), IDB_MODULATION_LABELS,
                 QRect(0, source * kModulationLabelHeight, kModulationLabelWidth, kModulationLabelHeight));
        break;
    }
    case ControlKind::ValueBox:
        painter.fillRect(rect, kValueBox);
        DrawCellText(painter, rect, QString::number(1 + index % 16), QColor(0xff, 0xa0, 0xa0),
                     Qt::AlignHCenter);
        break;
    case ControlKind::TextArea: {
        static const char* const kNames[] = {"Warm Pad", "Analog Brass", "Bell Choir", "Fat Bass", "Strings"};
        DrawCellText(painter, rect, kNames[index % 5], QColor(0xff, 0xe0, 0xe0), Qt::AlignLeft);
        break;
    }
    case ControlKind::Window:
        // The display, the keyboard and the LED block are told apart by exact size alone; a change
        // to one of these sizes in the table must be made here too, or the window stays empty. The
        // bitmap is looked at only when no size matches.
        if (rect.size() == QSize(144, 16)) {
            static const char* const kLines[2] = {"Veltrani QV-7   Ver. 1.2", "   Music Workstation"};
            DrawDisplayText(painter, rect.x(), rect.y(), kLines);
        } else if (rect.size() == QSize(720, 112)) {
            DrawKeyboard(painter, rect.x(), rect.y());
        } else if (rect.size() == QSize(80, 10)) {
            for (int led = 0; led < 32; ++led) {
                // Eleven of the 32 LEDs are lit, in an uneven pattern. They stand 16 to a row, 5
                // pixels apart: LED 21 is column 5 of the second row, at x + 25, y + 5.
                const bool on = led % 7 == 0 || led % 5 == 1;
                DrawPart(painter, rect.x() + led % 16 * 5, rect.y() + led / 16 * 5, IDB_VOICE_LED,
                         QRect(on ? 5 : 0, 0, 5, 5));
            }
        } else if (control.bitmap == IDB_MONITOR) {
            DrawMonitorCurve(painter, rect.x(), rect.y());
        } else if (control.bitmap == IDB_VERTICAL_KEYBOARD) {
            DrawPart(painter, rect.x(), rect.y(), control.bitmap, QRect(0, 0, rect.width(), rect.height()));
        }
        break;
    }
}

// The index restarts at 0 for each list, so the states chosen from it depend on a control's place
// in its own panel, not on the page around it.
void DrawControls(QPainter& painter, std::span<const ArtControl> controls, const QPoint& offset) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        DrawControl(painter, controls[i], offset, static_cast<int>(i));
    }
}

} // namespace

QImage DrawPreview(const ArtEntry& entry) {
    QImage image = DrawBitmap(entry);
    QPainter painter(&image);
    BeginSmooth(painter);
    // Only controls are added for a placed panel, moved by the placement's corner; panels that it
    // places itself are not followed. A placement whose bitmap has no table entry is skipped. The
    // entry's own controls come last and so lie on top.
    for (const ArtPlacement& placement : entry.panels) {
        if (const ArtEntry* panel = FindArtwork(placement.bitmap); panel != nullptr) {
            DrawControls(painter, panel->controls, QPoint(placement.rect.x, placement.rect.y));
        }
    }
    DrawControls(painter, entry.controls, QPoint(0, 0));
    return image;
}

} // namespace art
