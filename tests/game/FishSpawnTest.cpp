/*
 * Checks the rules by which fish are spawned: the weighted draw of a kind, the locks that take
 * kinds out of it, group sizes, crossing times and mirroring. The draws come from the process-wide
 * lrand48() sequence, so a test that needs a particular outcome calls srand48() right before it.
 * The locks are static state of Fish, which is why the fixture resets them on both sides of a
 * test. Some tests pin exact boundaries with a searched seed, others compare counts over thousands
 * of draws.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "TestFish.h"
#include "engine/base/Log.h"
#include "fish/Fish.h"

namespace {

class FishSpawnTest : public ::testing::Test {
protected:
    void SetUp() override { Fish::resetFishLocks(); }
    void TearDown() override { Fish::resetFishLocks(); }

    static Fish::FishType kind(int k) { return static_cast<Fish::FishType>(k); }

    // A seed whose first lrand48() leaves `value` modulo `range`.
    static long seedGiving(long value, long range) {
        // A plain search: a seed fits about once in `range` tries, so a range of 650 needs some
        // hundreds of them. It leaves the generator reseeded and one draw further on, so the
        // caller must seed again with the result.
        for (long seed = 1; seed < 10000000; ++seed) {
            srand48(seed);
            if (lrand48() % range == value) {
                return seed;
            }
        }
        // The failure is not fatal: the test runs on with seed 0 and may report a second mismatch.
        ADD_FAILURE() << "no seed gives " << value << " modulo " << range;
        return 0;
    }

    // A kind that never came up has no entry, so count() tells "never drawn" without adding one.
    // Drawing a kind does not lock it, so the same kind can come up again and again.
    static std::map<int, int> drawKinds(int draws) {
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            ++counts[Fish::getRefreshFishType()];
        }
        return counts;
    }
};

TEST_F(FishSpawnTest, FilePrefixes) {
    struct Case {
        int kind;
        const char* prefix;
    };
    const Case cases[] = {{0, "fish_7"},       {4, "fish_3"},      {8, "shark_purple"},
                          {10, "riches_fish"}, {12, "shark_blue"}, {13, "gold_fish"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Fish::getFishFilePrefix(kind(c.kind)), c.prefix);
    }
    // The valid kinds end at 13, so 14 is the first value past them and -1 the last before them.
    for (int bad : {14, -1, 99}) {
        engine::startLogCapture();
        EXPECT_EQ(Fish::getFishFilePrefix(kind(bad)), "");
        EXPECT_EQ(engine::stopLogCapture(),
                  "getFishFilePrefix," + std::to_string(bad) + ", fault type\n");
    }
}

// The total has to be 650 less the weights of the locked kinds, because the seed is searched
// modulo this number. A wrong total would aim at another boundary than the one named.
struct DrawCase {
    const char* name;
    std::vector<int> locked;  // besides the gift fish
    long total;               // sum of the weights left in the draw
    long drawn;               // lrand48() modulo total
    int kind;
    // googletest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

// Deriving from FishSpawnTest brings in its lock reset, so the kinds locked by one case are free
// again in the next.
class FishDrawWalkTest : public FishSpawnTest, public ::testing::WithParamInterface<DrawCase> {};

// Each case finds a seed that makes the first draw land on a boundary of the weights.
TEST_P(FishDrawWalkTest, WalksTheWeightsOfTheUnlockedKinds) {
    const DrawCase& c = GetParam();
    for (int k : c.locked) {
        Fish::lockFish(kind(k), true);
    }
    // The search has used up the draw it tested, so the seed is set afresh and
    // getRefreshFishType() gets that draw as its first.
    srand48(seedGiving(c.drawn, c.total));
    EXPECT_EQ(Fish::getRefreshFishType(), c.kind);
}

// The weights add up to 60, 110, 180, 240, 290, 350, 400, 450, 490, 530, 570, 610 and 650 for
// kinds 0 to 12. So 59 is still kind 0, 60 is kind 1, and 610 begins kind 12. With kind 1 locked
// its 50 drop out: the total is 600 and 60 now falls to kind 2.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, FishDrawWalkTest,
    ::testing::Values(
        DrawCase{"FirstOfFish7", {}, 650, 0, 0}, DrawCase{"LastOfFish7", {}, 650, 59, 0},
        DrawCase{"FirstOfFish6", {}, 650, 60, 1}, DrawCase{"LastOfFish6", {}, 650, 109, 1},
        DrawCase{"FirstOfFish2", {}, 650, 110, 2}, DrawCase{"LastOfFish5", {}, 650, 609, 11},
        DrawCase{"FirstOfBlueShark", {}, 650, 610, 12},
        DrawCase{"LastOfBlueShark", {}, 650, 649, 12},
        DrawCase{"BlueSharkSwimming", {12}, 610, 609, 11},
        DrawCase{"LockedKindIsSkipped", {1}, 600, 60, 2},
        DrawCase{"AllButOneLocked", {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}, 60, 0, 5}),
    [](const auto& info) { return info.param.name; });

TEST_F(FishSpawnTest, DrawFollowsTheWeights) {
    const int weights[] = {60, 50, 70, 60, 50, 60, 50, 50, 40, 40, 40, 40, 40};
    const int draws = 65000;
    srand48(20240307);
    std::map<int, int> counts = drawKinds(draws);
    for (int k = 0; k <= 12; ++k) {
        double p = weights[k] / 650.0;
        double expected = draws * p;
        // Allows five standard deviations of a binomial count. For kind 0 that is 6000 expected, a
        // deviation of about 74 and so a tolerance of about 369. The fixed seed makes the outcome
        // repeatable.
        EXPECT_NEAR(counts[k], expected, 5 * std::sqrt(expected * (1 - p))) << "kind " << k;
    }
    EXPECT_EQ(counts.count(13), 0u);
}

// The reset leaves the gift fish locked, and lifting that lock still gives it no share in the
// draw.
TEST_F(FishSpawnTest, GiftFishIsNeverDrawnEvenUnlocked) {
    EXPECT_TRUE(Fish::isFishLocked(Fish::GOLD_FISH));
    Fish::lockFish(Fish::GOLD_FISH, false);
    srand48(7);
    EXPECT_EQ(drawKinds(20000).count(Fish::GOLD_FISH), 0u);
    // The draw still spans the 650 of kinds 0..12 only.
    srand48(seedGiving(649, 650));
    EXPECT_EQ(Fish::getRefreshFishType(), Fish::SHARK_BLUE);
}

TEST_F(FishSpawnTest, ASwimmingBlueSharkIsNotDrawnAgain) {
    Fish::lockFish(Fish::SHARK_BLUE, true);
    srand48(99);
    EXPECT_EQ(drawKinds(20000).count(Fish::SHARK_BLUE), 0u);
    Fish::lockFish(Fish::SHARK_BLUE, false);
    // At 40 in 650 about 1230 of the 20000 draws should be the shark, so a count of zero means
    // that unlocking had no effect.
    EXPECT_GT(drawKinds(20000)[Fish::SHARK_BLUE], 0);
}

// The gift fish is locked by the reset already. No weight is left to take a modulo of, so the draw
// has to answer without one.
TEST_F(FishSpawnTest, EverythingLockedFallsBackToFish7) {
    for (int k = 0; k <= 12; ++k) {
        Fish::lockFish(kind(k), true);
    }
    engine::startLogCapture();
    EXPECT_EQ(Fish::getRefreshFishType(), Fish::FISH_7);
    EXPECT_NE(engine::stopLogCapture().find("every kind is locked"), std::string::npos);
}

TEST_F(FishSpawnTest, LocksOutsideTheKindsChangeNothing) {
    for (int bad : {14, 20, -1}) {
        engine::startLogCapture();
        Fish::lockFish(kind(bad), true);
        EXPECT_NE(engine::stopLogCapture().find("Fish::lockFish: no fish kind"), std::string::npos);
        EXPECT_FALSE(Fish::isFishLocked(kind(bad)));
    }
    // A bad kind must not spill into a neighbour's lock, so the locks of the valid kinds are
    // checked afterwards.
    for (int k = 0; k < 13; ++k) {
        EXPECT_FALSE(Fish::isFishLocked(kind(k))) << k;
    }
    EXPECT_TRUE(Fish::isFishLocked(Fish::GOLD_FISH));
}

TEST_F(FishSpawnTest, GroupSizesByKind) {
    struct Case {
        int kind;
        int least;
        int most;
    };
    const Case cases[] = {{0, 3, 5},  {1, 3, 5},  {2, 3, 5},  {3, 2, 4}, {5, 2, 4},  {4, 1, 2},
                          {6, 1, 2},  {7, 1, 2},  {8, 1, 2},  {9, 1, 2}, {10, 1, 1}, {11, 1, 1},
                          {12, 1, 1}, {13, 1, 1}, {14, 1, 1}, {20, 1, 1}};
    srand48(5);
    for (const Case& c : cases) {
        std::map<int, int> sizes;
        for (int i = 0; i < 300; ++i) {
            // A size with a range takes exactly one draw; a fixed size takes none.
            srand48(1000 + i);
            int n = Fish::getRefreshFishNum(kind(c.kind));
            // The value after the call shows how many draws it used: the same seed is replayed,
            // one draw is skipped for a ranged size, and the next values must agree.
            long next = lrand48();
            srand48(1000 + i);
            if (c.most > c.least) {
                lrand48();
            }
            EXPECT_EQ(next, lrand48()) << "kind " << c.kind;
            ++sizes[n];
        }
        EXPECT_EQ(sizes.begin()->first, c.least) << "kind " << c.kind;
        EXPECT_EQ(sizes.rbegin()->first, c.most) << "kind " << c.kind;
        // The number of different sizes rules out gaps: for 3 to 5 there must be three of them.
        EXPECT_EQ(static_cast<int>(sizes.size()), c.most - c.least + 1) << "kind " << c.kind;
    }
}

TEST_F(FishSpawnTest, SameSeedSameSea) {
    auto sea = [] {
        srand48(424242);
        std::vector<int> drawn;
        for (int i = 0; i < 200; ++i) {
            Fish::FishType k = Fish::getRefreshFishType();
            // Packs kind and size into one number: a blue shark alone gives 12 * 10 + 1 = 121.
            // Sizes stay below 10, so no two pairs collide.
            drawn.push_back(k * 10 + Fish::getRefreshFishNum(k));
        }
        return drawn;
    };
    EXPECT_EQ(sea(), sea());
}

TEST_F(FishSpawnTest, CrossingTimeIsScaledToWholeSeconds) {
    struct Case {
        Fish::FishType kind;
        float factor;
        float seconds;
    };
    const Case cases[] = {{Fish::FISH_3, 1.2f, 18},     {Fish::GOLD_FISH, 1.2f, 24},
                          {Fish::FISH_4, 1.2f, 18},     {Fish::FISH_7, 1.0f, 10},
                          {Fish::SHARK_BLUE, 0.5f, 15}, {Fish::FISH_9, 0.5f, 7}};
    for (const Case& c : cases) {
        auto fish = TestFish::make(c.kind);
        // The setter takes a factor but the getter returns seconds: gold fish at 1.2 cross in 24.
        fish->setFishFrameSpeedTime(c.factor);
        EXPECT_FLOAT_EQ(fish->getFishFrameSpeedTime(), c.seconds) << c.kind;
    }
}

TEST_F(FishSpawnTest, MirroredKinds) {
    for (int k = 0; k < 14; ++k) {
        bool mirrored = k == Fish::FISH_7 || k == Fish::SHARK_PURPLE || k == Fish::GOLD_FISH;
        EXPECT_EQ(TestFish::make(kind(k))->isFlipType(), mirrored) << k;
    }
}

}  // namespace
