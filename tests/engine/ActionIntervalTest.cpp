/*
 * Checks interval actions in two ways. The curve tests call startWithTarget() and then update(t)
 * by hand, with t from 0 to 1, which gives exact points without a clock; the timing and stacking
 * tests use runAction() and frames(n), where 60 frames make one second. Tables of factories feed
 * the loops, and kEveryIntervalAction serves the clone, reverse and no-reverse tests, the last two
 * of which pick rows by name. One node is reused for all rows of a loop, so each row first sets
 * the state it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;
using engine::test::ActionFixture;
using engine::test::LogCapture;

namespace {

// The rotation in 0..360, for comparing directions.
float direction(float degrees) {
    // fmod keeps the sign of its first argument: -45 stays -45 and is then lifted to 315, while
    // 720 becomes 0.
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360 : d;
}

using IntervalActionTest = ActionFixture;

// --- where each move puts its target at a given fraction ---

struct MoveCase {
    const char* name;
    std::function<ActionInterval*()> make;
    Vec2 start;
    // The fraction goes straight to update(), so the duration chosen in make has no influence on
    // the expected point.
    float t;
    Vec2 expected;
};

TEST_F(IntervalActionTest, MovesPutTheTargetWhereTheirCurveIsAtEachFraction) {
    // The end point comes first, then the two control points, all relative to the start. Halfway,
    // x is 0.375·0 + 0.375·300 + 0.125·300 = 150.
    const BezierConfig arch{Vec2(300, 0), Vec2(0, 200), Vec2(300, 200)};
    // The same curve in absolute positions, with (100, 100) added to each point. Started at (100,
    // 100), BezierTo must therefore pass the same places as BezierBy does with arch, such as (250,
    // 250) halfway.
    const BezierConfig archAt100{Vec2(400, 100), Vec2(100, 300), Vec2(400, 300)};
    const MoveCase cases[] = {
        {"move by, start", [] { return MoveBy::create(2, Vec2(100, -50)); }, {10, 20}, 0, {10, 20}},
        {"move by, quarter",
         [] { return MoveBy::create(2, Vec2(100, -50)); },
         {10, 20},
         0.25f,
         {35, 7.5f}},
        {"move by, end", [] { return MoveBy::create(2, Vec2(100, -50)); }, {10, 20}, 1, {110, -30}},
        {"move to, half",
         [] { return MoveTo::create(1, Vec2(100, 50)); },
         {10, 20},
         0.5f,
         {55, 35}},
        {"move to, end", [] { return MoveTo::create(1, Vec2(100, 50)); }, {10, 20}, 1, {100, 50}},
        // 3(1−t)²t·P1 + 3(1−t)t²·P2 + t³·P3
        {"bezier by, quarter",
         [&] { return BezierBy::create(1, arch); },
         {0, 0},
         0.25f,
         {46.875f, 112.5f}},
        {"bezier by, half", [&] { return BezierBy::create(1, arch); }, {0, 0}, 0.5f, {150, 150}},
        {"bezier by, from elsewhere",
         [&] { return BezierBy::create(1, arch); },
         {100, 100},
         0.5f,
         {250, 250}},
        {"bezier by, end", [&] { return BezierBy::create(1, arch); }, {5, 5}, 1, {305, 5}},
        {"bezier to, half",
         [&] { return BezierTo::create(1, archAt100); },
         {100, 100},
         0.5f,
         {250, 250}},
        {"bezier to, end",
         [&] { return BezierTo::create(1, archAt100); },
         {100, 100},
         1,
         {400, 100}},
        // start + (dx·f, h·4·f·(1−f) + dy·f) for one jump
        {"jump by, quarter",
         [] { return JumpBy::create(1, Vec2(200, 40), 50, 1); },
         {0, 0},
         0.25f,
         {50, 47.5f}},
        {"jump by, top",
         [] { return JumpBy::create(1, Vec2(200, 40), 50, 1); },
         {0, 0},
         0.5f,
         {100, 70}},
        {"jump by, end",
         [] { return JumpBy::create(1, Vec2(200, 40), 50, 1); },
         {10, 10},
         1,
         {210, 50}},
        {"jump by, second hop's top",
         [] { return JumpBy::create(1, Vec2(200, 0), 30, 2); },
         {0, 0},
         0.75f,
         {150, 30}},
        {"jump by, between hops",
         [] { return JumpBy::create(1, Vec2(200, 0), 30, 2); },
         {0, 0},
         0.5f,
         {100, 0}},
        {"jump to, quarter",
         [] { return JumpTo::create(1, Vec2(-40, -20), 40, 1); },
         {0, 0},
         0.25f,
         {-10, 25}},
        {"jump to, end",
         [] { return JumpTo::create(1, Vec2(-40, -20), 40, 1); },
         {3, 4},
         1,
         {-40, -20}},
    };
    // For several jumps the height formula applies to each hop by itself. With 2 jumps, t = 0.75
    // is 1.5 hops, so the fraction within the hop is 0.5 and the height is 30·4·0.5·0.5 = 30,
    // while x is simply 200·0.75 = 150.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The relative moves count from this position, so it must be set before the action starts.
        node->setPosition(c.start);
        ActionInterval* action = c.make();
        action->startWithTarget(node);
        action->update(c.t);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3);
        // Ends this action before the next row starts another on the same node.
        action->stop();
    }
}

TEST_F(IntervalActionTest, MovesToAPointLandOnItExactly) {
    // Start and end whose difference rounds in float.
    const Vec2 start(0.1f, 1000.3f);
    // Subtraction and addition each round in float, so start + (end - start) can miss end by the
    // last bits. The check below is for equality without a margin, so the last step has to land on
    // the end point itself.
    const Vec2 end(977.7f, 0.37f);
    const std::function<ActionInterval*()> makers[] = {
        [&] { return MoveTo::create(1, end); },
        [&] {
            return BezierTo::create(1, BezierConfig{end, Vec2(3.3f, 7.1f), Vec2(-9.9f, 2)});
        },
        [&] { return JumpTo::create(1, end, 33.3f, 3); },
    };
    for (const auto& make : makers) {
        node->setPosition(start);
        node->runAction(make());
        frames(60);
        EXPECT_EQ(node->getPosition(), end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// --- time ---

TEST_F(IntervalActionTest, StepsCarryTheFractionOfTheDurationAndTheLastOneIsExactlyOne) {
    ActionInterval* move = MoveBy::create(1, Vec2(60, 0));
    node->runAction(move);
    frames(30);
    // Midway a small rounding error is allowed. At the end there is none, because the last step
    // must carry exactly 1 and not a sum of frame times that only comes close to it.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_FALSE(move->isDone());
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // A finished action must not move the node any further.
    frames(10);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(IntervalActionTest, AZeroLengthActionFinishesInItsFirstStep) {
    // No fraction can be had by dividing by a duration of zero, so the first step has to go
    // straight to the end.
    node->runAction(MoveBy::create(0, Vec2(5, 7)));
    node->runAction(RotateBy::create(0, 30));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, 7));
    EXPECT_EQ(node->getRotation(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, AnActionEndsOnTheStepThatReachesItsDurationDespiteRounding) {
    // 0.1f three times falls short of 0.3f by a hair.
    ActionInterval* wait = DelayTime::create(0.3f);
    node->runAction(wait);
    frameOf(0.1f);
    frameOf(0.1f);
    // After two of the three steps the wait must still be on, so whatever margin is used for
    // rounding has to stay well below a frame.
    EXPECT_FALSE(wait->isDone());
    frameOf(0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, ABadDurationIsLoggedAndTakenAsZero) {
    LogCapture capture;
    MoveBy* move = MoveBy::create(-1, Vec2(10, 0));
    // NaN compares false with every number, so a test such as duration < 0 would let it pass. It
    // has to be caught as well as the negative value.
    MoveBy* nan = MoveBy::create(std::nanf(""), Vec2(10, 0));
    std::string logged = capture.stop();
    ASSERT_NE(move, nullptr);
    ASSERT_NE(nan, nullptr);
    EXPECT_EQ(move->getDuration(), 0);
    EXPECT_EQ(nan->getDuration(), 0);
    EXPECT_NE(logged.find("not a time"), std::string::npos);
    // With its duration taken as zero the action is still usable and makes its whole move in one
    // frame.
    node->runAction(move);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 10);
}

// --- stackable moves ---

TEST_F(IntervalActionTest, MovesAtTheSameTimeAddUp) {
    node->setPosition(100, 100);
    // Each of these moves has to add its own change to wherever the node is. If one wrote a
    // position worked out from its start alone, it would wipe out what the others had done in the
    // same frame.
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(MoveBy::create(1, Vec2(0, 100)));
    node->runAction(JumpBy::create(1, Vec2(10, 0), 40, 1));
    frames(30);
    // Halfway, x is the start 100, plus 50 from the first move, plus 5 from the jump.
    EXPECT_NEAR(node->getPositionX(), 155, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 190, 1e-3);  // 100 + 50 + the jump's top, 40
    frames(30);
    // At the end x is 100 + 100 + 10. The jump's height is back to 0, so y keeps only the 100 of
    // the second move.
    EXPECT_NEAR(node->getPositionX(), 210, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
}

TEST_F(IntervalActionTest, AMoveToWithAnotherMoveOnTopEndsShiftedByIt) {
    node->runAction(MoveTo::create(1, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 50)));
    node->runAction(BezierBy::create(1, BezierConfig{Vec2(0, 10), Vec2(0, 5), Vec2(0, 5)}));
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // MoveTo aims at y = 0, so the 60 is made up of 50 from MoveBy and 10 from the end point of
    // the curve.
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
}

TEST_F(IntervalActionTest, AMoveFollowsTheTargetWhenItIsPutElsewhere) {
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(30);
    // The node is shifted from outside with half of the move still to go. The move must keep this
    // shift and add its remaining 30 in x, instead of pulling the node back to its old line.
    node->setPosition(node->getPosition() + Vec2(0, 200));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
}

// A move that first puts its target at a given start, as the game's formation moves do:
// a subclass of MoveBy that overrides update(t) and uses its protected members.
class MoveFrom : public MoveBy {
public:
    static MoveFrom* create(float duration, const Vec2& from, const Vec2& delta) {
        auto* action = new MoveFrom;
        action->_from = from;
        return engine::finishCreate(action, action->initWithDuration(duration, delta));
    }
    void startWithTarget(Node* target) override {
        MoveBy::startWithTarget(target);
        // Cleared at each start, so that an action run a second time places its target again.
        _placed = false;
    }
    void update(float t) override {
        // The target is placed at the first update and not at the start, so it stays where it was
        // until the action really steps. This has to come before MoveBy::update(), which then adds
        // its step to _from; the other way round, the first step would be lost.
        if (!_placed && _target) {
            _target->setPosition(_from);
            _placed = true;
        }
        MoveBy::update(t);
    }
    // The return type is narrowed to MoveFrom*, which C++ allows in an override. The clone goes
    // through create(), so its _placed begins as false even if this action has already placed its
    // target.
    MoveFrom* clone() const override { return create(_duration, _from, _positionDelta); }

private:
    Vec2 _from;
    // True once the current run has put the target at _from; from then on updates only move it.
    bool _placed = false;
};

TEST_F(IntervalActionTest, ASubclassThatPlacesItsTargetMovesOnFromThere) {
    node->setPosition(-500, -500);
    node->runAction(MoveFrom::create(1, Vec2(480, 270), Vec2(100, 0)));
    frames(1);
    // The first frame both places the node and moves it by 1/60 of the way: 480 + 100 / 60, about
    // 481.67.
    EXPECT_NEAR(node->getPositionX(), 480 + 100.0f / 60, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 270, 1e-3);
    frames(59);
    EXPECT_NEAR(node->getPositionX(), 580, 1e-3);
}

// --- rotation ---

struct RotateCase {
    float start;
    float angle;
    float midway;  // direction at t = 0.5
};

TEST_F(IntervalActionTest, RotateToTurnsTheShortWayRoundAndEndsOnTheAngle) {
    // The short way is at most 180 degrees. From 350 to 10 it is +20, so midway is 360, which is
    // direction 0; from 30 to -45 it is -75, so midway is -7.5, which is 352.5. Whole turns add
    // nothing: 720 to 90 passes 45, and 0 to 1440 keeps its direction. In the tie from 0 to 180
    // the expected turn is the positive one.
    const RotateCase cases[] = {
        {0, 90, 45},   {350, 10, 0}, {10, 350, 0},      {-170, 170, 180},
        {720, 90, 45}, {0, 180, 90}, {30, -45, 352.5f}, {0, 1440, 0},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.angle));
        node->setRotation(c.start);
        RotateTo* rotate = RotateTo::create(1, c.angle);
        rotate->startWithTarget(node);
        rotate->update(0);
        // On the way only the direction counts, as the stored angle may differ from the listed one
        // by whole turns.
        EXPECT_NEAR(direction(node->getRotation()), direction(c.start), 1e-3);
        rotate->update(0.5f);
        EXPECT_NEAR(direction(node->getRotation()), c.midway, 1e-3);
        rotate->update(1);
        // At the end the stored number itself must be the angle asked for, even 1440 or -45.
        EXPECT_EQ(node->getRotation(), c.angle);
        rotate->stop();
    }
}

TEST_F(IntervalActionTest, RotateByTurnsByAnyAngle) {
    node->setRotation(10);
    RotateBy* spin = RotateBy::create(1, 720);
    spin->startWithTarget(node);
    // Unlike RotateTo, this is not folded to the short way: half of 720 on top of 10 gives 370,
    // not 10.
    spin->update(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 370);
    spin->update(1);
    EXPECT_FLOAT_EQ(node->getRotation(), 730);
}

// --- scale, opacity, visibility ---

TEST_F(IntervalActionTest, ScaleToAndScaleBy) {
    node->setScale(1);
    ScaleTo* scale = ScaleTo::create(1, 2, 3);
    scale->startWithTarget(node);
    // Each axis runs from its own start to its own goal: halfway from 1 to 2 is 1.5, and halfway
    // from 1 to 3 is 2.
    scale->update(0.5f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
    scale->update(1);
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 3);

    node->setScale(1.5f);
    ScaleBy* grow = ScaleBy::create(1, 2);
    grow->startWithTarget(node);
    // The factor applies to the scale at the start, so the end is 1.5·2 = 3. The way there is a
    // straight line, which gives 1.5 + 0.5·1.5 = 2.25 halfway.
    grow->update(0.5f);
    EXPECT_FLOAT_EQ(node->getScale(), 2.25f);
    grow->update(1);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
}

TEST_F(IntervalActionTest, ScaleByZeroHasNoReverse) {
    LogCapture capture;
    // Going back would need the factor 1 / 0. One axis at zero is enough to rule it out, though
    // the other is 1.
    EXPECT_EQ(ScaleBy::create(1, 0, 1)->reverse(), nullptr);
    EXPECT_NE(capture.stop().find("no reverse"), std::string::npos);
}

struct FadeCase {
    const char* name;
    std::function<FadeTo*()> make;
    uint8_t from;
    float t;
    uint8_t expected;
};

TEST_F(IntervalActionTest, FadesChangeTheOpacity) {
    const FadeCase cases[] = {
        {"fade to, half", [] { return FadeTo::create(1, 55); }, 255, 0.5f, 155},
        {"fade to, end", [] { return FadeTo::create(1, 55); }, 255, 1, 55},
        {"fade out, quarter", [] { return FadeOut::create(1); }, 200, 0.25f, 150},
        {"fade out, end", [] { return FadeOut::create(1); }, 200, 1, 0},
        {"fade in, half (rounded)", [] { return FadeIn::create(1); }, 0, 0.5f, 128},
        {"fade in, end", [] { return FadeIn::create(1); }, 0, 1, 255},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        node->setOpacity(c.from);
        FadeTo* fade = c.make();
        fade->startWithTarget(node);
        fade->update(c.t);
        // A fade starts from the opacity the node has: FadeOut from 200 is at 150 after a quarter.
        // Halfway from 0 to 255 is 127.5, which must be rounded to 128 and not cut off to 127.
        EXPECT_EQ(node->getOpacity(), c.expected);
        fade->stop();
    }
}

TEST_F(IntervalActionTest, TintsChangeTheColour) {
    struct Case {
        const char* name;
        std::function<ActionInterval*()> make;
        float t;
        Color3B expected;
    } cases[] = {
        {"tint to, start", [] { return TintTo::create(1, 0, 255, 100); }, 0, {200, 100, 100}},
        {"tint to, half (rounded)",
         [] { return TintTo::create(1, 0, 255, 100); },
         0.5f,
         {100, 178, 100}},
        {"tint to, end", [] { return TintTo::create(1, 0, 255, 100); }, 1, {0, 255, 100}},
        {"tint by, half", [] { return TintBy::create(1, -100, 50, 0); }, 0.5f, {150, 125, 100}},
        {"tint by, past the ends: held in 0..255",
         [] { return TintBy::create(1, 255, -255, 0); },
         1,
         {255, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setColor({200, 100, 100});
        ActionInterval* tint = c.make();
        tint->startWithTarget(node);
        tint->update(c.t);
        // Halfway from 100 to 255 the green is 177.5, rounded to 178. The last row would reach 200
        // + 255 = 455 and 100 - 255 = -155; these must stop at 255 and 0, where a plain conversion
        // to a byte would wrap round.
        EXPECT_EQ(node->getColor(), c.expected);
        tint->stop();
    }
}

TEST_F(IntervalActionTest, FadeInAndFadeOutReverseEachOther) {
    node->setOpacity(0);
    // The second FadeIn is made only to be reversed. Each half takes 30 frames, so the opacity
    // peaks exactly where the first check looks.
    node->runAction(Sequence::create(FadeIn::create(0.5f), FadeIn::create(0.5f)->reverse()));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 255);
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(IntervalActionTest, BlinkHidesForTheFirstHalfOfEachBlinkAndLeavesTheTargetAsItWas) {
    struct Case {
        float t;
        bool visible;
    };
    // Two blinks share the second, so each takes 0.5 and hides the node for its first 0.25. The
    // times 0.1 and 0.6 fall into a hidden part, 0.3 and 0.9 into a shown one.
    const Case cases[] = {{0.1f, false}, {0.3f, true}, {0.6f, false}, {0.9f, true}};
    // The pattern is the same for a node that began hidden; its earlier state matters only when
    // the blink ends or is stopped.
    for (bool startVisible : {true, false}) {
        SCOPED_TRACE(startVisible ? "visible" : "hidden");
        node->setVisible(startVisible);
        Blink* blink = Blink::create(1, 2);
        blink->startWithTarget(node);
        for (const Case& c : cases) {
            blink->update(c.t);
            EXPECT_EQ(node->isVisible(), c.visible) << "t = " << c.t;
        }
        blink->update(1);
        EXPECT_EQ(node->isVisible(), startVisible);
        // Hides a node that began visible once more, so that stop() has something to put back.
        blink->update(0.1f);
        blink->stop();  // stopped early: back as it was, too
        EXPECT_EQ(node->isVisible(), startVisible);
    }
}

// --- clone and reverse ---

// The state an action leaves on a node, to compare runs.
struct Look {
    Vec2 position;
    float rotation;
    float scaleX, scaleY;
    uint8_t opacity;
    bool visible;
    Color3B color;
};

Look lookOf(const Node* n) {
    // The values fill Look by position, so their order must follow the fields. The rotation and
    // both scales are floats, and a swap among them would compile without a word.
    return {n->getPosition(), n->getRotation(), n->getScaleX(), n->getScaleY(),
            n->getOpacity(),  n->isVisible(),   n->getColor()};
}

void expectSameLook(const Look& a, const Look& b) {
    // Two routes to the same state may round differently, so the floats get a margin. Opacity,
    // visibility and colour are stored as whole values and have to match exactly.
    EXPECT_NEAR(a.position.x, b.position.x, 1e-3);
    EXPECT_NEAR(a.position.y, b.position.y, 1e-3);
    EXPECT_NEAR(a.rotation, b.rotation, 1e-3);
    EXPECT_NEAR(a.scaleX, b.scaleX, 1e-5);
    EXPECT_NEAR(a.scaleY, b.scaleY, 1e-5);
    EXPECT_EQ(a.opacity, b.opacity);
    EXPECT_EQ(a.visible, b.visible);
    EXPECT_EQ(a.color, b.color);
}

struct ActionMaker {
    const char* name;
    std::function<ActionInterval*()> make;
};

// Each row lasts 2 seconds, the composite ones too: 1 + 1 for Sequence, the longer part for Spawn
// and 4·0.5 for Repeat. The reverse tests look rows up by name, so renaming one here without
// changing their lists would silently drop it from them.
const ActionMaker kEveryIntervalAction[] = {
    {"MoveBy", [] { return MoveBy::create(2, Vec2(30, -40)); }},
    {"MoveTo", [] { return MoveTo::create(2, Vec2(300, 40)); }},
    {"BezierBy",
     [] {
         return BezierBy::create(2, BezierConfig{Vec2(90, 0), Vec2(0, 80), Vec2(90, 80)});
     }},
    {"BezierTo",
     [] {
         return BezierTo::create(2, BezierConfig{Vec2(190, 90), Vec2(0, 80), Vec2(90, 80)});
     }},
    {"JumpBy", [] { return JumpBy::create(2, Vec2(50, 10), 30, 3); }},
    {"JumpTo", [] { return JumpTo::create(2, Vec2(50, 10), 30, 3); }},
    {"RotateTo", [] { return RotateTo::create(2, 300); }},
    {"RotateBy", [] { return RotateBy::create(2, 400); }},
    {"ScaleTo", [] { return ScaleTo::create(2, 3, 0.5f); }},
    {"ScaleBy", [] { return ScaleBy::create(2, 0.5f, 4); }},
    {"FadeTo", [] { return FadeTo::create(2, 20); }},
    {"FadeIn", [] { return FadeIn::create(2); }},
    {"FadeOut", [] { return FadeOut::create(2); }},
    {"TintTo", [] { return TintTo::create(2, 10, 200, 90); }},
    {"TintBy", [] { return TintBy::create(2, -100, 40, 0); }},
    {"Blink", [] { return Blink::create(2, 3); }},
    {"DelayTime", [] { return DelayTime::create(2); }},
    {"Sequence",
     [] { return Sequence::create(MoveBy::create(1, Vec2(10, 0)), RotateBy::create(1, 90)); }},
    {"Spawn", [] { return Spawn::create(MoveBy::create(2, Vec2(10, 0)), FadeTo::create(1, 9)); }},
    {"Repeat", [] { return Repeat::create(JumpBy::create(0.5f, Vec2(10, 0), 5, 1), 4); }},
};

// Sets everything that Look records, so nothing carries over from one run to the next.
void resetLook(Node* n) {
    n->setPosition(100, 50);
    n->setRotation(20);
    n->setScale(2, 1);
    n->setOpacity(200);
    n->setVisible(true);
    // Chosen with room for the TintBy row: 200 - 100 and 150 + 40 stay within 0..255, so nothing
    // is cut off that its reverse could not give back.
    n->setColor({200, 150, 100});
}

TEST_F(IntervalActionTest, ACloneRunsLikeTheOriginal) {
    for (const ActionMaker& maker : kEveryIntervalAction) {
        SCOPED_TRACE(maker.name);
        ActionInterval* original = maker.make();
        ActionInterval* copy = original->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, original);
        EXPECT_EQ(copy->getDuration(), original->getDuration());
        // Both actions are started anew for each fraction, which also shows that a stopped action
        // can be started again.
        for (float t : {0.3f, 0.7f, 1.0f}) {
            resetLook(node);
            original->startWithTarget(node);
            original->update(t);
            Look expected = lookOf(node);
            original->stop();
            resetLook(node);
            copy->startWithTarget(node);
            copy->update(t);
            expectSameLook(lookOf(node), expected);
            copy->stop();
        }
    }
}

TEST_F(IntervalActionTest, AReverseRunsTheActionBackwards) {
    // Where a reverse exists, running it after the action comes back to the start, through
    // the same places as the action in the opposite order.
    const char* reversible[] = {"MoveBy",    "BezierBy", "JumpBy", "RotateBy", "ScaleBy",
                                "DelayTime", "Sequence", "Repeat", "TintBy"};
    for (const ActionMaker& maker : kEveryIntervalAction) {
        // One side is wrapped in std::string to compare the characters, as == on two const char*
        // would compare addresses.
        bool expected = std::find_if(std::begin(reversible), std::end(reversible), [&](auto n) {
                            return std::string(n) == maker.name;
                        }) != std::end(reversible);
        // The Spawn row contains a FadeTo, which has no reverse, so it is passed over here; a
        // Spawn of reversible parts has its own test below.
        if (!expected) {
            continue;
        }
        SCOPED_TRACE(maker.name);
        ActionInterval* forward = maker.make();
        ActionInterval* backward = forward->reverse();
        ASSERT_NE(backward, nullptr);
        EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());
        resetLook(node);
        Look start = lookOf(node);
        forward->startWithTarget(node);
        forward->update(0.25f);
        Look quarter = lookOf(node);
        forward->update(1);
        forward->stop();
        backward->startWithTarget(node);
        // Three quarters of the way back is the place passed after one quarter of the way out. For
        // MoveBy, x is 100 + 7.5 going out, and 130 - 22.5 = 107.5 coming back.
        backward->update(0.75f);
        expectSameLook(lookOf(node), quarter);
        backward->update(1);
        backward->stop();
        expectSameLook(lookOf(node), start);
    }
}

TEST_F(IntervalActionTest, ActionsToAFixedStateHaveNoReverse) {
    LogCapture capture;
    for (const char* name :
         {"MoveTo", "BezierTo", "JumpTo", "RotateTo", "ScaleTo", "FadeTo", "TintTo"}) {
        SCOPED_TRACE(name);
        for (const ActionMaker& maker : kEveryIntervalAction) {
            if (std::string(maker.name) == name) {
                // Such an action knows its goal but not where a target will start, so it has no
                // state to lead back to.
                EXPECT_EQ(maker.make()->reverse(), nullptr);
            }
        }
    }
    EXPECT_NE(capture.stop().find("MoveTo: this action has no reverse"), std::string::npos);
}

TEST_F(IntervalActionTest, TheReverseOfASpawnRunsEachPartAtTheEnd) {
    // Forward, the turn takes the first second of two; backwards it takes the last.
    node->setPosition(100, 0);
    node->setRotation(90);
    node->runAction(
        Spawn::create(MoveBy::create(2, Vec2(100, 0)), RotateBy::create(1, 90))->reverse());
    frames(30);
    // After a quarter of the two seconds the move back has covered 25 of its 100, while the turn
    // is still waiting at 90.
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    // Now 1.5 seconds have passed, so the turn is halfway through its one second: 90 - 45 = 45.
    frames(60);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getRotation(), 0, 1e-3);
}

}  // namespace
