/*
 * Checks a bullet's whole life, from the pure path geometry to its removal. The two path tests
 * call static functions on a fixed screen size, while the others make real bullets in the
 * fixture's layer, run frames and look at the results. A shot flies from the muzzle to an edge,
 * bounces twice and is removed at its third arrival, unless a net is opened first, which stops the
 * flight and removes the bullet when the net's animation ends. Since bullets remove themselves
 * while frames run, a test that reads one afterwards has to hold a reference to it.
 */
#include "weapons/Bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WeaponsFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Every expected edge point in this file comes from these two numbers: x is 0 or 960 on a side, y
// is 0 or 540 at the bottom or top.
const engine::Size kScreen(960, 540);

class BulletTest : public WeaponsFixture {
protected:
    // The coin rate 2.5 and bitrate 1.2 are arbitrary but distinct, so a test can tell that each
    // reached its own getter. The result is null for a type that is no bullet.
    Bullet* make(int type, const Vec2& at = Vec2(480, 110)) {
        return Bullet::createWithBulletType(type, 2.5f, 1.2f, layer, layer->getBatchNodeMain(), at);
    }
    bool listed(const Bullet* bullet) const { return layer->getBullets()->contains(bullet); }
    // Where each straight flight of the bullet begins, for as long as it lives.
    std::vector<Vec2> flightStarts(Bullet* bullet, double seconds) {
        // The bullet drops out of the layer during one of the steps below, and isRemoved() is
        // still asked after that step.
        bullet->retain();
        // The first entry is the start of the flight under way at the call, so shootTo has to come
        // first. A full life then gives three entries: the muzzle and two bounces.
        std::vector<Vec2> starts{bullet->getSegmentStart()};
        for (double t = 0; t < seconds && !bullet->isRemoved(); t += 1.0 / 60) {
            app.step();
            // A new flight is noticed only by its changed start. The removal check comes first so
            // that nothing is recorded from a bullet that has just ended.
            if (!bullet->isRemoved() && bullet->getSegmentStart() != starts.back()) {
                starts.push_back(bullet->getSegmentStart());
            }
        }
        bullet->autorelease();  // the caller may still look at it; the next frame lets it go
        return starts;
    }
};

// The path functions divide floats, so the points are compared within a thousandth. Both messages
// print the whole point, because one wrong coordinate says little alone.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y of (" << actual.x << ", " << actual.y << ")";
}

// The target only gives the direction, and the ray is carried on to the first edge. Towards (580,
// 300) it climbs 200 for 100 across, so the 440 up to the top take 220 across and it leaves at x =
// 700. Towards (900, 105) it climbs 5 in 420, which makes 105.714 after the 480 to the right edge.
TEST(BulletPathTest, AShotLeavesTheScreenWhereItsRayDoes) {
    struct Case {
        Vec2 target;
        Vec2 edge;
    };
    // From (480, 100).
    const Case cases[] = {
        {{480, 300}, {480, 540}},  // straight up: the top at the same x
        {{960, 200}, {960, 200}},  // the right edge
        {{580, 300}, {700, 540}},  // the top, going right
        {{960, 540}, {960, 540}},  // the top-right corner
        {{0, 200}, {0, 200}},      // the left edge
        {{380, 300}, {260, 540}},  // the top, going left
        {{0, 540}, {0, 540}},      // the top-left corner
        {{900, 105}, {960, 105.71429f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "towards " << c.target.x << ", " << c.target.y);
        expectNear(Bullet::getEdgePoint(Vec2(480, 100), c.target, kScreen), c.edge);
    }
}

TEST(BulletPathTest, ABounceFollowsTheMirroredLineToTheNextEdge) {
    struct Case {
        Vec2 start;
        Vec2 at;
        Vec2 next;
    };
    // Each row is where a flight began, where it hit, and where the next one must end. In the
    // third row the flight went 220 across and 440 up, so it comes down 2 for each unit across:
    // the 260 left to the right edge cost 520, and 540 - 520 = 20.
    const Case cases[] = {
        {{480, 100}, {960, 200}, {0, 400}},   // off the right edge, back left
        {{480, 100}, {0, 200}, {960, 400}},   // off the left edge, on to the right one
        {{480, 100}, {700, 540}, {960, 20}},  // off the top to the right edge
        {{480, 100}, {260, 540}, {0, 20}},    // off the top to the left edge
        {{960, 20}, {700, 540}, {430, 0}},    // steeply off the top: the bottom edge
        {{0, 400}, {960, 200}, {0, 0}},       // into the bottom-left corner, left first
        {{480, 100}, {960, 540}, {0, 0}},     // the corner: nothing but the corner itself
        {{0, 0}, {960, 540}, {0, 0}},         // back from the corner along the diagonal
        {{480, 110}, {480, 540}, {480, 0}},   // straight up: straight back down
        {{480, 540}, {480, 0}, {480, 540}},   // and up again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start.x << ", " << c.start.y << " at "
                                        << c.at.x << ", " << c.at.y);
        expectNear(Bullet::getReflectTarget(c.start, c.at, kScreen), c.next);
    }
}

