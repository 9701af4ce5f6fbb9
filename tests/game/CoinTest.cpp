/*
 * Follows the coins and amounts that a catch sends across the screen, sampling them at chosen
 * moments of the app's clock. A coin is given its path, joins the layer and is set going; it then
 * hops, flies to the counter, sounds once and removes itself. CoinList takes amounts into a queue
 * and lets them out one at a time as NumSprite children of the game layer. AmountSpacing moves a
 * new amount up when an earlier one covers its place. Tests that look at a sprite after its
 * removal hold it in a RefPtr.
 */
#include "widgets/Coin.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "engine/base/Log.h"
#include "widgets/AmountSpacing.h"
#include "widgets/CoinList.h"
#include "widgets/GoldControl.h"
#include "widgets/NumSprite.h"

namespace {

using engine::Vec2;

class CoinTest : public WeaponsFixture {
protected:
    // A gold coin of a catch, as the fish throws it: number i of its coins, from `from`.
    engine::RefPtr<Coin> throwCoin(int i, const Vec2& from) {
        // The reference keeps the coin readable after it has left the layer, which is when several
        // tests check its parent and actions.
        engine::RefPtr<Coin> coin = Coin::create(Coin::COIN_GOLD);
        coin->setPosition(from);
        // Coin i starts i x 0.1 s late, so number 2 leaves 0.2 s after number 0. The path has to
        // be in place before goCoin starts the coin.
        coin->addLinePathTo(i * 0.1f, 1.0f, Coin::kCounterPosition);
        layer->addChild(coin);
        coin->goCoin();
        return coin;
    }
};

TEST_F(CoinTest, CoinsPerCatch) {
    struct Case {
        int coins;
        int thrown;
    };
    // Each step is tested on both sides, and 500000 shows that the count stops at four.
    const Case cases[] = {{0, 1},    {1, 1},    {99, 1},    {100, 2},   {999, 2},
                          {1000, 3}, {9999, 3}, {10000, 4}, {500000, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(Coin::getCoinCountForCatch(c.coins), c.thrown) << c.coins << " coins";
    }
}

TEST_F(CoinTest, HopsThreeTimesThenFliesToTheCounterAndGoes) {
    const Vec2 from(500, 300);
    engine::RefPtr<Coin> coin = throwCoin(0, from);
    EXPECT_TRUE(coin->isFrameDisplayed(frame("coin_d0.png")));
    struct Sample {
        double at;
        Vec2 offset;  // from the start
    };
    // The tops of the three hops: (dx / 2, height + dy / 2) past where each hop began.
    const Sample samples[] = {{0.4, {-20, 30}}, {1.0, {-51.5f, -7}}, {1.3, {-68, -40}}};
    for (const Sample& s : samples) {
        runTo(s.at);
        EXPECT_NEAR(coin->getPositionX(), from.x + s.offset.x, 0.05) << "at " << s.at;
        EXPECT_NEAR(coin->getPositionY(), from.y + s.offset.y, 0.05) << "at " << s.at;
    }
    // The arrival is pinned between 2.3 s and 2.5 s: silent before, one sound after. The coin then
    // rests on the counter briefly and is gone by 2.62 s.
    runTo(2.3);
    EXPECT_EQ(effectsPlayed("Coin.mp3"), 0u);
    runTo(2.5);
    EXPECT_EQ(coin->getPosition(), Coin::kCounterPosition);
    EXPECT_EQ(effectsPlayed("Coin.mp3"), 1u);
    EXPECT_EQ(coin->getParent(), layer);
    runTo(2.62);
    EXPECT_EQ(coin->getParent(), nullptr);
    EXPECT_EQ(coin->getNumberOfRunningActions(), 0u);
}

TEST_F(CoinTest, LaterCoinsOfACatchLeaveATenthOfASecondApart) {
    engine::RefPtr<Coin> coins[] = {throwCoin(0, {400, 300}), throwCoin(1, {410, 300}),
                                    throwCoin(2, {420, 300})};
    // At each stop one coin has just gone and the next is still there, which fixes both the order
    // and the gap of 0.1 s.
    runTo(2.62);
    EXPECT_EQ(coins[0]->getParent(), nullptr);
    EXPECT_EQ(coins[1]->getParent(), layer);
    runTo(2.72);
    EXPECT_EQ(coins[1]->getParent(), nullptr);
    EXPECT_EQ(coins[2]->getParent(), layer);
    runTo(2.82);
    EXPECT_EQ(coins[2]->getParent(), nullptr);
}

TEST_F(CoinTest, SpinsThroughItsEightFramesWhileItFlies) {
    engine::RefPtr<Coin> coin = throwCoin(0, {500, 300});
    struct Sample {
        double at;
        const char* frame;
    };
    // Each frame lasts 0.05 s, so a turn takes 0.4 s. At 2.13 s the coin is in step 42, counted
    // from 0, and 42 modulo 8 gives frame 2. The spin therefore runs on through the hops and the
    // flight.
    const Sample samples[] = {{0.03, "coin_d0.png"},
                              {0.08, "coin_d1.png"},
                              {0.38, "coin_d7.png"},
                              {0.43, "coin_d0.png"},
                              {2.13, "coin_d2.png"}};
    for (const Sample& s : samples) {
        runTo(s.at);
        EXPECT_TRUE(coin->isFrameDisplayed(frame(s.frame))) << s.frame << " at " << s.at;
    }
}

TEST_F(CoinTest, ACoinRemovedEarlyStopsSpinning) {
    engine::RefPtr<Coin> coin = throwCoin(0, {500, 300});
    runTo(0.5);
    // Taken away in the middle of its hops, before the path could end the spin by itself.
    coin->removeFromParent();
    EXPECT_EQ(coin->getNumberOfRunningActions(), 0u);
}

TEST_F(CoinTest, AGoldCoinPreloadsItsSoundAndOtherKindsAreRefused) {
    // The coin is dropped at once; only the preload request it leaves behind matters.
    Coin::create(Coin::COIN_GOLD);
    const engine::AudioRequest* preload =
        audio->lastRequest(engine::AudioRequest::Kind::PreloadEffect);
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(preload->file, "Coin.mp3");
    // Capture starts just before the refused call, so the message found can only come from there.
    engine::startLogCapture();
    EXPECT_EQ(Coin::create(static_cast<Coin::CoinType>(1)), nullptr);
    EXPECT_NE(engine::stopLogCapture().find("no coin kind 1"), std::string::npos);
}

TEST_F(CoinTest, TheGoldControlSitsOnTheDigitAtlas) {
    GoldControl* gold = GoldControl::create();
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->isFrameDisplayed(frame("nub_X.png")));
    EXPECT_EQ(gold->getChildrenCount(), 0u);
}

class CoinListTest : public CoinTest {
protected:
    // The game layer is not handed to the list here, because one test needs the list without it.
    void SetUp() override {
        CoinTest::SetUp();
        list = CoinList::create();
        layer->addChild(list, -1);
    }
    // The amounts on the layer now.
    std::vector<NumSprite*> amounts() const {
        std::vector<NumSprite*> shown;
        // The layer has other children too, the list among them, so the amounts are told apart by
        // type. The pointers do not keep them alive.
        for (engine::Node* child : layer->getChildren()) {
            if (auto* number = dynamic_cast<NumSprite*>(child)) {
                shown.push_back(number);
            }
        }
        return shown;
    }

