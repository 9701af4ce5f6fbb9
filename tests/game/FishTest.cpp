/*
 * Follows fish through their life: being dressed with a ring or gift, swimming, going to a bait,
 * being caught and leaving. Catches run in the real play scene, where coins and amounts land in
 * the coin batch; swimming is tested with fish placed by hand in a still sea. Time moves only
 * through app.advance(), so checks are placed just before and just after the moment something
 * should happen. Chance is fixed by queueing draws in GameRandom ahead of the call that uses them,
 * and sounds are read from the recorded audio requests.
 */
#include "fish/Fish.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlaySceneFixture.h"
#include "StillSeaFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteBatchNode.h"
#include "fish/GameRandom.h"
#include "widgets/Coin.h"
#include "widgets/NumSprite.h"

namespace {

// A caught fish in the real play scene: what it throws into the coin batch.
class FishCatchTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        ASSERT_NE(startPlayScene(), nullptr);
        // Gives the new scene one frame before a test puts fish in it.
        app.advance(1.0 / 60);
    }

    // The fish is both drawn from the batch and known to the fish list. A catch takes it out of
    // the list at once but out of the batch only after its death has played.
    Fish* fishInSea(Fish::FishType kind) {
        Fish* fish = Fish::createSpecificFish(layer, kind, false, 1.0f);
        fish->setPosition(400, 300);
        layer->getBatchNodeFish()->addChild(fish);
        layer->getFishes()->pushBack(fish);
        return fish;
    }

    // The batch mixes coins and amounts, so children are picked by their dynamic type. The result
    // is a separate vector, which lets a caller remove those children while walking it.
    template <typename T>
    std::vector<T*> inCoinBatch() const {
        std::vector<T*> found;
        for (engine::Node* child : layer->getBatchNodeCoin()->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child)) {
                found.push_back(t);
            }
        }
        return found;
    }
};

TEST_F(FishCatchTest, ACatchThrowsCoinsByItsAmountAndShowsTheAmount) {
    struct Case {
        Fish::FishType kind;
        int multiplier;
        int coins;
        size_t thrown;
    };
    // The amount decides how many coins fly, not the kind: one blue shark is worth 200, so a
    // multiplier of 5 gives 1000 and three coins, while 50 gives 10000 and four.
    const Case cases[] = {
        {Fish::FISH_7, 6, 90, 1},
        {Fish::SHARK_PURPLE, 1, 100, 2},
        {Fish::SHARK_BLUE, 5, 1000, 3},
        {Fish::SHARK_BLUE, 50, 10000, 4},
    };
    for (const Case& c : cases) {
        // No time passes between cases, so what the last catch threw is still there. Left in place
        // it would spoil the counts, and an old amount at the same spot would push the new one
        // upwards.
        for (Coin* coin : inCoinBatch<Coin>()) {
            coin->removeFromParent();
        }
        for (NumSprite* number : inCoinBatch<NumSprite>()) {
            number->removeFromParent();
        }
        // Without this the last effect could be the one from the case before.
        audio->clearRequests();
        Fish* fish = fishInSea(c.kind);
        EXPECT_EQ(fish->attackFish(c.multiplier), c.coins);
        EXPECT_FALSE(layer->getFishes()->contains(fish));

        const std::vector<Coin*> coins = inCoinBatch<Coin>();
        ASSERT_EQ(coins.size(), c.thrown) << c.coins << " coins";
        // With three coins of width w the x positions are 400, 400 + w / 2 and 400 + w.
        for (size_t i = 0; i < coins.size(); ++i) {
            // Side by side, half a coin apart, from the fish.
            EXPECT_FLOAT_EQ(coins[i]->getPositionX(),
                            400 + i * coins[i]->getContentSize().width / 2);
            EXPECT_FLOAT_EQ(coins[i]->getPositionY(), 300);
        }
        const std::vector<NumSprite*> numbers = inCoinBatch<NumSprite>();
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->getValue(), c.coins);
        EXPECT_EQ(numbers[0]->getNumberType(), NUM_TYPE_COIN);
        EXPECT_EQ(numbers[0]->getPosition(), engine::Vec2(400, 300));
        const engine::AudioRequest* effect =
            audio->lastRequest(engine::AudioRequest::Kind::PlayEffect);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->file, "Coin.mp3");
    }
    // The number rises and fades within 1.1 s; the coins reach the counter and go.
    app.advance(3.5);
    EXPECT_TRUE(inCoinBatch<NumSprite>().empty());
    EXPECT_TRUE(inCoinBatch<Coin>().empty());
}

