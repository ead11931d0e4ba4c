#pragma once
// Drawing functions of the generated bitmaps; each returns an image of exactly the size it is given.

#include <QColor>
#include <QImage>
#include <QString>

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

// The picture of a catalog bitmap id at its catalog size; a null image for an id it does not know.
QImage DrawBitmap(int id, int width, int height);

} // namespace art
