/*
 * Fixes the paths that fish swim by feeding the random source known draws and comparing start
 * position, control points, end and duration with worked numbers. A single fish gets a family (A,
 * B, C or E) from its kind and one draw, and the family then takes its own draws for heights,
 * variant and shifts. Groups share one family and some of those draws. Because draws are consumed
 * in order, each queued list mirrors the exact sequence in the factory, and a reordered or added
 * draw changes the results. Seeded loops cover rules that hold for any draw, and the last tests
 * follow a line bouncing between the screen's walls.
 */
#include "fish/FishPathFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "SeaTestSupport.h"
#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "fish/FishCurve.h"
#include "fish/OPoint.h"

using engine::Vec2;

namespace {

constexpr double kPi = 3.14159265358979323846;

class FishPathFactoryTest : public PathFixture {};

// --- the family of a kind ---

TEST_F(FishPathFactoryTest, FamilyOfEachKindByDraw) {
    // An odd draw does not mean the same for the two groups of kinds that use the lowest bit: it
    // gives B for FISH_10 with draw 7, but A for FISH_1 with draw 9. SHARK_PURPLE with draw 5
    // takes 5 mod 3 = 2, hence E.
    struct Case {
        Fish::FishType kind;
        long draw;
        int family;
    };
    using F = FishPathFactory;
    const Case cases[] = {
        // Kinds 0, 8, 11, 12, 13: r mod 3 picks C, A, E.
        {Fish::FISH_7, 0, F::PATH_C},
        {Fish::FISH_7, 1, F::PATH_A},
        {Fish::FISH_7, 2, F::PATH_E},
        {Fish::SHARK_PURPLE, 5, F::PATH_E},
        {Fish::FISH_5, 3, F::PATH_C},
        {Fish::SHARK_BLUE, 4, F::PATH_A},
        {Fish::GOLD_FISH, 2, F::PATH_E},
        // Kinds 6, 7, 9, 10: the lowest bit picks B or C.
        {Fish::FISH_4, 1, F::PATH_B},
        {Fish::FISH_8, 0, F::PATH_C},
        {Fish::FISH_10, 7, F::PATH_B},
        {Fish::RICHES_FISH, 6, F::PATH_C},
        // Kinds 1 to 5: the lowest bit picks A or B.
        {Fish::FISH_6, 1, F::PATH_A},
        {Fish::FISH_2, 0, F::PATH_B},
        {Fish::FISH_9, 3, F::PATH_A},
        {Fish::FISH_3, 2, F::PATH_B},
        {Fish::FISH_1, 9, F::PATH_A},
    };
    for (const Case& c : cases) {
        QueuedDraws draws{c.draw};
        EXPECT_EQ(FishPathFactory::getFishPathType(c.kind), c.family)
            << "kind " << c.kind << " draw " << c.draw;
    }
    // No kind: C without a draw.
    QueuedDraws none{};
    EXPECT_EQ(FishPathFactory::getFishPathType(Fish::ANY_KIND), FishPathFactory::PATH_C);
}

TEST_F(FishPathFactoryTest, KindsNeverSwimFamiliesTheyDoNotHave) {
    // A fixed seed makes the 300 rounds repeatable, so a failure comes back on the next run.
    srand48(31);
    for (int i = 0; i < 300; ++i) {
        for (Fish::FishType kind :
             {Fish::FISH_7, Fish::SHARK_PURPLE, Fish::FISH_5, Fish::SHARK_BLUE, Fish::GOLD_FISH}) {
            EXPECT_NE(FishPathFactory::getFishPathType(kind), FishPathFactory::PATH_B);
        }
        // The kinds decided by the lowest bit. Kinds 8 and 11 are absent because they belong to
        // the group that can draw E.
        for (int kind : {1, 2, 3, 4, 5, 6, 7, 9, 10}) {
            EXPECT_NE(FishPathFactory::getFishPathType(static_cast<Fish::FishType>(kind)),
                      FishPathFactory::PATH_E);
        }
    }
}

// --- family C: one arc ---

struct ArcCase {
    const char* name;
    std::vector<long> draws;  // variant, start height, end height
    Vec2 start;
    Vec2 c1;
    Vec2 c2;
    Vec2 end;
    friend void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }
};

class FamilyCTest : public FishPathFactoryTest, public ::testing::WithParamInterface<ArcCase> {};

