#include <gtest/gtest.h>

#include "weapons/Aim.h"
#include "weapons/Cannon.h"

using engine::Vec2;

namespace {

// The engine's rotation is clockwise in degrees with 0 pointing up; the cannon and its
// bullets share one aim.
TEST(AimTest, PointsClockwiseFromUpForTheCannonAndTheBullets) {
    struct Case {
        Vec2 to;
        float degrees;
    } cases[] = {
        {{480, 400}, 0}, {{600, 150}, 90}, {{480, 0}, 180}, {{360, 150}, -90}, {{600, 270}, 45},
    };
    const Vec2 from(480, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "towards " << c.to.x << ", " << c.to.y);
        EXPECT_NEAR(aimRotation(from, c.to), c.degrees, 1e-4);
        EXPECT_EQ(Cannon::aimRotation(from, c.to), aimRotation(from, c.to));
    }
}

}  // namespace
