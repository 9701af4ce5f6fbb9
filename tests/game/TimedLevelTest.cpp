/*
 * Plays the timed levels in the full play scene. A test first writes the record in GameData, then
 * starts the scene, which reads it on entry, and moves time on with app.advance(). Touches go
 * directly to the handlers of the layer and the dialog, and the results are read from the record,
 * the panel's nodes and the pending analytics events. The record outlives a scene, so entering
 * again shows what was kept; the layer does not, so its pointer is looked up anew after each
 * change of scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "PlaySceneFixture.h"
#include "StoredSetting.h"
#include "TempDir.h"
#include "dialogs/GameDialogLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "play/GameTimer.h"
#include "widgets/NumSprite.h"

namespace {

struct Level {
    int seconds;
    int coins;
};
// The expected values are spelled out here and not taken from the game. The position is the level
// index, from 0.
constexpr Level kLevels[] = {{120, 200}, {300, 500}, {600, 800}, {1800, 1000}, {3000, 2000}};

int today() {
    return std::atoi(getcurrTime().c_str());
}

class TimedLevelTest : public PlaySceneFixture {
protected:
    static GameData* data() { return GameData::getInstance(); }

    // A record of today at `index` with `seconds` left, before the play scene starts.
    static void storeToday(int index, float seconds, bool complete = false) {
        data()->saveTimeLvTime(today());
        data()->saveCurTimeLv(index);
        data()->saveCurTimeLvTime(seconds);
        data()->saveTimeLvIsComplete(complete);
    }

    void start() {
        ASSERT_NE(startPlayScene(), nullptr);
        // Lets the new scene run a little before the test looks at it. It is too short to take a
        // second off the countdown.
        app.advance(0.1);
    }

    // Leaves the play scene for a new one, as the menu does.
    void enterAgain() {
        engine::Director::getInstance()->replaceScene(GameLayer::createScene());
        app.advance(0.1);
        // replaceScene() brings a new layer, and the old pointer must not be used after it.
        layer = AppDelegate::findGameLayer();
        ASSERT_NE(layer, nullptr);
    }

    engine::ui::Button* light() const {
        // Gives null when the node is missing or is not a button; spins() relies on that.
        return dynamic_cast<engine::ui::Button*>(
            engine::ui::LayoutLoader::findNode(layer->getRoot(), "Button_light"));
    }
    bool spins() const { return light() && light()->getNumberOfRunningActions() > 0; }
    bool handShown() const {
        engine::Node* panel =
            engine::ui::LayoutLoader::findNode(layer->getRoot(), "Node_freeGolden");
        return panel && panel->getChildByTag(GameLayer::kHandTag);
    }
    // Returns -1 when the number is not there, as when the time is up and the collect label has
    // its place.
    int shownClock() const {
        return layer->getFreeGoldNumber() ? layer->getFreeGoldNumber()->getValue() : -1;
    }
    bool rewardRuns() const { return layer->getGameTimer()->isRewardRunning(); }

    GameDialogLayer* openDialog() const {
        // Looks at the direct children of the layout root only, where the message is opened.
        for (engine::Node* child : layer->getRoot()->getChildren()) {
            if (auto* dialog = dynamic_cast<GameDialogLayer*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }
    void touchLight() {
        // Goes straight to the layer's handler, past the touch handling of the button, so the
        // layer itself has to ignore a touch that comes too early.
        layer->onButtonClick(light(), engine::ui::TouchEventType::BEGAN);
        layer->onButtonClick(light(), engine::ui::TouchEventType::ENDED);
    }
    // Touches the collect button and confirms the message; false when no message opened.
    bool collect() {
        touchLight();
        GameDialogLayer* dialog = openDialog();
        if (!dialog) {
            return false;
        }
        engine::Node* sure = engine::ui::LayoutLoader::findNode(dialog, "Button_Sure");
        dialog->onButton(sure, engine::ui::TouchEventType::ENDED);
        // The second touch stands for a double tap. The tests that collect expect the coins once,
        // so it must not pay again.
        dialog->onButton(sure, engine::ui::TouchEventType::ENDED);
        return true;
    }
    int freeCoinEvents(const std::string& nums) const {
        int count = 0;
        for (const auto& record : AnalyticsClient::getInstance()->pendingRecords()) {
            auto found = record.attributes.find("Nums");
            // The condition adds 1 or 0. The find() result is compared with end() before it is
            // read.
            count += record.name == "FreeCoins" && found != record.attributes.end() &&
                     found->second == nums;
        }
        return count;
    }
};

TEST_F(TimedLevelTest, TheDurationsAndCoinsOfTheFiveLevels) {
    for (int i = 0; i < GameLayer::kTimeLevelCount; ++i) {
        // The call does more than return the seconds: it also stores the level's coins in the
        // record, which the next line reads.
        EXPECT_EQ(GameLayer::getTimeByLv(i), kLevels[i].seconds) << i;
        EXPECT_EQ(data()->readCurTimeLvMoney(), kLevels[i].coins) << i;
    }
    // An index just below or above the range gives 0 seconds and leaves the stored coins alone,
    // here the 2000 of the last valid call.
    for (int outside : {-1, GameLayer::kTimeLevelCount}) {
        EXPECT_EQ(GameLayer::getTimeByLv(outside), 0);
        EXPECT_EQ(data()->readCurTimeLvMoney(), kLevels[4].coins);  // unchanged
    }
}

TEST_F(TimedLevelTest, TheFirstRunOfADayCountsDownTheFirstLevelAndThenGlows) {
    start();
    EXPECT_EQ(layer->getTimeLevelIndex(), 0);
    EXPECT_EQ(data()->readTimeLvTime(), today());
    EXPECT_EQ(data()->readCurTimeLvMoney(), 200);
    EXPECT_EQ(shownClock(), 200);  // 2 min 0 s
    EXPECT_TRUE(rewardRuns());

    app.advance(45);
    // 120 - 45 = 75 exactly, although 45.1 seconds have passed: the countdown goes in whole
    // seconds. The clock shows minutes times 100 plus seconds, so 1 min 15 s is 115.
    EXPECT_FLOAT_EQ(data()->readCurTimeLvTime(), 75);
    EXPECT_EQ(shownClock(), 115);
    // Still counting: the touch does nothing.
    int coins = data()->getGameScore();
    touchLight();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(spins());

    // 45 + 76 = 121 seconds, just past the 120 of the level.
    app.advance(76);
    EXPECT_EQ(data()->readCurTimeLvStatus(), 0);
    EXPECT_TRUE(handShown());
    EXPECT_TRUE(spins());
    EXPECT_NE(layer->getCollectLabel(), nullptr);
    EXPECT_EQ(layer->getFreeGoldNumber(), nullptr);
    EXPECT_FALSE(rewardRuns());
    // Running out of time pays nothing by itself; only collecting does.
    EXPECT_EQ(data()->getGameScore(), coins);
}

// Each level in turn, restored with its time up: collecting pays its coins once and
// starts the next level; the fifth rests for the day.
class TimedLevelCollectTest : public TimedLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(TimedLevelCollectTest, CollectingPaysOnceAndMovesOn) {
    const int index = GetParam();
    storeToday(index, 0);
    start();
    ASSERT_TRUE(handShown());
    ASSERT_TRUE(spins());
    ASSERT_FALSE(rewardRuns());
    const int coins = data()->getGameScore();

    ASSERT_TRUE(collect());
    EXPECT_EQ(data()->getGameScore(), coins + kLevels[index].coins);
    // The event carries the coins as text, and the double tap must not send a second one.
    EXPECT_EQ(freeCoinEvents(std::to_string(kLevels[index].coins)), 1);
    EXPECT_FALSE(handShown());
    EXPECT_TRUE(light()->isEnabled());
    app.advance(4);  // the award shows and goes
    // No message opens now: either the next level is counting or, after the fifth, the day is
    // over.
    EXPECT_FALSE(collect());
    EXPECT_EQ(data()->getGameScore(), coins + kLevels[index].coins);
    EXPECT_EQ(layer->getTimeLevelStar(index)->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("xing2.png"));

    if (index + 1 < GameLayer::kTimeLevelCount) {
        const Level& next = kLevels[index + 1];
        EXPECT_EQ(layer->getTimeLevelIndex(), index + 1);
        EXPECT_EQ(data()->readCurTimeLv(), index + 1);
        EXPECT_EQ(data()->readCurTimeLvMoney(), next.coins);
        EXPECT_EQ(data()->readCurTimeLvStatus(), 1);
        EXPECT_FALSE(data()->readTimeLvIsCommplete());
        EXPECT_TRUE(rewardRuns());
        const int left = static_cast<int>(data()->readCurTimeLvTime());
        // The next level has been running since the collection, 4 seconds ago; the tolerance
        // covers a tick at the edge of a second.
        EXPECT_NEAR(left, next.seconds - 4, 1);
        // After the first level about 296 of 300 seconds are left, which is 4 min 56 s, shown as
        // 456.
        EXPECT_EQ(shownClock(), left / 60 * 100 + left % 60);
        EXPECT_FALSE(spins());
    } else {
        EXPECT_TRUE(data()->readTimeLvIsCommplete());
        EXPECT_EQ(data()->readCurTimeLvStatus(), 0);
        EXPECT_FLOAT_EQ(data()->readCurTimeLvTime(), 0);
        // The label stays after the fifth level, but without the spin that invites a touch.
        EXPECT_NE(layer->getCollectLabel(), nullptr);
        EXPECT_FALSE(spins());
        EXPECT_FALSE(rewardRuns());
    }
}

// Range() leaves out its end, so the indexes are 0 to 4.
INSTANTIATE_TEST_SUITE_P(EachLevel, TimedLevelCollectTest, ::testing::Range(0, 5));

TEST_F(TimedLevelTest, CollectingSavesTheCoinsWithTheNextStageAtOnce) {
    TempDir save;
    // Both objects must go before the path is set, so that the ones created next read and write
    // the temporary folder.
    GameData::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setStoragePath(save.path().string());
    storeToday(0, 0);
    start();
    const int coins = data()->getGameScore();
    ASSERT_TRUE(collect());
    // No frame has run since: the disk has both, from the collection itself.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The file is written in the background; reading it before the write is done could show the
    // old values.
    store->waitForBackgroundWrites();
    const std::string file = store->getFilePath();
    EXPECT_EQ(storedSetting(file, "m_score"), coins + kLevels[0].coins);
    EXPECT_EQ(storedSetting(file, "Key_Cur_Time_Lv"), 1);
    // The full 300 seconds, since no time has passed since the collection.
    EXPECT_EQ(storedSetting(file, "Key_Cur_Time_Lv_Time"), kLevels[1].seconds);
    EXPECT_EQ(storedSetting(file, "Key_CurTimeLvStatus"), 1);
    // Done while the temporary folder still exists, so nothing goes on using a store in a folder
    // that has been removed.
    GameData::destroyInstance();
    engine::UserDefault::destroyInstance();
}

TEST_F(TimedLevelTest, AfterTheFifthLevelThePanelRestsForTheDay) {
    storeToday(4, 0, true);
    start();
    EXPECT_NE(layer->getCollectLabel(), nullptr);
    EXPECT_FALSE(spins());
    EXPECT_FALSE(handShown());
    EXPECT_FALSE(rewardRuns());
    for (int i = 0; i < GameLayer::kTimeLevelCount; ++i) {
        EXPECT_EQ(layer->getTimeLevelStar(i)->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("xing2.png"));
    }
    const int coins = data()->getGameScore();
    EXPECT_FALSE(collect());
    app.advance(3);
    EXPECT_EQ(data()->getGameScore(), coins);
}

// Any other stamp starts the day over: an earlier one, and one from the future (the clock
// was set back).
TEST_F(TimedLevelTest, AnotherDayStartsOverAtTheFirstLevel) {
    bool first = true;
    for (int stamp : {today() - 1, today() + 1}) {
        SCOPED_TRACE(stamp);
        // Set again in each pass, because the pass before has started the day over and changed the
        // record.
        storeToday(4, 0, true);
        data()->saveTimeLvTime(stamp);
        // The first pass starts the app and its scene; the second can only change to a new scene
        // in the running app.
        if (first) {
            start();
            first = false;
        } else {
            enterAgain();
        }
        EXPECT_EQ(layer->getTimeLevelIndex(), 0);
        EXPECT_EQ(data()->readTimeLvTime(), today());
        EXPECT_FALSE(data()->readTimeLvIsCommplete());
        EXPECT_EQ(data()->readCurTimeLvMoney(), 200);
        EXPECT_EQ(shownClock(), 200);
        EXPECT_TRUE(rewardRuns());
        EXPECT_FALSE(spins());
    }
}

TEST_F(TimedLevelTest, TheCountdownContinuesInTheNextPlayScene) {
    start();
    app.advance(30);
    const float left = data()->readCurTimeLvTime();
    EXPECT_NEAR(left, 90, 1);

    enterAgain();
    // The clock goes on from the value at leaving: 90 seconds left are shown as 130.
    EXPECT_EQ(shownClock(), static_cast<int>(left) / 60 * 100 + static_cast<int>(left) % 60);
    app.advance(left + 1);
    EXPECT_TRUE(handShown());
    EXPECT_TRUE(spins());

    // The time-up state is kept too: the next scene glows at once.
    enterAgain();
    EXPECT_TRUE(handShown());
    EXPECT_TRUE(spins());
    EXPECT_FALSE(rewardRuns());
    EXPECT_TRUE(collect());
}

TEST_F(TimedLevelTest, AnEditedRecordIsBroughtBackIntoRange) {
    // Index 9 is brought down to the last level, 4, and 99999 seconds to that level's 3000. The
    // negative coins are replaced by its 2000.
    storeToday(9, 99999);
    data()->saveCurTimeLvMoney(-500);
    start();
    EXPECT_EQ(layer->getTimeLevelIndex(), 4);
    EXPECT_EQ(data()->readCurTimeLvMoney(), 2000);
    EXPECT_EQ(shownClock(), 5000);  // 50 min 0 s
    EXPECT_TRUE(rewardRuns());
}

}  // namespace
