/*
 * Pins down the arithmetic of CRect, CPoint and CSize as plain values. Rectangles are half-open:
 * the right and bottom coordinates lie just outside, so width is right minus left and rectangles
 * that merely touch do not intersect. Several tests change one rectangle step by step, so an
 * expectation there depends on the calls before it.
 */
#include "platform/base/geometry.h"

#include <gtest/gtest.h>

TEST(CRect, RightAndBottomEdgesAreExclusive) {
    const CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {10, 20, true}, {29, 59, true}, {30, 20, false}, {10, 60, false}, {9, 20, false}, {10, 19, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(CPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 5))) << "a zero-width rectangle holds no point";
}

TEST(CRect, EmptinessAndNormalisation) {
    EXPECT_TRUE(CRect().IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect(5, 0, 5, 10).IsRectEmpty());
    // Edges in the wrong order count as empty, not as an area of 10 by 10, until NormalizeRect
    // swaps them.
    EXPECT_TRUE(CRect(10, 10, 0, 0).IsRectEmpty());
    CRect flipped(10, 10, 0, 0);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 0, 10, 10));
    flipped.SetRectEmpty();
    EXPECT_TRUE(flipped.IsRectNull());
}

TEST(CRect, OffsetInflateDeflate) {
    CRect r(0, 0, 10, 10);
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(4, -7, 16, 7));
    r.DeflateRect(1, 2);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    r.InflateRect(1, 2, 3, 4);
    // Each edge moves by its own amount: 5-1, -5-2, 15+3 and 5+4.
    EXPECT_EQ(r, CRect(4, -7, 18, 9));
    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 14, 16));
    EXPECT_EQ(r + CPoint(1, 1), CRect(1, 1, 15, 17));
}

TEST(CRect, IntersectAndUnion) {
    CRect r;
    EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)))
        << "touching edges do not overlap";
    // A failed intersection overwrites the earlier (5, 5, 10, 10) with zeros.
    EXPECT_TRUE(r.IsRectNull());

    EXPECT_TRUE(r.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 8)));
    EXPECT_EQ(r, CRect(0, 0, 6, 8));
    EXPECT_TRUE(r.UnionRect(CRect(), CRect(5, 5, 6, 8))) << "an empty rectangle does not stretch the union";
    EXPECT_EQ(r, CRect(5, 5, 6, 8));
    EXPECT_FALSE(r.UnionRect(CRect(), CRect(3, 3, 3, 3)));
    EXPECT_EQ(CRect(0, 0, 10, 10) & CRect(5, 0, 15, 5), CRect(5, 0, 10, 5));
}

TEST(CRect, CornersCentreAndSize) {
    const CRect r(CPoint(2, 3), CSize(10, 20));
    EXPECT_EQ(r.TopLeft(), CPoint(2, 3));
    EXPECT_EQ(r.BottomRight(), CPoint(12, 23));
    EXPECT_EQ(r.CenterPoint(), CPoint(7, 13));
    EXPECT_EQ(r.Size(), CSize(10, 20));
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
    // The low word is 0xFFFD and has to be sign-extended; read as unsigned it would give 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(static_cast<WORD>(-3), 7)), CPoint(-3, 7));
}
