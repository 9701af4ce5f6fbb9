/*
 * Checks the countdown that gives free coins to a player who is running short. The tests set the
 * coins straight in the game data, then send a score change through the host, which passes it to
 * the countdown and so starts or stops the warning clock. After that the clock is ticked by hand,
 * a second at a time, and the number, its background and the coins are compared. No real time
 * passes, so the counts are exact.
 */
#include "play/LowCoinCountdown.h"

#include <gtest/gtest.h>

#include "PanelHost.h"
#include "engine/scene/Sprite.h"
#include "widgets/NumSprite.h"

namespace {

class LowCoinCountdownTest : public PanelHostFixture {
protected:
    void SetUp() override {
        PanelHostFixture::SetUp();
        countdown = LowCoinCountdown::create(host);
        ASSERT_NE(countdown, nullptr);
        // Must follow the null check: from here on the host forwards score changes to this panel.
        host->usePanel(countdown);
    }

    // Sets the coins without the change rule, then tells the play scene of a change of 0.
    void holdCoins(int coins) {
        data()->setGameScore(coins);
        host->updateScoreUI(0, false);
    }
    bool runs() const { return host->getGameTimer()->isWarningRunning(); }
    int shown() const {
        // -1 stands for no number at all, since 0 is a value the countdown really shows.
        return countdown->getWarningNumber() ? countdown->getWarningNumber()->getValue() : -1;
    }

    LowCoinCountdown* countdown = nullptr;
};

TEST_F(LowCoinCountdownTest, RunsAtOrBelowTheLimitOnlyAndTheFirstTickShowsItsNumber) {
    struct Case {
        int coins;
        bool runs;
    } cases[] = {{LowCoinCountdown::LOW_COINS + 1, false},
                 {LowCoinCountdown::LOW_COINS, true},
                 {0, true},
                 {5000, false}};
    // The cases share one countdown, so they also switch it on and off; 5000 comes last and leaves
    // it stopped for the fresh start below.
    for (const Case& c : cases) {
        holdCoins(c.coins);
        EXPECT_EQ(runs(), c.runs) << c.coins;
        // Nothing shows before the first tick.
        EXPECT_EQ(countdown->getWarningNumber(), nullptr) << c.coins;
    }
    holdCoins(150);
    tick(1);
    ASSERT_NE(countdown->getWarningNumber(), nullptr);
    ASSERT_NE(countdown->getWarningBackground(), nullptr);
    EXPECT_EQ(countdown->getWarningNumber()->getParent(), host);
    EXPECT_EQ(countdown->getWarningBackground()->getParent(), host);
    EXPECT_EQ(countdown->getWarningNumber()->getPosition(), engine::Vec2(70, 82));
    EXPECT_EQ(countdown->getWarningBackground()->getPosition(), engine::Vec2(76, 63));
    EXPECT_EQ(shown(), 30);
    tick(1);
    EXPECT_EQ(shown(), 29);
}

TEST_F(LowCoinCountdownTest, RisingAboveTheLimitTakesTheNumberAndItsBackgroundAway) {
    holdCoins(150);
    tick(3);
    NumSprite* number = countdown->getWarningNumber();
    ASSERT_NE(number, nullptr);
    engine::Sprite* background = countdown->getWarningBackground();
    // The change lifts 150 to exactly one above the limit, whatever the limit is.
    host->updateScoreUI(LowCoinCountdown::LOW_COINS + 1 - 150, false);
    EXPECT_FALSE(runs());
    EXPECT_EQ(countdown->getWarningNumber(), nullptr);
    EXPECT_EQ(countdown->getWarningBackground(), nullptr);
    for (engine::Node* child : host->getChildren()) {
        // Only addresses are compared, as the removed nodes may already be deleted.
        EXPECT_NE(child, number);
        EXPECT_NE(child, background);
    }
}

TEST_F(LowCoinCountdownTest, AtZeroItTopsUpThroughThePlaySceneAndGoesOnWhileStillShort) {
    holdCoins(120);
    tick(static_cast<int>(GameTimer::WARNING_SECONDS));
    EXPECT_EQ(data()->getGameScore(), 120 + LowCoinCountdown::TOP_UP_COINS);
    // The finished round's 0 still stands here although the next round is already running.
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(runs());  // 160 is still short: a new countdown
    tick(static_cast<int>(GameTimer::WARNING_SECONDS));
    EXPECT_EQ(data()->getGameScore(), 120 + 2 * LowCoinCountdown::TOP_UP_COINS);
    EXPECT_FALSE(runs());  // 200 is not
    EXPECT_EQ(countdown->getWarningNumber(), nullptr);
    EXPECT_EQ(countdown->getWarningBackground(), nullptr);
}

}  // namespace
