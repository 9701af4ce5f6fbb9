/*
 * Runs the two shake actions on one node and checks the node's offset from its home position after
 * each frame. The fixture puts the node in a running scene, and stepFor advances the headless
 * clock and hands the offset and elapsed time to a check. The tests share the same rules: the
 * offset stays within the strength, and the node is exactly at home once the shake ends or is
 * stopped. Because the offsets are random, the tests bound them and look at extremes instead of
 * expecting exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "widgets/FallOffShake.h"
#include "widgets/Shake.h"

namespace {

using engine::Vec2;

// Away from the origin, so that a shake which reset the node to (0, 0) instead of its starting
// place would be noticed.
const Vec2 kHome(200, 150);

// One node at kHome in a running scene on the headless clock.
class ShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed repeats the same random sequence in each run, so the thresholds on how far
        // a shake reaches do not pass or fail by chance.
        srand48(7);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = engine::Node::create();
        node->setPosition(kHome);
        scene->addChild(node);
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
    }

    // Steps frame by frame for `seconds`, calling `check` with the node's offset from home
    // and the seconds since the start of the stepping.
    void stepFor(double seconds, const std::function<void(Vec2, double)>& check) {
        const double start = app.getTime();
        // The small margin absorbs rounding in the summed frame times; without it a 1.5 s run
        // could take one frame more than its 90.
        while (app.getTime() - start < seconds - 1e-9) {
            app.step();
            check(node->getPosition() - kHome, app.getTime() - start);
        }
    }

    engine::HeadlessApplication app;
    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

TEST_F(ShakeTest, NoStrengthLeavesTheNodeInPlace) {
    struct Case {
        const char* name;
        engine::ActionInterval* (*make)();
    } cases[] = {
        {"shake", []() -> engine::ActionInterval* { return Shake::create(1, 0, 0); }},
        {"fall-off", []() -> engine::ActionInterval* { return FallOffShake::create(1, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->runAction(c.make());
        // Runs 0.2 s past the end of the action, so the frame that finishes it is covered too.
        stepFor(1.2, [](Vec2 offset, double) {
            EXPECT_EQ(offset.x, 0);
            EXPECT_EQ(offset.y, 0);
        });
    }
}

TEST_F(ShakeTest, TheFallOffShakeJittersWithinAShrinkingBoundAndEndsAtHome) {
    node->runAction(FallOffShake::createWithStrength(1.5f, 10, 4));
    int moved = 0;
    float largestLate = 0;  // in the last sixth, where the bound is below 10/6
    stepFor(1.5, [&](Vec2 offset, double elapsed) {
        // The share of the shake still to come, which scales both bounds. At 0.75 s it is 0.5,
        // allowing 5 across and 2 up or down; at 1.5 s it is 0 and the node must be home.
        const double left = std::max(0.0, (1.5 - elapsed) / 1.5);
        EXPECT_LE(std::fabs(offset.x), 10 * left + 1e-3) << elapsed;
        EXPECT_LE(std::fabs(offset.y), 4 * left + 1e-3) << elapsed;
        if (offset.x != 0 || offset.y != 0) {
            ++moved;
        }
        if (elapsed > 1.25) {
            largestLate = std::max(largestLate, std::fabs(offset.x));
        }
    });
    EXPECT_GT(moved, 80);  // it shook on nearly every one of its 90 frames
    EXPECT_LT(largestLate, 10.0f / 6 + 1e-3);
    EXPECT_EQ(node->getPosition(), kHome);
    // A finished shake must also have left the node's list of actions, or it could go on setting
    // the position.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ShakeTest, AFullStrengthShakeReachesFarOffsetsOnBothSides) {
    node->runAction(Shake::create(2, 10, 10));
    float lowest = 0;
    float highest = 0;
    // Stops 0.1 s short of the end, so only frames of the running shake are measured. This shake
    // does not fade, so its bound stays at 10 throughout.
    stepFor(1.9, [&](Vec2 offset, double) {
        EXPECT_LE(std::fabs(offset.x), 10.0f);
        lowest = std::min(lowest, offset.x);
        highest = std::max(highest, offset.x);
    });
    // Both signs are needed: a shake that only pushed one way would keep within the bound above
    // but fail one of these.
    EXPECT_LT(lowest, -7.0f);
    EXPECT_GT(highest, 7.0f);
}

TEST_F(ShakeTest, StoppingEarlyPutsTheNodeBackWhereItStarted) {
    struct Case {
        const char* name;
        std::function<void(engine::Node*, engine::Action*)> stop;
    } cases[] = {
        {"stopAction", [](engine::Node* n, engine::Action* a) { n->stopAction(a); }},
        {"stopAllActions", [](engine::Node* n, engine::Action*) { n->stopAllActions(); }},
        {"removed from its parent",
         [](engine::Node* n, engine::Action*) { n->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> kept = node;  // stays readable after its removal
        engine::Action* shake = node->runAction(FallOffShake::create(1.5f, 10));
        stepFor(0.3, [](Vec2, double) {});
        // Without this the check after the stop would prove nothing, as the node might have been
        // at home anyway.
        ASSERT_NE(node->getPosition(), kHome);  // mid-shake, off its place
        c.stop(node, shake);
        EXPECT_EQ(node->getPosition(), kHome);
        // Only the removal case leaves the node without a parent. Putting it back gives any case
        // added after it a running node again.
        if (!node->getParent()) {
            scene->addChild(node);
        }
    }
}

TEST_F(ShakeTest, AMoveDuringTheShakeIsOverwrittenAndUndone) {
    // Left alone, the move would carry the node 300 across, far outside the shake's bound of 5.
    // The shake sets the position from the place where it started, so the move leaves no trace.
    node->runAction(engine::MoveBy::create(0.5f, Vec2(300, -100)));
    node->runAction(Shake::create(1, 5, 5));
    stepFor(1, [](Vec2 offset, double elapsed) {
        EXPECT_LE(std::fabs(offset.x), 5.0f) << elapsed;
        EXPECT_LE(std::fabs(offset.y), 5.0f) << elapsed;
    });
    EXPECT_EQ(node->getPosition(), kHome);
}

TEST_F(ShakeTest, InsideASequenceItStillFallsOffAndEndsAtHome) {
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f), FallOffShake::create(0.6f, 8)));
    stepFor(0.8, [](Vec2 offset, double elapsed) {
        if (elapsed <= 0.2) {
            EXPECT_EQ(offset, Vec2(0, 0));
            return;
        }
        // Fading is measured from the shake's own start at 0.2 s, not from that of the sequence.
        // At 0.5 s half of the 0.6 s is left, so the bound is 4.
        const double left = std::max(0.0, (0.8 - elapsed) / 0.6);
        EXPECT_LE(std::fabs(offset.x), 8 * left + 1e-3) << elapsed;
    });
    EXPECT_EQ(node->getPosition(), kHome);
}

TEST_F(ShakeTest, ACloneShakesWithTheSameStrength) {
    // Held by a RefPtr because the original itself is never run, so no node keeps it alive. The
    // zero strength across shows that the clone keeps the two axes apart.
    engine::RefPtr<FallOffShake> original = FallOffShake::createWithStrength(1, 0, 6);
    node->runAction(original->clone());
    float largestY = 0;
    stepFor(1, [&](Vec2 offset, double) {
        EXPECT_EQ(offset.x, 0);
        largestY = std::max(largestY, std::fabs(offset.y));
    });
    EXPECT_GT(largestY, 2.0f);
    EXPECT_LE(largestY, 6.0f);
}

}  // namespace
