#pragma once
// Drawing a picture with transparent pixels through a device context, the classic way: the mask
// (white where transparent) is ANDed onto the destination, then the picture (black where transparent)
// ORed onto it. Clipping, origins and every other rule of the context apply. Only platform/ui sources
// include this header.

#include <QImage>

class CBitmap;
class CDC;

// An image whose pixels with alpha below one half are transparent; drawn at (x, y) in the context's
// logical coordinates, scaled to width x height when those are given (> 0).
void DrawMaskedImage(CDC& dc, int x, int y, const QImage& image, int width = 0, int height = 0);
// The image with every pixel of that colour (0x00BBGGRR) made transparent.
QImage MaskColour(const QImage& image, unsigned int colour);
// A bitmap holding a copy of the image.
void SetBitmapImage(CBitmap& bitmap, const QImage& image);
// The pixels of a bitmap (a null image without one).
QImage BitmapImage(const CBitmap& bitmap);