// A fish 100 wide crossing 960: the control points stand at x = 290 and 870 whatever the
// start; the left end at -100, the right at 1060.
TEST_P(FamilyCTest, OneArcAcrossTheScreen) {
    const ArcCase& c = GetParam();
    auto fish = fishOf(Fish::FISH_8, 100, 50, 30);
    {
        // The block limits the queued draws to the one call that is meant to use them.
        QueuedDraws draws{c.draws[0], c.draws[1], c.draws[2]};
        FishPathFactory::generateFishPathC(fish);
    }
    EXPECT_EQ(fish->getPosition(), c.start);
    std::vector<Stretch> path = stretchesOf(fish);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].c1, c.c1);
    EXPECT_EQ(path[0].c2, c.c2);
    EXPECT_EQ(path[0].end, c.end);
    EXPECT_FLOAT_EQ(path[0].seconds, 30);
}

// The height draws belong to the left and right ends, not to start and finish, so a right-to-left
// variant is its partner read backwards. The controls stand at 1/4 and 3/4 of 1160, which is 290
// and 870. In the sagging cases they take the height of the lower end. Draw 440 wraps to 0 and
// gives height 100, and variant 7 mod 4 = 3. The case name becomes part of the test name, so it
// has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Variants, FamilyCTest,
    ::testing::Values(
        ArcCase{"BulgeLeftToRight", {0, 0, 200}, {-100, 100}, {290, 540}, {870, 540}, {1060, 300}},
        ArcCase{"BulgeRightToLeft", {1, 0, 200}, {1060, 300}, {870, 540}, {290, 540}, {-100, 100}},
        ArcCase{"SagLeftToRight", {2, 0, 200}, {-100, 100}, {290, 100}, {870, 100}, {1060, 300}},
        ArcCase{"SagRightToLeft", {3, 0, 200}, {1060, 300}, {870, 100}, {290, 100}, {-100, 100}},
        // Heights are r mod 440 + 100: from 100 to H - 1.
        ArcCase{"HighestEnds",
                {6, 439, 440 * 9 + 439},
                {-100, 539},
                {290, 539},
                {870, 539},
                {1060, 539}},
        ArcCase{
            "VariantIsRModFour", {7, 440, 50}, {1060, 150}, {870, 100}, {290, 100}, {-100, 100}}),
    [](const auto& info) { return info.param.name; });

// --- family E: straight and slow in the middle ---

TEST_F(FishPathFactoryTest, FamilyEIsAStraightLineWithBothControlsInTheMiddle) {
    // An odd direction draw swims left to right, an even one right to left. The height is r mod
    // 140 + 300: 139 gives 439, 140 wraps back to 300, and 777 leaves 77 for 377.
    struct Case {
        long direction;
        long height;
        Vec2 start;
        Vec2 end;
    };
    const Case cases[] = {
        {1, 0, {-80, 300}, {1040, 300}},
        {0, 139, {1040, 439}, {-80, 439}},
        {3, 140, {-80, 300}, {1040, 300}},  // 300 to H - 101 only
        {2, 140 * 5 + 77, {1040, 377}, {-80, 377}},
    };
    for (const Case& c : cases) {
        auto fish = fishOf(Fish::SHARK_BLUE, 80, 40, 30);
        {
            QueuedDraws draws{c.direction, c.height};
            FishPathFactory::generateFishPathE(fish);
        }
        EXPECT_EQ(fish->getPosition(), c.start);
        std::vector<Stretch> path = stretchesOf(fish);
        ASSERT_EQ(path.size(), 1u);
        // Both ends share one height, so the middle lies on the line between them and two controls
        // placed there cannot bend it.
        const Vec2 middle = (c.start + c.end) / 2;
        EXPECT_EQ(path[0].c1, middle);
        EXPECT_EQ(path[0].c2, middle);
        EXPECT_EQ(path[0].end, c.end);
        EXPECT_FLOAT_EQ(path[0].seconds, 30);
    }
}

// --- family A: two arcs through a point above the middle ---

