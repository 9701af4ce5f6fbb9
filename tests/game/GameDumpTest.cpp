/*
 * Checks the JSON report that GameDump makes of the player, the cannon, the overlays and the catch
 * task. Each test puts the game into a known state, dumps it and compares the parsed values. The
 * report can be made with a play scene or with null; without one the cannon type comes from the
 * store, the bullet count is 0 and the task is null.
 */
#include "harness/GameDump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlaySceneFixture.h"
#include "bonus/TaskControl.h"
#include "dialogs/GameAwardLayer.h"
#include "dialogs/GameTips.h"
#include "engine/core/Touch.h"
#include "engine/io/UserDefault.h"
#include "fish/GameRandom.h"
#include "weapons/Cannon.h"

namespace {

class GameDumpTest : public PlaySceneFixture {
protected:
    nlohmann::json dump(const GameLayer* from) {
        return nlohmann::json::parse(GameDump::toJson(from));
    }
};

TEST_F(GameDumpTest, ThePlayerAndTheCannonAreReportedAsTheyAreNow) {
    // Stored before the scene starts, because the scene takes both levels from the store as it is
    // built.
    engine::UserDefault::getInstance()->setIntegerForKey("m_cur_level", 6);
    engine::UserDefault::getInstance()->setIntegerForKey("cannon_type", 4);
    ASSERT_NE(startPlayScene(), nullptr);
    app.advance(0.1);
    GameData* data = GameData::getInstance();
    data->setGameScore(5000);
    data->setCurrentPower(1234);
    data->addExp(7);
    data->setGlobalBitrate(1.2f);
    ASSERT_TRUE(layer->onTouchBegan(engine::Touch::create(0, engine::Vec2(480, 300))));
    app.advance(0.1);

    nlohmann::json d = dump(layer);
    // The touch above fires one shot on cannon type 4, which costs 230, so 4770 coins are left.
    EXPECT_EQ(d["coins"], 5000 - 230);
    EXPECT_EQ(d["level"], 6);
    EXPECT_EQ(d["exp"], data->getCurExp());
    EXPECT_EQ(d["power"], 1234);
    EXPECT_EQ(d["cannon_type"], 4);
    EXPECT_EQ(d["bullets"], 1);
    EXPECT_EQ(d["catch_rate_factor"].get<double>(), 1.2);

    // A special mode shows as the cannon's type; the stored level stays.
    layer->getCannon()->changeToSuperPower();
    EXPECT_EQ(dump(layer)["cannon_type"], 10);
    // Without a scene there is no cannon to ask, so the stored 4 is reported and not the special
    // mode's 10.
    EXPECT_EQ(dump(nullptr)["cannon_type"], 4);
    EXPECT_EQ(dump(nullptr)["bullets"], 0);
}

TEST_F(GameDumpTest, TheCatchRateFactorReadsAsItsDecimal) {
    const float factors[] = {0.5f, 0.7f, 0.8f, 0.9f, 1.0f, 1.2f, 1.4f};
    const double decimals[] = {0.5, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4};
    for (size_t i = 0; i < std::size(factors); ++i) {
        GameData::getInstance()->setGlobalBitrate(factors[i]);
        // Compared exactly on purpose. Widened to double, 1.2f is about 1.20000005 and not 1.2, so
        // a plain conversion in the dump would fail here.
        EXPECT_EQ(dump(nullptr)["catch_rate_factor"].get<double>(), decimals[i]);
    }
}

// The overlays on screen are named in drawing order, the top-most last, and leave the list
// when they go.
TEST_F(GameDumpTest, TheDialogsOnScreenAreListedTopMostLast) {
    ASSERT_NE(startPlayScene(), nullptr);
    EXPECT_EQ(dump(layer)["dialogs"], nlohmann::json::array());
    // Added first but with the higher z-order, 12 against 11, so it must be listed last: drawing
    // order counts, not the order of adding.
    layer->getRoot()->addChild(GameAwardLayer::scene(0, nullptr, 10, 2.5f), 12);
    layer->getRoot()->addChild(GameTips::scene(GameTips::TIPS_FISH_MATRIX), 11);
    app.advance(0.1);
    EXPECT_EQ(dump(layer)["dialogs"], (nlohmann::json{"GameTips", "GameAwardLayer"}));
    app.advance(GameTips::kFishMatrixSeconds);
    EXPECT_EQ(dump(layer)["dialogs"], nlohmann::json::array());
}

// The running catch task with its count and clock, or null when there is none.
TEST_F(GameDumpTest, TheRunningTaskIsReportedOrNull) {
    ASSERT_NE(startPlayScene(), nullptr);
    app.advance(0.1);
    EXPECT_TRUE(dump(layer)["task"].is_null());
    EXPECT_TRUE(dump(nullptr)["task"].is_null());
    // Fixes the draw that picks the task, so that its kind and target are known.
    GameRandom::queue({4});
    layer->getTaskControl()->restartTask(TaskControl::kInterval);
    // A value left in the queue would steer later draws.
    GameRandom::clearQueue();
    // Slightly more than a second, so that one whole second is sure to have gone from the task's
    // clock.
    app.advance(1.05);
    Fish* fish = Fish::createSpecificFish(layer, Fish::SHARK_BLUE, false, 1);
    layer->countCatchForTask(fish);
    // The same fish is counted twice: the task counts calls, not distinct fish.
    layer->countCatchForTask(fish);
    EXPECT_EQ(dump(layer)["task"],
              (nlohmann::json{{"kind", 12}, {"caught", 2}, {"target", 10}, {"seconds_left", 59}}));
    // The task has already run for a second, so its full length from here takes it past its end.
    app.advance(TaskControl::kSeconds);
    EXPECT_TRUE(dump(layer)["task"].is_null());
}

}  // namespace