// The bullet and its net are created together but live in different batch nodes, so removing a
// bullet has to clear both.
TEST_F(BulletTest, ANewBulletJoinsItsBatchAndTheListWithAHiddenNet) {
    Bullet* bullet = make(3);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getParent(), layer->getBatchNodeMain());
    EXPECT_EQ(bullet->getLocalZOrder(), -1);
    EXPECT_TRUE(listed(bullet));
    EXPECT_EQ(bullet->getState(), Bullet::STATE_FLYING);
    // The flight times expected in the tests below are distances divided by this speed.
    EXPECT_EQ(bullet->getSpeed(), 450);
    EXPECT_EQ(bullet->getCatchTotal(), 0);
    EXPECT_FLOAT_EQ(bullet->getCoinRate(), 2.5f);
    EXPECT_FLOAT_EQ(bullet->getBitrate(), 1.2f);
    EXPECT_TRUE(bullet->isFrameDisplayed(frame("bullet_4.png")));
    engine::Sprite* net = bullet->getSpriteNet();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->getParent(), layer->getBatchNodePao());
    EXPECT_FALSE(net->isVisible());
    EXPECT_TRUE(net->isFrameDisplayed(frame("fishnet_4.png")));
    EXPECT_FLOAT_EQ(net->getScale(), 0.6f);
}

// The bullet's picture does not identify its type: 4 and 5 share one, as do 6 to 9. The net's
// picture and scale tell more, though 7 and 8 look the same in both.
TEST_F(BulletTest, EachKindHasItsPicturesAndNet) {
    struct Case {
        int type;
        const char* bullet;
        const char* net;
        float netScale;
    };
    const Case cases[] = {
        {0, "bullet_1.png", "fishnet_1.png", 0.6f},   {1, "bullet_2.png", "fishnet_2.png", 0.6f},
        {2, "bullet_3.png", "fishnet_3.png", 0.6f},   {3, "bullet_4.png", "fishnet_4.png", 0.6f},
        {4, "bullet_5.png", "fishnet_5.png", 0.6f},   {5, "bullet_5.png", "fishnet_6.png", 0.6f},
        {6, "bullet_6.png", "fishnet_7.png", 0.6f},   {7, "bullet_6.png", "fishnet_8.png", 0.6f},
        {8, "bullet_6.png", "fishnet_8.png", 0.6f},   {9, "bullet_6.png", "boom2_1.png", 0.8f},
        {12, "sandanbig.png", "fishnet_7.png", 0.5f},
    };
    // The bullets are not removed between cases and no frame runs, so they pile up in the layer's
    // list for the count at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Bullet* bullet = make(c.type);
        ASSERT_NE(bullet, nullptr);
        EXPECT_TRUE(bullet->isFrameDisplayed(frame(c.bullet)));
        EXPECT_TRUE(bullet->getSpriteNet()->isFrameDisplayed(frame(c.net)));
        EXPECT_FLOAT_EQ(bullet->getSpriteNet()->getScale(), c.netScale);
        EXPECT_EQ(bullet->isBomb(), c.type == 9);
        EXPECT_EQ(bullet->isSpecialBullet(), c.type == 12);
    }
    // The super cannon's beam and the reserved type are no bullets.
    engine::startLogCapture();
    EXPECT_EQ(make(10), nullptr);
    EXPECT_EQ(make(11), nullptr);
    EXPECT_EQ(make(13), nullptr);
    EXPECT_NE(engine::stopLogCapture().find("no bullet of type 10"), std::string::npos);
    // One entry for each valid case shows that the three refused types left nothing behind in the
    // list.
    EXPECT_EQ(layer->getBullets()->size(), std::size(cases));
}

// The target lies 300 right of and 300 above the muzzle at (480, 110). Rotation is measured
// clockwise from straight up, hence 45.
TEST_F(BulletTest, AShotTurnsToItsTargetAndFliesAt450UnitsASecond) {
    Bullet* bullet = make(0);
    bullet->shootTo(Vec2(780, 410));
    EXPECT_NEAR(bullet->getRotation(), 45, 1e-3);
    EXPECT_EQ(effectsPlayed("bullet.ogg"), 1u);
    EXPECT_FLOAT_EQ(bullet->getBulletMoveTime(Vec2(0, 0), Vec2(300, 400)), 500.0f / 450);
    // At 45 degrees the top edge is 430 * 1.414 = 608 units away, so after one second the bullet
    // is still on its first flight and the straight distance equals the path flown. The tolerance
    // is one frame of flight, 7.5 units.
    runFor(1.0);
    float travelled = bullet->getPosition().distance(Vec2(480, 110));
    EXPECT_NEAR(travelled, 450, 450.0 / 60);
}

