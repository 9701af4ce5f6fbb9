/*
 * Checks the action that moves a fish along a Bezier curve and turns it to face its way. The tests
 * call update() or step() by hand on a fish outside any scene, so each position and heading can be
 * worked out beforehand. An update takes the heading from the fish's last position to its present
 * one and then moves it, so a test places the fish, starts the action, sets the last position and
 * updates, in that order. Later tests join stretches into sequences, run clones beside their
 * originals and start the action on a plain node.
 */
#include "fish/FishBezierTo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "TestFish.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "fish/Fish.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr double kPi = 3.14159265358979323846;

class FishBezierToTest : public ::testing::Test {
protected:
    // There is no application loop here to drain the autorelease pool, so what a test left in it
    // is released by hand.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    // A path stretch started on the fish, as a running path would have it.
    static RefPtr<FishBezierTo> startOn(Fish* fish, const Vec2& c1, const Vec2& c2, const Vec2& end,
                                        float duration) {
        // The curve begins at the fish's present position, so the fish must be placed before this
        // is called. The returned reference keeps the action alive for the test.
        RefPtr<FishBezierTo> action =
            generateBezierPath(fish->getPosition(), c1, c2, end, duration);
        action->startWithTarget(fish);
        return action;
    }

    // Steps an action to its end in frames of dt seconds.
    static void runToEnd(engine::ActionInterval* action, float dt) {
        // The frame limit ends the loop for an action that never finishes; the assert after it
        // then reports the failure instead of the test hanging.
        for (int frame = 0; frame < 100000 && !action->isDone(); ++frame) {
            action->step(dt);
        }
        ASSERT_TRUE(action->isDone());
    }
};

// The flag holds for a kind that is drawn mirrored; a plain kind is expected to give false at
// every heading.
struct MirrorCase {
    double degrees;
    bool mirrored;  // for a mirrored kind
};

TEST_F(FishBezierToTest, MirrorTestCutsTheHeadingToWholeDegrees) {
    // The fraction is cut off before the comparison, so 90.99 counts as 90 and is mirrored while
    // 91 is not, and -89.9 counts as -89 and is mirrored while -90 is not. Full turns make no
    // difference: 405 behaves as 45, and -450 as -90.
    const MirrorCase cases[] = {{0, true},     {45, true},    {90, true},   {90.5, true},
                                {90.99, true}, {91, false},   {135, false}, {180, false},
                                {-180, false}, {-135, false}, {-90, false}, {-89.9, true},
                                {-89, true},   {-45, true},   {405, true},  {-450, false}};
    auto mirroredFish = TestFish::make(Fish::FISH_7);
    auto plainFish = TestFish::make(Fish::FISH_6);
    // The points are all zero because the curve plays no part; the action is started so that
    // needFlipX() has a fish whose kind it can ask.
    RefPtr<FishBezierTo> onMirrored = startOn(mirroredFish, {}, {}, {}, 1);
    RefPtr<FishBezierTo> onPlain = startOn(plainFish, {}, {}, {}, 1);
    for (const MirrorCase& c : cases) {
        double heading = c.degrees * kPi / 180;
        EXPECT_EQ(onMirrored->needFlipX(heading), c.mirrored) << c.degrees;
        EXPECT_FALSE(onPlain->needFlipX(heading)) << c.degrees;
    }
}