TEST_F(FishCatchTest, FishCaughtTogetherShowTheirAmountsOneAboveTheOther) {
    // Three fish under one net, a few units apart: each amount stays readable above the last.
    Fish* fishes[] = {fishInSea(Fish::FISH_7), fishInSea(Fish::FISH_7), fishInSea(Fish::FISH_8)};
    fishes[1]->setPosition(410, 304);
    fishes[2]->setPosition(395, 302);
    // The order of the catches sets the order of the stack: each new amount goes above those
    // already shown.
    for (Fish* fish : fishes) {
        fish->attackFish(6);
    }
    const std::vector<NumSprite*> numbers = inCoinBatch<NumSprite>();
    ASSERT_EQ(numbers.size(), 3u);
    const float step = numbers[0]->getContentSize().height * 1.5f;  // at its largest
    // Each amount keeps the x of its own fish and is raised from its own y by one step for each
    // amount before it, so the small differences between the fish remain.
    const float expected[][2] = {{400, 300}, {410, 304 + step}, {395, 302 + 2 * step}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(numbers[i]->getPositionX(), expected[i][0], 0.01) << i;
        EXPECT_NEAR(numbers[i]->getPositionY(), expected[i][1], 0.01) << i;
    }
    // Grown to their largest, each covers at most a sliver of the one below.
    app.advance(0.35);
    for (size_t i = 1; i < 3; ++i) {
        // The top of the lower box less the bottom of the upper one: positive is overlap, negative
        // a gap. With boxes one step high, the first pair is 4 units clear and the second, step -
        // 2 apart, overlaps by 2.
        const float shared =
            numbers[i - 1]->getBoundingBox().getMaxY() - numbers[i]->getBoundingBox().getMinY();
        EXPECT_LT(shared, step / 4) << i;
    }
}

TEST_F(FishCatchTest, ACaughtGiftFishPaysNothingButOpensTheWheel) {
    // Holds the popup in the queue, where it can be counted.
    PopupManager::getInstance()->enableDelayShow(true);
    Fish* fish = Fish::createTelephoneFareFish(layer);
    layer->getBatchNodeFish()->addChild(fish);
    layer->getFishes()->pushBack(fish);
    const size_t coinsBefore = inCoinBatch<Coin>().size();
    // The multiplier has nothing to multiply here: a gift fish returns 0 and throws neither coin
    // nor amount.
    EXPECT_EQ(fish->attackFish(3), 0);
    EXPECT_EQ(inCoinBatch<Coin>().size(), coinsBefore);
    EXPECT_TRUE(inCoinBatch<NumSprite>().empty());
    EXPECT_EQ(PopupManager::getInstance()->getQueuedCount(), 1u);
}

