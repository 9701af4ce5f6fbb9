/*
 * Checks how experience turns into levels: the table of 98 rows, the threshold for leaving a
 * level, and what addExp() and upgradeUser() do to level and experience. A test writes a level or
 * experience into the store first and then calls getInstance(), which builds the record from those
 * values. Passing a threshold raises the level by one and sets the experience to 0; from level 99
 * on there is no next row and experience only adds up.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "PlayerRecordFixture.h"
#include "data/GameData.h"

namespace {

using LevelTableTest = PlayerRecordFixture;

TEST_F(LevelTableTest, HoldsOneRowPerLevelFromOneTo98) {
    struct Row {
        int level;
        int exp;
    };
    const Row rows[] = {{1, 1000},  {4, 1000},  {5, 2500},   {6, 6000},  {30, 6000},
                        {31, 8000}, {40, 8000}, {41, 20000}, {98, 20000}};
    const GameData::UserExpList& table = GameData::getInstance()->getUserExps();
    ASSERT_EQ(table.size(), 98u);
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i]->getLevel(), static_cast<int>(i) + 1);
    }
    for (const Row& row : rows) {
        // Rows are in level order without gaps, so level L is at index L - 1.
        EXPECT_EQ(table[row.level - 1]->getExp(), row.exp) << "level " << row.level;
    }
}

struct ThresholdCase {
    int level;
    int threshold;  // 0: none, the top level
    friend void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class ThresholdTest : public PlayerRecordFixture,
                      public ::testing::WithParamInterface<ThresholdCase> {};

// The threshold of level L is the row of level L + 2; levels 97 and 98 keep the last row.
TEST_P(ThresholdTest, LevelsUpOnlyPastTheThreshold) {
    const ThresholdCase& c = GetParam();
    // Has to be stored before getInstance(), because the record takes its level from the store
    // when it is made.
    store->setIntegerForKey("m_cur_level", c.level);
    GameData* data = GameData::getInstance();
    GameUserExp* next = data->getNextLevelRecord();
    if (c.threshold == 0) {
        EXPECT_EQ(next, nullptr);
        // Far more than the largest threshold, 20000, yet without a next row the level stays put.
        EXPECT_FALSE(data->addExp(1000000));
        EXPECT_EQ(data->getCurLevel(), c.level);
        return;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getExp(), c.threshold);
    // Level 96 is the last to find its own row, 98; level 97 would need row 99 and is held at 98.
    EXPECT_EQ(next->getLevel(), std::min(c.level + 2, 98));
    // Reaching the threshold exactly is not enough; one point more is.
    EXPECT_FALSE(data->addExp(c.threshold));
    EXPECT_EQ(data->getCurExp(), c.threshold);
    EXPECT_TRUE(data->addExp(1));
    EXPECT_EQ(data->getCurLevel(), c.level + 1);
    EXPECT_EQ(data->getCurExp(), 0);
}

// The levels lie on both sides of the steps in the table. Level 28 reads row 30 and needs 6000,
// while level 29 reads row 31 and needs 8000.
INSTANTIATE_TEST_SUITE_P(
    Levels, ThresholdTest,
    ::testing::Values(ThresholdCase{1, 1000}, ThresholdCase{2, 1000}, ThresholdCase{3, 2500},
                      ThresholdCase{4, 6000}, ThresholdCase{28, 6000}, ThresholdCase{29, 8000},
                      ThresholdCase{38, 8000}, ThresholdCase{39, 20000}, ThresholdCase{96, 20000},
                      ThresholdCase{97, 20000}, ThresholdCase{98, 20000}, ThresholdCase{99, 0},
                      ThresholdCase{150, 0}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(LevelTableTest, ExperienceBeyondTheThresholdIsDropped) {
    store->setIntegerForKey("m_cur_level", 3);
    store->setIntegerForKey("m_cur_exp", 2000);
    GameData* data = GameData::getInstance();
    // 2000 + 5000 = 7000 passes the 2500 needed at level 3; the 4500 left over does not count
    // towards level 5.
    EXPECT_TRUE(data->addExp(5000));
    EXPECT_EQ(data->getCurLevel(), 4);
    EXPECT_EQ(data->getCurExp(), 0);
    EXPECT_EQ(data->getNextLevelRecord()->getExp(), 6000);
}

TEST_F(LevelTableTest, FirstLevelUpFromAStoredRecord) {
    store->setIntegerForKey("m_cur_exp", 900);
    GameData* data = GameData::getInstance();
    // 900 + 100 lands exactly on the 1000 of level 1, which does not raise the level yet.
    EXPECT_FALSE(data->addExp(100));
    EXPECT_EQ(data->getCurExp(), 1000);
    EXPECT_TRUE(data->addExp(1));
    EXPECT_EQ(data->getCurLevel(), 2);
    EXPECT_EQ(data->getCurExp(), 0);
    // Both are written to the store (the next save flushes them).
    EXPECT_EQ(store->getIntegerForKey("m_cur_level"), 2);
    EXPECT_EQ(store->getIntegerForKey("m_cur_exp"), 0);
}

TEST_F(LevelTableTest, LevelsNinetySevenAndNinetyEightLeadToTheTop) {
    store->setIntegerForKey("m_cur_level", 97);
    GameData* data = GameData::getInstance();
    // One point more than the 20000 that both levels ask for. The table ends at 98, but the
    // player's level can still reach 99.
    EXPECT_TRUE(data->addExp(20001));
    EXPECT_EQ(data->getCurLevel(), 98);
    EXPECT_TRUE(data->addExp(20001));
    EXPECT_EQ(data->getCurLevel(), 99);
    EXPECT_EQ(data->getNextLevelRecord(), nullptr);
    EXPECT_EQ(store->getIntegerForKey("m_cur_level"), 99);
}

TEST_F(LevelTableTest, TheTopLevelOnlyGathersExperience) {
    store->setIntegerForKey("m_cur_level", 99);
    // Leaves room for 647 more points below the largest int: adding 500 fits, adding 5000 has to
    // stop at 2147483647.
    store->setIntegerForKey("m_cur_exp", 2147483000);
    GameData* data = GameData::getInstance();
    EXPECT_FALSE(data->addExp(500));
    EXPECT_EQ(data->getCurExp(), 2147483500);
    // It piles up to the largest count and stays there rather than wrapping round.
    EXPECT_FALSE(data->addExp(5000));
    EXPECT_EQ(data->getCurExp(), 2147483647);
    EXPECT_EQ(store->getIntegerForKey("m_cur_exp"), 2147483647);
    data->upgradeUser();
    EXPECT_EQ(data->getCurLevel(), 99);
    EXPECT_EQ(data->getCurExp(), 2147483647);
}

TEST_F(LevelTableTest, UpgradeMovesToTheNextThreshold) {
    GameData* data = GameData::getInstance();
    data->addExp(400);
    // Needs no threshold: 400 of 1000 points are enough to go up, and those points are lost.
    data->upgradeUser();
    EXPECT_EQ(data->getCurLevel(), 2);
    EXPECT_EQ(data->getCurExp(), 0);
    data->upgradeUser();
    EXPECT_EQ(data->getCurLevel(), 3);
    EXPECT_EQ(data->getNextLevelRecord()->getExp(), 2500);
}

struct TitleCase {
    int level;
    const char* title;  // UTF-8
};

// The first title covers ten levels, 1 to 10, and the second only nine, 11 to 19; from 20 on they
// change at round tens. The last one runs from 90 to 999, and levels outside 1 to 999 get the
// placeholder.
TEST(LevelTitleTest, TitlesByLevelRange) {
    const TitleCase cases[] = {
        {-1, "无"},
        {0, "无"},
        {1, "Fisherman"},
        {10, "Fisherman"},
        {11, "Seaman"},
        {19, "Seaman"},
        {20, "Gunner"},
        {29, "Gunner"},
        {30, "chief Gunner"},
        {39, "chief Gunner"},
        {40, "Helmsman"},
        {49, "Helmsman"},
        {50, "Captain"},
        {59, "Captain"},
        {60, "Commander"},
        {69, "Commander"},
        {70, "Major"},
        {79, "Major"},
        {80, "Lieutenant Colonel"},
        {89, "Lieutenant Colonel"},
        {90, "Colonel"},
        {99, "Colonel"},
        {999, "Colonel"},
        {1000, "无"},
    };
    for (const TitleCase& c : cases) {
        EXPECT_EQ(GameData::getTitleForLevel(c.level), c.title) << "level " << c.level;
    }
}

}  // namespace