// One update of a fish of `kind` that went from `last` to `now`, with the flip and the rotation in
// degrees it should end up with.
struct TurnCase {
    const char* name;
    Fish::FishType kind;
    Vec2 last;
    Vec2 now;
    bool flipped;
    float rotation;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class FishTurnTest : public FishBezierToTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(FishTurnTest, FacesTheWayItMoved) {
    const TurnCase& c = GetParam();
    auto fish = TestFish::make(c.kind);
    fish->setPosition(c.now);
    RefPtr<FishBezierTo> action = startOn(fish, {600, 500}, {700, 500}, {900, 300}, 4);
    // Set after the start and just before the update, because the update reads the heading from
    // this point to the fish's position.
    fish->setLastPosition(c.last);
    action->update(0.25f);
    EXPECT_EQ(fish->isFlippedX(), c.flipped);
    EXPECT_NEAR(fish->getRotation(), c.rotation, 1e-3);
    // The place the fish had before this step is stored, so the next update measures the move made
    // by this one.
    EXPECT_EQ(fish->getLastPosition(), c.now);
    // The step then moved the fish on along its curve from where it started.
    engine::BezierConfig curve{Vec2(900, 300) - c.now, Vec2(600, 500) - c.now,
                               Vec2(700, 500) - c.now};
    // The config lists the end before the two controls, each relative to the start; pointAt()
    // gives an offset too, so the start is added back.
    Vec2 expected = c.now + engine::BezierBy::pointAt(curve, 0.25f);
    EXPECT_NEAR(fish->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(fish->getPositionY(), expected.y, 1e-3);
}

// The expected rotation is 180 minus the heading for a fish that is not flipped and 360 minus it
// for a flipped one. Down and left is a heading of -135, which gives 315; right and up is 45,
// which gives 315 when flipped. A flipped fish going right has 360, not 0.
INSTANTIATE_TEST_SUITE_P(
    Headings, FishTurnTest,
    ::testing::Values(
        TurnCase{"MirroredKindRight", Fish::FISH_7, {100, 200}, {110, 200}, true, 360},
        TurnCase{"MirroredKindLeft", Fish::FISH_7, {110, 200}, {100, 200}, false, 0},
        TurnCase{"MirroredKindUp", Fish::SHARK_PURPLE, {100, 200}, {100, 210}, true, 270},
        TurnCase{"MirroredKindDown", Fish::GOLD_FISH, {100, 210}, {100, 200}, false, 270},
        TurnCase{"MirroredKindRightAndUp", Fish::FISH_7, {100, 200}, {110, 210}, true, 315},
        TurnCase{"PlainKindRight", Fish::FISH_6, {100, 200}, {110, 200}, false, 180},
        TurnCase{"PlainKindUp", Fish::SHARK_BLUE, {100, 200}, {100, 210}, false, 90},
        TurnCase{"PlainKindLeft", Fish::FISH_3, {110, 200}, {100, 200}, false, 0},
        TurnCase{"PlainKindDownAndLeft", Fish::FISH_9, {110, 210}, {100, 200}, false, 315},
        // A fish that has not been stepped yet turns away from the origin.
        TurnCase{"FirstStepFromTheOrigin", Fish::FISH_6, {0, 0}, {300, 300}, false, 135}),
    [](const auto& info) { return info.param.name; });

TEST_F(FishBezierToTest, TurningBackLeftUndoesTheMirror) {
    auto fish = TestFish::make(Fish::FISH_7);
    fish->setPosition(100, 100);
    // All points coincide, so the updates leave the fish at (100, 100) and the last position set
    // by hand alone decides the heading.
    RefPtr<FishBezierTo> action = startOn(fish, {100, 100}, {100, 100}, {100, 100}, 1);
    fish->setLastPosition({90, 100});
    action->update(0.1f);
    ASSERT_TRUE(fish->isFlippedX());
    fish->setLastPosition({110, 100});
    action->update(0.2f);
    EXPECT_FALSE(fish->isFlippedX());
    EXPECT_NEAR(fish->getRotation(), 0, 1e-3);
}

TEST_F(FishBezierToTest, KeepsFacingOnAcrossAJunctionOfStretches) {
    // Two stretches of 1 s leftwards, stepped so that the first ends exactly on a frame.
    auto fish = TestFish::make(Fish::FISH_6);
    fish->setPosition(900, 300);
    // Placed to the right of the fish, so that the first frame already sees a move to the left.
    fish->setLastPosition({910, 300});
    RefPtr<engine::Sequence> path = engine::Sequence::create(
        generateBezierPath({900, 300}, {700, 300}, {600, 300}, {500, 300}, 1),
        generateBezierPath({500, 300}, {400, 300}, {300, 300}, {100, 300}, 1));
    path->startWithTarget(fish);
    // 120 frames of 1/60 s cover both stretches. On the junction the fish may be updated twice
    // without moving in between; a zero move read as heading 0 would turn this plain kind to 180
    // for that frame.
    for (int frame = 1; frame <= 120 && !path->isDone(); ++frame) {
        path->step(1.0f / 60);
        ASSERT_NEAR(fish->getRotation(), 0, 1e-3) << "frame " << frame;
    }
    EXPECT_NEAR(fish->getPositionX(), 100, 1e-2);
}

TEST_F(FishBezierToTest, AFishThatHasNotMovedKeepsItsLook) {
    auto fish = TestFish::make(Fish::GOLD_FISH);
    fish->setPosition(200, 200);
    fish->setRotation(300);
    fish->setFlippedX(true);
    RefPtr<FishBezierTo> action = startOn(fish, {300, 300}, {400, 300}, {500, 200}, 1);
    // Last and present position are equal, so there is no heading to take; the rotation and the
    // flip set above must survive the update.
    fish->setLastPosition({200, 200});
    action->update(0);
    EXPECT_FLOAT_EQ(fish->getRotation(), 300);
    EXPECT_TRUE(fish->isFlippedX());
}

TEST_F(FishBezierToTest, RunsTheCurveFromWhereTheFishIs) {
    auto fish = TestFish::make(Fish::FISH_6);
    fish->setPosition(100, 100);
    // The start given is not the fish's: the curve starts at the fish all the same.
    RefPtr<FishBezierTo> action =
        generateBezierPath({-999, -999}, {200, 300}, {400, 300}, {500, 100}, 2);
    EXPECT_FLOAT_EQ(action->getDuration(), 2);
    action->startWithTarget(fish);
    action->update(0.5f);
    // Halfway, the point is (start + 3 c1 + 3 c2 + end) / 8: x = (100 + 600 + 1200 + 500) / 8 =
    // 300 and y = (100 + 900 + 900 + 100) / 8 = 250.
    EXPECT_NEAR(fish->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(fish->getPositionY(), 250, 1e-3);
    runToEnd(action, 1.0f / 60);
    EXPECT_NEAR(fish->getPositionX(), 500, 1e-3);
    EXPECT_NEAR(fish->getPositionY(), 100, 1e-3);
    // It faces the way its last frame moved it, close to the curve's end direction, the
    // last control leg (100, -200): down and right, about 243 degrees.
    EXPECT_NEAR(fish->getRotation(), 180 + std::atan2(200.0, 100.0) * 180 / kPi, 2.0);
}

TEST_F(FishBezierToTest, ClonedPathMovesASecondFishOnItsOwn) {
    auto leader = TestFish::make(Fish::FISH_2);
    auto follower = TestFish::make(Fish::FISH_2);
    leader->setPosition(-50, 200);
    follower->setPosition(-50, 200);
    std::vector<RefPtr<engine::FiniteTimeAction>> path = {
        generateBezierPath({-50, 200}, {100, 400}, {200, 400}, {480, 270}, 3),
        generateBezierPath({480, 270}, {600, 100}, {700, 100}, {1010, 300}, 3)};
    std::vector<RefPtr<engine::FiniteTimeAction>> copy;
    for (const auto& action : path) {
        copy.emplace_back(action->clone());
        // The clone has to be of this very type; a plain Bezier action would move the second fish
        // without turning it.
        auto* stretch = dynamic_cast<FishBezierTo*>(copy.back().get());
        ASSERT_NE(stretch, nullptr);
        EXPECT_FLOAT_EQ(stretch->getDuration(), 3);
    }
    RefPtr<engine::Sequence> leaderPath = engine::Sequence::createWithActions(path);
    RefPtr<engine::Sequence> followerPath = engine::Sequence::createWithActions(copy);
    leaderPath->startWithTarget(leader);
    followerPath->startWithTarget(follower);
    // The leader swims half its path; the follower, not started yet, stays put.
    for (int frame = 0; frame < 90; ++frame) {
        // 90 frames of 1/30 s make 3 s, the whole first stretch, so the leader stands at its end,
        // (480, 270).
        leaderPath->step(1.0f / 30);
    }
    EXPECT_NEAR(leader->getPositionX(), 480, 1e-2);
    EXPECT_NEAR(leader->getPositionY(), 270, 1e-2);
    EXPECT_NEAR(follower->getPositionX(), -50, 1e-3);
    runToEnd(leaderPath, 1.0f / 30);
    // A different frame length from the leader's; the end point does not depend on it.
    runToEnd(followerPath, 1.0f / 50);
    for (Fish* fish : {static_cast<Fish*>(leader), static_cast<Fish*>(follower)}) {
        EXPECT_NEAR(fish->getPositionX(), 1010, 1e-2);
        EXPECT_NEAR(fish->getPositionY(), 300, 1e-2);
    }
}

TEST_F(FishBezierToTest, ANodeThatIsNotAFishOnlyMoves) {
    RefPtr<engine::Node> node = engine::Node::create();
    node->setPosition(10, 10);
    node->setRotation(33);
    RefPtr<FishBezierTo> action = generateBezierPath({10, 10}, {20, 20}, {30, 20}, {40, 10}, 1);
    engine::startLogCapture();
    action->startWithTarget(node);
    EXPECT_NE(engine::stopLogCapture().find("FishBezierTo: the target is not a fish"),
              std::string::npos);
    action->update(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40);
    EXPECT_FLOAT_EQ(node->getRotation(), 33);
    // Heading 0 would mirror a fish of a mirrored kind, but here there is no fish whose kind could
    // ask for it.
    EXPECT_FALSE(action->needFlipX(0));
}

}  // namespace
