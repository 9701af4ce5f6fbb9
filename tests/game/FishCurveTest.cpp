/*
 * Checks three functions that derive a point from two others: one beside the middle of a segment,
 * one reflected through the second point, and one drawn at random on the segment. The first two
 * are compared with values worked out by hand. The last reseeds the process-wide lrand48()
 * generator so that its draw can be foretold.
 */
#include "fish/FishCurve.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <set>
#include <utility>

using engine::Vec2;

namespace {

// `rate` times half the length from a to b is the distance to the side: 0.4 over 100 units gives
// 20. With y pointing up, `side` true means the right hand of someone going from a to b.
struct SideCase {
    const char* name;
    Vec2 a;
    Vec2 b;
    float rate;
    bool side;
    Vec2 expected;
    friend void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }
};

class MDCurvePointTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(MDCurvePointTest, LiesBesideTheMiddleOfTheSegment) {
    const SideCase& c = GetParam();
    Vec2 p = getMDCurvePointRate(c.a, c.b, c.rate, c.side);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, MDCurvePointTest,
    ::testing::Values(SideCase{"RightwardsRightSide", {0, 0}, {100, 0}, 0.4f, true, {50, -20}},
                      SideCase{"RightwardsLeftSide", {0, 0}, {100, 0}, 0.4f, false, {50, 20}},
                      SideCase{"LeftwardsRightSide", {100, 0}, {0, 0}, 0.4f, true, {50, 20}},
                      SideCase{"UpwardsRightSide", {0, 0}, {0, 100}, 0.4f, true, {20, 50}},
                      SideCase{"UpwardsLeftSide", {0, 0}, {0, 100}, 0.4f, false, {-20, 50}},
                      // d = int(0.3 x 101 x 0.5) = 15; the midpoint keeps its half unit.
                      SideCase{
                          "DistanceIsCutToWholeUnits", {0, 0}, {101, 0}, 0.3f, false, {50.5f, 15}},
                      // d = 12 along (0.8, -0.6): the offset (9.6, -7.2) is cut to (9, -7).
                      SideCase{"OffsetIsCutTowardZero", {0, 0}, {30, 40}, 0.5f, true, {24, 13}},
                      SideCase{"ASinglePointStaysPut", {7, 9}, {7, 9}, 0.4f, true, {7, 9}}),
    [](const auto& info) { return info.param.name; });

TEST(ReflectPointTest, MirrorsThroughTheJunction) {
    struct Case {
        Vec2 a, b;
        float k;
        Vec2 expected;
    };
    // The result is b + k (b - a): from (0, 0) through (10, 0) with k = 0.7 comes (17, 0). With k
    // = 0 it is b itself.
    const Case cases[] = {{{0, 0}, {10, 0}, 0.7f, {17, 0}},
                          {{5, 5}, {10, 0}, 1.0f, {15, -5}},
                          {{5, 5}, {10, 0}, 0.0f, {10, 0}},
                          {{-20, 40}, {0, 0}, 0.5f, {10, -20}}};
    for (const Case& c : cases) {
        Vec2 p = getReflectPoint(c.a, c.b, c.k);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST(RandMDPointTest, TheDrawPicksAThirdAHalfOrTwoThirds) {
    const Vec2 a(30, 60), b(330, -240);
    const Vec2 byDraw[] = {{130, -40}, {180, -90}, {230, -140}};  // r = 0, 1, 2
    std::set<long> seen;
    for (long seed = 1; seed <= 40; ++seed) {
        // The same seed is set twice: the first draw foretells the remainder, the second is left
        // for the function.
        srand48(seed);
        long r = lrand48() % 3;
        srand48(seed);
        Vec2 p = genRandMDPoint(a, b);
        EXPECT_NEAR(p.x, byDraw[r].x, 1e-3) << "seed " << seed;
        EXPECT_NEAR(p.y, byDraw[r].y, 1e-3) << "seed " << seed;
        seen.insert(r);
        // One draw, no more.
        long next = lrand48();
        // Replays the seed and skips one value; the next must equal the one drawn after the call,
        // or the function used more than one.
        srand48(seed);
        lrand48();
        EXPECT_EQ(next, lrand48());
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
