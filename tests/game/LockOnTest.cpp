/*
 * Tests locking the cannon on a fish by right-click, long press and controller trigger, and the
 * ways a lock ends. Input goes through the event dispatcher or the gamepad as it would in play,
 * and the result is read from the play controls, the cannon and the JSON dump. Fish are placed by
 * hand on a still sea, so nothing but the test moves them. A lock is followed up as the clock
 * advances, so the tests step the game before they look for a change.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StillSeaFixture.h"
#include "data/GameSettings.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Gamepad.h"
#include "engine/scene/Sprite.h"
#include "harness/GameDump.h"
#include "play/PlayControls.h"
#include "weapons/Cannon.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

class LockOnTest : public StillSeaFixture {
protected:
    // The gamepad object outlives a test unless destroyed, and a connected controller would carry
    // over into the next one.
    void TearDown() override {
        engine::Gamepad::destroyInstance();
        StillSeaFixture::TearDown();
    }
    PlayControls* controls() const { return layer->getPlayControls(); }
    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    static void rightClick(const Vec2& at) { dispatcher()->dispatchSecondaryClick(at); }
    // A fish's position is relative to its parent, while clicks, the marker and the cannon's
    // target are compared in world coordinates.
    static Vec2 worldOf(Fish* fish) {
        return fish->getParent()->convertToWorldSpace(fish->getPosition());
    }
    nlohmann::json dump() const { return nlohmann::json::parse(GameDump::toJson(layer)); }
};

// The click on open water comes first to show that it locks nothing. The later click on the same
// spot therefore releases because a lock exists, not because of where it falls.
TEST_F(LockOnTest, ARightClickLocksTheFishUnderItAndASecondOneReleases) {
    Fish* fish = placeFish(Fish::FISH_8, Vec2(300, 350));
    rightClick(Vec2(700, 300));  // open water: nothing
    EXPECT_EQ(controls()->getLockedFish(), nullptr);
    EXPECT_TRUE(dump()["locked_fish"].is_null());

    rightClick(Vec2(300, 350));
    ASSERT_EQ(controls()->getLockedFish(), fish);
    EXPECT_EQ(dump()["locked_fish"], static_cast<int>(Fish::FISH_8));
    engine::Sprite* marker = controls()->getLockMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    // The marker is already in place right after the click, before any step of the clock.
    EXPECT_EQ(marker->getPosition(), worldOf(fish));
    EXPECT_EQ(layer->getPlayTally().shots, 0);  // a right-click fires nothing

    rightClick(Vec2(700, 300));
    EXPECT_EQ(controls()->getLockedFish(), nullptr);
    EXPECT_FALSE(marker->isVisible());
}

// The marker and the barrel follow the fish as it swims, and a shot meant for anywhere goes
// at it.
TEST_F(LockOnTest, TheLockFollowsAMovingFishAndTakesTheShots) {
    Fish* fish = placeFish(Fish::FISH_3, Vec2(200, 380));
    // The fish covers 125 units across and 25 down each second. After the 1.5 seconds below it is
    // near x 387, past the 300 asked for, and still has 2.5 seconds to swim.
    fish->runAction(engine::MoveBy::create(4, Vec2(500, -100)));
    rightClick(Vec2(200, 380));
    ASSERT_EQ(controls()->getLockedFish(), fish);
    app.advance(1.5);
    Vec2 now = worldOf(fish);
    ASSERT_GT(now.x, 300);
    EXPECT_EQ(controls()->getLockMarker()->getPosition(), now);
    Cannon* cannon = layer->getCannon();
    float wanted = Cannon::aimRotation(cannon->getCannonSprite()->getPosition(), now);
    EXPECT_NEAR(cannon->getCannonSprite()->getRotation(), wanted, 2);

    // The touch is well away from the fish, so a shot that obeyed the finger would have another
    // target.
    dispatcher()->dispatchTouch(TouchPhase::Began, 0, Vec2(650, 180));
    dispatcher()->dispatchTouch(TouchPhase::Ended, 0, Vec2(650, 180));
    EXPECT_EQ(layer->getPlayTally().shots, 1);
    EXPECT_EQ(cannon->getLastTarget(), worldOf(fish));

    // auto-fire keeps aiming at it while the fish moves on
    GameSettings::setAutoFire(true);
    dispatcher()->dispatchTouch(TouchPhase::Began, 0, Vec2(650, 180));
    app.advance(1);
    dispatcher()->dispatchTouch(TouchPhase::Ended, 0, Vec2(650, 180));
    EXPECT_GT(layer->getPlayTally().shots, 3);
    // The target is the fish's place at the last shot, and the fish has swum on since. At about
    // 127 units a second, 20 units allow for some 0.16 seconds.
    EXPECT_LT(cannon->getLastTarget().distance(worldOf(fish)), 20);
}

// Two ways to lose the fish: swimming out of sight and being taken from the list of fishes. The
// first runs from x 880 at 200 units a second, so it is at 980 after half a second and at 1280
// when the move ends.
TEST_F(LockOnTest, TheLockGoesWhenTheFishLeavesTheScreenOrIsCaught) {
    Fish* leaving = placeFish(Fish::FISH_3, Vec2(880, 300));
    leaving->runAction(engine::MoveBy::create(2, Vec2(400, 0)));
    ASSERT_TRUE(controls()->lockOn(leaving));
    app.advance(0.5);
    EXPECT_EQ(controls()->getLockedFish(), leaving);  // still partly in sight
    app.advance(2);
    EXPECT_EQ(controls()->getLockedFish(), nullptr);
    EXPECT_FALSE(controls()->getLockMarker()->isVisible());

    Fish* caught = placeFish(Fish::FISH_3, Vec2(400, 300));
    ASSERT_TRUE(controls()->lockOn(caught));
    layer->getFishes()->eraseObject(caught);  // what a catch does first
    // One step of the game is given for the controls to notice that the fish has gone.
    app.step();
    EXPECT_EQ(controls()->getLockedFish(), nullptr);
}

// Holding a finger still on a fish for half a second locks it; a finger that wanders or
// lifts sooner does not.
TEST_F(LockOnTest, ALongPressLocksTheFishUnderTheFinger) {
    struct Case {
        const char* name;
        double hold;  // seconds
        Vec2 moveTo;  // where the finger is moved to meanwhile
        bool locks;
    } cases[] = {
        {"still for 0.5 s", 0.5, Vec2(420, 330), true},
        {"a few units of drift", 0.6, Vec2(428, 334), true},
        {"lifted at 0.4 s", 0.4, Vec2(420, 330), false},
        {"moved away", 0.8, Vec2(470, 330), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fish* fish = placeFish(Fish::FISH_8, Vec2(420, 330));
        dispatcher()->dispatchTouch(TouchPhase::Began, 0, Vec2(420, 330));
        app.advance(0.1);
        dispatcher()->dispatchTouch(TouchPhase::Moved, 0, c.moveTo);
        // The move comes 0.1 seconds into the hold, so the rest is waited out here and the total
        // is the row's hold time.
        app.advance(c.hold - 0.1);
        dispatcher()->dispatchTouch(TouchPhase::Ended, 0, c.moveTo);
        EXPECT_EQ(controls()->getLockedFish() == fish, c.locks);
        // Each row begins with no lock and no fish left over, as the next fish is placed on the
        // same spot.
        controls()->releaseLock();
        fish->removeFromParent();
        layer->getFishes()->eraseObject(fish);
    }
}

// The nearer fish is 90 units to the right and the other 300 to the left. The second press
// releases the lock although the near fish is still the best choice, so the trigger works as a
// switch.
TEST_F(LockOnTest, TheControllersLockTriggerTakesTheFishNearestTheCrosshair) {
    Vec2 aim = controls()->getCrosshairPosition();
    Fish* near = placeFish(Fish::FISH_3, aim + Vec2(90, 0));
    placeFish(Fish::FISH_3, aim + Vec2(-300, 0));
    engine::Gamepad* gamepad = engine::Gamepad::getInstance();
    gamepad->connect(1);
    gamepad->press(engine::Gamepad::Button::LeftTrigger);
    gamepad->release(engine::Gamepad::Button::LeftTrigger);
    EXPECT_EQ(controls()->getLockedFish(), near);
    gamepad->press(engine::Gamepad::Button::LeftTrigger);
    EXPECT_EQ(controls()->getLockedFish(), nullptr);
}

}  // namespace