TEST_F(FishPathFactoryTest, FamilyASwingsThroughAPointAboveTheMiddle) {
    // The flag picks the side of the line from S to M on which the first control lies. From the
    // midpoint (190, 187) the two choices are (+34, -115) and (-34, +115), mirror images of each
    // other.
    struct Case {
        bool side;
        Vec2 firstControl;  // before the shift of (10, 20)
    };
    // S = (-100, 100), E = (1060, 100): M lies 0.15 x 1160 = 174 above the middle.
    const Case cases[] = {{true, {224, 72}}, {false, {156, 302}}};
    for (const Case& c : cases) {
        auto fish = fishOf(Fish::FISH_6, 100, 50, 10);
        {
            // The heights are taken mod 540, so 640 and 100 both give 100. The last two draws are
            // the shift of the first control point.
            QueuedDraws draws{540 + 100, 100, 10, 20};
            FishPathFactory::generateFishPathA(fish, Vec2::kZero, Vec2::kZero, c.side);
        }
        EXPECT_EQ(fish->getPosition(), Vec2(-100, 100));
        std::vector<Stretch> path = stretchesOf(fish);
        ASSERT_EQ(path.size(), 2u);
        const Vec2 middle(480, 274);
        const Vec2 b = c.firstControl + Vec2(10, 20);
        EXPECT_EQ(path[0].end, middle);
        EXPECT_EQ(path[0].c1, b);
        EXPECT_EQ(path[0].c2, b);
        // The crossing time of 10 s is split evenly between the two arcs.
        EXPECT_FLOAT_EQ(path[0].seconds, 5);
        // The second control point is the first mirrored through M, scaled by 0.7.
        const Vec2 mirrored = middle + (middle - b) * 0.7f;
        expectNear(path[1].c1, mirrored, "second control");
        expectNear(path[1].c2, mirrored, "second control");
        EXPECT_EQ(path[1].end, Vec2(1060, 100));
        EXPECT_FLOAT_EQ(path[1].seconds, 5);
    }
}

TEST_F(FishPathFactoryTest, FamilyAKeepsAGivenStartAndEnd) {
    auto fish = fishOf(Fish::FISH_6, 100, 50, 12);
    {
        QueuedDraws draws{0, 0};  // only the shift of the first control point
        // Points other than kZero are used as given and cost no height draws, so two draws are
        // enough here where the test above needed four.
        FishPathFactory::generateFishPathA(fish, Vec2(1100, 200), Vec2(-150, 400), true);
    }
    EXPECT_EQ(fish->getPosition(), Vec2(1100, 200));
    std::vector<Stretch> path = stretchesOf(fish);
    ASSERT_EQ(path.size(), 2u);
    // The way point comes from the same helper and rate as for drawn ends, so it follows whatever
    // line is passed in.
    EXPECT_EQ(path[0].end, getMDCurvePointRate({1100, 200}, {-150, 400}, 0.3f, false));
    EXPECT_EQ(path[1].end, Vec2(-150, 400));
}

TEST_F(FishPathFactoryTest, SingleFishOfFamilyAGoLeftToRight) {
    srand48(77);
    for (int i = 0; i < 50; ++i) {
        auto fish = fishOf(Fish::FISH_1, 60, 30, 10);
        FishPathFactory::generateFishPathA(fish, Vec2::kZero, Vec2::kZero, true);
        // A fish 60 wide starts at -60 and ends at 960 + 60 = 1020, just outside the screen on
        // both sides, whatever the heights drawn.
        EXPECT_EQ(fish->getPositionX(), -60);
        EXPECT_EQ(stretchesOf(fish).back().end.x, 1020);
    }
}

// --- family B: the S-curve ---

struct SCurveCase {
    const char* name;
    long variant;
    long middleDraw;
    Vec2 start;
    std::vector<Stretch> path;
    friend void PrintTo(const SCurveCase& c, std::ostream* os) { *os << c.name; }
};

class FamilyBTest : public FishPathFactoryTest, public ::testing::WithParamInterface<SCurveCase> {};

// S = (-100, 400), E = (1060, 100); M half-way at (480, 250) unless said.
TEST_P(FamilyBTest, HumpAndDipThroughTheWayPoint) {
    const SCurveCase& c = GetParam();
    auto fish = fishOf(Fish::FISH_2, 100, 40, 10);
    {
        // Heights come first, 300 + 100 = 400 on the left and 0 + 100 = 100 on the right, then the
        // variant and the way point.
        QueuedDraws draws{300, 0, c.variant, c.middleDraw};
        // Variant -1 asks for a drawn one, and kZero asks for drawn ends.
        FishPathFactory::generateFishPathB(fish, -1, Vec2::kZero, Vec2::kZero);
    }
    EXPECT_EQ(fish->getPosition(), c.start);
    std::vector<Stretch> path = stretchesOf(fish);
    ASSERT_EQ(path.size(), c.path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        expectNear(path[i].c1, c.path[i].c1, "c1");
        expectNear(path[i].c2, c.path[i].c2, "c2");
        expectNear(path[i].end, c.path[i].end, "end");
        EXPECT_FLOAT_EQ(path[i].seconds, c.path[i].seconds);
    }
}

