/*
 * Gives the plain coordinate structs value classes with arithmetic and rectangle operations. The
 * named rectangle methods change the object in place, and most overloads reduce to one four-value
 * form, such as SetRect or InflateRect. The binary operators work on a copy and return it, while
 * the assigning ones modify the left side. Edges are not kept in order automatically: a rectangle
 * may be inverted, counts as empty then, and stays so until NormalizeRect is called.
 */
#pragma once
// Points, sizes and rectangles in logical pixels. A rectangle's right and bottom edges are exclusive:
// Width() is right - left, and a point on the right or bottom edge lies outside. Small value types,
// defined here so that they stay constexpr.

#include "platform/base/types.h"

#include <algorithm>

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

class CSize : public SIZE {
public:
    constexpr CSize() = default;
    constexpr CSize(int cxInit, int cyInit) : SIZE{cxInit, cyInit} {}
    // Implicit on purpose of use: a plain SIZE can be passed wherever a CSize is expected, and
    // CPoint and CRect accept their base structs the same way.
    constexpr CSize(const SIZE& size) : SIZE(size) {}

    constexpr bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
    constexpr CSize operator+(const CSize& other) const { return CSize(cx + other.cx, cy + other.cy); }
    constexpr CSize operator-(const CSize& other) const { return CSize(cx - other.cx, cy - other.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    constexpr CSize& operator+=(const CSize& other) {
        cx += other.cx;
        cy += other.cy;
        return *this;
    }
    constexpr CSize& operator-=(const CSize& other) {
        cx -= other.cx;
        cy -= other.cy;
        return *this;
    }
};

class CPoint : public POINT {
public:
    constexpr CPoint() = default;
    constexpr CPoint(int xInit, int yInit) : POINT{xInit, yInit} {}
    constexpr CPoint(const POINT& point) : POINT(point) {}
    // Unpacks the signed coordinates of a mouse message's LPARAM.
    constexpr explicit CPoint(LPARAM lParam) : POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)} {}

