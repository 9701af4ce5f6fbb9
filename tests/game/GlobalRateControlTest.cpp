/*
 * Checks the control that sets the global hit factor once a second from the player's coins, the
 * sea mode and the new-player state, and that shows a hand as a hint when coins run low. Each test
 * starts with 5000 coins, an old player and a running control, then changes the data and lets
 * whole ticks pass. The control writes the factor into GameData and puts the hand on the layer, so
 * the tests read both from there. A shown hint sets a lock that holds back the next one for a
 * number of ticks.
 */
#include "play/GlobalRateControl.h"

#include <gtest/gtest.h>

#include <string>

#include "WeaponsFixture.h"
#include "engine/base/Log.h"

namespace {

using engine::Vec2;

class GlobalRateControlTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        data = player(5000);
        // A new player gets a fixed factor in place of the one chosen by coins, so most tests need
        // this off.
        data->setNewUser(false);
        startControl();
    }
    // Replaces the old control with a fresh one, so the tick count and the hint lock begin anew.
    void startControl() {
        if (control) {
            control->removeFromParent();
        }
        control = GlobalRateControl::create();
        control->setVisible(false);
        layer->addChild(control, -1);
        control->startCal(layer);
        // Checks fall half-way between two ticks, clear of the frame a tick lands on.
        runFor(0.5);
    }
    void ticks(int n) { runFor(n * 1.0); }
    // Looked up again at each call because the hand can remove itself at any tick. The result is
    // null while none is on the layer.
    engine::Sprite* hand() const {
        return dynamic_cast<engine::Sprite*>(layer->getChildByName("BitrateControl_Hand"));
    }
    float factor() const { return data->getGlobalBitrate(); }

    GameData* data = nullptr;
    GlobalRateControl* control = nullptr;
};