// Controls stand at 1/4 and 3/4 of each stretch: from -100 to 480 that is -100 + 145 = 45 and -100
// + 435 = 335. A hump or dip takes its height from the outer end in variants 0 and 1, and from M
// in 2 and 3. Odd variants run the same curve backwards, swapping stretches and controls. In the
// last case variant 4 mod 4 is 0 and M lies 386.67 along; both stretches still take 5 s although
// their lengths differ.
INSTANTIATE_TEST_SUITE_P(
    Variants, FamilyBTest,
    ::testing::Values(SCurveCase{"HumpThenDip",
                                 0,
                                 1,
                                 {-100, 400},
                                 {{{45, 400}, {335, 400}, {480, 250}, 5},
                                  {{625, 100}, {915, 100}, {1060, 100}, 5}}},
                      SCurveCase{"HumpThenDipBackwards",
                                 1,
                                 1,
                                 {1060, 100},
                                 {{{915, 100}, {625, 100}, {480, 250}, 5},
                                  {{335, 400}, {45, 400}, {-100, 400}, 5}}},
                      SCurveCase{"DipThenHump",
                                 2,
                                 1,
                                 {-100, 400},
                                 {{{45, 250}, {335, 250}, {480, 250}, 5},
                                  {{625, 250}, {915, 250}, {1060, 100}, 5}}},
                      SCurveCase{"DipThenHumpBackwards",
                                 3,
                                 1,
                                 {1060, 100},
                                 {{{915, 250}, {625, 250}, {480, 250}, 5},
                                  {{335, 250}, {45, 250}, {-100, 400}, 5}}},
                      // M a third of the way: (-100 + 1160 / 3, 300).
                      SCurveCase{"WayPointAtAThird",
                                 4,
                                 3,
                                 {-100, 400},
                                 {{{-3.333333f, 400}, {190, 400}, {286.666667f, 300}, 5},
                                  {{480, 100}, {866.666667f, 100}, {1060, 100}, 5}}}),
    [](const auto& info) { return info.param.name; });

// A variant passed in is not reduced mod 4 as a drawn one is, so 7 is reported in the log. The
// fish then receives an empty action list rather than none.
TEST_F(FishPathFactoryTest, FamilyBOutsideItsVariantsGivesNoPath) {
    auto fish = fishOf(Fish::FISH_2, 100, 40, 10);
    fish->setPosition(300, 300);
    // Keeps the expected message off the console. It is switched back on below because the setting
    // is global to the program.
    engine::setLogToStderr(false);
    engine::startLogCapture();
    FishPathFactory::generateFishPathB(fish, 7, Vec2(-100, 200), Vec2(1060, 200));
    EXPECT_NE(engine::stopLogCapture().find("no S-curve variant 7"), std::string::npos);
    engine::setLogToStderr(true);
    ASSERT_NE(fish->getPathActions(), nullptr);
    EXPECT_TRUE(fish->getPathActions()->empty());
}

TEST_F(FishPathFactoryTest, CreateFishPathBuildsTheDrawnFamily) {
    struct Case {
        Fish::FishType kind;
        long familyDraw;
        // Families A and B swim two stretches, C and E one.
        size_t stretches;
        size_t drawsAfter;  // the family's own draws
    };
    const Case cases[] = {
        {Fish::FISH_7, 0, 1, 3},  // C: variant and two heights
        {Fish::FISH_7, 1, 2, 4},  // A: two heights and the shift
        {Fish::FISH_7, 2, 1, 2},  // E: direction and height
        {Fish::FISH_2, 0, 2, 4},  // B: two heights, variant, way point
    };
    for (const Case& c : cases) {
        auto fish = fishOf(c.kind, 70, 30, 10);
        GameRandom::clearQueue();
        // Five draws: one for the family and four for the path, the most that a family here uses.
        GameRandom::queue({c.familyDraw, 1, 2, 3, 0});
        FishPathFactory::createFishPath(fish);
        EXPECT_EQ(stretchesOf(fish).size(), c.stretches) << c.kind << " " << c.familyDraw;
        // Counts what is left over. Family C takes three of the four path draws and leaves one,
        // while A and B leave none.
        EXPECT_EQ(GameRandom::queued(), 4 - c.drawsAfter) << c.kind << " " << c.familyDraw;
    }
}

