/*
 * Checks the player's record: its defaults, how stored values are cleaned up on loading, the rules
 * for changing coins, charges and props, and when changes reach the disk. The record is built from
 * the settings store by getInstance(), so tests prepare the store first. Coins and experience
 * change in memory or in the store and are flushed later by update(), while save(), the prop
 * changes and several setters flush at once. The disk tests use a real file and restart() to tell
 * flushed data from lost data. The last part checks the local date and the UTC day number under
 * chosen time zones.
 */
#include "data/GameData.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "PlayerRecordFixture.h"
#include "StoredSetting.h"
#include "TempDir.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace {

using GameDataTest = PlayerRecordFixture;

TEST_F(GameDataTest, FirstRunGivesTheNewPlayersRecord) {
    GameData* data = GameData::getInstance();
    EXPECT_EQ(data->getGameScore(), 1000);
    EXPECT_EQ(data->getCurLevel(), 1);
    EXPECT_EQ(data->getCurExp(), 0);
    EXPECT_EQ(data->getCurrentPower(), 0);
    EXPECT_EQ(data->getCurrentPowerCount(), 0);
    EXPECT_TRUE(data->isNewUser());
    EXPECT_FALSE(data->isShowSuperCannonTips());
    EXPECT_EQ(data->getLaserCount(), 1);
    EXPECT_EQ(data->getBombCount(), 1);
    EXPECT_EQ(data->getFoodCount(), 2);
    EXPECT_EQ(data->getEnergyBallCount(), 1);
    EXPECT_FLOAT_EQ(data->getGlobalBitrate(), 1.2f);
    EXPECT_FALSE(data->getIsShowLayer());
    EXPECT_EQ(data->getGameType(), GAME_TYPE_NORMAL);
    EXPECT_EQ(data->getTariffeCount(), 0);
    // One sum stands for five checks, as these counters start at zero and only a non-zero one
    // would show.
    EXPECT_EQ(data->getUseBomb() + data->getUseLaser() + data->getUseEnergyBall() +
                  data->getUseFoods() + data->getGiftFish(),
              0);
    EXPECT_EQ(data->readPlayerLoginTime(), 0);
    EXPECT_EQ(data->readPlayerLoginDayNum(), 0);
    EXPECT_FALSE(data->readPlayerIsGetAward());
    EXPECT_EQ(data->readTimeLvTime(), 0);
    EXPECT_EQ(data->readCurTimeLv(), 0);
    EXPECT_FLOAT_EQ(data->readCurTimeLvTime(), 0);
    EXPECT_EQ(data->readCurTimeLvMoney(), 0);
    EXPECT_EQ(data->readCurTimeLvStatus(), 1);
    EXPECT_FALSE(data->readTimeLvIsCommplete());
    // Making the record writes nothing: a first run leaves the store empty.
    EXPECT_FALSE(store->hasKey("m_score"));
    EXPECT_FALSE(store->hasKey("m_cur_level"));
}

