#pragma once
// Windows that show their parent's picture beneath them (the transparent-child mode). Before such a
// window paints, the part of its backing image being painted is filled with what lies under it: the
// parent's image and the lower siblings' pictures. What it draws then sits on that picture, and a
// null background brush leaves the picture showing. When a picture under such a window changes, the
// window is invalidated there, so it never shows a stale picture.
//
// A window shows its parent when it is a child and has WS_EX_TRANSPARENT, or when its class draws
// itself that way (statics and the button family). Only platform/ui sources include this header.

#include <QRect>
#include <QRegion>

struct CWindowRecord;

bool ShowsParent(const CWindowRecord& record);
// Fills the region (client coordinates) of the window's image with the picture beneath it.
void PaintBackdrop(CWindowRecord& record, const QRegion& region);
// The window's image changed in a rectangle (client coordinates): the windows above it that show
// it (its children, its higher siblings) are invalidated where they overlap the rectangle.
void InvalidateShowingWindows(const CWindowRecord& record, const QRect& rect);