TEST_F(FishCatchTest, ACaughtFishLeavesTheSceneAfterItsDeath) {
    struct Case {
        Fish::FishType kind;
        bool deadPicture;
    };
    for (const Case& c : {Case{Fish::FISH_7, true}, Case{Fish::FISH_8, false}}) {
        // Holds a reference, so getParent() can still be asked after the scene has dropped the
        // fish.
        engine::RefPtr<Fish> fish(fishInSea(c.kind));
        fish->attackFish(1);
        // Wait 0.2 s, the death frames three times over, then 2.5 s more with a dead picture.
        const FishParams* params = fish->getFishParams();
        // A kind with a dead picture has one more frame delay on top of the three rounds: with n
        // frames of d seconds, 0.2 + 3nd + d instead of 0.2 + 3nd.
        const double death = 0.2 + 3 * params->getDeadFrameCount() * params->getDeadFrameDelay() +
                             (params->hasDeadPic() ? 1 : 0) * params->getDeadFrameDelay();
        const double fade = c.deadPicture ? 2.5 : 0;
        // Stops 0.1 s before the expected end, where the fish must still be there. The next step
        // ends 0.1 s after it, so leaving too early or too late both fail.
        app.advance(death + fade - 0.1);
        EXPECT_NE(fish->getParent(), nullptr) << c.kind;
        app.advance(0.2);
        EXPECT_EQ(fish->getParent(), nullptr) << c.kind;
    }
}

// A fish alone in a still sea: how it dresses, swims and meets a bait.
class FishSwimTest : public StillSeaFixture {
protected:
    // A path that only waits, so the fish swims in place for as long as a test looks.
    static Fish::ActionList* waitingPath(float seconds) {
        // A fish leaves once its path has run out, so the wait must outlast the test unless
        // leaving is what the test looks at.
        Fish::ActionList* path = Fish::ActionList::create();
        path->pushBack(engine::DelayTime::create(seconds));
        return path;
    }

