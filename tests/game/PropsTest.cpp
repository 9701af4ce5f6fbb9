/*
 * Plays the four props and the power gauge through the layer's own entry points, with the clock
 * moved by hand. A press goes to useProp(), which either spends one from the record and starts the
 * effect or refuses and leaves the count alone. Catches go to updateMinePower(), which fills the
 * gauge, banks an overflow as a charge or starts the super cannon. Results are read from the
 * record, the cannon, the nodes on screen and the JSON dump. Many steps depend on elapsed time, so
 * the advance() calls belong to the sequence and cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PropsFixture.h"
#include "engine/core/Touch.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"
#include "harness/GameDump.h"
#include "play/GlobalRateControl.h"
#include "weapons/BombBulletManager.h"
#include "weapons/Cannon.h"
#include "weapons/CannonType.h"
#include "weapons/Mine.h"
#include "weapons/PropBait.h"
#include "weapons/PropManager.h"
#include "widgets/NumSprite.h"

namespace {

using engine::Vec2;

class PropsTest : public PropsFixture {
protected:
    Cannon* cannon() const { return layer->getCannon(); }
    float gaugePercent() const {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(
            layer->getRoot()->getChildByName("sp_scoreboard")->getChildByName("sp_power"));
        EXPECT_NE(bar, nullptr);
        // -1 lies outside the 0 to 100 of a gauge, so a missing bar also fails the caller's
        // comparison.
        return bar ? bar->getPercent() : -1;
    }
    // The count shown beside a prop button.
    int badge(const char* name) const {
        // Badges carry no link to their button; they are matched by the fixed offset (23, 20) and
        // the number type.
        const Vec2 at = button(name)->getPosition() + Vec2(23, 20);
        for (engine::Node* node : layer->getRoot()->getChildren()) {
            auto* number = dynamic_cast<NumSprite*>(node);
            if (number && number->getPosition() == at && number->getNumberType() == NUM_TYPE_PROP) {
                EXPECT_FLOAT_EQ(number->getScale(), 0.6f);
                EXPECT_EQ(number->getLocalZOrder(), 6);
                return number->getValue();
            }
        }
        // Kept apart from 0, which is a badge that is there and shows nothing left.
        return -1;
    }
    // Each call takes a new snapshot; one kept from before a press would show the old values.
    nlohmann::json dump() const { return nlohmann::json::parse(GameDump::toJson(layer)); }
};

// --- refusals and what a use spends ---

TEST_F(PropsTest, LaserIsRefusedWhileTheEnergyBallBarrelIsUp) {
    setProps(1, 1, 0, 0);
    press("m_pBnMine");
    EXPECT_EQ(data()->getEnergyBallCount(), 0);
    EXPECT_EQ(badge("m_pBnMine"), 0);
    // Lets the changeover to the energy-ball barrel finish before the laser is tried.
    app.advance(1.1);
    ASSERT_TRUE(cannon()->isEnergyBall());
    press("m_pBnEle");
    EXPECT_EQ(data()->getLaserCount(), 1);
    EXPECT_EQ(badge("m_pBnEle"), 1);
    EXPECT_TRUE(cannon()->isEnergyBall());
    // And the other way round: no energy ball on the super cannon.
    setProps(1, 1, 0, 0);
    app.advance(10);  // nothing fired: the barrel stays; fire it to leave the mode
    // The shot is what ends the energy-ball mode; 2.5 s later the cannon is back to normal and the
    // laser can be used.
    ASSERT_TRUE(cannon()->rotationAndFire(Vec2(480, 400)));
    app.advance(2.5);
    ASSERT_FALSE(cannon()->isSpecailType());
    press("m_pBnEle");
    EXPECT_EQ(data()->getLaserCount(), 0);
    EXPECT_TRUE(cannon()->isSuperCannon());
    press("m_pBnMine");
    EXPECT_EQ(data()->getEnergyBallCount(), 1);
    EXPECT_TRUE(cannon()->isSuperCannon());
}

// An empty count, or one below zero from a hand-edited record, holds nothing to use.
TEST_F(PropsTest, EmptyCountsUseNothing) {
    // -2 shows that a refusal leaves the stored count as it is: a clamp to 0 or a further decrease
    // would fail below.
    for (const int count : {0, -2}) {
        SCOPED_TRACE(count);
        setProps(count, count, count, count);
        for (const char* name : {"m_pBnEle", "m_pBnMine", "m_pBnBomb", "m_pBnBait"}) {
            press(name);
        }
        EXPECT_EQ(data()->getLaserCount(), count);
        EXPECT_EQ(data()->getEnergyBallCount(), count);
        EXPECT_EQ(data()->getBombCount(), count);
        EXPECT_EQ(data()->getFoodCount(), count);
        EXPECT_FALSE(cannon()->isSpecailType());
        EXPECT_FALSE(layer->isBaitPending());
        // The manager may not exist at this point, since this getter can return null; both "none"
        // and "not running" count as no barrage.
        BombBulletManager* bombs = BombBulletManager::getExistingInstance();
        EXPECT_TRUE(!bombs || !bombs->isRunning());
        // One sum covers the four use counters: a refused press must not be counted as a use.
        EXPECT_EQ(data()->getUseLaser() + data()->getUseBomb() + data()->getUseFoods() +
                      data()->getUseEnergyBall(),
                  0);
        // A negative count shows as none.
        for (const char* name : {"m_pBnEle", "m_pBnMine", "m_pBnBomb", "m_pBnBait"}) {
            EXPECT_EQ(badge(name), 0) << name;
        }
    }
}

TEST_F(PropsTest, SecondBarrageIsRefusedWithoutSpending) {
    setProps(0, 0, 2, 0);
    press("m_pBnBomb");
    EXPECT_EQ(data()->getBombCount(), 1);
    EXPECT_EQ(badge("m_pBnBomb"), 1);
    EXPECT_TRUE(dump()["bomb_running"].get<bool>());
    app.advance(2);
    BombBulletManager* bombs = BombBulletManager::getExistingInstance();
    // Read just before the press and compared with no time passing between, so only the press
    // itself could change it.
    const int left = bombs->getBombsLeft();
    press("m_pBnBomb");
    EXPECT_EQ(data()->getBombCount(), 1);
    EXPECT_EQ(bombs->getBombsLeft(), left) << "the running barrage goes on as it was";
    // With the 2 s above, 5.5 s have passed since the first press and the barrage is over.
    app.advance(3.5);
    EXPECT_FALSE(bombs->isRunning());
    EXPECT_FALSE(dump()["bomb_running"].get<bool>());
    press("m_pBnBomb");
    EXPECT_EQ(data()->getBombCount(), 0);
    // Three presses but two uses: the count went 2, 1, 1, 0, and the refused press in the middle
    // left both numbers alone.
    EXPECT_EQ(data()->getUseBomb(), 2);
    EXPECT_EQ(dump()["props"]["bomb"], 0);
}

TEST_F(PropsTest, BaitTwiceBeforeTouchingTheSeaUsesOne) {
    setProps(0, 0, 0, 3);
    press("m_pBnBait");
    // Refused because the first bait still waits for its touch: the count goes from 3 to 2 and
    // stays there.
    press("m_pBnBait");
    EXPECT_EQ(data()->getFoodCount(), 2);
    EXPECT_EQ(badge("m_pBnBait"), 2);
    EXPECT_TRUE(layer->isBaitPending());
    EXPECT_FALSE(dump()["bait"].get<bool>());
    // The next touch in the sea drops it.
    layer->onTouchBegan(engine::Touch::create(0, Vec2(400, 300)));
    EXPECT_FALSE(layer->isBaitPending());
    ASSERT_NE(layer->getCurrentBait(), nullptr);
    EXPECT_EQ(layer->getCurrentBait()->getPosition(), Vec2(400, 300));
    EXPECT_TRUE(dump()["bait"].get<bool>());
    // One bait in the water at a time.
    press("m_pBnBait");
    EXPECT_EQ(data()->getFoodCount(), 2);
    EXPECT_FALSE(layer->isBaitPending());
    // After 8 s the dropped bait no longer blocks a new one, so the next press takes the count
    // from 2 to 1.
    app.advance(8);
    press("m_pBnBait");
    EXPECT_EQ(data()->getFoodCount(), 1);
}

TEST_F(PropsTest, BaitIsRefusedInMatrixMode) {
    setProps(0, 0, 0, 2);
    layer->changeToMatrixMode();
    ASSERT_TRUE(layer->isMatrixMode());
    press("m_pBnBait");
    EXPECT_EQ(data()->getFoodCount(), 2);
    EXPECT_FALSE(layer->isBaitPending());
}

TEST_F(PropsTest, HintHandIsRemovedOnlyByThePropItPointsAt) {
    // One of each, so that whichever prop the hint picks can really be used.
    setProps(1, 1, 1, 1);
    GlobalRateControl* control = layer->getRateControl();
    ASSERT_NE(control, nullptr);
    control->showHandle();
    ASSERT_NE(layer->getChildByName(GlobalRateControl::kHandName), nullptr);
    // Indexed by the hint target, so the order must follow the values of the HINT_ constants.
    const char* byHint[] = {"m_pBnEle", "m_pBnMine", "m_pBnBait", "m_pBnBomb"};
    const int target = control->getHintTarget();
    // Another prop that works whatever the target is.
    const char* other = target == GlobalRateControl::HINT_BAIT ? "m_pBnBomb" : "m_pBnBait";
    press(other);
    EXPECT_NE(layer->getChildByName(GlobalRateControl::kHandName), nullptr) << other;
    press(byHint[target]);
    EXPECT_EQ(layer->getChildByName(GlobalRateControl::kHandName), nullptr) << byHint[target];
}

// --- the power gauge ---

TEST_F(PropsTest, GaugeArithmeticAndTheFullGaugeFiringTheSuperCannon) {
    // The maximum is 10000. 9800 + 300 is 10100: without a charge, the first 10000 become one and
    // 100 stay; with a charge already held, the super cannon starts, the 100 are dropped and the
    // charge remains. 9990 + 10 is exactly full and starts it without a charge. 4000 + 999 gives
    // 49.99 percent, shown as 49.
    struct Case {
        int power, charges, coins;
        int expectedPower, expectedCharges;
        bool superCannon;
        float percent;
    } cases[] = {
        {9800, 0, 300, 100, 1, false, 1},  // the overflow is banked
        {9800, 1, 300, 0, 1, true, 0},     // at the maximum: the beam, the gauge empty
        {9990, 0, 10, 0, 0, true, 0},      // exactly full
        {4000, 0, 999, 4999, 0, false, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.power << "+" << c.coins << " charges " << c.charges);
        // The rounds share one cannon, so each must leave it on its normal level for the next.
        ASSERT_FALSE(cannon()->isSpecailType());
        data()->setCurrentPower(c.power);
        ASSERT_TRUE(data()->setCurrentPowerCount(c.charges));
        layer->updateMinePower(c.coins);
        EXPECT_EQ(data()->getCurrentPower(), c.expectedPower);
        EXPECT_EQ(data()->getCurrentPowerCount(), c.expectedCharges);
        EXPECT_EQ(cannon()->isSuperCannon(), c.superCannon);
        EXPECT_FLOAT_EQ(gaugePercent(), c.percent);
        EXPECT_EQ(dump()["power"], c.expectedPower);
        EXPECT_EQ(dump()["power_charges"], c.expectedCharges);
        if (c.superCannon) {
            // Armed: the first touch fires the beam, which ends on its own.
            app.advance(1.1);
            ASSERT_TRUE(cannon()->rotationAndFire(Vec2(480, 400)));
            app.advance(5);
        }
    }
}

TEST_F(PropsTest, CatchesDoNotChargeTheGaugeDuringTheBeam) {
    // Starts the mode directly, leaving the gauge out of it; the power is set only once the beam
    // is firing.
    cannon()->changeToSuperPower();
    app.advance(1.1);
    ASSERT_TRUE(cannon()->rotationAndFire(Vec2(480, 400)));
    app.advance(0.3);
    ASSERT_TRUE(cannon()->isSuperPowerFire());
    data()->setCurrentPower(5000);
    // Refused outright, not stored for later: after the beam the sum is 5000 + 600, not 5000 +
    // 1200.
    layer->updateMinePower(600);
    EXPECT_EQ(data()->getCurrentPower(), 5000);
    // A net's catch after the beam charges it again.
    app.advance(5);
    ASSERT_FALSE(cannon()->isSpecailType());
    layer->updateMinePower(600);
    EXPECT_EQ(data()->getCurrentPower(), 5600);
    EXPECT_FLOAT_EQ(gaugePercent(), 56);
}

TEST_F(PropsTest, AStoredFullGaugeFiresOnEntry) {
    // Exactly full, and far beyond full as a hand-edited record may hold it.
    for (const int stored : {Mine::kPowerMax, 50000000, 2147483647}) {
        SCOPED_TRACE(stored);
        ASSERT_FALSE(cannon()->isSpecailType());
        data()->setCurrentPower(stored);
        // Without a charge, a catch that overflows the gauge is banked, but a stored value at or
        // above the maximum fires on entry. The excess is dropped: power ends at 0 for all three
        // values.
        ASSERT_TRUE(data()->setCurrentPowerCount(0));
        layer->fillUIElements();
        EXPECT_TRUE(cannon()->isSuperCannon());
        EXPECT_EQ(data()->getCurrentPower(), 0);
        EXPECT_FLOAT_EQ(gaugePercent(), 0);
        // Armed: the first touch fires the beam, which ends on its own.
        app.advance(1.1);
        ASSERT_TRUE(cannon()->rotationAndFire(Vec2(480, 400)));
        app.advance(5);
    }
}

// A full gauge while the energy-ball barrel is up (or any changeover runs) keeps its charge
// and starts the super cannon as soon as the cannon is back on its normal level.
TEST_F(PropsTest, FullGaugeDuringAnotherSpecialModeWaitsForItToEnd) {
    setProps(0, 1, 0, 0);
    press("m_pBnMine");
    app.advance(0.3);  // in the changeover
    // 9900 + 100 fills the gauge exactly, so no overflow is involved while the cannon is busy.
    data()->setCurrentPower(Mine::kPowerMax - 100);
    layer->updateMinePower(100);
    EXPECT_TRUE(cannon()->isEnergyBall());
    EXPECT_TRUE(layer->isSuperPowerWaiting());
    EXPECT_EQ(data()->getCurrentPower(), Mine::kPowerMax) << "kept in the record";
    EXPECT_FLOAT_EQ(gaugePercent(), 100);
    // More catches meanwhile neither overflow it into the charge nor empty it.
    layer->updateMinePower(500);
    EXPECT_EQ(data()->getCurrentPower(), Mine::kPowerMax);
    EXPECT_EQ(data()->getCurrentPowerCount(), 0);

    // The barrel stays up until it is fired, so time alone does not release the waiting super
    // cannon.
    app.advance(2);
    ASSERT_TRUE(cannon()->isEnergyBall());
    ASSERT_TRUE(cannon()->rotationAndFire(Vec2(480, 400)));
    double start = app.getTime();
    // Steps one frame at a time to find the moment of the switch to within a frame; the limit of 4
    // s keeps a failure from looping forever.
    while (!cannon()->isSuperCannon() && app.getTime() - start < 4) {
        app.advance(kFrame);
    }
    EXPECT_TRUE(cannon()->isSuperCannon());
    // A switch at the shot itself would give almost 0 here, so the lower bound shows that the mode
    // ran its course first.
    EXPECT_GT(app.getTime() - start, 1.5) << "after the energy-ball mode has ended";
    EXPECT_FALSE(layer->isSuperPowerWaiting());
    EXPECT_EQ(data()->getCurrentPower(), 0);
    EXPECT_FLOAT_EQ(gaugePercent(), 0);
}

// --- badges and the fly-in ---

TEST_F(PropsTest, BadgesShowTheCountsOnTheirBackgrounds) {
    // Four different counts, so that two swapped badges cannot pass.
    setProps(3, 5, 7, 9);
    struct Case {
        const char* button;
        int count;
    } cases[] = {{"m_pBnEle", 3}, {"m_pBnMine", 5}, {"m_pBnBomb", 7}, {"m_pBnBait", 9}};
    // Backgrounds are recognised by this cached frame object, compared by pointer and not by
    // picture content.
    engine::SpriteFrame* background =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("bg_num.png");
    ASSERT_NE(background, nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(badge(c.button), c.count) << c.button;
        const Vec2 at = button(c.button)->getPosition() + Vec2(23, 20);
        int backgrounds = 0;
        for (engine::Node* node : layer->getRoot()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            backgrounds +=
                sprite && sprite->getSpriteFrame() == background && sprite->getPosition() == at;
        }
        // Exactly one: a background added again by a refresh would make two at the same spot.
        EXPECT_EQ(backgrounds, 1) << c.button;
    }
    EXPECT_EQ(dump()["props"]["laser"], 3);
    EXPECT_EQ(dump()["props"]["energy"], 5);
}

TEST_F(PropsTest, FlyInSpinsToItsButtonAndRefreshesTheCounts) {
    // The flag chooses between two numberings, so a type means nothing without it: 8 is bait with
    // true but laser with false, and 7 is laser with true but the exchange icon with false.
    struct Case {
        bool fromPrize;
        int type;
        const char* picture;
        const char* target;
    } cases[] = {
        {true, 2, "prop_boom.png", "m_pBnBomb"},
        {true, 6, "prop_sandian.png", "m_pBnMine"},
        {true, 7, "prop_spread_shot.png", "m_pBnEle"},
        {true, 8, "prop_foods.png", "m_pBnBait"},
        {false, 1, "prop_foods.png", "m_pBnBait"},
        {false, 3, "prop_boom.png", "m_pBnBomb"},
        {false, 8, "prop_spread_shot.png", "m_pBnEle"},
        {false, 0, "exchange_icon.png", "Button_Exchange_fare"},
        {false, 7, "exchange_icon.png", "Button_Exchange_fare"},
        {false, 4, nullptr, nullptr},  // lottery prizes without a fly-in
        {false, 6, nullptr, nullptr},
        {true, 1, nullptr, nullptr},
    };
    engine::Node* root = layer->getRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromPrize << "," << c.type);
        // A copy of the child list, so that the icon can be found as the node that was not there
        // before.
        const std::vector<engine::Node*> before = root->getChildren();
        layer->startPropGetAnim(c.fromPrize, c.type);
        engine::Sprite* icon = nullptr;
        for (engine::Node* node : root->getChildren()) {
            // Number sprites are left out because a refresh replaces the badges, which makes them
            // new nodes too.
            if (std::find(before.begin(), before.end(), node) == before.end() &&
                !dynamic_cast<NumSprite*>(node)) {
                icon = dynamic_cast<engine::Sprite*>(node);
            }
        }
        if (!c.picture) {
            EXPECT_EQ(icon, nullptr);
            continue;
        }
        ASSERT_NE(icon, nullptr);
        // Holds a reference of its own: the icon leaves the root when it lands, and is still read
        // after that.
        engine::RefPtr<engine::Sprite> kept(icon);
        EXPECT_EQ(icon->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.picture));
        EXPECT_EQ(icon->getPosition(), Vec2(480, 270));
        EXPECT_FLOAT_EQ(icon->getScale(), 0.2f);
        EXPECT_EQ(icon->getLocalZOrder(), 4);
        app.advance(1.4);
        // Four turns in 0.8 s average 1800 degrees a second, or 30 per frame of 1/60 s, so 40
        // allows for little more than one frame.
        EXPECT_NEAR(icon->getRotation(), 720, 40) << "four whole turns in 0.8 s";
        app.advance(1.3);  // the move ends at 2.6 s
        EXPECT_EQ(icon->getPosition(), button(c.target)->getPosition());
        // Counts that changed meanwhile show when it lands.
        data()->changeBomb(1);
        // 3.15 s in all: the icon has landed and gone, and the pulse is still running.
        app.advance(0.45);
        EXPECT_EQ(icon->getParent(), nullptr);
        EXPECT_EQ(badge("m_pBnBomb"), data()->getBombCount());
        EXPECT_GT(button(c.target)->getScale(), 1.0f) << "the button pulses";
        // Lets the pulse end, so the next case starts with its button at normal size.
        app.advance(1.2);
        EXPECT_FLOAT_EQ(button(c.target)->getScale(), 1.0f);
    }
}

}  // namespace
