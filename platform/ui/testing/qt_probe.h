#pragma once
// What tests ask of the Qt side of the window layer: the state of a Qt-backed control's widget, the
// events its bridge hands to it, input-method input, zero-time Qt timers, the scale-factor policy and
// the font faces that text is drawn with.

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"

#include <functional>
#include <string>
#include <vector>

class CFont;
class CWnd;

// The Qt widget of a Qt-backed control as Qt sees it.
struct tagQtControlState {
    CString text;           // the widget's text (UTF-8)
    int selectionStart = 0; // UTF-16 positions; equal without a selection
    int selectionEnd = 0;
    int caret = 0;
    bool hasQtFocus = false;
    bool readOnly = false;
    bool caretHidden = false;
    bool enabled = true;
    int fontPixelSize = 0;
    COLORREF textColor = 0;
    COLORREF baseColor = 0;
    int alignment = 0; // 0 left, 1 centre, 2 right
    CRect widgetRect;  // in the window's client coordinates
};
// False when the window is not a Qt-backed control.
bool GetQtControlState(CWnd* pWnd, tagQtControlState& state);
// Qt paints the widgets of the Qt-backed controls in the window and its descendants now (each asks
// its parent for its colours as it paints).
void PaintQtWidgetsNow(CWnd* pWnd);

// Starts writing down what bridges hand to Qt widgets, one line an event: "key <Qt key>",
// "keyup <Qt key>", "text <characters>", "press x,y", "release x,y", "dblclick x,y", "move x,y",
// "wheel <delta>", "compose <text>".
void StartBridgeLog();
// The lines since the start or the last call; the log goes on.
std::vector<std::string> TakeBridgeLog();
void StopBridgeLog();

// Starts writing down the warnings Qt reports (QPainter on a null image and the like), one text each.
void StartQtWarningLog();
// The warnings since the start; the log stops and Qt's own handler comes back.
std::vector<std::string> StopQtWarningLog();

// Qt moves its keyboard focus to the window's Qt widget on its own, as on activation.
void GiveQtFocusFromOutside(CWnd* pWnd);

// What an input method does: commits a text, or shows a text being composed, to the widget that has
// the Qt focus (through Qt, and so through a control's bridge).
void SimulateInputMethodCommit(const char* utf8);
void SimulateInputMethodCompose(const char* utf8);

// Runs fn at the next round of Qt events, from a Qt timer of zero time.
void PostZeroTimeQtTimer(std::function<void()> fn);

// The window whose peer the window manager keeps pWnd above (its owner), null for none.
CWnd* GetTransientParentOf(CWnd* pWnd);
// True when the user cannot resize the window (its peer has a fixed size).
bool HasFixedSize(CWnd* pWnd);
// The window manager (or the user) changes the window's state, as a title-bar button does.
enum class EOutsideState { Normal, Maximized, Minimized };
void SetWindowStateFromOutside(CWnd* pWnd, EOutsideState state);

// True when the screen scale factor is rounded to whole device pixels.
bool IsScaleFactorRoundedToIntegers();

// The family and style of the face Qt draws the font with, e.g. "DejaVu Sans/Condensed".
CString GetDrawnFace(const CFont& font);
