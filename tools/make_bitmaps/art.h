#pragma once
// Drawing functions of the generated bitmaps; each returns an image of exactly the size it is given.

#include "tools/make_bitmaps/artwork_table.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <span>

namespace art {

enum class ButtonLook { Normal, Pressed, Checked };
enum class ArrowDirection { Left, Right, Up, Down };
enum class TransportSymbol { Stop, Play, Record, StepRecord, Pause };

QImage DrawKnobBackground(int width, int height);
QImage DrawKnobStrip(int width, int height);
QImage DrawWheelStrip(int width, int height);
QImage DrawSliderBackground(int width, int height, int trackLeft, int trackRight, int thumbHeight);
QImage DrawSliderThumb(int width, int height);

QImage DrawMeter(int width, int height, int segment);
QImage DrawLamp(int width, int height, const QColor& colour);
QImage DrawVoiceLed(int width, int height);
QImage DrawDigits(int width, int height);

QImage DrawSwitch(int width, int height, ButtonLook look);
QImage DrawBarSwitch(int width, int height, ButtonLook look);
QImage DrawArrowButton(int width, int height, ArrowDirection direction, ButtonLook look);
QImage DrawSelectButton(int width, int height, ButtonLook look);
QImage DrawTextButton(int width, int height, const QString& text, ButtonLook look);
QImage DrawTransportButton(int width, int height, TransportSymbol symbol, ButtonLook look);
QImage DrawDrumPads(int width, int height, bool pressed);

QImage DrawKeyboardSkin(int width, int height);
QImage DrawDisplayGlyphs(int width, int height);
QImage DrawSplash(int width, int height);

// A panel's background: its plate, the wells under the controls that draw no picture of their own, and
// its captions. A page: its background, its panels at their rectangles, the frames of its windows and
// its titles.
QImage DrawPanel(const ArtEntry& entry);
QImage DrawPage(const ArtEntry& entry);
// A plate of a page that no panel window covers (the keyboard's bed, the wave monitor's surround).
void DrawPlate(QPainter& painter, const QRect& rect);

// The signs that the table names instead of texts (shapes, transport signs, signal paths, the logo);
// false for a name it does not know.
bool DrawSymbol(QPainter& painter, const char* name, const QRectF& box);

// The sign of an event kind in a 16 x 15 box: 0 note, 1 poly aftertouch, 2 control, 3 program change,
// 4 channel aftertouch, 5 pitch wheel, 6 several events; light on dark faces, dark on the light lists.
void DrawEventGlyph(QPainter& painter, int kind, const QRectF& box, bool onDark);

// The synthesizer and sequencer pages' own windows.
QImage DrawModulationLabels(int width, int height);
QImage DrawMonitorScreen(int width, int height);
QImage DrawTrackMark(int width, int height);
QImage DrawVerticalKeyboard(int width, int height);
QImage DrawInsertButtons(int width, int height);
QImage DrawLaneTiles(int width, int height);
QImage DrawEventIcons(int width, int height);

// One 16 x 15 image per command of the list (separators, 0, take none).
QImage DrawCommandImages(int width, int height, std::span<const int> commands);
// The image of one command at (x, y); false for a command without a drawing.
bool DrawCommandImage(QPainter& painter, int x, int y, int command);

QImage DrawDialogBackground(int width, int height);

// The framework's dialog pictures on see-through light grey, and the application's icon with an alpha
// channel (it is the one picture saved with one).
QImage DrawAboutBand(int width, int height);
QImage DrawTipBulb(int width, int height);
QImage DrawApplicationIcon(int width, int height);

// The picture of a table bitmap id at its table size; a null image for an id it does not know.
QImage DrawBitmap(int id, int width, int height);
QImage DrawBitmap(const ArtEntry& entry);

// A page or panel as the running program shows it: the background with every control drawn on it from
// its own bitmap, at a typical setting, for people to look at.
QImage DrawPreview(const ArtEntry& entry);

} // namespace art
