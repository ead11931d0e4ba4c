#pragma once
// The frame a control draws around itself by its styles: WS_EX_CLIENTEDGE a sunken 2-pixel edge,
// WS_EX_STATICEDGE a 1-pixel one, WS_BORDER a black line, nothing without them. The edit, the list
// boxes and the list view share it. Only platform/ui sources include this header.

#include "platform/base/geometry.h"

class CDC;
struct CWindowRecord;

int ControlFrameWidth(const CWindowRecord& record);
// The client area inside the frame.
CRect ControlInnerRect(const CWindowRecord& record);
// Fills the client area with back and draws the frame over it.
void PaintControlFrame(CDC& dc, const CWindowRecord& record, COLORREF back);
