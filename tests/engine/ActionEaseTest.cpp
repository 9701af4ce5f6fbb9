/*
 * Checks the sine and exponential easing actions at three levels: the curve alone through
 * easeTime, the progress that reaches a wrapped probe, and whole eased moves and sequences run on
 * the node frame by frame. One table of curve points feeds the first two levels. The remaining
 * tests cover reversing, cloning and the null results when there is nothing to ease or the inner
 * action cannot be reversed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>

#include "ActionTestSupport.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"

using namespace engine;
using engine::test::ActionFixture;
using engine::test::LogCapture;
using engine::test::ProbeAction;

namespace {

using EaseTest = ActionFixture;

struct EaseCase {
    const char* name;
    // Holds the create function of an easing class, so one loop can build each kind around
    // whatever inner action a test needs.
    std::function<ActionEase*(ActionInterval*)> make;
    float t;
    float expected;
};

// The exponential curves bend time by powers of two: in at 0.9 gives 2^(10 × (0.9 − 1)) = 2^−1 =
// 0.5, and out at 0.5 gives 1 − 2^−5 = 0.96875.
const EaseCase kEaseCases[] = {
    {"sine in", EaseSineIn::create, 0, 0},
    {"sine in", EaseSineIn::create, 0.5f, 0.29289322f},  // 1 − cos(π/4)
    {"sine in", EaseSineIn::create, 1, 1},
    {"sine out", EaseSineOut::create, 0, 0},
    {"sine out", EaseSineOut::create, 0.5f, 0.70710678f},  // sin(π/4)
    {"sine out", EaseSineOut::create, 1, 1},
    {"exponential in", EaseExponentialIn::create, 0, 0},
    {"exponential in", EaseExponentialIn::create, 0.5f, 0.03125f},  // 2^−5
    {"exponential in", EaseExponentialIn::create, 0.9f, 0.5f},
    {"exponential in", EaseExponentialIn::create, 1, 1},
    {"exponential out", EaseExponentialOut::create, 0, 0},
    {"exponential out", EaseExponentialOut::create, 0.1f, 0.5f},  // 1 − 2^−1
    {"exponential out", EaseExponentialOut::create, 0.5f, 0.96875f},
    {"exponential out", EaseExponentialOut::create, 1, 1},
};

TEST_F(EaseTest, CurvesHaveTheirValuesAndAreExactAtTheEnds) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        ActionEase* ease = c.make(DelayTime::create(1));
        ASSERT_NE(ease, nullptr);
        // The ends are compared exactly because the bare exponential formula misses them: 2^−10 at
        // time 0 is about 0.001, which would leave an eased move slightly off its start or target.
        if (c.t == 0 || c.t == 1) {
            EXPECT_EQ(ease->easeTime(c.t), c.expected);
        } else {
            EXPECT_NEAR(ease->easeTime(c.t), c.expected, 1e-6);
        }
    }
}

TEST_F(EaseTest, TheInnerActionIsUpdatedWithTheBentTime) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        ProbeAction* probe = ProbeAction::create(2);
        ActionEase* ease = c.make(probe);
        // Easing changes the pace within the action but not its length, so the probe's 2 s must
        // show through.
        EXPECT_EQ(ease->getDuration(), 2);
        ease->startWithTarget(node);
        ease->update(c.t);
        ease->stop();
        // One update of the ease has to give exactly one update of the inner action; the check
        // also guards the index below.
        ASSERT_EQ(probe->updates.size(), 1u);
        EXPECT_NEAR(probe->updates[0], c.expected, 1e-6);
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->stops, 1);
    }
}

TEST_F(EaseTest, AnEasedMoveArrivesExactlyAndHalfWayEarly) {
    // The coin's flight: a move eased out exponentially is half-way after a tenth of its time.
    node->runAction(EaseExponentialOut::create(MoveTo::create(1, Vec2(170, 26))));
    // Six frames are 0.1 s, where the curve has reached 1 − 2^−1 = 0.5, so the node is at half of
    // (170, 26).
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 85, 0.05);
    EXPECT_NEAR(node->getPositionY(), 13, 0.05);
    frames(54);
    EXPECT_EQ(node->getPosition(), Vec2(170, 26));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EaseTest, EasingASequenceStillRunsEveryCallBackOnce) {
    int calls = 0;
    // The sequence sees bent time: its middle, where the call sits, comes when 1 − cos(tπ/2) =
    // 0.5, at t = 2/3 or about frame 40 instead of 30.
    node->runAction(EaseSineIn::create(Sequence::create(DelayTime::create(0.5f),
                                                        CallFunc::create([&calls] { ++calls; }),
                                                        MoveBy::create(0.5f, Vec2(10, 0)))));
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPositionX(), 10);
}

TEST_F(EaseTest, ReverseMirrorsTheCurveAroundTheReversedAction) {
    struct Case {
        std::function<ActionEase*(ActionInterval*)> make;
        const std::type_info& reversed;
    };
    const Case cases[] = {
        {EaseSineIn::create, typeid(EaseSineOut)},
        {EaseSineOut::create, typeid(EaseSineIn)},
        {EaseExponentialIn::create, typeid(EaseExponentialOut)},
        {EaseExponentialOut::create, typeid(EaseExponentialIn)},
    };
    for (const Case& c : cases) {
        ActionEase* there = c.make(MoveBy::create(1, Vec2(100, 0)));
        ActionEase* back = there->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(typeid(*back), c.reversed);
        // Backwards through the same places: the reverse at t is the ease at 1 − t.
        node->setPosition(0, 0);
        // The forward run has to be taken to its end before the reverse starts, since the reversed
        // move is relative and must set out from x = 100.
        there->startWithTarget(node);
        there->update(0.3f);
        float forwardAt03 = node->getPositionX();
        there->update(1);
        there->stop();
        back->startWithTarget(node);
        back->update(0.7f);
        // For sine in, 0.3 gives 1 − cos(27°) = 0.109, so x = 10.9. Its reverse eases out, and at
        // 0.7 it has gone sin(63°) = 0.891 of the way back, which is x = 10.9 again.
        EXPECT_NEAR(node->getPositionX(), forwardAt03, 1e-3);
        back->update(1);
        back->stop();
        EXPECT_NEAR(node->getPositionX(), 0, 1e-4);

        ActionEase* copy = there->clone();
        EXPECT_EQ(typeid(*copy), typeid(*there));
        // A copy needs an inner action of its own; with a shared one, running both would overwrite
        // the start position and target it keeps.
        EXPECT_NE(copy->getInnerAction(), there->getInnerAction());
    }
}

TEST_F(EaseTest, NothingToEaseIsLogged) {
    LogCapture capture;
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    // A MoveTo does not know where it came from, so it has no reverse; the ease then has nothing
    // to wrap and returns null too.
    EXPECT_EQ(EaseExponentialIn::create(MoveTo::create(1, Vec2()))->reverse(), nullptr);
    std::string logged = capture.stop();
    EXPECT_NE(logged.find("no action to ease"), std::string::npos);
    EXPECT_NE(logged.find("MoveTo: this action has no reverse"), std::string::npos);
}

}  // namespace
