/*
 * Checks how fish are caught by plain nets, by bombs and energy balls, and by the laser beam, with
 * GameLayer::checkBullet as the step under test. A test places fish and bullets at measured
 * points, queues the draws in GameRandom, runs one check, then reads the score, the experience,
 * the bullet's state and which fish are still in the sea. Draws have to be queued before the
 * check, and those left over show how many fish were rolled for. A flying bullet opens in one
 * check and settles in the next, so tests of settling call showNet first. The beam tests share a
 * fixture that has the laser already firing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "StillSeaFixture.h"
#include "engine/scene/SpriteBatchNode.h"
#include "fish/GameRandom.h"
#include "play/PopupManager.h"
#include "weapons/Bullet.h"
#include "weapons/Cannon.h"
#include "weapons/CannonType.h"

namespace {

class CatchTest : public StillSeaFixture {
protected:
    Bullet* placeBullet(const engine::Vec2& at, float coinRate = 1, float bitrate = 1,
                        int type = CANNON_TYPE_1) {
        return Bullet::createWithBulletType(type, coinRate, bitrate, layer,
                                            layer->getBatchNodeMain(), at);
    }

    // A net opened where the bullet is.
    Bullet* openNet(const engine::Vec2& at, float coinRate = 1, float bitrate = 1) {
        Bullet* bullet = placeBullet(at, coinRate, bitrate);
        bullet->showNet();
        return bullet;
    }
};

TEST(CatchGeometryTest, ShrunkBoxKeepsItsCentre) {
    // The factors scale width and height, and half of what is lost goes to each side. The width
    // falls from 100 to 50, so x moves from 10 to 35; the height falls from 40 to 36, so y moves
    // from 20 to 22.
    engine::Rect r = shrinkRect(engine::Rect(10, 20, 100, 40), 0.5f, 0.9f);
    EXPECT_FLOAT_EQ(r.origin.x, 35);
    EXPECT_FLOAT_EQ(r.origin.y, 22);
    EXPECT_FLOAT_EQ(r.size.width, 50);
    EXPECT_FLOAT_EQ(r.size.height, 36);
}

// A point is near when its distances to both ends, added and cut to a whole number, come to at
// most the segment's length plus the tolerance, here 100 + 10. Without the truncation the points
// at (24, 50) and (0, 105.4) would fall outside.
TEST(CatchGeometryTest, NearLineIsTheEllipseAroundTheSegmentAfterTruncation) {
    const engine::Vec2 a(0, 0);
    const engine::Vec2 b(0, 100);
    struct Case {
        engine::Vec2 p;
        bool near;
    } cases[] = {
        {{0, 50}, true},      // on the segment
        {{0, 105}, true},     // 105 + 5 = 110: on the boundary
        {{0, 106}, false},    // 112
        {{0, -5}, true},      // behind the start, on the boundary too
        {{24, 50}, true},     // 2 x 55.46 = 110.9, truncated to 110
        {{25, 50}, false},    // 2 x 55.90 = 111.8
        {{0, 105.4f}, true},  // 110.8, truncated to 110
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameLayer::isNearLine(c.p, a, b, 10), c.near) << c.p.x << "," << c.p.y;
    }
}

TEST(CatchCoinsTest, ACatchThrowsOneToFourCoinsByItsPayout) {
    struct Case {
        int coins;
        // The values lie on both sides of each step at 100, 1000 and 10000. A catch that pays
        // nothing still throws one coin.
        int sprites;
    } cases[] = {{0, 1}, {99, 1}, {100, 2}, {999, 2}, {1000, 3}, {9999, 3}, {10000, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(Fish::getCoinSpriteCount(c.coins), c.sprites) << c.coins;
    }
}

TEST_F(CatchTest, AFlyingBulletOpensOnTheMiddleHalfOfAFish) {
    Fish* fish = placeFish(Fish::FISH_6, {480, 300});
    engine::Rect box = fish->getBoundingBox();
    ASSERT_GT(box.size.width, 0);
    // Just outside the middle half, to the right: the bullet flies on.
    Bullet* beside = placeBullet({480, 300});
    // The middle half reaches a quarter of the box width from the fish's centre. Adding half the
    // bullet's width puts the bullet's left edge on that border, and the 1 unit more or less
    // decides whether the two touch.
    float bulletHalf = beside->getBoundingBox().size.width / 2;
    beside->setPosition(480 + box.size.width / 4 + bulletHalf + 1, 300);
    Bullet* onIt = placeBullet({480 + box.size.width / 4 + bulletHalf - 1, 300});
    layer->checkBullet();
    EXPECT_EQ(beside->getState(), Bullet::STATE_FLYING);
    EXPECT_EQ(onIt->getState(), Bullet::STATE_NET_OPEN);
    EXPECT_TRUE(inSea(fish));  // the net is settled on the next check
}

TEST_F(CatchTest, ANetSettlesEachFishUnderItOnceAndCreditsThemOneByOne) {
    Fish* first = placeFish(Fish::FISH_6, {480, 300});
    Fish* second = placeFish(Fish::FISH_6, {485, 300});
    Fish* third = placeFish(Fish::FISH_6, {482, 302});
    Bullet* net = openNet({480, 300});
    int scoreBefore = data()->getGameScore();
    int expBefore = data()->getCurExp();
    // Caught, escaped (999 is above the rate of 500), caught.
    GameRandom::queue({0, 999, 500});
    layer->checkBullet();
    EXPECT_EQ(GameRandom::queued(), 0u);  // every fish rolled once
    EXPECT_FALSE(inSea(first));
    EXPECT_TRUE(inSea(second));
    EXPECT_FALSE(inSea(third));
    EXPECT_EQ(data()->getGameScore(), scoreBefore + 2 * 10);
    EXPECT_EQ(data()->getCurExp(), expBefore + 2 * 10);
    EXPECT_EQ(net->getState(), Bullet::STATE_SETTLED);
    EXPECT_EQ(net->getCatchTotal(), 0);
    // The escaped fish flashes red and back three times over 0.6 s.
    app.advance(0.12);
    EXPECT_EQ(second->getColor().r, 125);
    // Together the two advances make 0.72 s, past the end of the flashing, so the base colour must
    // be back.
    app.advance(0.6);
    EXPECT_EQ(second->getColor(), second->getBaseColor());
    // A settled net is not settled again.
    GameRandom::queue({0});
    layer->checkBullet();
    EXPECT_TRUE(inSea(second));
    EXPECT_EQ(GameRandom::queued(), 1u);
}

TEST_F(CatchTest, AFishOutsideTheNetsNineTenthsBoxIsNotCaught) {
    Bullet* net = openNet({480, 300});
    engine::Rect netBox = net->getSpriteNet()->getBoundingBox();
    ASSERT_GT(netBox.size.width, 0);
    // Made only to read the width, which is needed before the two fish under test can be
    // positioned.
    Fish* probe = Fish::createSpecificFish(layer, Fish::FISH_6, false, 1);
    float fishWidth = probe->getContentSize().width;
    // The 0.9 box's left edge is 0.45 of the width left of the centre.
    Fish* outside = placeFish(Fish::FISH_6, {netBox.getMaxX() + 0.45f * fishWidth + 2, 300});
    // With the centre at the net's right edge plus 0.45 of the width, the shrunk box would just
    // touch the net. Moving 2 units either way gives a clear miss and a clear hit.
    Fish* inside = placeFish(Fish::FISH_6, {netBox.getMaxX() + 0.45f * fishWidth - 2, 300});
    // Both draws would catch, so only the position decides. The one left over belongs to the fish
    // that was not reached.
    GameRandom::queue({0, 0});
    layer->checkBullet();
    EXPECT_TRUE(inSea(outside));
    EXPECT_FALSE(inSea(inside));
    EXPECT_EQ(GameRandom::queued(), 1u);
}

TEST_F(CatchTest, AFishCaughtByOneNetIsGoneForTheNextNetOfTheSameCheck) {
    Fish* fish = placeFish(Fish::FISH_6, {480, 300});
    openNet({480, 300});
    openNet({482, 300});
    int before = data()->getGameScore();
    // There is a winning draw for each net. If the second net still saw the fish, both draws would
    // be used and the score would rise by 20 instead of 10.
    GameRandom::queue({0, 0});
    layer->checkBullet();
    EXPECT_FALSE(inSea(fish));
    EXPECT_EQ(data()->getGameScore(), before + 10);
    EXPECT_EQ(GameRandom::queued(), 1u);
}

// Draw, catch rate (FISH_7: 400, FISH_6: 500), bullet bitrate and payout multiplier.
struct ChanceCase {
    Fish::FishType kind;
    int special;  // 0 none, 1 coin circle, 2 gift
    float bitrate;
    float coinRate;
    long draw;
    int coins;  // paid
    // Kept apart from the coins because a fish can be caught and pay 0.
    bool caught;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChanceCase. It makes a failed case readable by its values.
void PrintTo(const ChanceCase& c, std::ostream* os) {
    *os << "kind " << c.kind << " special " << c.special << " bitrate " << c.bitrate << " coinRate "
        << c.coinRate << " draw " << c.draw;
}

// WithParamInterface adds the parameter without a second testing::Test base, which CatchTest
// already brings in.
class CatchChanceTest : public CatchTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(CatchChanceTest, TheDrawAgainstRateTimesBitrate) {
    const ChanceCase& c = GetParam();
    Fish* fish = placeFish(c.kind, {480, 300});
    if (c.special != 0) {
        // The cast relies on 1 and 2 in the table being the matching values of Fish::SpecialAttr.
        fish->setSpec(static_cast<Fish::SpecialAttr>(c.special));
    }
    openNet({480, 300}, c.coinRate, c.bitrate);
    int before = data()->getGameScore();
    GameRandom::queue({c.draw});
    layer->checkBullet();
    EXPECT_EQ(data()->getGameScore() - before, c.coins);
    EXPECT_EQ(inSea(fish), !c.caught);
}

// The cases come mostly in pairs around a limit. FISH_7 with bitrate 0.5 has 400 x 0.5 = 200, so
// 200 catches and 201 does not; with 1.2 the limit is 480. A coin-circle FISH_6 keeps its 500
// despite the 0.5. For the payout, 3.9 becomes 3 and 10 x 3 = 30, while 0.5 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Draws, CatchChanceTest,
    ::testing::Values(ChanceCase{Fish::FISH_7, 0, 1, 1, 0, 15, true},
                      ChanceCase{Fish::FISH_7, 0, 1, 1, 400, 15, true},  // the boundary draw
                      ChanceCase{Fish::FISH_7, 0, 1, 1, 401, 0, false},
                      ChanceCase{Fish::FISH_7, 0, 0.5f, 1, 200, 15, true},
                      ChanceCase{Fish::FISH_7, 0, 0.5f, 1, 201, 0, false},
                      ChanceCase{Fish::FISH_7, 0, 1.2f, 1, 480, 15, true},
                      // Coin-circle and gift fish: a factor below 1 counts as 1.
                      ChanceCase{Fish::FISH_6, 1, 0.5f, 1, 500, 10, true},
                      ChanceCase{Fish::FISH_6, 1, 0.5f, 1, 501, 0, false},
                      // The payout multiplier is truncated.
                      ChanceCase{Fish::FISH_6, 0, 1, 3.9f, 0, 30, true},
                      ChanceCase{Fish::FISH_6, 0, 1, 0.5f, 0, 0, true} /* caught, pays nothing */));

