/*
 * Tests the special weapons on a sea whose timers are stopped, so each test advances the clock and
 * calls the layer's checks itself. The energy ball and the bomb barrage both work by opening nets
 * over time; the tests collect the open nets after each frame and settle them, either through
 * checkBullet or by setting their state. The bait tests follow the pellets' fading and the fish
 * that swim to it and flee. Calculations that need no sea, such as the bomb grid and the mine's
 * gauge, are checked from tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "PropsFixture.h"
#include "play/PopupManager.h"
#include "weapons/AnimMine.h"
#include "weapons/BombBulletManager.h"
#include "weapons/CannonType.h"
#include "weapons/Mine.h"
#include "weapons/PropBait.h"
#include "weapons/PropManager.h"

namespace {

using engine::Vec2;

class SpecialWeaponsTest : public PropsFixture {};

// --- the energy-ball burst ---

TEST_F(SpecialWeaponsTest, BurstNearTheLeftEdgeStartsThreeFragmentsOnTheEdge) {
    // The ball sits 20 from the left edge, closer than the 60 units at which fragments start, so
    // some starting points fall outside the sea and have to be moved to its edge.
    Bullet* ball = Bullet::createWithBulletType(CANNON_TYPE_ENERGY_BALL, 3.0f, 1.0f, layer,
                                                layer->getBatchNodeMain(), Vec2(20, 300));
    ASSERT_NE(ball, nullptr);
    ball->showSpecialAnim();

    EXPECT_EQ(ball->getState(), Bullet::STATE_SPECIAL);
    EXPECT_FALSE(ball->isVisible());
    EXPECT_FALSE(ball->getSpriteNet()->isVisible()) << "the ball opens no net of its own";
    ASSERT_NE(ball->getSpriteArray(), nullptr);
    ASSERT_EQ(ball->getSpriteArray()->size(), 6u);
    // In the order 60, 120, ... 360 degrees.
    const std::vector<engine::Sprite*> fragments = ball->getSpriteArray()->snapshot();
    for (int i = 0; i < 6; ++i) {
        const int angle = 60 * (i + 1);
        // At 120 and 240 degrees the start would be x = 20 - 30 = -10, and at 180 degrees 20 - 60
        // = -40, so all three are set to 0. At 60 degrees it is 50, which is inside.
        const bool leftwards = angle >= 120 && angle <= 240;
        EXPECT_EQ(fragments[i]->getPositionX() == 0, leftwards) << angle;
        EXPECT_EQ(fragments[i]->getParent(), layer) << angle;
    }
    EXPECT_FLOAT_EQ(fragments[5]->getPositionX(), 80);  // 360 degrees: 60 to the right
    EXPECT_FLOAT_EQ(fragments[5]->getPositionY(), 300);
    // Sixty degrees from (500, 530) gives about (530, 582). Only the height is cut back to 540; x
    // keeps its value.
    EXPECT_EQ(AnimMine::getStartPoint(Vec2(500, 530), 60, engine::Size(960, 540)), Vec2(530, 540));
}

TEST_F(SpecialWeaponsTest, BurstOpensSixSureCatchNetsOfRateThreeAndEndsWithTheFirstFragment) {
    data()->setGlobalBitrate(0);  // an ordinary net could then never catch
    GameData* d = data();
    // The cannon's own level does not matter: the fragments pay 3 times.
    Bullet* ball = Bullet::createWithBulletType(CANNON_TYPE_ENERGY_BALL, 60.0f, 0.0f, layer,
                                                layer->getBatchNodeMain(), Vec2(480, 300));
    ASSERT_NE(ball, nullptr);
    // Ball and fragments leave the layer during the loop, and the checks after it still read them,
    // so both are held here.
    engine::RefPtr<Bullet> keptBall(ball);
    ball->showSpecialAnim();
    const std::vector<engine::Sprite*> fragments = ball->getSpriteArray()->snapshot();
    std::vector<engine::RefPtr<engine::Sprite>> keptFragments(fragments.begin(), fragments.end());

    int nets = 0;
    // Starts at the present score and grows by three times the coins of each fish placed, so the
    // final comparison covers all the nets together.
    int expectedCoins = d->getGameScore();
    int caught = 0;
    double firstNet = 0;
    // The lines take 1 s of spin and about 2 s of travel; the burst is over by 4 s.
    while (app.getTime() < 5 && !ball->isRemoved()) {
        app.advance(kFrame);
        // A fish under every net that opened this frame, then one settlement for them all.
        std::vector<Fish*> fishes;
        // The checkBullet call below settles these nets within the same pass, so none is counted
        // again in the next frame.
        for (Bullet* net : openNets(CANNON_TYPE_ENERGY_BALL)) {
            ++nets;
            if (firstNet == 0) {
                firstNet = app.getTime();
            }
            EXPECT_FLOAT_EQ(net->getCoinRate(), 3.0f);
            EXPECT_TRUE(net->isEnergyBall());
            Fish* fish = placeFish(Fish::FISH_7, net->getSpriteNet()->getPosition());
            expectedCoins += 3 * fish->getFishCoins();
            fishes.push_back(fish);
        }
        // Called once, after a fish lies under each net; an earlier call would settle nets that
        // have nothing to catch yet.
        layer->checkBullet();
        for (Fish* fish : fishes) {
            EXPECT_FALSE(layer->getFishes()->contains(fish)) << "a fragment's net always catches";
            caught += layer->getFishes()->contains(fish) ? 0 : 1;
        }
        EXPECT_TRUE(openNets(CANNON_TYPE_ENERGY_BALL).empty());
    }
    EXPECT_EQ(nets, 6);
    EXPECT_EQ(caught, 6);
    EXPECT_EQ(d->getGameScore(), expectedCoins);
    EXPECT_GT(firstNet, 2.5);  // after the spin and the line
    EXPECT_TRUE(ball->isRemoved());
    EXPECT_EQ(ball->getState(), Bullet::STATE_SETTLED);
    EXPECT_FALSE(layer->getBullets()->contains(ball));
    for (engine::Sprite* fragment : fragments) {
        EXPECT_EQ(fragment->getParent(), nullptr);
    }
}

TEST_F(SpecialWeaponsTest, ABallRemovedDuringItsBurstTakesItsFragmentsAlong) {
    Bullet* ball = Bullet::createWithBulletType(CANNON_TYPE_ENERGY_BALL, 3.0f, 1.0f, layer,
                                                layer->getBatchNodeMain(), Vec2(480, 300));
    ASSERT_NE(ball, nullptr);
    ball->showSpecialAnim();
    // The array belongs to the ball, so the fragments are held separately to be looked at after
    // the ball is gone.
    std::vector<engine::RefPtr<engine::Sprite>> fragments;
    for (engine::Sprite* fragment : *ball->getSpriteArray()) {
        fragments.emplace_back(fragment);
    }
    ASSERT_EQ(fragments.size(), 6u);
    ball->removeSelf();
    for (const auto& fragment : fragments) {
        EXPECT_EQ(fragment->getParent(), nullptr);
    }
    // Longer than the 3 s or so that spin and travel take, so a fragment still running would have
    // opened its net by now.
    app.advance(5);  // no fragment explodes into the ball that is gone
    EXPECT_TRUE(openNets(CANNON_TYPE_ENERGY_BALL).empty());
}

TEST_F(SpecialWeaponsTest, SecondBurstReplacesTheFirstFragments) {
    Bullet* ball = Bullet::createWithBulletType(CANNON_TYPE_ENERGY_BALL, 3.0f, 1.0f, layer,
                                                layer->getBatchNodeMain(), Vec2(480, 300));
    ASSERT_NE(ball, nullptr);
    engine::RefPtr<Bullet> kept(ball);  // looked at after it has removed itself
    ball->showSpecialAnim();
    std::vector<engine::RefPtr<engine::Sprite>> first;
    for (engine::Sprite* fragment : *ball->getSpriteArray()) {
        first.emplace_back(fragment);
    }
    ball->showSpecialAnim();
    EXPECT_EQ(ball->getSpriteArray()->size(), 6u);
    for (const auto& fragment : first) {
        EXPECT_EQ(fragment->getParent(), nullptr);
    }
    size_t nets = 0;
    // The time limit ends the loop even if the ball never removes itself.
    while (app.getTime() < 5 && !ball->isRemoved()) {
        app.advance(kFrame);
        for (Bullet* net : openNets(CANNON_TYPE_ENERGY_BALL)) {
            ++nets;
            // This loop never calls checkBullet. Without the change of state the same net would be
            // found and counted again on the next frame.
            net->setState(Bullet::STATE_SETTLED);  // the settlement's part
        }
    }
    EXPECT_EQ(nets, 6u) << "the replaced fragments open no nets";
}

// --- the bomb barrage ---

TEST(BombGridTest, CellCentresOnTheSeaGrid) {
    // 960 x 540: cells of 86 x 51 from (50, 100).
    const engine::Size visible(960, 540);
    // Cells count from the bottom left, ten to a row, and half sizes are rounded down. Cell 13 is
    // column 3 of row 1: x = 50 + 3 * 86 + 43 = 351 and y = 100 + 51 + 25 = 176. In the taller
    // window rows are 63 high, so cell 10 has y = 100 + 63 + 31 = 194.
    struct Case {
        int cell;
        Vec2 centre;
    } cases[] = {
        {0, Vec2(93, 125)}, {9, Vec2(867, 125)}, {13, Vec2(351, 176)}, {79, Vec2(867, 482)}};
    for (const Case& c : cases) {
        EXPECT_EQ(BombBulletManager::getCellCenter(c.cell, visible), c.centre) << c.cell;
    }
    // A taller window gives taller rows.
    EXPECT_EQ(BombBulletManager::getCellCenter(10, engine::Size(960, 640)), Vec2(93, 194));
}

TEST_F(SpecialWeaponsTest, BarrageDropsTwelveBombNetsOnItsTargetsRepeatsIncluded) {
    setProps(0, 0, 1, 0);
    // A seed whose twelve cells repeat one.
    long seed = 1;
    // Plays through the twelve draws the barrage will make and stops at the first seed where the
    // set of cells is smaller than twelve. Such seeds are common, as twelve draws from 80 cells
    // repeat one more often than not. The formula must match the barrage's own draws, or the seed
    // found is of no use.
    for (;; ++seed) {
        srand48(seed);
        std::set<long> cells;
        for (int i = 0; i < BombBulletManager::kBombCount; ++i) {
            cells.insert(lrand48() % 80);
        }
        if (cells.size() < static_cast<size_t>(BombBulletManager::kBombCount)) {
            break;
        }
    }
    // The search has used up draws, so the sequence is started again just before the press that
    // makes the barrage pick its targets.
    srand48(seed);
    const double start = app.getTime();
    press("m_pBnBomb");
    BombBulletManager* bombs = BombBulletManager::getExistingInstance();
    ASSERT_NE(bombs, nullptr);
    EXPECT_TRUE(bombs->isRunning());
    EXPECT_EQ(bombs->getParent(), layer);
    EXPECT_FALSE(bombs->isVisible());
    EXPECT_TRUE(PopupManager::getInstance()->isDelayShow());

    // Pairs replace the vectors because std::set needs an ordering, which std::pair supplies.
    std::vector<std::pair<float, float>> targets;
    for (const Vec2& t : bombs->getBombList()) {
        targets.emplace_back(t.x, t.y);
    }
    const std::set<std::pair<float, float>> distinct(targets.begin(), targets.end());
    // Confirms that the chosen seed really gave a repeated target; otherwise the test would say
    // nothing about repeats.
    ASSERT_LT(distinct.size(), targets.size());

    std::vector<std::pair<float, float>> landed;
    // In these three times 0 means not seen yet, so each keeps the first moment its event was
    // noticed, measured from the press.
    double firstNet = 0;
    double runningEnd = 0;
    double popupsReleased = 0;
    // Runs beyond 7.2 s, when the popups are expected to be released.
    while (app.getTime() - start < 8) {
        app.advance(kFrame);
        for (Bullet* net : openNets(CANNON_TYPE_BOMB)) {
            EXPECT_FLOAT_EQ(net->getCoinRate(), 2.0f);
            EXPECT_TRUE(net->isBomb());
            landed.emplace_back(net->getPositionX(), net->getPositionY());
            if (firstNet == 0) {
                firstNet = app.getTime() - start;
            }
            net->setState(Bullet::STATE_SETTLED);  // the settlement's part
        }
        if (runningEnd == 0 && !bombs->isRunning()) {
            runningEnd = app.getTime() - start;
        }
        if (popupsReleased == 0 && !PopupManager::getInstance()->isDelayShow()) {
            popupsReleased = app.getTime() - start;
        }
    }
    // From the last target to the first, each where it was aimed.
    std::vector<std::pair<float, float>> expected(targets.rbegin(), targets.rend());
    // Comparing whole lists checks the count, the order and the places at once, and a target drawn
    // twice must be hit twice.
    EXPECT_EQ(landed, expected);
    EXPECT_NEAR(firstNet, 0.9, 0.05);  // dropped at 0.4 s, a 0.5 s fall
    EXPECT_NEAR(runningEnd, 5.2, 0.05);
    // Popups stay held back for 2 s after the barrage itself has stopped running.
    EXPECT_NEAR(popupsReleased, 7.2, 0.05);
}

// --- the bait ---

TEST_F(SpecialWeaponsTest, BaitPelletsFadeInTwelveStepsAndEndAtSevenPointEightSeconds) {
    const Vec2 at(300, 300);
    const double start = app.getTime();
    layer->setBait(at);
    PropBait* bait = layer->getCurrentBait();
    ASSERT_NE(bait, nullptr);
    EXPECT_EQ(PropManager::getInstance()->currentBait, bait);
    EXPECT_FALSE(bait->isVisible());
    // Held so that the pellets can still be asked for their parent after the bait has removed
    // them.
    std::vector<engine::RefPtr<engine::Sprite>> pellets;
    for (engine::Sprite* pellet : *bait->getSpriteList()) {
        pellets.emplace_back(pellet);
        EXPECT_LE(std::abs(pellet->getPositionX() - at.x), 50);
        EXPECT_LE(std::abs(pellet->getPositionY() - at.y), 50);
        EXPECT_GE(pellet->getScale(), 0.4f);
        EXPECT_LT(pellet->getScale(), 1.2f);
        EXPECT_EQ(pellet->getParent(), layer);
        EXPECT_EQ(pellet->getLocalZOrder(), 1);
    }
    ASSERT_EQ(pellets.size(), 10u);

    for (int tick = 1; tick <= 12; ++tick) {
        // Looks midway between two fading steps, which are 0.6 s apart. The wait is worked out
        // from the start time, so rounding does not add up over the steps. The twelfth step comes
        // at 7.2 s, is checked at 7.5 s and leaves an opacity of 255 - 240 = 15.
        app.advance(start + 0.6 * tick + 0.3 - app.getTime());
        EXPECT_EQ(bait->getCurrentOpacity(), 255 - 20 * tick) << tick;
        EXPECT_EQ(pellets[0]->getOpacity(), 255 - 20 * tick) << tick;
    }
    app.advance(start + 7.75 - app.getTime());
    EXPECT_EQ(layer->getCurrentBait(), bait) << "still in the water at 7.75 s";
    // Goes to 7.85 s, just past the end at 7.8 s.
    app.advance(0.1);
    EXPECT_EQ(layer->getCurrentBait(), nullptr);
    // The layer and the manager both point at the bait, and both must let go of it, or one would
    // keep offering a bait that has ended.
    EXPECT_EQ(PropManager::getInstance()->currentBait, nullptr);
    for (const auto& pellet : pellets) {
        EXPECT_EQ(pellet->getParent(), nullptr);
    }
}

TEST_F(SpecialWeaponsTest, FishSwimToTheBaitWhileItLies) {
    Fish* fish = Fish::createSpecificFish(layer, Fish::FISH_7, true, 1);
    ASSERT_NE(fish, nullptr);
    fish->setPosition(450, 300);  // within 200 of the bait
    layer->getBatchNodeFish()->addChild(fish);
    fish->goFish();
    layer->getFishes()->pushBack(fish);
    layer->setBait(Vec2(300, 300));
    // Fish notice a bait only in this check, so it has to follow setBait; laying the bait alone
    // turns none of them.
    layer->checkBait();
    EXPECT_TRUE(fish->isFollowingBait());
}

// The whole life of a bait as the fish see it: those within 200 units swim to it and wait
// there, the others go on; when it has faded the followers flee to an edge and leave.
TEST_F(SpecialWeaponsTest, FollowersWaitAtTheBaitAndFleeWhenItHasFaded) {
    const Vec2 at(300, 300);
    struct Case {
        Vec2 from;
        bool follows;
    } cases[] = {
        {Vec2(450, 300), true},   // 150 away
        {Vec2(300, 500), true},   // exactly 200 away
        {Vec2(300, 501), false},  // just beyond
        {Vec2(700, 300), false},
    };
    // Followers leave the layer at the end of the test and are still examined then, so they are
    // held here.
    std::vector<engine::RefPtr<Fish>> fishes;
    for (const Case& c : cases) {
        fishes.emplace_back(placeFish(Fish::FISH_7, c.from));
    }
    // The frame loop's bait check, by hand: this sea's timers are stopped.
    auto runFor = [this](double seconds) {
        // Runs in steps of 0.05 s with a bait check after each, and may end up to about one step
        // late. The limits used below leave room for that.
        const double end = app.getTime() + seconds;
        while (app.getTime() < end) {
            app.advance(0.05);
            layer->checkBait();
        }
    };
    const double start = app.getTime();
    layer->setBait(at);
    // A third of the fish's crossing time plus half a second of slack; by then each follower must
    // have arrived.
    runFor(fishes[0]->getFishFrameSpeedTime() / 3 + 0.5);
    for (size_t i = 0; i < fishes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fishes[i]->isFollowingBait(), cases[i].follows);
        if (cases[i].follows) {
            EXPECT_LT(fishes[i]->getPosition().distance(at), 1) << "waits at the bait";
        } else {
            // These fish have no motion of their own here, so any change of place would have to
            // come from the bait.
            EXPECT_EQ(fishes[i]->getPosition(), cases[i].from);
        }
    }
    // The wait above depends on the kind of fish. For one with a long crossing time the bait could
    // fade first, and the checks above would then be about the wrong phase.
    ASSERT_LT(app.getTime() - start, 7.5) << "the bait is still in the water";

    // Up to 7.9 s after the bait was laid, just past its end at 7.8 s.
    runFor(start + 7.9 - app.getTime());
    ASSERT_EQ(PropManager::getInstance()->currentBait, nullptr);
    for (size_t i = 0; i < fishes.size(); ++i) {
        EXPECT_FALSE(fishes[i]->isFollowingBait()) << i;
    }
    // Half the crossing time plus half a second is what the flight to an edge is given.
    runFor(fishes[0]->getFishFrameSpeedTime() * 0.5 + 0.5);
    for (size_t i = 0; i < fishes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(inSea(fishes[i].get()), !cases[i].follows) << "a follower swims off and leaves";
        // A follower must be gone from the layer's list of fish and from the scene as well; one
        // without the other would leave a drawn fish that cannot be caught, or the reverse.
        EXPECT_EQ(fishes[i]->getParent() != nullptr, !cases[i].follows);
    }
}

TEST_F(SpecialWeaponsTest, NoFishHeadsForTheBaitInMatrixMode) {
    // Only 50 from the bait, well inside the range of 200, so nothing but the mode can hold it
    // back.
    Fish* fish = placeFish(Fish::FISH_7, Vec2(350, 300));
    layer->setBait(Vec2(300, 300));
    layer->changeToMatrixMode();
    layer->checkBait();
    EXPECT_FALSE(fish->isFollowingBait());
    layer->matrixToNormal();
    // No time has passed and the bait is still the same one: it was ignored during matrix mode,
    // not used up.
    layer->checkBait();
    EXPECT_TRUE(fish->isFollowingBait());
}

// --- the power mine ---

TEST(MineTest, AccumulatesWithOneBankedCharge) {
    // Going over the maximum takes 10000 off once and banks a charge: 9800 + 300 = 10100 leaves
    // 100. With a charge already banked the gauge is capped instead. The last row's sum of
    // 2147484000 is beyond an int, so it needs a wider type, and since the maximum is taken off
    // just once, 2147474000 remains.
    struct Case {
        int power, coins, charges;
        int expectedPower, expectedCharges;
    } cases[] = {
        {9800, 300, 0, 100, 1},    // overflow banked
        {9800, 300, 1, 10000, 1},  // a charge already banked: the gauge stops full
        {9990, 10, 0, 10000, 0},   // landing exactly on the maximum banks nothing
        {0, 250, 0, 250, 0},
        {10000, 0, 1, 10000, 1},
        // A hand-edited record near the top of an int neither wraps nor goes negative.
        {2147483000, 1000, 1, 10000, 1},
        {2147483000, 1000, 0, 2147474000, 1},
    };
    for (const Case& c : cases) {
        // A copy, because accumulate reports the new number of charges through this argument while
        // the table stays constant.
        int charges = c.charges;
        EXPECT_EQ(Mine::accumulate(c.power, c.coins, Mine::kPowerMax, charges), c.expectedPower)
            << c.power << "+" << c.coins;
        EXPECT_EQ(charges, c.expectedCharges) << c.power << "+" << c.coins;
    }
}

}  // namespace
