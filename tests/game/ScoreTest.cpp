/*
 * Sends coin and experience changes through a started play scene and reads the results from the
 * shared game data, the rolling counter, the countdown and the cannon. Coins go through
 * updateScoreUI, which refuses a result below zero, updates the counter and starts or stops the
 * low-coin countdown. Experience goes through updateUIExp, which can raise the level. The tests
 * begin once the scene has run for half a second.
 */
#include <gtest/gtest.h>

#include "PlaySceneFixture.h"
#include "data/GameUserExp.h"
#include "play/GameTimer.h"
#include "weapons/Cannon.h"
#include "widgets/RollNumGroup.h"

namespace {

class ScoreTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // layer without checking it.
        ASSERT_NE(startPlayScene(), nullptr);
        app.advance(0.5);
    }

    static GameData* data() { return GameData::getInstance(); }

    // Sets the coins without the change rule, then applies `delta` through the play scene.
    void coinsThenChange(int coins, int delta) {
        data()->setGameScore(coins);
        layer->updateScoreUI(delta, false);
    }

    bool countdownRuns() const { return layer->getGameTimer()->isWarningRunning(); }
};

TEST_F(ScoreTest, AChangeBelowZeroIsRefusedAndTheCounterKeepsItsValue) {
    coinsThenChange(10, 0);
    // 10 - 11 would be -1, so nothing changes; 10 - 10 below gives 0, which is still allowed.
    layer->updateScoreUI(-11, false);
    EXPECT_EQ(data()->getGameScore(), 10);
    EXPECT_EQ(layer->getRollNumGroup()->getValue(), 10);
    layer->updateScoreUI(-10, false);
    EXPECT_EQ(data()->getGameScore(), 0);
    EXPECT_EQ(layer->getRollNumGroup()->getValue(), 0);
}

TEST_F(ScoreTest, TheLowCoinCountdownStartsAt199AndStopsAt200) {
    coinsThenChange(200, 0);
    EXPECT_FALSE(countdownRuns());
    layer->updateScoreUI(-1, false);
    EXPECT_TRUE(countdownRuns());
    app.advance(2.1);  // its number is up
    layer->updateScoreUI(1, false);
    EXPECT_FALSE(countdownRuns());
    // Stopped for good: no top-up later.
    app.advance(40);
    // A top-up adds 40 coins and would have left 240 here.
    EXPECT_EQ(data()->getGameScore(), 200);
}

TEST_F(ScoreTest, ACountdownStoppedBeforeItsFirstNumberDoesNotTopUp) {
    coinsThenChange(200, -1);
    ASSERT_TRUE(countdownRuns());
    layer->updateScoreUI(1, false);  // within the first second
    EXPECT_FALSE(countdownRuns());
    app.advance(40);
    EXPECT_EQ(data()->getGameScore(), 200);
}

TEST_F(ScoreTest, AtZeroTheCountdownTopsUpAndStartsAgainWhileStillShort) {
    coinsThenChange(150, 0);
    ASSERT_TRUE(countdownRuns());
    // One second past the end, 150 + 40 = 190 is below 200, so another countdown starts; the next
    // top-up gives 230 and ends it.
    app.advance(GameTimer::kWarningSeconds + 1);
    EXPECT_EQ(data()->getGameScore(), 190);
    EXPECT_TRUE(countdownRuns());  // 190 is still short
    app.advance(GameTimer::kWarningSeconds + 1);
    EXPECT_EQ(data()->getGameScore(), 230);
    EXPECT_FALSE(countdownRuns());
}

TEST_F(ScoreTest, ExperienceLevelsUpWithThePopupAndTheBestCannon) {
    GameUserExp* next = data()->getNextLevelRecord();
    ASSERT_NE(next, nullptr);
    int level = data()->getCurLevel();
    size_t eventsBefore = AnalyticsClient::getInstance()->pendingRecords().size();
    // Reaching the threshold is not enough; passing it is.
    layer->updateUIExp(next->getExp() - data()->getCurExp());
    EXPECT_EQ(data()->getCurLevel(), level);
    EXPECT_EQ(AnalyticsClient::getInstance()->pendingRecords().size(), eventsBefore);
    layer->updateUIExp(1);
    EXPECT_EQ(data()->getCurLevel(), level + 1);
    // The point beyond the threshold is not carried over into the new level.
    EXPECT_EQ(data()->getCurExp(), 0);
    const auto& records = AnalyticsClient::getInstance()->pendingRecords();
    // Calling back() on an empty list is undefined, so the growth is asserted first.
    ASSERT_GT(records.size(), eventsBefore);
    EXPECT_EQ(records.back().name, "UpGrade");
    Cannon* cannon = layer->getCannon();
    EXPECT_EQ(cannon->getCannonType(), Cannon::getMaxCannontypeForLevel(level + 1));
}

TEST_F(ScoreTest, MatrixModePaysNoExperience) {
    layer->changeToMatrixMode();
    int exp = data()->getCurExp();
    layer->updateUIExp(10);
    EXPECT_EQ(data()->getCurExp(), exp);
}

TEST_F(ScoreTest, ASecondGoodJobReplacesTheFirstAndItGoesAway) {
    engine::Node* root = layer->getRoot();
    size_t before = root->getChildren().size();
    layer->sayGood();
    app.advance(0.5);
    layer->sayGood();
    // Two calls leave one node more than before, so the second removes the first instead of
    // stacking on it.
    EXPECT_EQ(root->getChildren().size(), before + 1);
    app.advance(1.2);
    EXPECT_EQ(root->getChildren().size(), before);
}

}  // namespace
