/*
 * Checks the cannon from its level and price to the shot it releases, including the two special
 * modes. A touch goes through rotationAndFire, which refuses it or starts a turn, a short wait,
 * the shot and a cool-down, all run as actions over frames. The super cannon and the energy ball
 * replace the barrel with a laser barrel, fire without charge and then return to the level held
 * before. The tests therefore move time forward to just before or after each step, and depend on
 * the durations of those steps.
 */
#include "weapons/Cannon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WeaponsFixture.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Vec2;

// Levels of type 0 to 3 keep the barrel at this height, while types 4 to 8 raise it to y = 50.
const Vec2 kBarrelHome(480, 40);

// Holds one cannon at a time, with its barrel and player data. Each makeCannon replaces all three,
// but an old barrel stays in the layer until the test removes it, which is why the loops end with
// removeFromParent.
class CannonTest : public WeaponsFixture {
protected:
    // A cannon on the stored level `storedType` for a player with these coins and level; its
    // barrel stands at (480, 40) with the "sp_fire2" child.
    Cannon* makeCannon(int coins, int playerLevel, int storedType) {
        // The stored type has to be written before the cannon is created, because the cannon takes
        // its starting level from it.
        engine::UserDefault::getInstance()->setIntegerForKey("cannon_type", storedType);
        data = player(coins, playerLevel);
        barrel = engine::Sprite::createWithSpriteFrameName("cannon_1.png");
        engine::Sprite* shown = engine::Sprite::createWithSpriteFrameName("bullet_1.png");
        shown->setName("sp_fire2");
        barrel->addChild(shown);
        // The position must be set before the cannon is created: creating it applies the level's
        // height to the barrel, and setting y afterwards would undo that.
        barrel->setPosition(kBarrelHome);
        layer->addChild(barrel, 4);
        cannon = Cannon::createWithCannonType(layer, layer->getBatchNodePao(), barrel);
        return cannon.get();
    }
    // Gives null if the barrel has no such child or the child is no sprite.
    engine::Sprite* shownBullet() const {
        return dynamic_cast<engine::Sprite*>(barrel->getChildByName("sp_fire2"));
    }
    // The default of -1 keeps a missing entry from looking like a stored type 0.
    int storedType() const {
        return engine::UserDefault::getInstance()->getIntegerForKey("cannon_type", -1);
    }
    size_t bulletCount() const { return layer->getBullets()->size(); }
    // New bullets go to the end of the list, so the last entry is the newest shot. Null when
    // nothing has been fired or everything is gone.
    Bullet* lastBullet() const {
        GameLayer::BulletList* bullets = layer->getBullets();
        return bullets->empty() ? nullptr : bullets->at(bullets->size() - 1);
    }
    // Runs the changeover into a special mode to its end (1 s and a frame).
    void armed() { runFor(1.02); }

    GameData* data = nullptr;
    // A plain pointer without a reference of its own. The layer holds the barrel as its child.
    engine::Sprite* barrel = nullptr;
    // Keeps the cannon alive across frames, as the pool gives up its own reference at the end of a
    // frame. Resetting it is how a test lets the cannon go.
    engine::RefPtr<Cannon> cannon;
};

// Types 0 to 8 are the normal levels, so level 3 in the game is type 2 here. The types from 10 on
// cost nothing but still have a payout rate.
TEST_F(CannonTest, ShotPriceAndPayoutByType) {
    struct Case {
        int type;
        int shootCoin;
        float coinRate;
    };
    const Case cases[] = {
        {0, 20, 1.0f},   {1, 40, 2.0f},   {2, 50, 2.5f},    {3, 100, 4.0f},   {4, 230, 10.0f},
        {5, 440, 20.0f}, {6, 900, 35.0f}, {7, 1200, 45.0f}, {8, 2000, 60.0f}, {9, 40, 2.0f},
        {10, 0, 2.0f},   {11, 0, 5.0f},   {12, 0, 3.0f},
    };
    makeCannon(100000, 9, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        cannon->setCannonType(c.type);
        EXPECT_EQ(cannon->getCannonType(), c.type);
        EXPECT_EQ(cannon->getShootCoin(), c.shootCoin);
        EXPECT_FLOAT_EQ(cannon->getCoinRate(), c.coinRate);
    }
    // Outside the table: 40 coins and 2.0.
    EXPECT_EQ(Cannon::getShootCoinForType(13), 40);
    // The static lookups do not clamp their argument: an unknown type gets the fallback price and
    // rate. The setter below clamps instead, so type 13 costs 40 when looked up but 1200 once set,
    // since it is stored as type 7.
    EXPECT_FLOAT_EQ(Cannon::getCoinRateForType(-1), 2.0f);
    // A type above the range is stored as level 8, a negative one as level 1.
    cannon->setCannonType(13);
    EXPECT_EQ(cannon->getCannonType(), 7);
    EXPECT_EQ(cannon->getShootCoin(), 1200);
    cannon->setCannonType(-3);
    EXPECT_EQ(cannon->getCannonType(), 0);
    EXPECT_EQ(cannon->getShootCoin(), 20);
}

