#pragma once
// The one visual style of the generated artwork: dark panel, light markings, one warm accent colour.

#include "resources/bitmaps.h"
#include "tools/make_bitmaps/artwork_table.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace art {

inline const QColor kPanel{0x24, 0x27, 0x2b};      // panel surface
inline const QColor kPanelDark{0x16, 0x18, 0x1b};  // slots, wells, display glass
inline const QColor kPanelLight{0x3a, 0x3f, 0x45}; // raised edges
inline const QColor kBody{0x4a, 0x50, 0x57};       // knob and button bodies
inline const QColor kBodyLight{0x6c, 0x73, 0x7b};
inline const QColor kMarking{0xdc, 0xe0, 0xe4}; // labels, pointers, ticks
inline const QColor kMarkingDim{0x7d, 0x84, 0x8c};
inline const QColor kAccent{0xff, 0x9a, 0x3c};    // lit things: values, LEDs, checked buttons
inline const QColor kAccentDim{0x5a, 0x36, 0x18}; // unlit LED of the accent colour
inline const QColor kHot{0xff, 0x4a, 0x3a};       // the top of the meters and the record symbol

inline const QColor kPage{0x15, 0x16, 0x19};      // the page between the panels
inline const QColor kTitleBand{0x33, 0x37, 0x3d}; // a module's title band
inline const QColor kGroupText{0xa9, 0xb0, 0xb8}; // group labels and their rules
inline const QColor kValueBox{0x5c, 0x5c, 0x60};  // the colour the number boxes fill themselves with
inline const QColor kNameCell{0x1b, 0x1d, 0x21};  // cells the program writes names into
inline const QColor kCommandBack = QColor::fromRgb(kCommandImageTransparent); // see-through in bars and menus

inline QRect ToQRect(const ArtRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

// An image of the given size filled with the colour, at 96 dots per inch so point sizes are exact.
QImage NewImage(int width, int height, const QColor& fill = kPanel);

// A painter with antialiasing for shapes; pixel-exact work uses fillRect on integer rectangles.
void BeginSmooth(QPainter& painter);

// A raised (or, pressed, sunken) button face in the rectangle.
void DrawButtonFace(QPainter& painter, const QRect& rect, bool pressed);

// A round LED, lit or not, centred in the rectangle.
void DrawLed(QPainter& painter, const QRectF& rect, bool lit, const QColor& colour = kAccent);

// The text in DejaVu Sans of the given pixel size, centred in the rectangle.
void DrawLabel(QPainter& painter, const QRectF& rect, const QString& text, int pixelSize,
               const QColor& colour, bool bold = false);

// A recessed well: dark edge above and left, light edge below and right, around the rectangle.
void DrawWell(QPainter& painter, const QRect& rect, const QColor& fill);

// The font of a table text, and the text as it is drawn (groups and titles in capitals; a caption may
// hold two lines).
QFont FontOf(TextStyle style);
QString ShownText(const ArtText& text);

// Where a table text's ink falls in its picture (no box for a symbol: its own rectangle).
QRectF TextInkRect(const ArtText& text);

// Draws a table text of any style into its picture.
void DrawArtText(QPainter& painter, const ArtText& text);

} // namespace art