TEST_F(BulletTest, AShotStraightUpComesBackDownItsOwnLineAndGoesAtTheThirdEdge) {
    Bullet* bullet = make(0, Vec2(480, 110));
    bullet->shootTo(Vec2(480, 300));
    EXPECT_EQ(bullet->getRotation(), 0);
    std::vector<Vec2> starts = flightStarts(bullet, 10);
    ASSERT_EQ(starts.size(), 3u);
    // The bounce points are compared exactly, without a tolerance: they must lie on the edge
    // itself.
    EXPECT_EQ(starts[1], Vec2(480, 540));
    EXPECT_EQ(starts[2], Vec2(480, 0));
    EXPECT_TRUE(bullet->isRemoved());
    EXPECT_FALSE(listed(bullet));
    // Three flights: 430 up, 540 down, 540 up again.
    EXPECT_NEAR(app.getTime(), (430.0 + 540 + 540) / 450, 2.0 / 60);
}

// Covers slanted shots whose edge points are not whole numbers. A bounce point slightly off its
// edge could make the next flight end at the edge just left, which would use up one of the three
// arrivals without a visible flight.
TEST_F(BulletTest, EveryBounceStartsOnAnEdgeAndTheThirdArrivalRemovesTheBullet) {
    struct Case {
        Vec2 muzzle;
        Vec2 target;
    };
    // Muzzles and targets that do not fall on whole units, as a turned barrel gives them.
    const Case cases[] = {
        {{517, 101}, {700, 333}},
        {{441, 97}, {111, 250}},
        {{480, 110}, {900, 160}},
        {{403, 99}, {399, 520}},
        {{557, 99}, {960, 540}},
        {{480, 110}, {13, 121}},
        // Their edge points miss a whole unit by a rounding error.
        {{380, 106}, {728, 205}},
        {{429, 100}, {780, 256}},
        {{443, 103}, {819, 239}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "towards " << c.target.x << ", " << c.target.y);
        Bullet* bullet = make(0, c.muzzle);
        bullet->shootTo(c.target);
        bool netShown = bullet->getSpriteNet()->isVisible();
        std::vector<Vec2> starts = flightStarts(bullet, 30);
        EXPECT_TRUE(bullet->isRemoved());
        EXPECT_FALSE(netShown);
        ASSERT_EQ(starts.size(), 3u);
        for (size_t i = 1; i < starts.size(); ++i) {
            const Vec2& p = starts[i];
            // Exact comparison is intended here, as a point that misses the edge by a rounding
            // error has to fail.
            bool onEdge = p.x == 0 || p.x == 960 || p.y == 0 || p.y == 540;
            EXPECT_TRUE(onEdge) << "flight " << i << " starts at " << p.x << ", " << p.y;
            // Each bounce is a real flight, not a step along the edge just reached.
            EXPECT_GT(p.distance(starts[i - 1]), 50) << "flight " << i;
        }
    }
}

TEST_F(BulletTest, TheNetOpensWhereTheBulletIsAndCoversItsBox) {
    Bullet* bullet = make(2);
    bullet->shootTo(Vec2(700, 400));
    runFor(0.3);
    // Position and box are taken before the net opens, as the values that the net and the stopped
    // bullet are compared with.
    Vec2 at = bullet->getPosition();
    Rect flying = bullet->getBoundingBox();
    EXPECT_TRUE(flying.containsPoint(at));
    bullet->showNet();
    EXPECT_EQ(bullet->getState(), Bullet::STATE_NET_OPEN);
    EXPECT_FALSE(bullet->isVisible());
    EXPECT_EQ(effectsPlayed("NetOpen.ogg"), 1u);
    engine::Sprite* net = bullet->getSpriteNet();
    EXPECT_TRUE(net->isVisible());
    EXPECT_EQ(net->getPosition(), at);
    // Both boxes are in the same coordinates: the net's, larger, holds the bullet's.
    Rect open = net->getBoundingBox();
    // Both boxes are upright rectangles, so holding two opposite corners means holding the whole
    // box.
    EXPECT_TRUE(open.containsPoint(flying.origin));
    EXPECT_TRUE(open.containsPoint(Vec2(flying.getMaxX(), flying.getMaxY())));
    EXPECT_NEAR(open.getMidX(), at.x, 0.01);
    EXPECT_NEAR(open.getMidY(), at.y, 0.01);
    runFor(0.2);
    EXPECT_EQ(bullet->getPosition(), at);  // the flight has stopped
    EXPECT_TRUE(listed(bullet));
    EXPECT_EQ(net->getParent(), layer->getBatchNodePao());
}

