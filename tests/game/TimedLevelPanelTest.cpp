/*
 * Runs the timed-level panel on a bare host instead of the play scene, first without layout nodes
 * and then with nodes built by hand. The stored record is the input: it is prepared first,
 * loadTimeLv() turns it into a running or finished level, tick() passes the time and
 * goFreeGolden() collects. The host has no layout root, so no message opens and the coins are paid
 * inside that call, which is why the results are checked right after it.
 */
#include "play/TimedLevelPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "PanelHost.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "widgets/NumSprite.h"

namespace {

class TimedLevelPanelTest : public PanelHostFixture {
protected:
    static int today() { return std::atoi(getcurrTime().c_str()); }

    // Any of the three nodes may be null. The check is an EXPECT because an ASSERT returns without
    // a value, which a function with a result does not allow.
    TimedLevelPanel* makePanel(engine::Node* node, engine::ui::Button* light,
                               engine::Sprite* timerSprite) {
        TimedLevelPanel* panel = TimedLevelPanel::create(host, node, light, timerSprite);
        EXPECT_NE(panel, nullptr);
        host->usePanel(panel);
        return panel;
    }
};

TEST_F(TimedLevelPanelTest, WithoutItsLayoutNodesTheLevelsRunUnseenAndStillPay) {
    TimedLevelPanel* panel = makePanel(nullptr, nullptr, nullptr);
    panel->loadTimeLv();
    // With no record of today the load writes one: today's stamp, the first level and its 120
    // seconds.
    EXPECT_EQ(data()->readTimeLvTime(), today());
    EXPECT_EQ(panel->getTimeLevelIndex(), 0);
    EXPECT_EQ(panel->getTimeLeft(), 120);
    EXPECT_TRUE(host->getGameTimer()->isRewardRunning());
    EXPECT_EQ(panel->getFreeGoldNumber(), nullptr);
    EXPECT_EQ(panel->getTimeLevelStar(0), nullptr);

    // Collecting before the time is up gives nothing.
    data()->setGameScore(1000);
    panel->goFreeGolden();
    EXPECT_EQ(data()->getGameScore(), 1000);
    EXPECT_EQ(panel->getTimeLevelIndex(), 0);

    tick(120);
    EXPECT_EQ(panel->getTimeLeft(), 0);
    EXPECT_FALSE(host->getGameTimer()->isRewardRunning());
    // Status 0 means that the time is up; a running level has status 1.
    EXPECT_EQ(data()->readCurTimeLvStatus(), 0);

    // No layout root for the message: the coins are paid at once and the next level starts.
    panel->goFreeGolden();
    EXPECT_FALSE(panel->isCollecting());
    // 1000 coins plus the 200 of the first level. The record already holds the 500 coins and 300
    // seconds of the second.
    EXPECT_EQ(data()->getGameScore(), 1200);
    EXPECT_EQ(panel->getTimeLevelIndex(), 1);
    EXPECT_EQ(panel->getTimeLeft(), 300);
    EXPECT_EQ(data()->readCurTimeLvMoney(), 500);
    EXPECT_TRUE(host->getGameTimer()->isRewardRunning());
}

TEST_F(TimedLevelPanelTest, StarsLabelAndHandStandByTheTimerSpriteOfTheGivenPanel) {
    // Today's third level, its time up: three stars done, the collect label, the hand.
    data()->saveTimeLvTime(today());
    data()->saveCurTimeLv(2);
    data()->saveCurTimeLvTime(0);
    data()->saveTimeLvIsComplete(false);

    engine::Node* node = engine::Node::create();
    host->addChild(node);
    engine::ui::Button* light = engine::ui::Button::create();
    node->addChild(light);
    // The size matters below: the stars stand 0.4 of the 20 pixel height under the timer, at y =
    // 200 - 8 = 192.
    putFrame("timer.png", 40, 20);
    engine::Sprite* timer = engine::Sprite::createWithSpriteFrameName("timer.png");
    ASSERT_NE(timer, nullptr);
    timer->setPosition(300, 200);
    node->addChild(timer);

    TimedLevelPanel* panel = makePanel(node, light, timer);
    panel->loadTimeLv();
    EXPECT_FALSE(host->getGameTimer()->isRewardRunning());

    engine::SpriteFrame* done = frame("xing2.png");
    engine::SpriteFrame* open = frame("xing1.png");
    ASSERT_NE(done, nullptr);
    ASSERT_NE(panel->getTimeLevelStar(0), nullptr);
    const float width = panel->getTimeLevelStar(0)->getContentSize().width;
    // Star 1 is the middle of the sum: it stands 17 left of the timer, at 283, and the others
    // follow one star width apart. Stars up to the current level show the done frame, the rest the
    // open one.
    for (int i = 0; i < TimedLevelPanel::TIME_LEVEL_COUNT; ++i) {
        engine::Sprite* star = panel->getTimeLevelStar(i);
        ASSERT_NE(star, nullptr) << i;
        EXPECT_EQ(star->getParent(), node) << i;
        EXPECT_EQ(star->getSpriteFrame(), i <= 2 ? done : open) << i;
        EXPECT_FLOAT_EQ(star->getPosition().x, 300 + (i - 1) * width - 17) << i;
        EXPECT_FLOAT_EQ(star->getPosition().y, 200 - 0.4f * 20) << i;
    }
    engine::Sprite* label = panel->getCollectLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), node);
    const engine::Sprite* last = panel->getTimeLevelStar(TimedLevelPanel::TIME_LEVEL_COUNT - 1);
    // A copy, because the label is gone after collecting and the countdown number is then expected
    // at the same spot.
    const engine::Vec2 labelAt = label->getPosition();
    EXPECT_FLOAT_EQ(labelAt.x, 300);
    EXPECT_FLOAT_EQ(labelAt.y, last->getPosition().y - last->getContentSize().height);
    engine::Node* hand = node->getChildByTag(TimedLevelPanel::HAND_TAG);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), engine::Vec2(340, 200));
    EXPECT_GT(light->getNumberOfRunningActions(), 0u);  // the spin

    // The touch takes the hand and the spin away and opens the message on the play scene's
    // layout; without a layout the coins are paid at once.
    data()->setGameScore(0);
    panel->goFreeGolden();
    EXPECT_EQ(node->getChildByTag(TimedLevelPanel::HAND_TAG), nullptr);
    // The third level pays 800 on a score of 0, and the fourth starts at once.
    EXPECT_EQ(data()->getGameScore(), 800);
    EXPECT_EQ(panel->getTimeLevelIndex(), 3);
    EXPECT_EQ(panel->getTimeLevelStar(2)->getSpriteFrame(), done);
    EXPECT_EQ(panel->getCollectLabel(), nullptr);
    ASSERT_NE(panel->getFreeGoldNumber(), nullptr);
    // The fourth level lasts 1800 seconds, which is 30 min 0 s.
    EXPECT_EQ(panel->getFreeGoldNumber()->getValue(), NumSprite::clockValue(1800));
    EXPECT_EQ(panel->getFreeGoldNumber()->getPosition(), labelAt);
    EXPECT_TRUE(light->isEnabled());
}

}  // namespace