// Kind 12 can draw C, A or E. The sum is therefore either one stretch of 30 s or two of 15 s, and
// the fixed seed keeps the mix the same from run to run.
TEST_F(FishPathFactoryTest, ABlueSharkTakesThirtySecondsWhateverItsFamily) {
    srand48(4);
    for (int i = 0; i < 30; ++i) {
        auto fish = fishOf(Fish::SHARK_BLUE, 200, 80, 30);
        FishPathFactory::createFishPath(fish);
        float total = 0;
        for (const Stretch& s : stretchesOf(fish)) {
            total += s.seconds;
        }
        EXPECT_FLOAT_EQ(total, 30);
    }
}

// --- groups ---

TEST_F(FishPathFactoryTest, GroupAStartsEachFishThirtyDegreesOnAroundTheGroupPoints) {
    // 90 x 40: diagonal 98, margin 120.
    auto list = engine::RefVector<Fish>::create();
    std::vector<engine::RefPtr<TestFish>> fishes;
    for (int i = 0; i < 3; ++i) {
        fishes.push_back(fishOf(Fish::FISH_7, 90, 40, 10));
        list->pushBack(fishes.back());
    }
    // Draws for the distance beyond the diagonal. They run from 0 to 97, which puts a fish 98 to
    // 195 units from its group point.
    const long rho1[] = {0, 50, 97};
    const long rho2[] = {97, 3, 10};
    {
        // Five draws per fish follow the group's own: start distance, end distance, one that
        // leaves no trace in the expected points, and a shift of zero. Family, heights, angle and
        // side are drawn once for the whole group.
        QueuedDraws draws{1,                             // family A
                          200,     300,                  // the group's heights
                          2718,    1,                    // 2 rad, side
                          rho1[0], rho2[0], 555, 0, 0,   // first fish
                          rho1[1], rho2[1], 555, 0, 0,   // second
                          rho1[2], rho2[2], 555, 0, 0};  // third
        FishPathFactory::generateFishesPath(list);
    }
    const Vec2 startPoint(-120, 200);
    const Vec2 endPoint(1080, 300);
    float angle = 2;
    for (int i = 0; i < 3; ++i) {
        const Vec2 direction(std::cos(angle), std::sin(angle));
        // For the first fish, 98 units at 2 rad from (-120, 200) gives about (-160.8, 289.1). Its
        // end lies in the same direction from the other group point, but 98 + 97 = 195 units away.
        const Vec2 start = startPoint + direction * static_cast<float>(98 + rho1[i]);
        const Vec2 end = endPoint + direction * static_cast<float>(98 + rho2[i]);
        expectNear(fishes[i]->getPosition(), start, "start");
        std::vector<Stretch> path = stretchesOf(fishes[i]);
        ASSERT_EQ(path.size(), 2u);
        expectNear(path[1].end, end, "end");
        // The whole group bends to the same side.
        const Vec2 middle = getMDCurvePointRate(start, end, 0.3f, false);
        expectNear(path[0].c1, getMDCurvePointRate(start, middle, 0.4f, true), "side");
        // The angles are 2, 2.52 and 3.05 rad, all below pi, so atan2 returns them without
        // wrapping to negative values. A fourth fish would need the comparison adjusted.
        EXPECT_NEAR(std::atan2(start.y - startPoint.y, start.x - startPoint.x), 2 + i * kPi / 6,
                    1e-4);
        angle = static_cast<float>(angle + kPi / 6);
    }
}

TEST_F(FishPathFactoryTest, GroupBSwimsOneVariantFromAThirtyDegreeRing) {
    for (long variant : {0, 1, 2, 3}) {
        auto list = engine::RefVector<Fish>::create();
        std::vector<engine::RefPtr<TestFish>> fishes;
        for (int i = 0; i < 3; ++i) {
            fishes.push_back(fishOf(Fish::FISH_9, 90, 40, 15));
            list->pushBack(fishes.back());
        }
        {
            // The group's heights are r + 100, so 100 and 200 give 200 and 300, while group A used
            // its draws without the 100.
            QueuedDraws draws{variant, 100, 200,     // variant first, then the heights
                              0,       0,   9,   1,  // rings, discarded, way point
                              0,       0,   9,   1, 0, 0, 9, 1};
            FishPathFactory::generateFishesPathB(list);
        }
        const Vec2 startPoint(-120, 200);
        for (int i = 0; i < 3; ++i) {
            std::vector<Stretch> path = stretchesOf(fishes[i]);
            ASSERT_EQ(path.size(), 2u);
            // In an odd variant the fish starts on the right, so its left end has to be read from
            // the end of the second stretch.
            const bool backwards = variant % 2 == 1;
            const Vec2 leftEnd = backwards ? path[1].end : fishes[i]->getPosition();
            // The ring begins at a fixed 30 degrees instead of a drawn angle, giving 30, 60 and 90
            // for the three fish. With ring draws of 0 the third has its left end at (-120, 298).
            const float angle = static_cast<float>(0.5235988 + i * kPi / 6);
            expectNear(leftEnd, startPoint + Vec2(std::cos(angle), std::sin(angle)) * 98.0f,
                       "left end");
            // Backwards variants start at the right.
            EXPECT_EQ(fishes[i]->getPositionX() > 960, backwards) << variant;
            // Half of the 15 s crossing for the first of the two stretches.
            EXPECT_FLOAT_EQ(path[0].seconds, 7.5f);
        }
    }
}

