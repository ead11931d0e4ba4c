#pragma once
// What the self-drawn controls (statics, the button family, the progress bar) share when they paint:
// the colours they ask of their parent, and the classic edges.

#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CBrush;
class CDC;
class CWnd;

// Asks the control's parent for the control's colours (WM_CTLCOLORxxx of kind nCtlColor) before it
// paints: the context holds the system's text and background colours first, and the parent may change
// them and its background mode. Returns the brush to fill the background with: the parent's, or the
// system brush of that kind when the parent gives none. A null brush (NULL_BRUSH) fills nothing, so
// a control that shows its parent (backdrop.h) shows the picture beneath it.
CBrush* AskParentForColors(CWnd& control, CDC& dc, UINT nCtlColor);
bool IsNullBrush(const CBrush* pBrush);
// Fills the rectangle with the brush unless it is a null brush.
void FillBackground(CDC& dc, const CRect& rect, CBrush* pBrush);

// The classic raised edge of a push button, two pixels wide.
void DrawRaisedEdge(CDC& dc, const CRect& rect);
// An etched line pair (shadow, then highlight one pixel further in) around the rectangle.
void DrawEtchedFrame(CDC& dc, const CRect& rect);