// The best type is the player's level minus one, up to 8: level 5 gives 4, and both 9 and 30 give
// 8. Zero and negative levels also give 8, not 0.
TEST_F(CannonTest, TheHighestLevelFollowsThePlayersLevel) {
    const int cases[][2] = {{1, 0}, {2, 1}, {5, 4}, {8, 7}, {9, 8}, {30, 8}, {0, 8}, {-2, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(Cannon::getMaxCannontypeForLevel(c[0]), c[1]) << "player level " << c[0];
    }
    // The method without an argument takes the level from the player: 4 gives type 3.
    makeCannon(1000, 4, 0);
    EXPECT_EQ(cannon->getMaxCannontype(), 3);
}

TEST_F(CannonTest, LevelButtonsWrapInsideTheAllowedRangeAndSave) {
    struct Case {
        int playerLevel;
        int from;
        int up;    // after incCannonScore
        int down;  // after decCannonScore
    };
    // The range runs from 0 to the best type for the player. At player level 4 that is 0 to 3, so
    // going up from 3 gives 0 and going down from 0 gives 3. At level 1 there is a single type,
    // and both buttons still report success while staying on it.
    const Case cases[] = {
        {1, 0, 0, 0}, {4, 3, 0, 2}, {4, 0, 1, 3}, {9, 8, 0, 7}, {12, 4, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player level " << c.playerLevel << ", from " << c.from);
        makeCannon(1000, c.playerLevel, c.from);
        ASSERT_EQ(cannon->getCannonType(), c.from);
        EXPECT_TRUE(cannon->incCannonScore());
        EXPECT_EQ(cannon->getCannonType(), c.up);
        EXPECT_EQ(storedType(), c.up);
        // Back to the starting type, so that the step down is measured from there and not from the
        // result of the step up. Otherwise the second case would go from 0 to 3 instead of from 3
        // to 2.
        cannon->changeToNormalLevel(c.from);
        EXPECT_TRUE(cannon->decCannonScore());
        EXPECT_EQ(cannon->getCannonType(), c.down);
        EXPECT_EQ(storedType(), c.down);
        EXPECT_EQ(cannon->getShootCoin(), Cannon::getShootCoinForType(c.down));
        barrel->removeFromParent();
    }
}

// A special mode must not be overwritten by a level change, nor be saved: the stored type stays 3
// while the cannon is on type 10, so a restart would bring back a normal level.
TEST_F(CannonTest, LevelChangesAreRefusedInASpecialMode) {
    makeCannon(1000, 9, 3);
    cannon->changeToSuperPower();
    EXPECT_FALSE(cannon->incCannonScore());
    EXPECT_FALSE(cannon->decCannonScore());
    engine::startLogCapture();
    cannon->changeToMaxCannon();
    EXPECT_NE(engine::stopLogCapture().find("Cannon::changeToMaxCannon super"), std::string::npos);
    EXPECT_EQ(cannon->getCannonType(), 10);
    EXPECT_EQ(storedType(), 3);
}

// Player level 6 allows type 5. Picture names count from 1, so type 5 shows cannon_6.png.
TEST_F(CannonTest, GainingALevelSwitchesToTheBestAllowedLevel) {
    makeCannon(1000, 6, 1);
    cannon->changeToMaxCannon();
    EXPECT_EQ(cannon->getCannonType(), 5);
    EXPECT_EQ(storedType(), 5);
    EXPECT_TRUE(barrel->isFrameDisplayed(frame("cannon_6.png")));
}

// Stored values can lie outside the levels, and the two directions end differently. 13 and 99
// become type 7, while -4, 9 and 12 become 0. The height shows that the clamped type was also
// applied to the barrel: 50 for types 5 and 7, 40 for 0.
TEST_F(CannonTest, TheStoredLevelIsClampedAtStart) {
    struct Case {
        int stored;
        int type;
        const char* image;
        float y;
    };
    // Above the range gives level 8; negative and the types that are no level give level 1.
    const Case cases[] = {
        {5, 5, "cannon_6.png", 50},  {13, 7, "cannon_8.png", 50}, {99, 7, "cannon_8.png", 50},
        {-4, 0, "cannon_1.png", 40}, {9, 0, "cannon_1.png", 40},  {12, 0, "cannon_1.png", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        makeCannon(1000, 9, c.stored);
        EXPECT_EQ(cannon->getCannonType(), c.type);
        EXPECT_TRUE(barrel->isFrameDisplayed(frame(c.image)));
        EXPECT_EQ(barrel->getPositionY(), c.y);
        barrel->removeFromParent();
    }
}

TEST_F(CannonTest, EachLevelShowsItsBarrelAndBullet) {
    const char* bullets[] = {"bullet_1.png", "bullet_2.png", "bullet_3.png",
                             "bullet_4.png", "bullet_5.png", "bullet_6.png",
                             "bullet_6.png", "bullet_6.png", "bullet_6.png"};
    makeCannon(1000, 9, 0);
    // An x away from the usual 480 shows that a level change sets only the barrel's height and
    // leaves x alone.
    barrel->setPositionX(300);
    for (int type = 0; type <= 8; ++type) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(cannon->initWithCannonType(type));
        EXPECT_TRUE(barrel->isFrameDisplayed(frame("cannon_" + std::to_string(type + 1) + ".png")));
        EXPECT_TRUE(shownBullet()->isFrameDisplayed(frame(bullets[type])));
        EXPECT_EQ(barrel->getAnchorPoint(), Vec2(0.5f, 0.4f));
        EXPECT_EQ(barrel->getPosition(), Vec2(300, type <= 3 ? 40 : 50));
    }
    // The bomb is no cannon: nothing changes.
    EXPECT_FALSE(cannon->initWithCannonType(9));
    EXPECT_FALSE(cannon->initWithCannonType(13));
    // Still the picture of type 8, the last one set in the loop, so the two refused types changed
    // nothing.
    EXPECT_TRUE(barrel->isFrameDisplayed(frame("cannon_9.png")));
    // The energy ball's type is accepted although it is no level, and uses the same barrel and
    // bullet pictures as type 5.
    EXPECT_TRUE(cannon->initWithCannonType(12));
    EXPECT_TRUE(barrel->isFrameDisplayed(frame("cannon_6.png")));
    EXPECT_TRUE(shownBullet()->isFrameDisplayed(frame("bullet_6.png")));
}

TEST_F(CannonTest, TheMuzzleSitsAlongTheBarrel) {
    // The barrel's size must be known before makeCannon creates the sprite, because the muzzle
    // distance is worked out from its height.
    putFrame("cannon_1.png", 40, 100);  // the muzzle is trunc(100 * 0.6 + 10) = 70 out
    makeCannon(1000, 9, 0);
    struct Case {
        float rotation;
        Vec2 muzzle;
    };
    // The muzzle is the barrel's position plus 70 units along the rotation, with each final
    // coordinate cut towards zero. At -45 the offset is 49.497, so 430.503 becomes 430 and 89.497
    // becomes 89. At 150, y is 40 - 60.62 = -20.62 and becomes -20, which rounding down would make
    // -21.
    const Case cases[] = {
        {0, {480, 110}}, {30, {515, 100}}, {-45, {430, 89}}, {-30, {445, 100}}, {150, {515, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        barrel->setRotation(c.rotation);
        EXPECT_EQ(cannon->getCannonHolePos(), c.muzzle);
    }
    // A touch at the muzzle distance fires; one unit closer does not.
    barrel->setRotation(0);
    EXPECT_TRUE(cannon->isNormalToPoint(Vec2(480, 110)));
    EXPECT_FALSE(cannon->isNormalToPoint(Vec2(480, 109)));
    // A touch too close to the barrel is refused before anything starts, so the cannon stays ready
    // and the next touch can fire.
    EXPECT_FALSE(cannon->rotationAndFire(Vec2(480, 109)));
    EXPECT_TRUE(cannon->isReady());
    EXPECT_TRUE(cannon->rotationAndFire(Vec2(480, 110)));
}

TEST_F(CannonTest, AShotTurnsWaitsFiresAndCoolsDown) {
    struct Case {
        float from;  // the barrel's rotation before the touch
        Vec2 target;
        float aim;
        float turnSeconds;
    };
    // The turn takes time in proportion to its angle at 0.2 s for 180 degrees, so 45 degrees take
    // 0.05 s. The aim is clockwise from straight up: a target level with the barrel on its right
    // gives 90.
    const Case cases[] = {
        {0, {480, 300}, 0, 0},       // straight above: no turn
        {-90, {900, 40}, 90, 0.2f},  // half a turn takes 0.2 s
        {0, {780, 340}, 45, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        makeCannon(1000, 9, 2);
        barrel->setRotation(c.from);
        // A value set before the shot that must turn up in the bullet's bitrate.
        data->setGlobalBitrate(1.4f);
        // Bullets of earlier cases may still be flying, so the new shot is counted from here.
        size_t before = bulletCount();
        ASSERT_TRUE(cannon->rotationAndFire(c.target));
        EXPECT_FALSE(cannon->isReady());
        EXPECT_FLOAT_EQ(cannon->getAimAngle(), c.aim);
        EXPECT_EQ(cannon->getLastTarget(), c.target);
        EXPECT_FALSE(cannon->rotationAndFire(c.target));  // busy

        // The shot leaves 0.05 s after the turn ends. This stops 0.02 s short of that moment, and
        // the next run goes 0.02 s past it. For the 45 degree case the shot is due at 0.1 s and is
        // looked for at 0.08 and 0.12.
        runFor(c.turnSeconds + 0.05 - 0.02);
        EXPECT_EQ(bulletCount(), before);
        runFor(0.04);
        ASSERT_EQ(bulletCount(), before + 1);
        EXPECT_NEAR(barrel->getRotation(), c.aim, 0.01);
        Bullet* bullet = lastBullet();
        EXPECT_EQ(bullet->getBulletType(), 2);
        EXPECT_FLOAT_EQ(bullet->getCoinRate(), 2.5f);
        EXPECT_FLOAT_EQ(bullet->getBitrate(), 1.4f);
        // The muzzle is taken after the turn, so the bullet starts from where the barrel points
        // now, not from where it pointed at the touch.
        EXPECT_EQ(bullet->getSegmentStart(), cannon->getCannonHolePos());
        // Releasing the bullet does not free the cannon yet. It stays busy for the cool-down, and
        // with the 0.05 s wait this limits the rate of fire even when no turn is needed.
        EXPECT_FALSE(cannon->isReady());
        runFor(0.1);
        EXPECT_TRUE(cannon->isReady());
        barrel->removeFromParent();
    }
}

// One coin short. The refusal must come before the cannon is marked busy, since no action would
// follow to make it ready again.
TEST_F(CannonTest, AShotThePlayerCannotPayIsRefusedAndLeavesTheCannonReady) {
    makeCannon(49, 9, 2);  // level 3 costs 50
    EXPECT_FALSE(cannon->rotationAndFire(Vec2(480, 300)));
    EXPECT_TRUE(cannon->isReady());
    runFor(0.3);
    EXPECT_EQ(bulletCount(), 0u);
}

// The shots run as actions on the barrel, which outlives the cannon. If they were not stopped when
// the cannon goes, they would call into a destroyed object.
TEST_F(CannonTest, ACannonLetGoStopsEveryShotStillRunningOnTheBarrel) {
    makeCannon(1000, 9, 2);
    ASSERT_TRUE(cannon->rotationAndFire(Vec2(780, 340)));
    // A level change re-arms the cannon in the middle of the shot: a second one starts.
    ASSERT_TRUE(cannon->incCannonScore());
    ASSERT_TRUE(cannon->rotationAndFire(Vec2(200, 340)));
    // Makes sure the case is really set up: the second shot has not replaced the first, so
    // stopping only the latest one would not be enough.
    ASSERT_EQ(barrel->getNumberOfRunningActions(), 2u);
    cannon.reset();
    runFor(0.02);  // the pool lets the cannon go at the end of the frame
    // Neither shot may call back into the cannon that is gone.
    ASSERT_EQ(barrel->getNumberOfRunningActions(), 0u);
    // Long enough for both turns and waits to have ended, had the actions survived.
    runFor(0.3);
    EXPECT_EQ(bulletCount(), 0u);
}

// The flag alone blocks the shot. The player has the coins, the cannon is on a normal level and
// the target is far enough away.
TEST_F(CannonTest, NoShotDuringAChangeover) {
    makeCannon(1000, 9, 0);
    cannon->setCannonIsChange(true);
    EXPECT_FALSE(cannon->rotationAndFire(Vec2(480, 300)));
}

// Follows the super cannon through its full cycle: the changeover, the charge, the aimed shot, the
// beam that follows the finger, and the way back. Each step starts from where the previous one
// ended, so a changed wait early in the test shifts every later check.
TEST_F(CannonTest, TheSuperCannonComesUpFiresItsBeamAndGoesBack) {
    makeCannon(1000, 9, 3);
    // Kept because the barrel has to return to exactly this place at the end.
    Vec2 home = barrel->getPosition();
    cannon->changeToSuperPower();
    EXPECT_EQ(cannon->getCannonType(), 10);
    EXPECT_EQ(cannon->getOldCannonType(), 3);
    EXPECT_EQ(cannon->getShootCoin(), 0);
    EXPECT_FALSE(cannon->isReady());
    EXPECT_TRUE(cannon->getCannonIsChange());
    EXPECT_EQ(effectsPlayed("laserLaunch.mp3"), 1u);
    EXPECT_FALSE(cannon->rotationAndFire(Vec2(480, 400)));

    // The changeover takes 1 s in two halves. In the first the normal barrel sinks by its own
    // height, and in the second the laser barrel comes up.
    runFor(0.52);  // the barrel is down, the laser barrel rises
    EXPECT_EQ(barrel->getPosition(), home - Vec2(0, barrel->getContentSize().height));
    engine::Sprite* laser = cannon->getSuperCannonSprite();
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->isFrameDisplayed(frame("cannon_laser.png")));
    EXPECT_EQ(laser->getParent(), layer);
    EXPECT_EQ(laser->getLocalZOrder(), 5);
    EXPECT_EQ(laser->getPositionX(), home.x);

    // Together with the 0.52 s before, this passes the end of the changeover. Only now may the
    // cannon be ready and the change flag cleared.
    runFor(0.5);  // armed
    EXPECT_TRUE(cannon->isReady());
    EXPECT_FALSE(cannon->getCannonIsChange());
    EXPECT_NEAR(laser->getPositionY(), 0.4f * laser->getContentSize().height, 0.01);
    engine::Sprite* charge = cannon->getFireAnimSprite();
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->getParent(), laser);
    EXPECT_EQ(charge->getPosition(),
              Vec2(laser->getContentSize().width * 0.5f - 2, laser->getContentSize().height - 20));

    ASSERT_TRUE(cannon->rotationAndFire(Vec2(780, 340)));
    // An accepted touch only starts the turn. The beam begins after the turn and the wait, so this
    // flag is still false right after the call.
    EXPECT_FALSE(cannon->isSuperPowerFire());
    runFor(0.05 + 0.05 + 0.02);  // the turn of 45 degrees and the wait
    ASSERT_TRUE(cannon->isSuperPowerFire());
    EXPECT_EQ(cannon->getFireAnimSprite(), nullptr);
    engine::Sprite* beam = cannon->getSuperFireSprite();
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->isVisible());
    EXPECT_FLOAT_EQ(beam->getScaleY(), 1.5f);
    EXPECT_EQ(beam->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_NEAR(beam->getRotation(), laser->getRotation(), 0.01);
    EXPECT_EQ(beam->getPosition(),
              Cannon::getBeamPosition(laser->getPosition(), laser->getContentSize().height,
                                      laser->getRotation()));
    // Popups are held back while the beam is on. The check after the beam makes sure that they are
    // let through again.
    EXPECT_TRUE(PopupManager::getInstance()->isDelayShow());

    // A touch swings the barrel and the beam at once, without a turn and without a charge.
    data->setGameScore(0);
    Vec2 finger(300, 400);
    // False means that no new shot was started, yet the call still moves the barrel and the beam,
    // as the checks below show.
    EXPECT_FALSE(cannon->rotationAndFire(finger));
    // Turns the counterclockwise angle from the x axis into a rotation clockwise from straight up.
    // It is measured from the normal barrel, which is now parked one barrel height lower, and not
    // from the laser barrel that is drawn.
    float aim =
        90 - std::atan2(finger.y - barrel->getPositionY(), finger.x - barrel->getPositionX()) *
                 180 / 3.14159265f;
    EXPECT_NEAR(laser->getRotation(), aim, 0.01);
    EXPECT_NEAR(beam->getRotation(), aim, 0.01);
    EXPECT_EQ(beam->getPosition(),
              Cannon::getBeamPosition(laser->getPosition(), laser->getContentSize().height, aim));
    // The start and end of the beam's line have to follow the new angle too, not just the sprites.
    EXPECT_EQ(cannon->getSuperPowerSrcPos(), laser->getPosition());
    EXPECT_EQ(
        cannon->getSuperPowerDstPos(),
        Cannon::getSuperPowerDstPos(laser->getPosition(), aim,
                                    engine::Director::getInstance()->getVisibleSize().height));

    runFor(3.0);  // the beam has ended; the laser barrel turns back and sinks
    EXPECT_FALSE(cannon->isSuperPowerFire());
    EXPECT_FALSE(beam->isVisible());
    EXPECT_FALSE(PopupManager::getInstance()->isDelayShow());
    EXPECT_TRUE(cannon->getCannonIsChange());
    // The beam is over but the mode is not: the type stays 10 until the laser barrel has gone and
    // the normal one is back.
    EXPECT_EQ(cannon->getCannonType(), 10);

    // After the way back, everything the mode changed must be restored: type, price, readiness,
    // position, rotation and picture.
    runFor(1.2);
    EXPECT_EQ(cannon->getCannonType(), 3);
    EXPECT_EQ(cannon->getShootCoin(), 100);
    EXPECT_TRUE(cannon->isReady());
    EXPECT_FALSE(cannon->getCannonIsChange());
    EXPECT_EQ(cannon->getSuperCannonSprite(), nullptr);
    EXPECT_EQ(barrel->getPosition(), home);
    EXPECT_EQ(barrel->getRotation(), 0);
    EXPECT_TRUE(barrel->isFrameDisplayed(frame("cannon_4.png")));
}

// Unlike the super cannon, the energy ball releases a real bullet, of type 12, and the way back
// follows without a further touch.
TEST_F(CannonTest, TheEnergyBallFiresOneFreeBallFromTheLaserBarrel) {
    makeCannon(1000, 9, 2);
    cannon->changeToEnergyBall();
    EXPECT_EQ(cannon->getCannonType(), 12);
    EXPECT_EQ(cannon->getShootCoin(), 0);
    armed();
    engine::Sprite* laser = cannon->getSuperCannonSprite();
    ASSERT_NE(laser, nullptr);
    engine::Sprite* charge = cannon->getFireAnimSprite();
    ASSERT_NE(charge, nullptr);
    EXPECT_TRUE(charge->isFrameDisplayed(frame("energy_fire_1.png")));
    EXPECT_EQ(charge->getPosition(),
              Vec2(laser->getContentSize().width * 0.5f, laser->getContentSize().height - 80));

    data->setGameScore(0);  // the ball is free
    ASSERT_TRUE(cannon->rotationAndFire(Vec2(480, 400)));
    // The charge picture goes at once when the touch is accepted, before the ball is out.
    EXPECT_EQ(cannon->getFireAnimSprite(), nullptr);
    // The target is straight above, so there is no turn. The ball still needs 0.2 s here, longer
    // than the 0.05 s wait of a normal shot.
    runFor(0.2 + 0.02);
    ASSERT_EQ(bulletCount(), 1u);
    Bullet* ball = lastBullet();
    EXPECT_EQ(ball->getBulletType(), 12);
    EXPECT_FLOAT_EQ(ball->getCoinRate(), 3.0f);
    // From the laser barrel's muzzle, which stands straight up.
    float d = std::trunc(laser->getContentSize().height * 0.6f + 10);
    EXPECT_EQ(ball->getSegmentStart(),
              Vec2(laser->getPositionX(), std::trunc(laser->getPositionY() + d)));

    runFor(0.3);  // the way back starts
    EXPECT_TRUE(cannon->getCannonIsChange());
    runFor(1.2);
    EXPECT_EQ(cannon->getCannonType(), 2);
    EXPECT_TRUE(cannon->isReady());
    EXPECT_FALSE(cannon->getCannonIsChange());
    EXPECT_EQ(cannon->getSuperCannonSprite(), nullptr);
}

// The type must stay 10, and the launch sound must have been played only for the super cannon, so
// the refused call starts nothing.
TEST_F(CannonTest, TheEnergyBallIsRefusedInASpecialModeOrAChangeover) {
    makeCannon(1000, 9, 2);
    cannon->changeToSuperPower();
    engine::startLogCapture();
    cannon->changeToEnergyBall();
    EXPECT_NE(engine::stopLogCapture().find("Cannon::changeToMaxCannon super"), std::string::npos);
    EXPECT_EQ(cannon->getCannonType(), 10);
    EXPECT_EQ(effectsPlayed("laserLaunch.mp3"), 1u);
}

// The super cannon is allowed to interrupt a running way back. The unfinished steps of the energy
// ball must then not reset the type or remove the laser barrel that the new mode uses.
TEST_F(CannonTest, ASuperCannonDuringTheEnergyBallsWayBackTakesOverAndReturnsToTheLevel) {
    makeCannon(1000, 9, 4);
    cannon->changeToEnergyBall();
    armed();
    ASSERT_TRUE(cannon->rotationAndFire(Vec2(480, 400)));
    // The ball leaves after about 0.2 s and the way back has begun by 0.6 s but is not finished,
    // as the flag checked next confirms.
    runFor(0.6);  // the ball is out and the laser barrel turns back
    ASSERT_TRUE(cannon->getCannonIsChange());
    cannon->changeToSuperPower();  // the power gauge filled
    // The type to return to is still the normal level 4, not the energy ball's 12. Otherwise the
    // cannon would come back to a special mode after the beam.
    EXPECT_EQ(cannon->getOldCannonType(), 4);
    armed();
    EXPECT_TRUE(cannon->isSuperCannon());
    EXPECT_TRUE(cannon->isReady());
    ASSERT_TRUE(cannon->rotationAndFire(Vec2(480, 400)));
    runFor(0.1);
    EXPECT_TRUE(cannon->isSuperPowerFire());
    // Covers the rest of the beam and the complete way back, so the level and the raised barrel
    // height of type 4 must be in place again.
    runFor(3.0 + 1.2);
    EXPECT_EQ(cannon->getCannonType(), 4);
    EXPECT_TRUE(cannon->isReady());
    EXPECT_EQ(barrel->getPosition(), Vec2(480, 50));
}

// The line runs 500 units up to the top of the screen. At -30 it moves 500 * tan(30) = 288.7 to
// the left, so x is 191.3, cut to 191. At -60 the shift of 866 would pass the left edge, so the
// line ends at x = 0, at the height 40 + 277.1, cut to 317.
TEST_F(CannonTest, TheBeamsLineMeetsTheTopOrTheLeftEdge) {
    struct Case {
        float rotation;
        Vec2 dst;
    };
    // From (480, 40) on a screen 540 high.
    const Case cases[] = {
        {0, {480, 540}},   {45, {980, 540}},    // beyond the right edge: still on the top line
        {-30, {191, 540}}, {-43.8f, {0, 540}},  // trunc(480 - tan(43.8) * 500) is 0: still the top
        {-60, {0, 317}},                        // the left edge at trunc(40 + 480 / tan(60))
        {-89, {0, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // Only the height is passed in, so the function knows no right edge, and that is why the
        // 45 degree case may end at x = 980.
        EXPECT_EQ(Cannon::getSuperPowerDstPos(Vec2(480, 40), c.rotation, 540), c.dst);
    }
}

// The truncation comes before the factor 0.6, so the result need not be whole. At 0 degrees the x
// offset is 0.6 * -5 = -3, which gives 477. At -37, 100 sin r - 5 is -65.18 and is cut to -65, and
// 100 cos r is 79.86 and is cut to 79.
TEST_F(CannonTest, TheBeamSitsOnTheLaserBarrelsMouth) {
    struct Case {
        float rotation;
        Vec2 pos;
    };
    // A barrel 200 high at (480, 40): offset (0.6 trunc(100 sin r - 5), 0.6 trunc(100 cos r)).
    const Case cases[] = {
        {0, {477, 100}},
        {90, {537, 40}},
        {-37, {480 - 0.6f * 65, 40 + 0.6f * 79}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        Vec2 pos = Cannon::getBeamPosition(Vec2(480, 40), 200, c.rotation);
        EXPECT_NEAR(pos.x, c.pos.x, 1e-3);
        EXPECT_NEAR(pos.y, c.pos.y, 1e-3);
    }
}

}  // namespace
