#include "fish/Fish.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlaySceneFixture.h"
#include "engine/scene/SpriteBatchNode.h"
#include "widgets/Coin.h"
#include "widgets/NumSprite.h"

namespace {

// A caught fish in the real play scene: what it throws into the coin batch.
class FishCatchTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        ASSERT_NE(startPlayScene(), nullptr);
        app.advance(1.0 / 60);
    }

    Fish* fishInSea(Fish::FishType kind) {
        Fish* fish = Fish::createSpecificFish(layer, kind, false, 1.0f);
        fish->setPosition(400, 300);
        layer->getBatchNodeFish()->addChild(fish);
        layer->getFishes()->pushBack(fish);
        return fish;
    }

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
    const Case cases[] = {
        {Fish::FISH_7, 6, 90, 1},
        {Fish::SHARK_PURPLE, 1, 100, 2},
        {Fish::SHARK_BLUE, 5, 1000, 3},
        {Fish::SHARK_BLUE, 50, 10000, 4},
    };
    for (const Case& c : cases) {
        for (Coin* coin : inCoinBatch<Coin>()) {
            coin->removeFromParent();
        }
        for (NumSprite* number : inCoinBatch<NumSprite>()) {
            number->removeFromParent();
        }
        audio->clearRequests();
        Fish* fish = fishInSea(c.kind);
        EXPECT_EQ(fish->attackFish(c.multiplier), c.coins);
        EXPECT_FALSE(layer->getFishes()->contains(fish));

        const std::vector<Coin*> coins = inCoinBatch<Coin>();
        ASSERT_EQ(coins.size(), c.thrown) << c.coins << " coins";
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

TEST_F(FishCatchTest, ACaughtGiftFishPaysNothingButOpensTheWheel) {
    PopupManager::getInstance()->enableDelayShow(true);
    Fish* fish = Fish::createTelephoneFareFish(layer);
    layer->getBatchNodeFish()->addChild(fish);
    layer->getFishes()->pushBack(fish);
    const size_t coinsBefore = inCoinBatch<Coin>().size();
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
        engine::RefPtr<Fish> fish(fishInSea(c.kind));
        fish->attackFish(1);
        // Wait 0.2 s, the death frames three times over, then 2.5 s more with a dead picture.
        const FishParams* params = fish->getFishParams();
        const double death = 0.2 + 3 * params->getDeadFrameCount() * params->getDeadFrameDelay() +
                             (params->hasDeadPic() ? 1 : 0) * params->getDeadFrameDelay();
        const double fade = c.deadPicture ? 2.5 : 0;
        app.advance(death + fade - 0.1);
        EXPECT_NE(fish->getParent(), nullptr) << c.kind;
        app.advance(0.2);
        EXPECT_EQ(fish->getParent(), nullptr) << c.kind;
    }
}

}  // namespace
