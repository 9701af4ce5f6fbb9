/*
 * Pins down the edge rules of Rect and the order in which AffineTransform combines its steps, with
 * values small enough to check by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"

using namespace engine;

TEST(RectTest, IntersectionContainmentAndUnion) {
    Rect a(0, 0, 10, 10), b(5, 5, 10, 10), far(20, 20, 1, 1);
    EXPECT_TRUE(a.intersectsRect(b));
    EXPECT_FALSE(a.intersectsRect(far));
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    EXPECT_EQ(a.intersection(far), Rect::kZero);
    // The union is the bounding box, gap included: `far` ends at 20 + 1 = 21.
    EXPECT_EQ(a.unionWithRect(far), Rect(0, 0, 21, 21));
    EXPECT_TRUE(a.containsPoint(Vec2(10, 10)));  // edges are inside
    EXPECT_FALSE(a.containsPoint(Vec2(10.01f, 5)));
    // Touching edges count as overlap.
    EXPECT_TRUE(a.intersectsRect(Rect(10, 0, 5, 5)));
}

TEST(AffineTransformTest, ComposeAndInvert) {
    // The argument of after() is applied first: (1, 1) scales to (2, 3), then moves to (12, 23).
    // The other order would give (22, 63).
    AffineTransform t = AffineTransform::translation(10, 20).after(AffineTransform::scaling(2, 3));
    Vec2 p = t.apply(Vec2(1, 1));
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
    Rect box = AffineTransform::rotation(3.14159265f / 4).apply(Rect(0, 0, 2, 2));
    // A square turned 45 degrees is as wide as its diagonal.
    EXPECT_NEAR(box.size.width, 2 * std::sqrt(2.0f), 1e-4);
}
