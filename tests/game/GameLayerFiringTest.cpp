/*
 * Checks how touches on the play scene become shots, charges and sounds, and how the level buttons
 * change the cannon. start() stores the player and cannon levels and builds the scene, after which
 * tests set the coins and usually call the layer's handlers directly. A shot is charged while the
 * touch is handled but its bullet is counted only after some frames, so coins are checked at once
 * and bullets after an advance. Sounds are counted from the recorded audio requests, which tests
 * clear first to isolate one action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/ui/Widget.h"
#include "weapons/Bullet.h"
#include "weapons/Cannon.h"

namespace {

using engine::Vec2;
using engine::ui::TouchEventType;

class GameLayerFiringTest : public PlaySceneFixture {
protected:
    // The play scene for a player of this experience level on this cannon level, settled in.
    GameLayer* start(int playerLevel, int cannonLevel) {
        // These must be stored before startPlayScene(), since the cannon takes its level from the
        // store when the scene is built.
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("m_cur_level", playerLevel);
        store->setIntegerForKey("cannon_type", cannonLevel);
        store->setBoolForKey("m_bNewUser", false);
        GameLayer* started = startPlayScene();
        app.advance(0.1);
        return started;
    }
    Cannon* cannon() const { return layer->getCannon(); }
    int coins() const { return GameData::getInstance()->getGameScore(); }
    void setCoins(int value) { GameData::getInstance()->setGameScore(value); }
    size_t played(const std::string& file) const {
        size_t count = 0;
        for (const engine::AudioRequest& r : audio->getRequests()) {
            // The comparison adds 1 or 0. Requests pile up until clearRequests(), so the count
            // covers everything since the last clearing.
            count += r.kind == engine::AudioRequest::Kind::PlayEffect && r.file == file;
        }
        return count;
    }
    bool began(engine::Touch* touch) { return layer->onTouchBegan(touch); }
    // A touch that begins at `at`, kept by the test across frames for its moves.
    engine::Touch* touchAt(const Vec2& at) {
        engine::Touch* touch = engine::Touch::create(1, at);
        touches.emplace_back(touch);
        return touch;
    }
    size_t bullets() const { return layer->getBullets()->size(); }

    std::vector<engine::RefPtr<engine::Touch>> touches;
};

// The level falls one step at a time until the price fits: 49 coins on type 2, which costs 50,
// drop to type 1 and leave 49 - 40 = 9. With 19 coins even type 0, at 20, is out of reach, and
// then the level is not lowered at all. The notes in the table count levels from one, while the
// values count from zero.
TEST_F(GameLayerFiringTest, BeforeAShotTheLevelDropsUntilThePlayerCanPay) {
    struct Case {
        int coins;
        int level;
        bool claimed;
        int levelAfter;
        int charged;
    };
    const Case cases[] = {
        {20, 3, true, 0, 20},    // three steps down, one button sound each
        {49, 2, true, 1, 40},    // level 3 costs 50, level 2 costs 40
        {100, 3, true, 3, 100},  // affordable as it is
        {19, 3, false, 3, 0},    // too poor to shoot: nothing, not claimed
        {19, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins on level " << c.level);
        start(9, c.level);
        setCoins(c.coins);
        audio->clearRequests();
        EXPECT_EQ(began(touchAt(Vec2(480, 300))), c.claimed);
        EXPECT_EQ(cannon()->getCannonType(), c.levelAfter);
        EXPECT_EQ(played("sound_button.ogg"), static_cast<size_t>(c.level - c.levelAfter));
        EXPECT_EQ(coins(), c.coins - c.charged);
        // The default of -1 is not a level, so a missing key cannot pass for level 0.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("cannon_type", -1),
                  c.levelAfter);
        app.advance(0.1);
        EXPECT_EQ(bullets(), c.charged ? 1u : 0u);
        // Each case needs a fresh scene. The framework makes the first SetUp and the last
        // TearDown, so this pair between cases keeps the calls balanced.
        TearDown();
        SetUp();
    }
}

TEST_F(GameLayerFiringTest, TheStripAlongTheBottomTakesNoShots) {
    start(9, 0);
    setCoins(1000);
    // The limit is a tenth of the window height and itself belongs to the sea: half a unit below
    // it is refused, exactly on it fires for 20 coins.
    float tenth = engine::Director::getInstance()->getWinSize().height / 10;
    EXPECT_FALSE(began(touchAt(Vec2(100, tenth - 0.5f))));
    EXPECT_EQ(coins(), 1000);
    EXPECT_TRUE(began(touchAt(Vec2(100, tenth))));
    EXPECT_EQ(coins(), 980);
    app.advance(0.2);
    EXPECT_EQ(bullets(), 1u);
}

TEST_F(GameLayerFiringTest, ATouchTooCloseToTheBarrelIsClaimedButFiresNothing) {
    start(9, 0);
    setCoins(1000);
    Vec2 barrel = cannon()->getCannonSprite()->getPosition();
    // Returning true here shows only that the layer claims the touch. The unchanged coins and the
    // empty bullet list show that no shot came of it, though it could be paid for.
    EXPECT_TRUE(began(touchAt(barrel + Vec2(0, 20))));
    EXPECT_EQ(coins(), 1000);
    app.advance(0.2);
    EXPECT_EQ(bullets(), 0u);
}

TEST_F(GameLayerFiringTest, AMovingTouchFiresAgainOnceTheCannonIsReadyWithItsSound) {
    struct Case {
        int level;
        const char* sound;
    };
    const Case cases[] = {{0, "Silo1.mp3"}, {6, "Silo2.mp3"}, {7, "Silo2.mp3"}, {8, "Silo1.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start(9, c.level);
        // Enough for two shots at any of these levels, so the level is not lowered and the price
        // stays the same throughout.
        setCoins(100000);
        int price = cannon()->getShootCoin();
        engine::Touch* touch = touchAt(Vec2(480, 300));
        ASSERT_TRUE(began(touch));
        // Drops the sounds of the first shot, so that only those caused by moves are counted.
        audio->clearRequests();
        touch->moveTo(Vec2(500, 320));
        layer->onTouchMoved(touch);  // the cannon is still busy with the first shot
        EXPECT_EQ(coins(), 100000 - price);
        EXPECT_EQ(played(c.sound), 0u);
        // Long enough for the cannon to be ready again, so the next move fires and is charged a
        // second time.
        app.advance(0.3);
        touch->moveTo(Vec2(520, 340));
        layer->onTouchMoved(touch);
        EXPECT_EQ(coins(), 100000 - 2 * price);
        EXPECT_EQ(played(c.sound), 1u);
        app.advance(0.2);
        EXPECT_EQ(bullets(), 2u);
        TearDown();
        SetUp();
    }
}

TEST_F(GameLayerFiringTest, OnlyAClaimedTouchFiresWhenItMoves) {
    start(9, 0);
    // Sent through the dispatcher because it decides whether a move reaches the layer. Calling
    // onTouchMoved() directly would bypass the claim that this test is about.
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    setCoins(19);
    input->dispatchTouch(engine::TouchPhase::Began, 0, Vec2(480, 300));
    // The player can pay again before the move, so only the refused beginning can keep it from
    // firing.
    setCoins(1000);
    input->dispatchTouch(engine::TouchPhase::Moved, 0, Vec2(500, 320));
    input->dispatchTouch(engine::TouchPhase::Ended, 0, Vec2(500, 320));
    app.advance(0.3);
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(bullets(), 0u);

    input->dispatchTouch(engine::TouchPhase::Began, 1, Vec2(480, 300));
    app.advance(0.3);
    input->dispatchTouch(engine::TouchPhase::Moved, 1, Vec2(500, 320));
    input->dispatchTouch(engine::TouchPhase::Ended, 1, Vec2(500, 320));
    // Two shots at 20 coins each, one for the beginning and one for the move: 1000 - 40.
    EXPECT_EQ(coins(), 960);
    app.advance(0.2);
    EXPECT_EQ(bullets(), 2u);
}

TEST_F(GameLayerFiringTest, AMoveLowersTheLevelToWhatThePlayerCanPay) {
    start(9, 4);
    setCoins(1000);
    engine::Touch* touch = touchAt(Vec2(480, 300));
    ASSERT_TRUE(began(touch));
    EXPECT_EQ(coins(), 770);
    app.advance(0.3);
    // Too little for the 230 of type 4 but enough for the 100 of type 3, so the move steps down
    // once, with one button sound, and leaves 20.
    setCoins(120);
    audio->clearRequests();
    touch->moveTo(Vec2(400, 300));
    layer->onTouchMoved(touch);
    EXPECT_EQ(cannon()->getCannonType(), 3);
    EXPECT_EQ(played("sound_button.ogg"), 1u);
    EXPECT_EQ(coins(), 20);
}

TEST_F(GameLayerFiringTest, TheBeamSoundsOnlyForTheMoveThatStartsItAndCostsNothing) {
    start(9, 2);
    setCoins(1000);
    cannon()->changeToSuperPower();
    engine::Touch* touch = touchAt(Vec2(480, 300));
    EXPECT_TRUE(began(touch));  // claimed during the changeover, nothing fired
    // The changeover lasts about a second, and until it is over the cannon fires nothing.
    app.advance(1.1);
    ASSERT_TRUE(cannon()->isReady());
    audio->clearRequests();
    touch->moveTo(Vec2(500, 300));
    layer->onTouchMoved(touch);
    EXPECT_EQ(played("Laser.mp3"), 1u);
    app.advance(0.1);
    // Without this check the loop below could pass with no beam burning at all.
    ASSERT_TRUE(cannon()->isSuperPowerFire());
    // Five moves over one second, from x = 300 to x = 500, all steer the same beam, so the sound
    // is not started again. The beam adds no bullet to the list.
    for (int move = 0; move < 5; ++move) {
        touch->moveTo(Vec2(300 + 50.0f * move, 400));
        layer->onTouchMoved(touch);
        app.advance(0.2);
    }
    EXPECT_EQ(played("Laser.mp3"), 1u);
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(bullets(), 0u);
}

TEST_F(GameLayerFiringTest, TheEnergyBallFiredByAMoveSoundsItsOwn) {
    start(9, 2);
    setCoins(1000);
    cannon()->changeToEnergyBall();
    engine::Touch* touch = touchAt(Vec2(480, 300));
    EXPECT_TRUE(began(touch));
    app.advance(1.1);
    audio->clearRequests();
    touch->moveTo(Vec2(480, 320));
    layer->onTouchMoved(touch);
    EXPECT_EQ(played("Silo3.mp3"), 1u);
    // An ordinary shot on level 2 would have cost 50.
    EXPECT_EQ(coins(), 1000);
}

TEST_F(GameLayerFiringTest, LevelButtonsActWhenTheTouchBeginsAndSave) {
    start(4, 2);
    audio->clearRequests();
    // A tap sends several phases to the same handler. Acting on the beginning alone makes one tap
    // change the level by one step.
    for (TouchEventType ignored :
         {TouchEventType::MOVED, TouchEventType::ENDED, TouchEventType::CANCELED}) {
        layer->addCannonSize(nullptr, ignored);
        layer->reduceCannonSize(nullptr, ignored);
    }
    EXPECT_EQ(cannon()->getCannonType(), 2);
    EXPECT_EQ(played("sound_button.ogg"), 0u);

    const int upAndWrap[] = {3, 0, 1};  // player level 4 allows levels 0 to 3
    for (int expected : upAndWrap) {
        layer->addCannonSize(nullptr, TouchEventType::BEGAN);
        EXPECT_EQ(cannon()->getCannonType(), expected);
    }
    // Going down wraps as well: from 1 to 0, then to 3, the highest level allowed. With the three
    // steps up that makes five button sounds.
    layer->reduceCannonSize(nullptr, TouchEventType::BEGAN);
    layer->reduceCannonSize(nullptr, TouchEventType::BEGAN);
    EXPECT_EQ(cannon()->getCannonType(), 3);
    EXPECT_EQ(played("sound_button.ogg"), 5u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("cannon_type", -1), 3);

    // In a special mode the buttons still sound but change nothing.
    cannon()->changeToSuperPower();
    layer->addCannonSize(nullptr, TouchEventType::BEGAN);
    // The special mode is still on: the button has neither ended it nor moved it to another level.
    EXPECT_EQ(cannon()->getCannonType(), 10);
    EXPECT_EQ(played("sound_button.ogg"), 6u);
}

TEST(ShotSoundTest, LevelsSevenAndEightHaveTheirOwnVoice) {
    for (int type = 0; type <= 12; ++type) {
        // Types count from zero, so the seventh and eighth levels are 6 and 7. The range runs on
        // to 12 to include types beyond the ordinary levels, such as the special mode 10.
        EXPECT_EQ(GameLayer::isLevel2Voice(type), type == 6 || type == 7) << type;
    }
}

}  // namespace
