/*
 * Checks that the game's clock can be frozen, moved by hand and handed back to the system, and
 * that the date functions and the random seed follow it. The clock and the seed override are
 * shared by the whole process, so the fixture resets both after each test.
 */
#include "data/GameClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "data/GameData.h"
#include "services/RandomSeed.h"

namespace {

constexpr std::time_t kMarch7_2024NoonUtc = 1709812800;  // day 19789

class GameClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        GameClock::useSystemClock();
        RandomSeed::clearOverride();
    }
};

TEST_F(GameClockTest, ASetClockHoldsAndMovesOnlyWhenTold) {
    EXPECT_FALSE(GameClock::isSet());
    GameClock::set(kMarch7_2024NoonUtc);
    EXPECT_TRUE(GameClock::isSet());
    EXPECT_EQ(GameClock::now(), kMarch7_2024NoonUtc);
    EXPECT_EQ(GameClock::now(), kMarch7_2024NoonUtc);
    GameClock::advance(90);
    EXPECT_EQ(GameClock::now(), kMarch7_2024NoonUtc + 90);
    GameClock::advanceDays(-2);
    EXPECT_EQ(GameClock::now(), kMarch7_2024NoonUtc + 90 - 2 * 86400);

    GameClock::useSystemClock();
    EXPECT_FALSE(GameClock::isSet());
    // The system time is read on both sides of the call, because a second may pass in between.
    const std::time_t before = std::time(nullptr);
    const std::time_t now = GameClock::now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
}

TEST_F(GameClockTest, AdvancingTheSystemClockStartsFromThePresent) {
    const std::time_t before = std::time(nullptr);
    GameClock::advanceDays(1);
    EXPECT_TRUE(GameClock::isSet());
    EXPECT_GE(GameClock::now(), before + 86400);
    EXPECT_LE(GameClock::now(), std::time(nullptr) + 86400);
}

TEST_F(GameClockTest, TheDateFunctionsAndTheSeedReadTheGameClock) {
    GameClock::set(kMarch7_2024NoonUtc);
    EXPECT_EQ(getCurrDays(), 19789);
    EXPECT_EQ(getcurrTime(), getcurrTime(kMarch7_2024NoonUtc));
    GameClock::advanceDays(1);
    EXPECT_EQ(getCurrDays(), 19790);

    // Two seedings in the same second of the game's clock draw the same numbers.
    RandomSeed::seedNow();
    const long first = lrand48();
    // Moves the generator off its course, so the equal draw below can only come from seeding
    // again.
    srand48(99);
    RandomSeed::seedNow();
    EXPECT_EQ(lrand48(), first);
    // The seed is the clock's count of seconds itself.
    srand48(static_cast<long>(GameClock::now()));
    EXPECT_EQ(lrand48(), first);
}

}  // namespace
