// A fish needs nothing of the play scene but its seam: these tests put fish in a sea of
// their own (a plain node implementing IFishSea) and check what the fish asks of it.
#include "fish/IFishSea.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteBatchNode.h"
#include "fish/Fish.h"
#include "fish/GameRandom.h"

namespace {

// Fish get this one object both as parent node and as the interface they call, so a test reads
// back what they asked for from the public fields. Calls are recorded, not carried out.
class FakeSea : public engine::Node, public IFishSea {
public:
    static FakeSea* create() {
        auto* sea = new FakeSea;
        sea->init();
        sea->autorelease();
        return sea;
    }

    engine::Node* getSeaNode() override { return this; }
    FishList* getFishes() const override { return _fishes.get(); }
    engine::SpriteBatchNode* getBatchNodeCoin() const override { return _coinBatch; }
    void addCoinNum(int coins) override { credited.push_back(coins); }
    void sayGood() override { ++cheers; }
    // Writes the position only when a bait is set. On false the caller's vector keeps its old
    // value, so the return value has to be checked first.
    bool getBaitPosition(engine::Vec2* position) const override {
        if (bait) {
            *position = *bait;
        }
        return bait.has_value();
    }
    void showGiftFishPopup() override { ++giftPopups; }
    void matrixToNormal() override {}
    // Only notes the pointer: the fish stays in _fishes and gains no reference here.
    void removeFish(Fish* fish) override { removed.push_back(fish); }

    std::vector<int> credited;
    std::vector<Fish*> removed;
    int cheers = 0;
    int giftPopups = 0;
    std::optional<engine::Vec2> bait;

private:
    bool init() override {
        _coinBatch = engine::SpriteBatchNode::create("image/Fish_Cannon_NormalUi.png");
        if (!Node::init() || !_coinBatch) {
            return false;
        }
        // The batch is held as a plain pointer and owned through the child list, so it lasts only
        // while it stays a child.
        addChild(_coinBatch);
        _fishes = FishList::create();
        return true;
    }

    engine::RefPtr<FishList> _fishes;
    engine::SpriteBatchNode* _coinBatch = nullptr;
};

class FishSeaTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        ASSERT_TRUE(LoadingLayer::loadAtlasFramesNow());
        sea = FakeSea::create();
        ASSERT_NE(sea, nullptr);
        sea->retain();
    }

    void TearDown() override {
        // As a scene does when it goes: the fish let go of the sea they keep.
        sea->removeAllChildren();
        // A fish references the sea while the sea, as parent, references the fish. Releasing
        // without first removing the children would leave the two keeping each other alive.
        sea->release();
        GameRandom::clearQueue();
        PlaySceneFixture::TearDown();
    }

    // Joins the fish to both the child list and the fish list. They are separate memberships, so a
    // test that takes a fish out by hand must undo both.
    Fish* fishInSea(Fish::FishType kind) {
        Fish* fish = Fish::createSpecificFish(sea, kind, false, 1.0f);
        EXPECT_NE(fish, nullptr);
        fish->setPosition(400, 300);
        sea->addChild(fish);
        sea->getFishes()->pushBack(fish);
        return fish;
    }

    FakeSea* sea = nullptr;
};

TEST_F(FishSeaTest, ACaughtFishLeavesTheListAndCreditsItsCoinsThroughTheSea) {
    struct Case {
        Fish::FishType kind;
        int multiplier;
        int cheers;  // only the blue shark cheers
    };
    const Case cases[] = {{Fish::FISH_7, 6, 0}, {Fish::SHARK_BLUE, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The cases share one sea, so the records of the last catch must go before the next one.
        sea->credited.clear();
        sea->cheers = 0;
        Fish* fish = fishInSea(c.kind);
        const int coins = fish->attackFish(c.multiplier);
        EXPECT_EQ(coins, c.multiplier * fish->getFishCoins());
        EXPECT_FALSE(sea->getFishes()->contains(fish));
        // The braces make a vector of one element, so this also proves that the catch was credited
        // exactly once.
        EXPECT_EQ(sea->credited, std::vector<int>{coins});
        EXPECT_EQ(sea->cheers, c.cheers);
        EXPECT_FALSE(sea->getBatchNodeCoin()->getChildren().empty());
        EXPECT_EQ(sea->giftPopups, 0);
    }
}

TEST_F(FishSeaTest, ACaughtGiftFishAsksTheSeaForItsPopup) {
    Fish* fish = fishInSea(Fish::GOLD_FISH);
    fish->setSpec(Fish::SPEC_TELEPHONE_FARE);
    fish->attackFish(1);
    EXPECT_EQ(sea->giftPopups, 1);
}

TEST_F(FishSeaTest, AFishKeepsItsSeaAliveUntilItLeaves) {
    Fish* fish = fishInSea(Fish::FISH_1);
    const unsigned before = sea->getReferenceCount();
    // The extra reference keeps the fish alive after parent and list drop it. The sea's count
    // therefore falls because the fish left, not because it was destroyed.
    fish->retain();
    fish->removeFromParent();
    sea->getFishes()->eraseObject(fish);
    EXPECT_EQ(sea->getReferenceCount(), before - 1);
    EXPECT_EQ(fish->getGameLayer(), nullptr);
    fish->release();
}

TEST_F(FishSeaTest, AFishSwimsToTheBaitTheSeaShowsAndFleesWhenItIsGone) {
    Fish* fish = fishInSea(Fish::FISH_3);
    // From (400, 300) this is 20 across and 10 up, about 22 units away.
    sea->bait = engine::Vec2(420, 310);  // near the fish
    fish->dealBait();
    EXPECT_TRUE(fish->isFollowingBait());
    sea->bait.reset();
    fish->dealBait();
    EXPECT_FALSE(fish->isFollowingBait());
}

}  // namespace