TEST_F(FishPathFactoryTest, GroupsCAndEAreUnrelatedSinglePaths) {
    auto list = engine::RefVector<Fish>::create();
    std::vector<engine::RefPtr<TestFish>> fishes;
    for (int i = 0; i < 3; ++i) {
        fishes.push_back(fishOf(Fish::FISH_7, 100, 40, 10));
        list->pushBack(fishes.back());
    }
    {
        // Draw 0 chooses family C for the group, then each fish takes its own variant and two
        // heights. The second has variant 1 and starts on the right, so its height comes from the
        // draw 200, giving 300.
        QueuedDraws draws{0, 0, 0, 0, 1, 100, 200, 2, 300, 300};
        FishPathFactory::generateFishesPath(list);
    }
    EXPECT_EQ(fishes[0]->getPosition(), Vec2(-100, 100));
    EXPECT_EQ(fishes[1]->getPosition(), Vec2(1060, 300));
    EXPECT_EQ(fishes[2]->getPosition(), Vec2(-100, 400));
    EXPECT_EQ(stretchesOf(fishes[2])[0].c1.y, 400);

    {
        // The same fish are given new paths. Draw 2 chooses family E, followed by a direction and
        // a height for each fish: 1 and 10 start at the left at 310.
        QueuedDraws draws{2, 1, 10, 0, 20, 1, 30};
        FishPathFactory::generateFishesPath(list);
    }
    EXPECT_EQ(fishes[0]->getPosition(), Vec2(-100, 310));
    EXPECT_EQ(fishes[1]->getPosition(), Vec2(1060, 320));
    EXPECT_EQ(fishes[2]->getPosition(), Vec2(-100, 330));
}

// A null list and an empty one both return quietly, before the group draw that would choose a
// family.
TEST_F(FishPathFactoryTest, NoGroupNoDraw) {
    QueuedDraws none{};
    FishPathFactory::generateFishesPath(nullptr);
    FishPathFactory::generateFishesPath(engine::RefVector<Fish>::create());
}

// --- bait ---

struct BaitCase {
    const char* name;
    Vec2 target;
    float rotation;
    Vec2 control;
    friend void PrintTo(const BaitCase& c, std::ostream* os) { *os << c.name; }
};

class BaitPathTest : public FishPathFactoryTest, public ::testing::WithParamInterface<BaitCase> {};

// From (500, 300). The control point is shifted only for a target up and to the left
// (90 to 180 degrees): down-left when the fish's facing 90 - rotation lies from the
// target's direction to half a turn past it, up-right otherwise.
TEST_P(BaitPathTest, OneStretchToTheBaitInAThirdOfTheCrossing) {
    const BaitCase& c = GetParam();
    auto fish = fishOf(Fish::FISH_1, 60, 30, 15);
    fish->setPosition(500, 300);
    fish->setRotation(c.rotation);
    {
        // This path uses no random draw, so the queue is left empty.
        QueuedDraws none{};
        FishPathFactory::generateFishPathByBait(fish, c.target);
    }
    EXPECT_EQ(fish->getPosition(), Vec2(500, 300));
    std::vector<Stretch> path = stretchesOf(fish);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].c1, c.control);
    EXPECT_EQ(path[0].c2, c.control);
    EXPECT_EQ(path[0].end, c.target);
    // A third of the 15 s crossing, however near or far the bait lies.
    EXPECT_FLOAT_EQ(path[0].seconds, 5);
}