TEST_F(GlobalRateControlTest, FactorByCoinsAndSeaMode) {
    struct Case {
        int coins;
        bool matrix;
        float factor;
        bool hint;
    };
    // The pairs sit on either side of each limit: 30001 coins give 0.7 and 30000 give 0.8. In
    // matrix mode 3000 give 0.5 and 2999 give 1.2, and 500 coins bring no hint there.
    const Case cases[] = {
        {50000, false, 0.7f, false}, {30001, false, 0.7f, false}, {30000, false, 0.8f, false},
        {20001, false, 0.8f, false}, {20000, false, 0.9f, false}, {10001, false, 0.9f, false},
        {10000, false, 1.2f, false}, {4000, false, 1.2f, false},  {3999, false, 1.4f, false},
        {1000, false, 1.4f, false},  {999, false, 1.4f, true},    {0, false, 1.4f, true},
        {50000, true, 0.5f, false},  {3000, true, 0.5f, false},   {2999, true, 1.2f, false},
        {500, true, 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins" << (c.matrix ? " in matrix" : ""));
        startControl();
        // The hand is a child of the layer, not of the control, so it outlives the control that
        // made it and would spoil the next case.
        if (engine::Node* old = hand()) {
            old->removeFromParent();
        }
        data->setGameScore(c.coins);
        control->setMatrixMode(c.matrix);
        // No case expects -1, so a matching factor must have been written by the tick that
        // follows.
        data->setGlobalBitrate(-1);
        ticks(1);
        EXPECT_FLOAT_EQ(factor(), c.factor);
        EXPECT_FLOAT_EQ(GlobalRateControl::getFactorForCoins(c.coins, c.matrix), c.factor);
        EXPECT_EQ(hand() != nullptr, c.hint);
        EXPECT_EQ(control->isHintShown(), c.hint);
    }
}

TEST_F(GlobalRateControlTest, ANewPlayerIsHelpedForTheFirst120Ticks) {
    data->setNewUser(true);
    data->setGameScore(50000);
    ticks(119);
    EXPECT_FLOAT_EQ(factor(), 1.2f);
    EXPECT_TRUE(data->isNewUser());
    engine::startLogCapture();
    ticks(1);
    EXPECT_NE(engine::stopLogCapture().find("setNewUser false"), std::string::npos);
    EXPECT_EQ(control->getTickCount(), 120);
    // Tick 120 ends the help with a plain 1.0. The coins count from tick 121 on, where 50000 give
    // 0.7.
    EXPECT_FLOAT_EQ(factor(), 1.0f);
    EXPECT_FALSE(data->isNewUser());
    // The default is true, so false can only come from a saved value.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("m_bNewUser", true));
    ticks(1);
    EXPECT_FLOAT_EQ(factor(), 0.7f);
}

TEST_F(GlobalRateControlTest, ANewPlayerIsNotShownTheHint) {
    data->setNewUser(true);
    data->setGameScore(100);
    ticks(10);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_FLOAT_EQ(factor(), 1.2f);
}

TEST_F(GlobalRateControlTest, TheHandPointsAtAPropButtonAndSwingsFor24Seconds) {
    data->setGameScore(999);
    // Goes frame by frame so that the swing is timed from the frame in which the hand appears. The
    // limit of 60 frames ends the loop if it never does.
    for (int frame = 0; frame < 60 && !hand(); ++frame) {
        app.step();
    }
    engine::Sprite* shown = hand();
    ASSERT_NE(shown, nullptr);
    int target = control->getHintTarget();
    ASSERT_GE(target, 0);
    ASSERT_LE(target, 3);
    EXPECT_TRUE(shown->isFlippedX());
    EXPECT_TRUE(shown->isFrameDisplayed(frame("hand.png")));
    EXPECT_EQ(shown->getLocalZOrder(), 10);
    // The prop buttons are 100 apart, so target 2 puts the hand at a height of 320.
    const Vec2 home(770, 120 + 100.0f * target);
    EXPECT_EQ(shown->getPosition(), home);
    runFor(0.4);
    EXPECT_NEAR(shown->getPositionX(), 800, 0.01);
    runFor(0.4);
    EXPECT_NEAR(shown->getPositionX(), 770, 0.01);
    // 0.4 + 0.4 + 23.1 makes 23.9 s, just before the hand goes; the next 0.2 s reach 24.1.
    runFor(23.1);
    EXPECT_NE(hand(), nullptr);
    runFor(0.2);
    EXPECT_EQ(hand(), nullptr);
}

TEST_F(GlobalRateControlTest, ANewHintComesSixtyTicksAfterTheLast) {
    data->setGameScore(500);
    ticks(1);
    ASSERT_NE(hand(), nullptr);
    ticks(59);  // tick 60: the lock ends only after this tick's hint check
    EXPECT_EQ(hand(), nullptr);
    EXPECT_FALSE(control->isHintShown());
    ticks(1);
    EXPECT_NE(hand(), nullptr);
}

TEST_F(GlobalRateControlTest, TicksInMatrixModeDoNotCountTowardsTheLock) {
    data->setGameScore(500);
    ticks(1);
    control->setMatrixMode(true);
    ticks(30);
    EXPECT_EQ(control->getHintTicks(), 1);
    control->setMatrixMode(false);
    // One tick counted before matrix mode and 59 after it make the 60 that end the lock. The hint
    // itself waits for the next tick.
    ticks(59);
    EXPECT_EQ(hand(), nullptr);
    ticks(1);
    EXPECT_NE(hand(), nullptr);
}

TEST_F(GlobalRateControlTest, OnlyThePropTheHandPointsAtRemovesIt) {
    data->setGameScore(500);
    ticks(1);
    int target = control->getHintTarget();
    // Any other prop will do; the remainder turns 3 + 1 back into 0.
    control->closeHandle((target + 1) % 4);
    EXPECT_NE(hand(), nullptr);
    control->closeHandle(target);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_TRUE(control->isHintShown());  // the lock stays
    ticks(1);
    EXPECT_EQ(hand(), nullptr);
}

TEST_F(GlobalRateControlTest, ANegativeIndexRemovesTheHand) {
    data->setGameScore(500);
    ticks(1);
    control->closeHandle(-1);
    EXPECT_EQ(hand(), nullptr);
}

TEST_F(GlobalRateControlTest, StartingAgainKeepsOneTickASecond) {
    control->startCal(layer);
    ticks(3);
    // If the second startCal() had added a timer beside the first, three seconds would count about
    // six ticks.
    EXPECT_EQ(control->getTickCount(), 3);
}

}  // namespace