    constexpr void SetPoint(int xNew, int yNew) {
        x = xNew;
        y = yNew;
    }
    constexpr void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    constexpr void Offset(const CSize& size) { Offset(size.cx, size.cy); }

    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    constexpr CPoint operator+(const CSize& size) const { return CPoint(x + size.cx, y + size.cy); }
    constexpr CPoint operator-(const CSize& size) const { return CPoint(x - size.cx, y - size.cy); }
    // The difference of two points is a distance, hence a CSize; adding it to the second point
    // gives the first again.
    constexpr CSize operator-(const CPoint& other) const { return CSize(x - other.x, y - other.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    constexpr CPoint& operator+=(const CSize& size) {
        Offset(size);
        return *this;
    }
    constexpr CPoint& operator-=(const CSize& size) {
        Offset(-size.cx, -size.cy);
        return *this;
    }
};

class CRect : public RECT {
public:
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}
    // The type of the second argument decides its meaning. CPoint(10, 10) with CSize(20, 5) ends
    // at (30, 15), while a CPoint(20, 5) in its place would itself be the bottom right corner.
    constexpr CRect(const CPoint& topLeft, const CSize& size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(const CPoint& topLeft, const CPoint& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative when the edges are inverted; IsRectEmpty detects that case.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half towards zero: edges 0 and 5 give 2, edges -3 and 0 give -1.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty: no area (width or height zero or negative). Null: all four edges zero.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than empty: (5, 5, 5, 5) is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // An empty or inverted rectangle contains no point, because no value can satisfy both
    // comparisons on an axis.
    constexpr bool PtInRect(const POINT& pt) const {
        return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
    }
    // Compares edges and not areas, so two empty rectangles at different places are unequal.
    constexpr bool EqualRect(const RECT& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    constexpr bool operator==(const CRect& other) const { return EqualRect(other); }

    constexpr void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void CopyRect(const RECT& other) { SetRect(other.left, other.top, other.right, other.bottom); }

    constexpr void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr void OffsetRect(const POINT& pt) { OffsetRect(pt.x, pt.y); }
    constexpr void OffsetRect(const SIZE& size) { OffsetRect(size.cx, size.cy); }
    // Shifts both vertical edges by the same amount, which keeps the width: 10..30 moved to 5
    // becomes 5..25.
    constexpr void MoveToX(int x) { OffsetRect(x - left, 0); }
    constexpr void MoveToY(int y) { OffsetRect(0, y - top); }
    constexpr void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    constexpr void MoveToXY(const POINT& pt) { MoveToXY(pt.x, pt.y); }

    // Positive amounts push the edges outwards, negative ones pull them in. The result is not
    // clamped.
    constexpr void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // The amount applies to both sides, so the width grows by twice dx: 10..20 inflated by 3 is
    // 7..23.
    constexpr void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    constexpr void InflateRect(const SIZE& size) { InflateRect(size.cx, size.cy); }
    // The fields of edges are used as four margins here, not as a position.
    constexpr void InflateRect(const RECT& edges) {
        InflateRect(edges.left, edges.top, edges.right, edges.bottom);
    }
    constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Deflating by more than half the size inverts the rectangle: 0..10 by 6 gives 6..4, which
    // IsRectEmpty reports.
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void DeflateRect(const SIZE& size) { InflateRect(-size.cx, -size.cy); }
    constexpr void DeflateRect(const RECT& edges) {
        DeflateRect(edges.left, edges.top, edges.right, edges.bottom);
    }

    // Swaps edges so that left <= right and top <= bottom.
    constexpr void NormalizeRect() {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    // The common area of a and b; false (and an all-zero rectangle) when they do not overlap.
    constexpr bool IntersectRect(const RECT& a, const RECT& b) {
        // The later start and the earlier end bound the overlap: 0..10 and 5..20 give 5..10.
        // Rectangles that only touch, as 0..10 and 10..20, give 10..10, which is empty.
        SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (!IsRectEmpty())
            return true;
        // Without this, the inverted or zero-width edges computed above would remain as the
        // result.
        SetRectEmpty();
        return false;
    }

    // The smallest rectangle holding a and b; an empty input does not count. False when both are empty.
    constexpr bool UnionRect(const RECT& a, const RECT& b) {
        const bool aEmpty = CRect(a).IsRectEmpty();
        const bool bEmpty = CRect(b).IsRectEmpty();
        if (aEmpty && bEmpty) {
            SetRectEmpty();
            return false;
        }
        // An empty rectangle still has coordinates. Counting an all-zero one would stretch the
        // union of (50, 50, 60, 60) back to the origin, so the other input is copied unchanged.
        if (aEmpty || bEmpty) {
            CopyRect(aEmpty ? b : a);
            return true;
        }
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
        return true;
    }

    constexpr CRect operator+(const POINT& pt) const {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    // Moves the rectangle back by pt without resizing it; for shrinking there is DeflateRect.
    constexpr CRect operator-(const POINT& pt) const {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    constexpr CRect& operator+=(const POINT& pt) {
        OffsetRect(pt);
        return *this;
    }
    constexpr CRect& operator-=(const POINT& pt) {
        OffsetRect(-pt.x, -pt.y);
        return *this;
    }
    // The overlap flag is dropped, so callers test the result with IsRectEmpty; no overlap gives
    // the all-zero rectangle.
    constexpr CRect operator&(const RECT& other) const {
        CRect r;
        r.IntersectRect(*this, other);
        return r;
    }
    constexpr CRect operator|(const RECT& other) const {
        CRect r;
        r.UnionRect(*this, other);
        return r;
    }
    constexpr CRect& operator&=(const RECT& other) {
        // The left side is both input and destination, so a copy serves as the input.
        IntersectRect(CRect(*this), other);
        return *this;
    }
    constexpr CRect& operator|=(const RECT& other) {
        UnionRect(CRect(*this), other);
        return *this;
    }
};