// The shift is 100 in both axes. Towards (400, 400) the plain control is (469, 369), which becomes
// (369, 269) or (569, 469). With rotation -100 the fish faces 190, past the target's 135, so it
// goes down-left; with -40 it faces 130, short of 135, so it goes up-right. Straight below,
// turning the fish changes nothing and the control stays at (460, 200).
INSTANTIATE_TEST_SUITE_P(
    Directions, BaitPathTest,
    ::testing::Values(BaitCase{"StraightBelowNoShift", {500, 100}, 0, {460, 200}},
                      BaitCase{"StraightBelowTurnedNoShift", {500, 100}, -100, {460, 200}},
                      BaitCase{"UpLeftFacingPastIt", {400, 400}, -100, {369, 269}},
                      BaitCase{"UpLeftFacingHalfATurnOn", {400, 400}, -225, {369, 269}},
                      BaitCase{"UpLeftFacingRight", {400, 400}, 0, {569, 469}},
                      BaitCase{"UpLeftFacingShortOfIt", {400, 400}, -40, {569, 469}},
                      BaitCase{"UpRightNoShift", {600, 400}, 0, {569, 331}},
                      BaitCase{"StraightUpIsShifted", {500, 500}, 0, {640, 500}}),
    [](const auto& info) { return info.param.name; });

TEST_F(FishPathFactoryTest, FleeingTakesHalfTheCrossingToARandomEdge) {
    auto fish = fishOf(Fish::FISH_1, 60, 30, 15);
    fish->setPosition(500, 300);
    {
        // The first draw picks the right edge, at 960 + 60 = 1020, and the second the height on
        // it.
        QueuedDraws draws{1, 250};
        FishPathFactory::generateFishPathByNoBait(fish);
    }
    std::vector<Stretch> path = stretchesOf(fish);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].end, Vec2(1020, 250));
    EXPECT_FLOAT_EQ(path[0].seconds, 7.5f);
    EXPECT_EQ(fish->getPosition(), Vec2(500, 300));
}

TEST_F(FishPathFactoryTest, RandomEdgePointsLieJustOutsideLeftRightOrTop) {
    struct Case {
        long edge;
        long coordinate;
        Vec2 point;
    };
    // Edge draws 0 and 3 give the left side, 1 and 4 the right, 2 and 7 the top. The coordinate
    // wraps at the length of the edge: 540 gives 0 and 1079 gives 539 on a side, 965 gives 5 along
    // the top.
    const Case cases[] = {
        {0, 539, {-90, 539}},   {3, 540, {-90, 0}},   {1, 100, {1050, 100}},
        {4, 1079, {1050, 539}}, {2, 959, {959, 580}}, {7, 960 + 5, {5, 580}},
    };
    // The fractions in the size are dropped, so the points lie 90 outside the sides and 40 above
    // the top.
    auto fish = fishOf(Fish::FISH_1, 90.5f, 40.5f, 10);
    for (const Case& c : cases) {
        QueuedDraws draws{c.edge, c.coordinate};
        EXPECT_EQ(FishPathFactory::getRandEdgePoint(fish), c.point) << c.edge;
    }
}

// --- the screen-bounce line ---

std::vector<Vec2> bounceLine(const Vec2& start, int angle, int length) {
    std::vector<Vec2> corners;
    for (OPoint* p : *FishPathFactory::generateMoveLineAllScreen(start, angle, length)) {
        corners.push_back(p->toVec2());
    }
    return corners;
}

