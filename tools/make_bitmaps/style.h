#pragma once
// The one visual style of the generated artwork: dark panel, light markings, one warm accent colour.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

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

// An image of the given size filled with the panel colour.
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

} // namespace art