struct LoadCase {
    const char* name;
    const char* key;
    int stored;
    // A pointer to the getter under test, so that one test body serves all the fields.
    int (GameData::*read)() const;
    int expected;
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class GameDataLoadTest : public PlayerRecordFixture,
                         public ::testing::WithParamInterface<LoadCase> {};

TEST_P(GameDataLoadTest, ClampsOutOfRangeValues) {
    const LoadCase& c = GetParam();
    // The bad value must be in the store before getInstance(), since it is corrected while the
    // record is being loaded.
    store->setIntegerForKey(c.key, c.stored);
    EXPECT_EQ((GameData::getInstance()->*c.read)(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    StoredValues, GameDataLoadTest,
    ::testing::Values(
        LoadCase{"NegativeScore", "m_score", -5, &GameData::getGameScore, 0},
        LoadCase{"ZeroScore", "m_score", 0, &GameData::getGameScore, 0},
        LoadCase{"Score", "m_score", 4321, &GameData::getGameScore, 4321},
        LoadCase{"ZeroLevel", "m_cur_level", 0, &GameData::getCurLevel, 1},
        LoadCase{"NegativeLevel", "m_cur_level", -3, &GameData::getCurLevel, 1},
        LoadCase{"Level", "m_cur_level", 42, &GameData::getCurLevel, 42},
        LoadCase{"NegativeExp", "m_cur_exp", -1, &GameData::getCurExp, 0},
        LoadCase{"Exp", "m_cur_exp", 750, &GameData::getCurExp, 750},
        LoadCase{"NegativePower", "m_cur_power", -7, &GameData::getCurrentPower, 0},
        LoadCase{"Power", "m_cur_power", 90, &GameData::getCurrentPower, 90},
        LoadCase{"NegativeCharges", "m_cur_power_count", -2, &GameData::getCurrentPowerCount, 0},
        LoadCase{"Charges", "m_cur_power_count", 1, &GameData::getCurrentPowerCount, 1},
        LoadCase{"UsedBombs", "useBomb", 12, &GameData::getUseBomb, 12},
        LoadCase{"UsedLasers", "useLaser", 3, &GameData::getUseLaser, 3},
        LoadCase{"UsedBalls", "useBall", 4, &GameData::getUseEnergyBall, 4},
        LoadCase{"UsedBaits", "useFoods", 5, &GameData::getUseFoods, 5},
        LoadCase{"GiftFish", "catchGiftFish", 6, &GameData::getGiftFish, 6}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameDataTest, StoredFlagsAreRead) {
    store->setBoolForKey("m_bNewUser", false);
    store->setBoolForKey("m_bSuperCannonTips", true);
    GameData* data = GameData::getInstance();
    EXPECT_FALSE(data->isNewUser());
    EXPECT_TRUE(data->isShowSuperCannonTips());
}

TEST_F(GameDataTest, VoucherTotalIsTakenOnceWhenTheRecordIsMade) {
    const int counts[] = {3, 2, 1, 4};  // worth 1, 2, 5 and 10 each
    for (int type = 0; type < 4; ++type) {
        store->setIntegerForKey("Key_Tariffe_" + std::to_string(type), counts[type]);
    }
    GameData* data = GameData::getInstance();
    // Count times worth: 3 x 1 + 2 x 2 + 1 x 5 + 4 x 10 = 52.
    EXPECT_EQ(data->getTariffeCount(), 3 + 4 + 5 + 40);
    // Gives the number of vouchers of that type, not their worth, which would be 5.
    EXPECT_EQ(data->getTariffeByType(TARRIFFE_TYPE_5), 1);
    store->setIntegerForKey("Key_Tariffe_0", 100);
    // getTotalTariffe() adds up the store again and sees the 100, giving 149; getTariffeCount()
    // keeps the 52 taken when the record was made.
    EXPECT_EQ(data->getTotalTariffe(), 100 + 4 + 5 + 40);
    EXPECT_EQ(data->getTariffeCount(), 52);
}

struct ScoreCase {
    const char* name;
    int balance;
    int delta;
    // A refused change returns 0, and so does spending the last coin. Only the balance and the
    // notification tell the two apart.
    int returned;
    int balanceAfter;
    bool posted;
    friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
};

class ChangeScoreTest : public PlayerRecordFixture,
                        public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ChangeScoreTest, AppliesTheBalanceRule) {
    const ScoreCase& c = GetParam();
    // The flag is the caller's: both values must behave the same.
    for (bool flag : {false, true}) {
        // A fresh record for each flag, so the second pass does not start from what the first one
        // left.
        GameData* data = reload();
        data->setGameScore(c.balance);
        int posts = 0;
        engine::NotificationCenter::getInstance()->addObserver(
            this, [&](engine::Ref* object) { posts += object == nullptr ? 1 : 100; },
            "Game_Global_Score_Change");
        EXPECT_EQ(data->changeScore(c.delta, flag), c.returned) << "flag " << flag;
        EXPECT_EQ(data->getGameScore(), c.balanceAfter) << "flag " << flag;
        EXPECT_EQ(posts, c.posted ? 1 : 0) << "flag " << flag;
        // The observer holds a reference to the local `posts`, so it has to go before this pass of
        // the loop ends.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        // The balance reaches the store only with save().
        EXPECT_FALSE(store->hasKey("m_score"));
    }
}

// A change that would take the balance below 0 is refused whole, with no notification: 19 - 20
// leaves 19. A change of 0 is accepted and announced. A win that would pass INT_MAX stops there,
// so INT_MAX - 5 + 100 gives INT_MAX.
INSTANTIATE_TEST_SUITE_P(Changes, ChangeScoreTest,
                         ::testing::Values(ScoreCase{"TooExpensive", 300, -500, 0, 300, false},
                                           ScoreCase{"SpendsEverything", 300, -300, 0, 0, true},
                                           ScoreCase{"Spends", 300, -20, 280, 280, true},
                                           ScoreCase{"Wins", 300, 100, 400, 400, true},
                                           ScoreCase{"NothingFromNothing", 0, 0, 0, 0, true},
                                           ScoreCase{"OneCoinShort", 19, -20, 0, 19, false},
                                           ScoreCase{"FillsTheCounter", INT_MAX - 5, 100, INT_MAX,
                                                     INT_MAX, true}),
                         [](const auto& info) { return info.param.name; });

struct PowerCountCase {
    int requested;
    bool accepted;
    int stored;  // starting from 1
};

TEST_F(GameDataTest, StoredPowerChargesAreZeroOrOne) {
    // Too many charges are refused and the old count stays, whereas a negative count is accepted
    // and stored as 0.
    const PowerCountCase cases[] = {{2, false, 1}, {100, false, 1}, {1, true, 1},
                                    {0, true, 0},  {-1, true, 0},   {INT_MIN, true, 0}};
    GameData* data = GameData::getInstance();
    for (const PowerCountCase& c : cases) {
        // Back to 1 before each request, so that a refusal (still 1) differs from a request stored
        // as 0.
        ASSERT_TRUE(data->setCurrentPowerCount(1));
        EXPECT_EQ(data->setCurrentPowerCount(c.requested), c.accepted) << c.requested;
        EXPECT_EQ(data->getCurrentPowerCount(), c.stored) << c.requested;
    }
}

struct PropCase {
    const char* key;
    int (GameData::*count)() const;
    void (GameData::*change)(int);
    int startCount;
};

TEST_F(GameDataTest, PropChangesAddWriteAndFlush) {
    const PropCase props[] = {
        {"Key_Laser", &GameData::getLaserCount, &GameData::changeLaserFire, 1},
        {"Key_Bomb", &GameData::getBombCount, &GameData::changeBomb, 1},
        {"Key_Food", &GameData::getFoodCount, &GameData::changeFood, 2},
        {"Key_Energy", &GameData::getEnergyBallCount, &GameData::changeEnergyBall, 1}};
    GameData* data = GameData::getInstance();
    // For the bait, which starts at 2: adding 3 gives 5, then taking 6 gives -1. The value 9 is
    // put straight into the store, behind the record's back.
    for (const PropCase& p : props) {
        (data->*p.change)(3);
        EXPECT_EQ((data->*p.count)(), p.startCount + 3) << p.key;
        EXPECT_EQ(store->getIntegerForKey(p.key), p.startCount + 3) << p.key;
        EXPECT_FALSE(store->hasUnsavedChanges()) << p.key;
        // Nothing clamps a count: spending more than is held goes below 0.
        (data->*p.change)(-(p.startCount + 4));
        EXPECT_EQ((data->*p.count)(), -1) << p.key;
        // Counts are read from the store each time.
        store->setIntegerForKey(p.key, 9);
        EXPECT_EQ((data->*p.count)(), 9) << p.key;
    }
}

// A value that is written and flushed at once by its save operation.
template <typename T>
struct FlushedValue {
    const char* key;
    void (GameData::*save)(T);
    T (GameData::*read)() const;
    T value;  // differs from the key's default
};

// Declared without a body: only the types specialised below can be used, and another one fails at
// link time.
template <typename T>
T storedValue(engine::UserDefault* store, const char* key);
template <>
int storedValue<int>(engine::UserDefault* store, const char* key) {
    // The fallback is a number that no case saves, so a missing key cannot pass for a written one.
    return store->getIntegerForKey(key, -12345);
}
template <>
long storedValue<long>(engine::UserDefault* store, const char* key) {
    // The store is read through its integer getter here too; the day number used below fits
    // easily.
    return store->getIntegerForKey(key, -12345);
}
template <>
bool storedValue<bool>(engine::UserDefault* store, const char* key) {
    return store->getBoolForKey(key, false) && store->hasKey(key);
}
template <>
float storedValue<float>(engine::UserDefault* store, const char* key) {
    return store->getFloatForKey(key, -12345);
}

template <typename T, size_t N>
void expectSavedAndFlushed(engine::UserDefault* store, const FlushedValue<T> (&cases)[N]) {
    // Each value is checked in three places: through the record's own getter, under its key in the
    // store, and by the store having nothing left to flush. T and N are deduced from the array, so
    // a table of any length can be passed.
    GameData* data = GameData::getInstance();
    for (const FlushedValue<T>& c : cases) {
        (data->*c.save)(c.value);
        EXPECT_EQ((data->*c.read)(), c.value) << c.key;
        EXPECT_EQ(storedValue<T>(store, c.key), c.value) << c.key;
        EXPECT_FALSE(store->hasUnsavedChanges()) << c.key;
    }
}

TEST_F(GameDataTest, SavesThatFlushWriteTheirKey) {
    const FlushedValue<bool> flags[] = {
        {"m_bNewUser", &GameData::setNewUser, &GameData::isNewUser, false},
        {"m_bSuperCannonTips", &GameData::setShowSuperCannonTips, &GameData::isShowSuperCannonTips,
         true},
        {"Player_Is_GetAward", &GameData::savePlayerIsGetAward, &GameData::readPlayerIsGetAward,
         true},
        {"Key_Is_Complete", &GameData::saveTimeLvIsComplete, &GameData::readTimeLvIsCommplete,
         true},
    };
    const FlushedValue<int> numbers[] = {
        {"Player_Login_Day", &GameData::savePlayerLoginDayNum, &GameData::readPlayerLoginDayNum, 7},
        {"Key_Time_Lv_Time", &GameData::saveTimeLvTime, &GameData::readTimeLvTime, 20240307},
        {"Key_Cur_Time_Lv", &GameData::saveCurTimeLv, &GameData::readCurTimeLv, 4},
        {"Key_Cur_Time_Lv_Money", &GameData::saveCurTimeLvMoney, &GameData::readCurTimeLvMoney,
         300},
        {"Key_CurTimeLvStatus", &GameData::saveCurTimeLvStatus, &GameData::readCurTimeLvStatus, 0},
    };
    const FlushedValue<long> days[] = {
        {"Player_Login_Time", &GameData::savePlayerLoginTime, &GameData::readPlayerLoginTime,
         19789},
    };
    const FlushedValue<float> seconds[] = {
        {"Key_Cur_Time_Lv_Time", &GameData::saveCurTimeLvTime, &GameData::readCurTimeLvTime, 61.5f},
    };
    expectSavedAndFlushed(store, flags);
    expectSavedAndFlushed(store, numbers);
    expectSavedAndFlushed(store, days);
    expectSavedAndFlushed(store, seconds);
}

// A store in a temporary directory, so that what reaches the disk can be told from what
// only stayed in memory.
class GameDataDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("tidecatch-gamedata-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory of the same name may be left from an earlier run that did not finish; its
        // record would spoil the defaults.
        std::filesystem::remove_all(dir);
        restart();
    }
    void TearDown() override {
        // The record goes before the store it writes to, and the directory is removed last, once
        // the store is gone.
        GameData::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
        std::filesystem::remove_all(dir);
    }
    // Ends the process as a crash would (no save, unflushed writes lost) and starts anew.
    GameData* restart() {
        // Pointers to the old record are dead after this, so callers must go on with the returned
        // one. The path is set between dropping the old store and making the new record, which
        // then loads from this directory.
        GameData::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStoragePath(dir.string());
        return GameData::getInstance();
    }

    std::filesystem::path dir;
};

TEST_F(GameDataDiskTest, SaveKeepsTheRecordForTheNextRun) {
    GameData* data = GameData::getInstance();
    data->changeScore(-250, false);
    data->setCurrentPower(37);
    ASSERT_TRUE(data->setCurrentPowerCount(1));
    data->addUseBomb();
    data->addUseBomb();
    data->addUseLaser();
    data->addUseEnergyBall();
    data->addUseFoods();
    data->addGiftFish();
    // Below the 1000 that level 1 asks for, so the points stay as experience and do not turn into
    // a level.
    data->addExp(600);
    data->save();

    data = restart();
    EXPECT_EQ(data->getGameScore(), 750);
    EXPECT_EQ(data->getCurrentPower(), 37);
    EXPECT_EQ(data->getCurrentPowerCount(), 1);
    EXPECT_EQ(data->getUseBomb(), 2);
    EXPECT_EQ(data->getUseLaser(), 1);
    EXPECT_EQ(data->getUseEnergyBall(), 1);
    EXPECT_EQ(data->getUseFoods(), 1);
    EXPECT_EQ(data->getGiftFish(), 1);
    // Experience is written without a flush; the save carried it along.
    EXPECT_EQ(data->getCurExp(), 600);
}

TEST_F(GameDataDiskTest, UnflushedChangesAreLostUntilAFlushCarriesTheWholeRecord) {
    GameData* data = GameData::getInstance();
    data->changeScore(500, false);
    data->addExp(200);
    // Neither change was flushed, so the new run finds no file values and starts from the defaults
    // again.
    data = restart();
    EXPECT_EQ(data->getGameScore(), 1000);
    EXPECT_EQ(data->getCurExp(), 0);

    // Any flush carries the coins and the experience with it: a prop paid after a win
    // cannot leave the win behind.
    data->changeScore(500, false);
    data->addExp(200);
    // The prop change flushes the whole record: 1000 + 500 coins, 200 points and 1 + 4 bombs all
    // survive the restart.
    data->changeBomb(4);
    data = restart();
    EXPECT_EQ(data->getGameScore(), 1500);
    EXPECT_EQ(data->getCurExp(), 200);
    EXPECT_EQ(data->getBombCount(), 5);
}

// The balance as the file holds it once the store's background writes are done; -1 when
// it holds none.
int storedScore(const std::filesystem::path& dir) {
    // Flushes may still be on their way in the background; reading the file before they finish
    // would give the old balance.
    engine::UserDefault::getInstance()->waitForBackgroundWrites();
    return static_cast<int>(
        storedSetting((dir / "tidecatch.sqlite").string(), "m_score").value_or(-1));
}

TEST_F(GameDataDiskTest, CoinsAndExperienceReachTheDiskWithinTheDelay) {
    GameData* data = GameData::getInstance();
    // Puts the starting 1000 into the file, so that later readings can be compared with a known
    // balance.
    data->save();
    ASSERT_EQ(storedScore(dir), 1000);
    struct Change {
        const char* name;
        std::function<void()> make;
        int score;
    } changes[] = {
        {"a win", [data] { data->changeScore(300, false); }, 1300},
        {"a shot", [data] { data->changeScore(-20, false); }, 1280},
        {"experience", [data] { data->addExp(50); }, 1280},
        {"a level", [data] { data->upgradeUser(); }, 1280},
    };
    // The first update stops 0.1 s short of the delay and must not save; the second completes it.
    // Experience and level do not touch the coins, so the file still says 1280 after them, and the
    // restart below checks that they were written too.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        EXPECT_TRUE(data->isSaveDue());
        data->update(GameData::kSaveDelay - 0.1f);
        EXPECT_TRUE(data->isSaveDue());
        data->update(0.1f);
        EXPECT_FALSE(data->isSaveDue());
        EXPECT_EQ(storedScore(dir), c.score);
    }
    // Read before the restart, which destroys the record that `data` points to.
    const int level = data->getCurLevel(), exp = data->getCurExp();
    data = restart();
    EXPECT_EQ(data->getCurLevel(), level);
    EXPECT_EQ(data->getCurExp(), exp);
}

TEST_F(GameDataDiskTest, ChangesAreCoalescedIntoOneWriteEveryDelayAtMost) {
    GameData* data = GameData::getInstance();
    std::vector<double> writes;
    double now = 0;
    constexpr float kFrame = 1.0f / 60;
    // A shot every frame for twenty seconds, then nothing.
    for (int frame = 0; frame < 1800; ++frame) {
        if (frame < 1200) {
            // Three frames bring 15 - 1 - 1 = 13 coins, so the balance never runs low and no shot
            // is refused.
            data->changeScore(frame % 3 == 0 ? 15 : -1, false);
        }
        // A save shows as the flag dropping during update(), so it is read before and after the
        // call.
        const bool due = data->isSaveDue();
        data->update(kFrame);
        now += kFrame;
        if (due && !data->isSaveDue()) {
            writes.push_back(now);
        }
    }
    // Twenty seconds of changes in 1200 frames must give nine or ten writes, not one per shot.
    ASSERT_GE(writes.size(), 9u);
    EXPECT_LE(writes.size(), 10u);
    // The save can only happen on a frame boundary, up to one frame after the delay; the small
    // extra covers rounding in the summed times.
    EXPECT_LE(writes.front(), GameData::kSaveDelay + kFrame + 1e-4);
    for (size_t i = 1; i < writes.size(); ++i) {
        EXPECT_GE(writes[i] - writes[i - 1], GameData::kSaveDelay - 1e-4) << i;
    }
    // The last change reaches the disk within the delay too.
    EXPECT_LE(writes.back() - 1200 * kFrame, GameData::kSaveDelay + kFrame + 1e-4);
    // The ten quiet seconds at the end leave nothing unsaved, so file and memory agree.
    EXPECT_EQ(storedScore(dir), data->getGameScore());
}

TEST_F(GameDataDiskTest, APayoutIsSavedAtOnce) {
    GameData* data = GameData::getInstance();
    data->changeScore(2000, false);
    data->save();
    EXPECT_FALSE(data->isSaveDue());
    // 1000 + 2000, in the file without any update() in between.
    EXPECT_EQ(storedScore(dir), 3000);
    // Paying a prop saves at once too, and takes the coins along.
    data->changeScore(-500, false);
    // A flushing change right after an unflushed one: the file receives both, so it holds 3000 -
    // 500.
    data->changeLaserFire(1);
    EXPECT_EQ(storedScore(dir), 2500);
}

TEST_F(GameDataDiskTest, ABatchMakesItsSavesOneWrite) {
    GameData* data = GameData::getInstance();
    data->save();
    {
        // While a batch is open, saves that would normally flush are held back; the write happens
        // when the outermost batch goes out of scope.
        GameData::SaveBatch batch;
        data->changeScore(200, false);
        data->saveCurTimeLv(1);
        data->saveCurTimeLvTime(300);
        {
            GameData::SaveBatch inner;
            data->saveCurTimeLvStatus(1);
        }
        // The inner batch has ended, but the outer one is still open, so the file keeps the old
        // 1000.
        EXPECT_EQ(storedScore(dir), 1000);
    }
    EXPECT_EQ(storedScore(dir), 1200);
    data = restart();
    EXPECT_EQ(data->readCurTimeLv(), 1);
    EXPECT_FLOAT_EQ(data->readCurTimeLvTime(), 300);
    EXPECT_EQ(data->readCurTimeLvStatus(), 1);
}

TEST_F(GameDataDiskTest, ARefusedWriteIsTriedAgainAtTheSamePace) {
    GameData* data = GameData::getInstance();
    data->save();
    ASSERT_EQ(storedScore(dir), 1000);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "tidecatch.sqlite").c_str(), &other), SQLITE_OK);
    // A second connection takes SQLite's write lock, so the store's own write is turned away until
    // the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::startLogCapture();
    data->changeScore(77, false);
    data->update(GameData::kSaveDelay);
    engine::UserDefault::getInstance()->waitForBackgroundWrites();
    // A refused write leaves the changes marked as unsaved, which is what makes the next attempt
    // possible.
    EXPECT_TRUE(engine::UserDefault::getInstance()->hasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The retry waits for a full delay of its own: nothing yet at 0.1 s before it, and written
    // once that 0.1 s has passed.
    data->update(GameData::kSaveDelay - 0.1f);
    EXPECT_TRUE(engine::UserDefault::getInstance()->hasUnsavedChanges());
    data->update(0.1f);
    EXPECT_EQ(storedScore(dir), 1077);
    std::string log = engine::stopLogCapture();
    EXPECT_EQ(lineCount(log), 2) << log;  // saving waits, then works again
}

