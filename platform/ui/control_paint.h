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

// The classic 3D edges, two pixels wide: sunken (an edit's or a check box's), raised (a push
// button's), pressed (a pushed button's: dark outer line, shadow inner line).
void DrawSunkenEdge(CDC& dc, const CRect& rect);
void DrawRaisedEdge(CDC& dc, const CRect& rect);
void DrawPressedEdge(CDC& dc, const CRect& rect);
// An etched line pair (shadow, then highlight one pixel further in) around the rectangle.
void DrawEtchedFrame(CDC& dc, const CRect& rect);