TEST_F(CatchTest, BombsAndEnergyBallsCatchWithoutARoll) {
    for (int type : {CANNON_TYPE_BOMB, CANNON_TYPE_ENERGY_BALL}) {
        Fish* fish = placeFish(Fish::SHARK_BLUE, {480, 300});
        Bullet* bullet = placeBullet({480, 300}, 3, 1, type);
        ASSERT_NE(bullet, nullptr) << type;
        bullet->showNet();
        // Read again for each type, since the catch of the pass before has already raised the
        // score.
        int before = data()->getGameScore();
        layer->checkBullet();
        EXPECT_FALSE(inSea(fish)) << type;
        EXPECT_EQ(data()->getGameScore() - before, 3 * 200) << type;
        EXPECT_EQ(GameRandom::queued(), 0u);
    }
}

// The beam straight up from the laser barrel.
class BeamTest : public CatchTest {
protected:
    // The order matters: the base makes the layer, the cannon needs time to change over before it
    // can be aimed, and the beam must be burning before its ends are read. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        CatchTest::SetUp();
        cannon = layer->getCannon();
        ASSERT_NE(cannon, nullptr);
        cannon->changeToSuperPower();
        app.advance(1.5);
        engine::Vec2 source = cannon->getSuperPowerSrcPos();
        ASSERT_TRUE(cannon->rotationAndFire({source.x, source.y + 300}));
        app.advance(0.1);
        ASSERT_TRUE(cannon->isSuperPowerFire());
        source = cannon->getSuperPowerSrcPos();
        engine::Vec2 target = cannon->getSuperPowerDstPos();
        // An upright beam lets the tests describe a fish's distance from it by x alone.
        ASSERT_NEAR(target.x, source.x, 0.5f);
        beamX = source.x;
        midY = (source.y + target.y) / 2;
    }

    Cannon* cannon = nullptr;
    float beamX = 0;
    // Halfway up the beam, where the ellipse of isNearLine is widest.
    float midY = 0;
};