    CoinList* list = nullptr;
};

TEST_F(CoinListTest, FiveCatchesInOneFrameShowOldestFirstAThirdOfASecondApart) {
    list->setGameLayer(layer);
    for (int amount : {10, 20, 30, 40, 50}) {
        list->addCoin(amount);
    }
    // The map is sorted by amount, so walking it from 10 to 50 also checks that they appeared in
    // the order they were added.
    std::map<int, std::pair<double, float>> firstSeen;  // amount -> time, height
    // The fifth amount shows at about 1.5 s and lives 0.6 s, so by 2.5 s all must have come and
    // gone.
    while (app.getTime() < 2.5) {
        app.step();
        for (NumSprite* number : amounts()) {
            // try_emplace keeps the first sighting and ignores the later frames in which the same
            // amount has already sunk.
            firstSeen.try_emplace(number->getValue(), app.getTime(), number->getPositionY());
        }
    }
    ASSERT_EQ(firstSeen.size(), 5u);
    int k = 1;
    for (const auto& [amount, seen] : firstSeen) {
        EXPECT_EQ(amount, 10 * k);
        EXPECT_NEAR(seen.first, 0.3 * k, 0.02) << amount;
        // The one before has sunk out of the way: each shows at its own place.
        EXPECT_NEAR(seen.second, 80, 1.0) << amount;
        ++k;
    }
    EXPECT_EQ(list->getQueuedCount(), 0u);
    EXPECT_FALSE(list->isDraining());
    EXPECT_TRUE(amounts().empty());
}

TEST_F(CoinListTest, AnAmountSinksShrinksAndFadesForSixTenthsThenGoes) {
    list->setGameLayer(layer);
    list->addCoin(75);
    runFor(0.3);
    std::vector<NumSprite*> shown = amounts();
    ASSERT_EQ(shown.size(), 1u);
    // Held because the amount removes itself and its parent is read after that.
    engine::RefPtr<NumSprite> number = shown[0];
    EXPECT_EQ(number->getNumberType(), NUM_TYPE_COIN);
    EXPECT_EQ(number->getLocalZOrder(), 5);
    // Anchored at its right end, so a longer number grows to the left and x stays 302.
    EXPECT_EQ(number->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_NEAR(number->getPositionX(), 302, 0.01);
    EXPECT_NEAR(number->getPositionY(), 80, 1.0);
    EXPECT_NEAR(number->getScale(), 0.8f, 0.01);
    // Just short of the full 0.6 s, so the values are near their ends and the amount still exists.
    // The next 0.05 s takes it past the end.
    runFor(0.58);
    EXPECT_NEAR(number->getPositionY(), 46, 1.5);
    EXPECT_NEAR(number->getScale(), 0.4f, 0.02);
    EXPECT_LT(number->getChildren()[0]->getOpacity(), 20);
    runFor(0.05);
    EXPECT_EQ(number->getParent(), nullptr);
}

TEST_F(CoinListTest, WithoutAGameLayerTheQueueDrainsUnseen) {
    list->addCoin(5);
    list->addCoin(6);
    // Two entries at 0.3 s each need about 0.6 s, so the queue has time to empty and the draining
    // to stop.
    runFor(1.0);
    EXPECT_TRUE(amounts().empty());
    EXPECT_EQ(list->getQueuedCount(), 0u);
    EXPECT_FALSE(list->isDraining());
}

class AmountSpacingTest : public CoinTest {
protected:
    // An amount placed on the layer at `at`, drawn at `scale`, as a pop-up would be.
    NumSprite* popUp(int value, const Vec2& at, float scale = 1.0f) {
        NumSprite* number = NumSprite::create(value, NUM_TYPE_COIN);
        number->setScale(scale);
        // The place is chosen before the number joins the layer, so only amounts already there can
        // be in its way.
        AmountSpacing::place(layer, number, at, scale);
        layer->addChild(number);
        return number;
    }
};

TEST_F(AmountSpacingTest, AmountsOnTopOfEachOtherStepUpByTheirHeightThreeTimesAtMost) {
    const Vec2 at(400, 300);
    // The first amount stays at the given point, and its drawn height, scale included, is the size
    // of one step.
    const float step = popUp(60, at, 1.5f)->getContentSize().height * 1.5f;
    // The fourth newcomer gets no step of its own and lands on the third.
    const float expected[] = {1, 2, 3, 3};  // steps above the first
    for (float steps : expected) {
        NumSprite* number = popUp(20, at, 1.5f);
        EXPECT_NEAR(number->getPositionY(), at.y + steps * step, 0.01);
        EXPECT_FLOAT_EQ(number->getPositionX(), at.x);
        EXPECT_EQ(number->getTag(), AmountSpacing::kAmountTag);
    }
}

TEST_F(AmountSpacingTest, AmountsThatDoNotCoverOneAnotherKeepTheirPlaces) {
    NumSprite* first = popUp(60, Vec2(400, 300));
    const engine::Size size = first->getContentSize();
    struct Case {
        const char* what;
        Vec2 at;
    } cases[] = {
        {"beside it", {400 + size.width + 1, 300}},
        {"below it", {400, 300 - size.height - 1}},
        // sharing a fifth of the height: both still read
        {"a sliver above it", {400 - size.width / 2, 300 + size.height * 0.8f}},
    };
    for (const Case& c : cases) {
        NumSprite* number = popUp(20, c.at);
        EXPECT_EQ(number->getPosition(), c.at) << c.what;
        // Removed so that each case meets only the first amount.
        number->removeFromParent();
    }
    // Numbers that are not amounts (a countdown, the level) are not in the way.
    first->setTag(0);
    // If the first still counted, this one would be placed one height further up.
    EXPECT_EQ(popUp(20, Vec2(400, 300))->getPosition(), Vec2(400, 300));
}
}  // namespace
