#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "data/GameSettings.h"
#include "engine/io/UserDefault.h"
#include "weapons/Cannon.h"

namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

const Vec2 kSea(480, 400);

class AutoFireTest : public ControlsFixture {
protected:
    void startAt(int cannonLevel, int coins) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("m_cur_level", 9);
        store->setIntegerForKey("cannon_type", cannonLevel);
        store->setBoolForKey("m_bNewUser", false);
        start();
        GameData::getInstance()->setGameScore(coins);
    }
    int shots() const { return layer->getPlayTally().shots; }
    static void down(const Vec2& at) { dispatcher()->dispatchTouch(TouchPhase::Began, 0, at); }
    static void moveTo(const Vec2& at) { dispatcher()->dispatchTouch(TouchPhase::Moved, 0, at); }
    static void up(const Vec2& at) { dispatcher()->dispatchTouch(TouchPhase::Ended, 0, at); }
};

TEST_F(AutoFireTest, OffByDefaultAHeldTouchFiresOnce) {
    startAt(0, 100000);
    down(kSea);
    app.advance(3);
    up(kSea);
    EXPECT_EQ(shots(), 1);
}

// Held still, auto-fire shoots as often as the cannon is ready: the pace of a finger that
// moves every frame, which the cannon limits to its turn and its 0.15 s between shots.
TEST_F(AutoFireTest, AHeldTouchFiresAtTheCannonsOwnRate) {
    startAt(0, 100000);
    down(kSea);
    for (int frame = 0; frame < 180; ++frame) {
        moveTo(kSea);
        app.step();
    }
    up(kSea);
    const int movingFinger = shots();
    ASSERT_GT(movingFinger, 10);

    GameSettings::setAutoFire(true);
    app.advance(1);  // every shot has landed
    const int before = shots();
    down(kSea);
    app.advance(3);
    up(kSea);
    const int held = shots() - before;
    EXPECT_NEAR(held, movingFinger, 1);
    app.advance(2);
    EXPECT_EQ(shots() - before, held);  // let go: no more
    // every shot was paid at the price of level 0
    EXPECT_EQ(layer->getPlayTally().coinsSpent, shots() * 20);
}

// Each shot is paid as it goes, the level comes down when the coins run short, and firing
// stops before a shot the player cannot pay.
TEST_F(AutoFireTest, ItStopsWhenTheCoinsRunShortAndNeverShootsBelowThePrice) {
    startAt(2, 130);  // level 3: 50 a shot
    GameSettings::setAutoFire(true);
    down(kSea);
    app.advance(4);
    EXPECT_EQ(shots(), 3);  // 50, 50, then 20 at level 1 after coming down
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(layer->getPlayTally().coinsSpent, 120);
    EXPECT_EQ(layer->getCannon()->getCannonType(), 0);
    app.advance(2);
    up(kSea);
    EXPECT_EQ(shots(), 3);
    EXPECT_GE(coins(), 0);
}

TEST_F(AutoFireTest, TheControllersAAndTheSpaceBarHoldTheFireToo) {
    startAt(0, 100000);
    engine::Gamepad* gamepad = engine::Gamepad::getInstance();
    gamepad->connect(1);
    // off: A fires once, a press of space once more
    gamepad->press(engine::Gamepad::Button::A);
    app.advance(1);
    gamepad->release(engine::Gamepad::Button::A);
    EXPECT_EQ(shots(), 1);
    // the crosshair moving with A held fires again, as a moving finger does
    gamepad->press(engine::Gamepad::Button::A);
    gamepad->setLeftStick(1, 0);
    app.advance(0.5);
    gamepad->setLeftStick(0, 0);
    gamepad->release(engine::Gamepad::Button::A);
    const int afterSweep = shots();
    EXPECT_GT(afterSweep, 2);
    // on: A held fires until it is let go, towards the crosshair
    GameSettings::setAutoFire(true);
    app.advance(1);
    gamepad->press(engine::Gamepad::Button::A);
    app.advance(2);
    gamepad->release(engine::Gamepad::Button::A);
    const int afterHold = shots();
    EXPECT_GT(afterHold - afterSweep, 8);
    EXPECT_EQ(layer->getCannon()->getLastTarget(), controls()->getCrosshairPosition());
    dispatcher()->dispatchKey(KeyCode::SPACE, true);
    app.advance(1);
    dispatcher()->dispatchKey(KeyCode::SPACE, false);
    app.advance(1);
    EXPECT_GT(shots(), afterHold + 3);
    const int afterSpace = shots();
    app.advance(1);
    EXPECT_EQ(shots(), afterSpace);
}

}  // namespace