// An ordinary net grows by half, from 0.6 to 0.9, while turning 80 degrees. The bomb keeps its
// scale of 0.8 and does not turn, and its end is set by its frame animation instead.
TEST_F(BulletTest, TheNetTurnsOpensAndRemovesTheBulletWhenItEnds) {
    struct Case {
        int type;
        float endScale;
        float endRotation;
        float seconds;
        const char* sound;
    };
    const Case cases[] = {
        {0, 0.9f, 80, 0.3f, "NetOpen.ogg"},
        {12, 1.0f, 80, 0.3f, "NetOpen.ogg"},  // the blast doubles its 0.5
        {9, 0.8f, 0, 0.6f, "boom.ogg"},       // the bomb plays its six frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The first two cases play the same sound, so the count has to start again for each case.
        audio->clearRequests();
        Bullet* bullet = make(c.type, Vec2(300, 300));
        engine::RefPtr<Bullet> kept(bullet);  // looked at after it has removed itself
        engine::Sprite* net = bullet->getSpriteNet();
        // The net leaves its batch together with the bullet, but its final scale and rotation are
        // read after that.
        net->retain();
        bullet->showNet();
        EXPECT_EQ(effectsPlayed(c.sound), 1u);
        // The end is bracketed: 0.03 s before it the bullet must still be listed, and 0.02 s after
        // it must be gone. For 0.3 s that means looks at 0.27 and 0.32.
        runFor(c.seconds - 0.03);
        EXPECT_TRUE(listed(bullet));
        if (c.type == 9) {
            EXPECT_TRUE(net->isFrameDisplayed(frame("boom2_6.png")));
        }
        runFor(0.05);
        EXPECT_FALSE(listed(bullet));
        EXPECT_EQ(bullet->getParent(), nullptr);
        EXPECT_EQ(net->getParent(), nullptr);
        EXPECT_NEAR(net->getScale(), c.endScale, 1e-3);
        EXPECT_NEAR(net->getRotation(), c.endRotation, 1e-3);
        net->release();
    }
}

// The second net opens while the first is still running, and both sounds show that neither call
// was ignored. Whichever animation ends first removes the bullet, and a later end must find
// nothing more to remove. The 0.5 s wait outlasts both.
TEST_F(BulletTest, ASecondNetOnTheSameBulletRemovesItOnce) {
    Bullet* bullet = make(1, Vec2(300, 300));
    bullet->showNet();
    runFor(0.1);
    bullet->showNet();
    EXPECT_EQ(effectsPlayed("NetOpen.ogg"), 2u);
    runFor(0.5);
    EXPECT_FALSE(listed(bullet));
    EXPECT_TRUE(layer->getBullets()->empty());
}

TEST_F(BulletTest, TheEnergyBallBurstsAndOtherKindsOnlyLog) {
    Bullet* ball = make(12, Vec2(300, 300));
    ball->retain();
    engine::startLogCapture();
    ball->showSpecialAnim();
    std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("showSpecialAnim,12"), std::string::npos);
    EXPECT_NE(log.find("showSpecialAnim 222,12"), std::string::npos);
    EXPECT_EQ(log.find("showSpecialAnim error"), std::string::npos);
    EXPECT_FALSE(ball->isVisible());
    ball->release();

    // Type 3 has no burst, so the call may only log. The value 7 given to animStop is likewise
    // unknown to it, and the bullet must still be flying and listed after both.
    Bullet* shot = make(3, Vec2(300, 300));
    engine::startLogCapture();
    shot->showSpecialAnim();
    shot->animStop(static_cast<IAnimStop::AnimType>(7));
    log = engine::stopLogCapture();
    EXPECT_NE(log.find("showSpecialAnim error,3"), std::string::npos);
    EXPECT_NE(log.find("animStop ERROR: ,7"), std::string::npos);
    EXPECT_EQ(shot->getState(), Bullet::STATE_FLYING);
    EXPECT_TRUE(listed(shot));
    // This value, unlike 7, ends the bullet. No frame runs before the checks, so settling and
    // leaving the list must happen within the call.
    shot->animStop(static_cast<IAnimStop::AnimType>(3));
    EXPECT_EQ(shot->getState(), Bullet::STATE_SETTLED);
    EXPECT_FALSE(listed(shot));
}

}  // namespace