TEST_F(FishPathFactoryTest, BounceLinesOfTheEnergyBall) {
    struct Case {
        int angle;
        std::vector<Vec2> corners;
    };
    // The legs add up to 2000. At 360 they are 480, 960 and 560, the last ending at x = 560. At 90
    // they are 270, three times 540, and a remaining 110.
    const Case cases[] = {
        {360, {{960, 270}, {0, 270}, {560, 270}}},
        {90, {{480, 540}, {480, 0}, {480, 540}, {480, 0}, {480, 110}}},
        {180, {{0, 270}, {960, 270}, {400, 270}}},
        {270, {{480, 0}, {480, 540}, {480, 0}, {480, 540}, {480, 430}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bounceLine({480, 270}, c.angle, 2000), c.corners) << c.angle;
    }
}

TEST_F(FishPathFactoryTest, BounceLineCornersAreWholeNumbersAndTheLastEndsTheLength) {
    for (int angle : {60, 120, 240, 300}) {
        std::vector<Vec2> corners = bounceLine({480, 270}, angle, 2000);
        ASSERT_FALSE(corners.empty());
        float travelled = 0;
        Vec2 from(480, 270);
        for (const Vec2& corner : corners) {
            // Corners are stored as whole numbers, so a slanted line loses a little at each wall.
            EXPECT_EQ(corner.x, std::trunc(corner.x));
            EXPECT_GE(corner.x, 0);
            EXPECT_LE(corner.x, 960);
            EXPECT_GE(corner.y, 0);
            EXPECT_LE(corner.y, 540);
            travelled += from.distance(corner);
            from = corner;
        }
        // Those lost fractions add up over the bounces, hence a tolerance of 12 units instead of
        // an exact length.
        EXPECT_NEAR(travelled, 2000, 12) << angle;
    }
}

// outAngle is the direction after the bounce, and angleAfter is the incoming angle once it has
// been brought into one turn.
struct RayCase {
    const char* name;
    Vec2 from;
    int angle;
    int remaining;
    Vec2 point;
    int outAngle;
    int angleAfter;
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class NextPointTest : public FishPathFactoryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(NextPointTest, MeetsTheWallOrRunsOut) {
    const RayCase& c = GetParam();
    // Local copies, because the call writes back through its arguments while the case is constant.
    Vec2 position = c.from;
    int angle = c.angle;
    int remaining = c.remaining;
    // No direction is negative, so -1 would reveal an outgoing angle that was never set.
    int outAngle = -1;
    const Vec2 point = FishPathFactory::generateNextPoint(position, angle, remaining, outAngle);
    expectNear(point, c.point, c.name, 1e-2f);
    EXPECT_EQ(outAngle, c.outAngle);
    EXPECT_EQ(angle, c.angleAfter);
}

// The top and bottom turn an angle a into 360 - a, so 45 leaves at 315. The sides turn it into 180
// - a, so 20 leaves at 160, and 200 gives -20, which is 340. Wall points lose their fraction: 270
// + 480 x tan 20 = 444.7 becomes 444. A ray that runs out first keeps its fraction, as in 480 +
// 70.7107, but still reports the angle of the wall ahead. Angles outside one turn are corrected
// first: 405 to 45 and -45 to 315.
INSTANTIATE_TEST_SUITE_P(
    Rays, NextPointTest,
    ::testing::Values(
        RayCase{"UpRightToTheTop", {480, 270}, 45, 2000, {750, 540}, 315, 45},
        RayCase{"UpRightToTheSide", {480, 270}, 20, 2000, {960, 444}, 160, 20},
        RayCase{"ShallowToTheTop", {480, 270}, 30, 2000, {947, 540}, 330, 30},
        RayCase{"UpLeftToTheTop", {480, 270}, 135, 2000, {210, 540}, 225, 135},
        RayCase{"UpLeftToTheSide", {960, 444}, 160, 2000, {696, 540}, 200, 160},
        RayCase{"DownLeftToTheBottom", {480, 270}, 225, 2000, {210, 0}, 135, 225},
        RayCase{"DownLeftToTheSide", {480, 270}, 200, 2000, {0, 95}, 340, 200},
        RayCase{"DownRightToTheBottom", {480, 270}, 315, 2000, {750, 0}, 45, 315},
        RayCase{"DownRightToTheSide", {480, 270}, 340, 2000, {960, 95}, 200, 340},
        RayCase{"RunsOutOnTheWay", {480, 270}, 45, 100, {550.7107f, 340.7107f}, 315, 45},
        RayCase{"RunsOutGoingDownLeft", {480, 270}, 225, 100, {409.2893f, 199.2893f}, 135, 225},
        RayCase{"AngleBroughtIntoOneTurn", {480, 270}, 405, 2000, {750, 540}, 315, 45},
        RayCase{"NegativeAngleTurnedPositive", {480, 270}, -45, 2000, {750, 0}, 45, 315},
        RayCase{"StraightRightRunsOut", {100, 100}, 0, 50, {150, 100}, 180, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(FishPathFactoryTest, OPointCutsTowardZero) {
    struct Case {
        Vec2 point;
        int x;
        int y;
    };
    // Cutting differs from rounding down for negative values: -1.9 becomes -1 and -0.5 becomes 0.
    // It also differs from rounding to nearest, as 749.99 stays 749.
    const Case cases[] = {{{1.9f, -1.9f}, 1, -1}, {{-0.5f, 749.99f}, 0, 749}, {{0, 0}, 0, 0}};
    for (const Case& c : cases) {
        engine::RefPtr<OPoint> p = OPoint::create(c.point);
        EXPECT_EQ(p->getX(), c.x);
        EXPECT_EQ(p->getY(), c.y);
    }
    OPoint origin;
    EXPECT_EQ(origin.getX(), 0);
    EXPECT_EQ(origin.getY(), 0);
}

}  // namespace
