/*
 * Runs DailyLoginCheck::judge over a table of days and compares three results: whether the reward
 * is offered, whether a new day has begun and which streak day to store. The days are passed in as
 * plain numbers, so the test sets no clock and saves nothing.
 */
#include "play/DailyLoginCheck.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct JudgeCase {
    const char* name;
    // Whole day counts: a last login 1 day back carries the streak on, 2 or more restart it, and
    // one in the future offers nothing.
    long today;
    long last;
    // The streak runs from 1 to 7 and wraps: 6 leads to 7, and 7 to 1. With an offer due, values
    // outside it, such as 8 or -2, give 1.
    int storedDay;
    bool taken;
    bool offer;
    bool newDay;
    int storeDay;  // 0: the stored day stays
    // GoogleTest finds this by argument lookup and prints the row's name in place of its raw
    // bytes.
    friend void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }
};

class DailyLoginJudgeTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(DailyLoginJudgeTest, TheVerdictFollowsTheDaysSinceTheLastLogin) {
    const JudgeCase& c = GetParam();
    const DailyLoginCheck::Verdict v =
        DailyLoginCheck::judge(c.today, c.last, c.storedDay, c.taken);
    EXPECT_EQ(v.offer, c.offer);
    EXPECT_EQ(v.newDay, c.newDay);
    EXPECT_EQ(v.storeDay, c.storeDay);
}

constexpr long kToday = 19789;

INSTANTIATE_TEST_SUITE_P(
    Streaks, DailyLoginJudgeTest,
    ::testing::Values(
        JudgeCase{"first run: nothing stored", kToday, 0, 0, false, true, true, 1},
        JudgeCase{"same day, taken", kToday, kToday, 3, true, false, false, 0},
        JudgeCase{"same day, closed without claiming", kToday, kToday, 3, false, true, false, 0},
        JudgeCase{"same day, day 7 not taken", kToday, kToday, 7, false, true, false, 0},
        JudgeCase{"same day, day 0 stored", kToday, kToday, 0, false, true, false, 1},
        JudgeCase{"same day, day 8 stored", kToday, kToday, 8, false, true, false, 1},
        JudgeCase{"same day, day 8 but taken", kToday, kToday, 8, true, false, false, 0},
        JudgeCase{"next day after day 1", kToday, kToday - 1, 1, true, true, true, 2},
        JudgeCase{"next day after day 6", kToday, kToday - 1, 6, true, true, true, 7},
        JudgeCase{"next day after day 7", kToday, kToday - 1, 7, true, true, true, 1},
        JudgeCase{"next day, untaken day 4", kToday, kToday - 1, 4, false, true, true, 5},
        JudgeCase{"next day after day -2", kToday, kToday - 1, -2, true, true, true, 1},
        JudgeCase{"next day after day 9", kToday, kToday - 1, 9, true, true, true, 1},
        JudgeCase{"a day missed after day 5", kToday, kToday - 2, 5, true, true, true, 1},
        JudgeCase{"a year missed", kToday, kToday - 365, 3, false, true, true, 1},
        JudgeCase{"clock set back a day", kToday, kToday + 1, 3, false, false, false, 0},
        JudgeCase{"clock set back a year, day 9", kToday, kToday + 365, 9, false, false, false,
                  0}));

}  // namespace