// Runs a test body with the C library's local time zone set to a POSIX TZ text.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        _hadOld = old != nullptr;
        if (_hadOld) {
            // Copied, because the text behind getenv() may change or vanish once setenv() runs.
            _old = old;
        }
        setenv("TZ", tz, 1);
        // The C library picks up a changed TZ reliably only after tzset(), so it follows each
        // change.
        tzset();
    }
    ~TimeZone() {
        if (_hadOld) {
            setenv("TZ", _old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Tells a TZ that was not set from one set to an empty text, so the destructor restores the
    // right one of the two.
    bool _hadOld = false;
    std::string _old;
};

struct DateCase {
    const char* name;
    const char* tz;  // POSIX: "XXX5" is five hours west of UTC, "XXX-8" eight hours east
    std::time_t now;
    const char* localDate;
    int days;
    // Found by the test framework, which then prints the case's name instead of its raw bytes.
    friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
};

constexpr std::time_t kMarch7_2024Utc = 1709769600;  // 2024-03-07 00:00 UTC, day 19789

class DateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTest, LocalDateAndUtcDays) {
    const DateCase& c = GetParam();
    // Must stay alive through both checks. Only the date text depends on the zone; the day number
    // is counted in UTC.
    TimeZone zone(c.tz);
    EXPECT_EQ(getcurrTime(c.now), c.localDate);
    EXPECT_EQ(getCurrDays(c.now), c.days);
}

// The day number counts whole spans of 86400 seconds since 1970, so second 86399 is still day 0.
// Near midnight the local date and the UTC day can therefore disagree, in either direction.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTest,
    ::testing::Values(DateCase{"Epoch", "UTC0", 0, "19700101", 0},
                      DateCase{"LastSecondOfDayOne", "UTC0", 86399, "19700101", 0},
                      DateCase{"UtcMidnight", "UTC0", kMarch7_2024Utc, "20240307", 19789},
                      // 23:30 on the 6th, five hours west of UTC: UTC is already on the 7th.
                      DateCase{"LateEveningWestOfUtc", "EST5", kMarch7_2024Utc + 4 * 3600 + 1800,
                               "20240306", 19789},
                      // 00:30 on the 7th, eight hours east of UTC: UTC is still on the 6th.
                      DateCase{"JustAfterMidnightEastOfUtc", "CST-8",
                               kMarch7_2024Utc - 8 * 3600 + 1800, "20240307", 19788},
                      // 23:30 on the 7th, eight hours east of UTC: both still say the 7th.
                      DateCase{"LateEveningEastOfUtc", "CST-8", kMarch7_2024Utc + 15 * 3600 + 1800,
                               "20240307", 19789},
                      DateCase{"NewYear", "UTC0", 1735689600, "20250101", 20089}),
    [](const auto& info) { return info.param.name; });

TEST(DateNowTest, TodayIsTheClocksToday) {
    // Midnight may pass between the calls, so the result has to match the time just before or just
    // after them rather than one fixed moment.
    std::time_t before = std::time(nullptr);
    std::string date = getcurrTime();
    int days = getCurrDays();
    std::time_t after = std::time(nullptr);
    EXPECT_TRUE(date == getcurrTime(before) || date == getcurrTime(after)) << date;
    EXPECT_GE(days, getCurrDays(before));
    EXPECT_LE(days, getCurrDays(after));
    EXPECT_EQ(date.size(), 8u);
}

}  // namespace