TEST_F(BeamTest, CatchesByASidePointPaysDoubleAndAddsTheBaseValueToExperience) {
    // The position is provisional: the side point depends on the fish's width, so the real place
    // can only be worked out afterwards.
    Fish* big = placeFish(Fish::SHARK_BLUE, {0, 0});
    float side = std::trunc(big->getContentSize().width / 5);
    // Puts the centre more than 50 units from the beam, so that the catch has to come from the
    // side point.
    ASSERT_GT(side, 40);
    // The centre is well off the line; the left side point is 10 units from it.
    big->setPosition(beamX + side + 10, midY);
    EXPECT_FALSE(GameLayer::isNearLine(big->getPosition(), cannon->getSuperPowerSrcPos(),
                                       cannon->getSuperPowerDstPos(), 10));
    EXPECT_TRUE(layer->isSuperPowerShoot(big));
    Fish* small = placeFish(Fish::FISH_6, {beamX, midY});
    // This fish and the net share a spot far from the beam. If nets were settled now, the net
    // would leave its open state.
    Fish* away = placeFish(Fish::FISH_6, {beamX + 300, midY});
    // Nets are not settled while the beam fires.
    Bullet* net = openNet({beamX + 300, midY});
    int coins = data()->getGameScore();
    int exp = data()->getCurExp();
    int level = data()->getCurLevel();
    layer->checkBullet();
    EXPECT_FALSE(inSea(big));
    EXPECT_FALSE(inSea(small));
    EXPECT_TRUE(inSea(away));
    EXPECT_EQ(net->getState(), Bullet::STATE_NET_OPEN);
    EXPECT_EQ(data()->getGameScore() - coins, 2 * 200 + 2 * 10);
    // Experience is compared only when no level was gained, because the difference is only
    // meaningful within one level.
    if (data()->getCurLevel() == level) {
        EXPECT_EQ(data()->getCurExp() - exp, 200 + 10);
    }
    EXPECT_EQ(GameRandom::queued(), 0u);
}

TEST_F(BeamTest, PopupsWaitForTheEndOfTheBeamAndComeInOrder) {
    Fish* gift = placeFish(Fish::GOLD_FISH, {beamX, midY});
    gift->setSpec(Fish::SPEC_TELEPHONE_FARE);
    layer->checkBullet();
    ASSERT_FALSE(inSea(gift));
    PopupManager* popups = PopupManager::getInstance();
    // The catch itself has queued the gift's popup; the level-up then joins behind it while the
    // beam still fires.
    EXPECT_EQ(popups->getQueuedCount(), 1u);
    popups->showPopup(EVENT_LEVEL_UP);
    EXPECT_EQ(popups->getQueuedCount(), 2u);
    app.advance(4);
    EXPECT_FALSE(cannon->isSuperPowerFire());
    EXPECT_EQ(popups->getQueuedCount(), 0u);
    std::vector<std::string> shown;
    // The popups leave their order in the analytics records, so the two names are picked out and
    // any others skipped.
    for (const auto& record : AnalyticsClient::getInstance()->pendingRecords()) {
        if (record.name == "GiftFish" || record.name == "UpGrade") {
            shown.push_back(record.name);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"GiftFish", "UpGrade"}));
}

}  // namespace