    // Looks through all requests recorded since the last clearRequests(), so clear them first when
    // only one stretch of time matters.
    bool effectPlayed(const char* file) const {
        for (const engine::AudioRequest& request : audio->getRequests()) {
            if (request.kind == engine::AudioRequest::Kind::PlayEffect && request.file == file) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(FishSwimTest, TheRingSitsBehindTheFishAndTheGiftOverItsBack) {
    Fish* circled = placeFish(Fish::FISH_3, {300, 300});
    circled->setSpec(Fish::SPEC_COIN_CIRCLE);
    engine::Sprite* ring = circled->getSpecialSprite();
    ASSERT_NE(ring, nullptr);
    const engine::Size body = circled->getContentSize();
    EXPECT_EQ(ring->getParent(), circled);
    EXPECT_EQ(ring->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(circled->getScale(), 0.9f);
    EXPECT_EQ(ring->getPosition(), engine::Vec2(body.width / 2, body.height / 2));
    // The ring is scaled to one and a half body widths: a body 100 wide and a ring picture 300
    // wide give 0.5. The 0.9 of the fish is left out because a child inherits its parent's scale.
    EXPECT_FLOAT_EQ(ring->getScale(), 1.5f * body.width / ring->getContentSize().width);

    Fish* gift = placeFish(Fish::GOLD_FISH, {600, 300});
    gift->setSpec(Fish::SPEC_TELEPHONE_FARE);
    engine::Sprite* picture = gift->getSpecialSprite();
    ASSERT_NE(picture, nullptr);
    const engine::Size goldBody = gift->getContentSize();
    EXPECT_EQ(picture->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(gift->getScale(), 1.1f);
    // Anchored at the middle of its lower edge, so the position checked below is where the gift
    // stands on the back.
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(picture->getPositionX(), 0.3f * goldBody.width);
    EXPECT_FLOAT_EQ(picture->getPositionY(), 0.65f * goldBody.height + 40);
    // Swimming right the picture is mirrored and the gift moves to the other end of its back.
    for (const bool flipped : {true, false}) {
        // 0.3 and 0.7 are mirror images about the middle of the body. The height differs from the
        // one setSpec() gives: 30 above 0.65 of the body instead of 40, whichever way the fish
        // faces.
        gift->resetTelephoneFare(flipped);
        EXPECT_FLOAT_EQ(picture->getPositionX(), (flipped ? 0.7f : 0.3f) * goldBody.width);
        EXPECT_FLOAT_EQ(picture->getPositionY(), 0.65f * goldBody.height + 30);
    }
    // The ring does not move with a mirrored picture.
    const engine::Vec2 ringAt = ring->getPosition();
    circled->resetTelephoneFare(true);
    EXPECT_EQ(ring->getPosition(), ringAt);

    // A tint or fade of the fish reaches its ring too.
    circled->setColor(engine::Color3B{125, 0, 0});
    EXPECT_EQ(ring->getColor().r, 125);
    circled->setOpacity(100);
    EXPECT_EQ(ring->getOpacity(), 100);
}

TEST_F(FishSwimTest, AnUnknownSpecialAttributeIsKeptShownAsNothingAndLogged) {
    Fish* fish = placeFish(Fish::FISH_1, {300, 300});
    engine::startLogCapture();
    fish->setSpec(Fish::SPEC_NONE);
    const std::string logged = engine::stopLogCapture();
    // The 3 in the message is the numeric value of the attribute that was passed in.
    EXPECT_NE(logged.find("Fish::setSpec ERROR,3"), std::string::npos) << logged;
    EXPECT_EQ(fish->getSpecialAttr(), Fish::SPEC_NONE);
    EXPECT_EQ(fish->getSpecialSprite(), nullptr);
}

TEST_F(FishSwimTest, TheGoldFishBitesInSixSwimsOutOfTen) {
    struct Case {
        long draw;
        bool bites;
    };
    // Draws below 60 bite, so 59 and 60 are the two sides of the limit, and 60 values in a hundred
    // make six in ten.
    for (const Case c : {Case{59, true}, Case{60, false}}) {
        audio->clearRequests();
        Fish* fish = placeFish(Fish::GOLD_FISH, {480, 270});
        fish->setSpec(Fish::SPEC_TELEPHONE_FARE);
        fish->setPathActions(waitingPath(60));
        // goFish() makes this draw, so it is queued right before that call, after the fish has
        // been created and dressed.
        GameRandom::queue({c.draw});
        fish->goFish();
        engine::Sprite* gift = fish->getSpecialSprite();
        ASSERT_NE(gift, nullptr);
        // Five swims of five frames, 0.3 s each, then the bite with the gift hidden.
        const FishParams* params = fish->getFishParams();
        const double fiveSwims = 5 * params->getActiveFrameCount() * params->getActiveFrameDelay();
        // 0.2 s past the fifth swim lies well inside the 0.9 s bite. The later advance of 1.0 s
        // reaches 1.2 s, when it is over.
        app.advance(fiveSwims + 0.2);
        EXPECT_EQ(gift->isVisible(), !c.bites) << c.draw;
        EXPECT_EQ(effectPlayed("sound_shark.ogg"), c.bites) << c.draw;
        if (c.bites) {
            EXPECT_GT(fish->getScale(), 1.1f);
        }
        // The bite takes 0.9 s: the gift shows again and the fish is back to scale 1.
        app.advance(1.0);
        EXPECT_TRUE(gift->isVisible()) << c.draw;
        // A bite ends at scale 1, not at the 1.1 the gift fish was dressed with; a fish that did
        // not bite keeps 1.1.
        EXPECT_FLOAT_EQ(fish->getScale(), c.bites ? 1.0f : 1.1f) << c.draw;
        fish->removeFromParent();
        layer->getFishes()->eraseObject(fish);
    }
}

TEST_F(FishSwimTest, AFishWithinTwoHundredUnitsOfTheBaitGoesToItAndWaits) {
    struct Case {
        engine::Vec2 bait;
        bool follows;
    };
    // The limit itself is in range: 200 squared is 40000 and counts, while 201 squared is 40401
    // and does not. The third bait is also exactly 200 away, but along y, so both axes are
    // measured.
    const Case cases[] = {
        {{600, 300}, true},   // 200 units: d squared 40000
        {{601, 300}, false},  // just out of range
        {{400, 100}, true},   // straight below
    };
    for (const Case& c : cases) {
        Fish* fish = placeFish(Fish::FISH_1, {400, 300});
        fish->setPathActions(waitingPath(60));
        fish->goFish();
        fish->dealBait(&c.bait);
        EXPECT_EQ(fish->isFollowingBait(), c.follows) << c.bait.x << "," << c.bait.y;
        if (c.follows) {
            // A third of the crossing time to the bait; then it stays there.
            app.advance(fish->getFishFrameSpeedTime() / 3 + 0.1);
            EXPECT_NEAR(fish->getPositionX(), c.bait.x, 0.5f);
            EXPECT_NEAR(fish->getPositionY(), c.bait.y, 0.5f);
            // Offering the same bait again to a fish that has arrived must neither send it off nor
            // remove it during the next two seconds.
            fish->dealBait(&c.bait);
            app.advance(2);
            EXPECT_NEAR(fish->getPositionX(), c.bait.x, 0.5f);
            EXPECT_TRUE(inSea(fish));
        } else {
            app.advance(1);
            // The path only waits, so a fish that ignores the bait must not have moved at all and
            // exact equality holds.
            EXPECT_EQ(fish->getPosition(), engine::Vec2(400, 300));
        }
        fish->removeFromParent();
        layer->getFishes()->eraseObject(fish);
    }
}

TEST_F(FishSwimTest, AFishWhoseBaitIsGoneFleesToAnEdgeAndLeaves) {
    Fish* fish = placeFish(Fish::FISH_1, {400, 300});
    // The fish leaves both parent and list below, and this reference keeps it readable for the
    // last check.
    engine::RefPtr<Fish> kept(fish);
    fish->setPathActions(waitingPath(60));
    fish->goFish();
    const engine::Vec2 bait(450, 300);
    fish->dealBait(&bait);
    ASSERT_TRUE(fish->isFollowingBait());
    app.advance(fish->getFishFrameSpeedTime() / 3 + 0.1);

    // Edge draw 1: just outside the right edge, at height 200.
    GameRandom::queue({1, 200});
    // A null bait means that none is out, which turns a following fish to flight.
    fish->dealBait(nullptr);
    EXPECT_FALSE(fish->isFollowingBait());
    // Fleeing takes half the crossing time. The checks fall 0.2 s before its end, when the fish is
    // far to the right but still listed, and 0.2 s after it.
    const float flight = fish->getFishFrameSpeedTime() * 0.5f;
    app.advance(flight - 0.2);
    EXPECT_TRUE(inSea(fish));
    EXPECT_GT(fish->getPositionX(), 900);
    app.advance(0.4);
    EXPECT_FALSE(inSea(fish));
    EXPECT_EQ(fish->getParent(), nullptr);
}

TEST_F(FishSwimTest, ABlueSharkKeepsItsKindLockedUntilItIsGoneEitherWay) {
    for (const bool caught : {false, true}) {
        Fish* shark = placeFish(Fish::SHARK_BLUE, {480, 270});
        // The shark object outlives its removal here, so the lock must be lifted by its leaving
        // and not by its destructor.
        engine::RefPtr<Fish> kept(shark);
        shark->setPathActions(waitingPath(2));
        // Creating and placing a shark does not lock its kind; goFish() does. In the second round
        // this also shows that the first shark's lock is gone.
        EXPECT_FALSE(Fish::isFishLocked(Fish::SHARK_BLUE));
        shark->goFish();
        EXPECT_TRUE(Fish::isFishLocked(Fish::SHARK_BLUE)) << caught;
        if (caught) {
            shark->attackFish(1);
            // Still locked while it dies: no second shark before the first is gone.
            app.advance(0.5);
            EXPECT_TRUE(Fish::isFishLocked(Fish::SHARK_BLUE));
            app.advance(3);
        } else {
            // The path waits 2 s, so this is just past its end.
            app.advance(2.1);
        }
        EXPECT_EQ(shark->getParent(), nullptr) << caught;
        EXPECT_FALSE(inSea(shark)) << caught;
        EXPECT_FALSE(Fish::isFishLocked(Fish::SHARK_BLUE)) << caught;
    }
}

}  // namespace
